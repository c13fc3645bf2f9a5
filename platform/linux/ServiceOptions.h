// The checks of the web-service options: --service-url takes an http or https address
// without query or fragment, --service-key a file holding the key replies are checked
// with ("Base64 modulus '.' Base64 exponent", a positive modulus of at least 2048 bits).
// The key is checked here, before anything starts, so that a run never goes on with a
// key no signed reply could pass.
#pragma once

#include <string>

namespace ovix_platform {

inline constexpr int kMinServiceKeyBits = 2048;

// Empty, or why the text is refused; `url` gets the address without a trailing '/'.
std::string readServiceUrl(const char* text, std::string& url);
// Empty, or why the file is refused; `keyText` gets its key text without blanks around it.
std::string readServiceKey(const char* path, std::string& keyText);

}  // namespace ovix_platform
