/*
 * Strips trailing dots and lowercases ASCII letters, then matches "invalid" or any name ending in
 * ".invalid". Example: "Foo.INVALID." matches, "myinvalid" does not.
 */
#include "engine/core/HostNames.h"

#include <string>

bool isUnderInvalidDomain(std::string_view host) {
  while (!host.empty() && host.back() == '.') host.remove_suffix(1);
  std::string lower(host);
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower == "invalid" || lower.ends_with(".invalid");
}
