// Where the web service is and the key its replies are signed with. The Linux main fills
// them from --service-url and --service-key, tests directly, before the online service
// is made; empty leaves the built-in ones: an address under .invalid (no service is
// deployed, so nothing is looked up) and the project's key.
#pragma once

#include <cstdint>
#include <string>

struct ServiceSettings {
  // An http or https address without query or fragment; request paths are appended.
  std::string baseUrl;
  // Base64 of the RSA modulus, '.', Base64 of the public exponent.
  std::string publicKeyText;
  // Whether an address of the player's own is set: the built-in one reaches no service,
  // so the screens then say that none is set rather than that the network is down.
  bool hasOwnService() const { return !baseUrl.empty(); }
};

// The process-wide settings. Main thread.
ServiceSettings& serviceSettings();

// The numbers of the service's protocol that the client and the service must share (its
// texts are in StringConstants.def): the keystream's seed, for requests and replies.
inline constexpr uint32_t kServiceScramblerSeed = 0x6F766978u;
