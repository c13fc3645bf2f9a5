#include "platform/linux/files/DeviceFacts.h"

#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/linux/files/FileIO.h"
#include "platform/linux/files/FilesConfig.h"
#include "platform/linux/files/LaunchFacts.h"
#include "platform/linux/files/Md5.h"
#include "platform/linux/files/SetAside.h"
#include "platform/linux/files/Settings.h"
#include "runtime/Natives.h"
#include "runtime/System.h"

namespace ovix_platform {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr size_t kMaxVendorIdentifier = 128;

std::string hex(const uint8_t* bytes, size_t n, bool upper) {
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out += kHexDigits[bytes[i] >> 4];
    out += kHexDigits[bytes[i] & 15];
  }
  if (upper) {
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string uuidText(const uint8_t bytes[16]) {
  std::string h = hex(bytes, 16, true);
  return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) +
         "-" + h.substr(20);
}

void md5Of(std::string_view text, uint8_t digest[16]) {
  Md5State md5;
  md5Init(md5);
  md5Append(md5, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  md5Finish(md5, digest);
}

// The machine id names the installation; hashing it with the application's name gives
// each application its own identifier and never exposes the id itself.
bool machineDerivedIdentifier(std::string& out) {
  auto bytes = readWholeFile("/etc/machine-id");
  if (!bytes) return false;
  std::string id(bytes->begin(), bytes->end());
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  if (id.size() < 16) return false;
  uint8_t digest[16];
  md5Of("vendor:" + filesConfig().appName + ":" + id, digest);
  out = uuidText(digest);
  return true;
}

int64_t nowMillis() { return java_lang_System::currentTimeMillis(); }

// The settings file's modification time in ms, else the current time.
int64_t settingsTimeOf(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return nowMillis();
  return int64_t{st.st_mtim.tv_sec} * 1000 + st.st_mtim.tv_nsec / 1000000;
}

}  // namespace

std::string md5Hex(std::string_view text) {
  uint8_t digest[16];
  md5Of(text, digest);
  return hex(digest, 16, false);
}

std::string vendorIdentifier() {
  const std::string& configured = filesConfig().vendorIdentifier;
  if (!configured.empty()) return configured.substr(0, kMaxVendorIdentifier);
  std::string id;
  if (machineDerivedIdentifier(id)) return id;
  uint8_t random[16];
  if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    // No entropy source: the time and the process make an identifier that at least
    // differs between installations started at different moments.
    md5Of(std::to_string(nowMillis()) + ":" + std::to_string(getpid()), random);
  }
  return uuidText(random);
}

DeviceFacts loadDeviceFacts() {
  DeviceFacts facts;
  std::string folder = documentsFolder();
  std::string path = folder.empty() ? std::string() : folder + "/" + kSettingsFileName;
  SettingsMap settings = settingsCreate();
  if (!path.empty()) settingsLoad(settings, path);
  if (const char* udid = settingsGet(settings, kDeviceIdKey)) {
    facts.deviceId = udid;
  } else {
    // The records are enciphered under a key made from the identifier, so a file that is
    // there but yields none may hold the only way to open them: it is copied aside
    // before the save below replaces it.
    if (!path.empty()) {
      setAsideDocumentsFile(kSettingsFileName, "settings",
                            "no device identifier in it; a new one is made, and records saved "
                            "under the old one no longer open");
    }
    facts.deviceId = md5Hex(vendorIdentifier());
    settingsSet(settings, kDeviceIdKey, facts.deviceId);
    // Unsaved, the identifier lasts this run only, and the records made with it are
    // lost at the next start; the failure is logged by the save.
    if (!settingsSave(settings, folder, kSettingsFileName)) {
      nativeLog(std::string_view("the device identifier could not be saved"));
    }
  }
  facts.settingsTime = path.empty() ? nowMillis() : settingsTimeOf(path);
  facts.deviceModel = machineName;
  facts.languageCode = languageCodeFor(preferredLanguage(
      [](const char* name) -> const char* { return std::getenv(name); }));
  return facts;
}

std::string preferredLanguage(const EnvironmentLookup& getenv) {
  std::string locale;
  if (const char* language = getenv("LANGUAGE")) {
    std::string_view list(language);
    locale = std::string(list.substr(0, list.find(':')));
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (!locale.empty()) break;
    if (const char* value = getenv(name)) locale = value;
  }
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
  if (locale == "zh_CN" || locale == "zh_SG") return "zh-Hans";
  if (locale == "zh_TW") return "zh-Hant";
  for (char& c : locale) {
    if (c == '_') c = '-';
  }
  return locale;
}

std::string languageCodeFor(std::string_view preferred) {
  if (preferred == "zh-Hans") return "zh_Hans";
  if (preferred == "zh-Hant") return "zh_Hant";
  return std::string(preferred.substr(0, 2));
}

}  // namespace ovix_platform
