/*
 * Converts an engine string into the path to open: units become bytes, unsafe or overlong names
 * are refused, the suffix is appended, and a relative result goes under the resources folder.
 */
#include "platform/linux/files/ContentPath.h"

#include "platform/linux/files/FilesConfig.h"
#include "runtime/String.h"

namespace ovix_platform {
namespace {

bool hasParentComponent(std::string_view path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    // Whole pieces between slashes are compared, so "a/../b" is refused while "a..b" passes.
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::optional<std::string> contentFilePath(const java_lang_String__ref& path,
                                           std::string_view suffix) {
  if (!path) return std::nullopt;
  std::u16string_view units = path->view();
  // With a limit of 1024, 1020 units and a four-byte suffix count 1025 and are refused.
  if (units.size() + suffix.size() + 1 > kMaxContentPath) return std::nullopt;
  std::string bytes;
  bytes.reserve(units.size() + suffix.size());
  for (char16_t u : units) {
    if (u == 0 || u > 0xFF) return std::nullopt;
    bytes.push_back(static_cast<char>(u));
  }
  if (hasParentComponent(bytes)) return std::nullopt;
  bytes.append(suffix);
  const std::string& folder = filesConfig().resourcesFolder;
  if (folder.empty() || bytes.front() == '/') return bytes;
  return folder + "/" + bytes;
}

}  // namespace ovix_platform
