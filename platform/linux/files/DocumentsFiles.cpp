/*
 * Recognizes the game's own documents files by name, unwrapping set-aside copies first, and hands
 * that test to the generic stale-temporary clean-up, so only temporaries of those files are ever
 * removed.
 */
#include "platform/linux/files/DocumentsFiles.h"

#include <algorithm>

#include "platform/linux/files/DeviceFacts.h"
#include "platform/linux/files/FileIO.h"
#include "platform/linux/files/RecordFiles.h"
#include "platform/linux/files/SetAside.h"

namespace ovix_platform {
namespace {

// A record's number as recordFileName writes it.
bool isRecordNumber(std::string_view digits) {
  // Only the form recordFileName writes counts, so "0" and "12" pass but "007", an empty number or
  // eleven digits do not.
  if (digits.empty() || digits.size() > 10 || (digits[0] == '0' && digits.size() > 1)) return false;
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool isOwnDocumentsFile(std::string_view name, std::span<const std::string_view> others) {
  // A set-aside copy is judged by the name of the file it was copied from.
  if (std::string_view original = setAsideOriginal(name); !original.empty()) name = original;
  if (name == kSettingsFileName) return true;
  if (name.starts_with(kRecordFilePrefix) && isRecordNumber(name.substr(kRecordFilePrefix.size()))) {
    return true;
  }
  return std::find(others.begin(), others.end(), name) != others.end();
}

int removeStaleDocumentsTemporaries(const std::string& folder,
                                    std::span<const std::string_view> others) {
  return removeStaleTemporariesIf(
      folder, [others](std::string_view target) { return isOwnDocumentsFile(target, others); });
}

}  // namespace ovix_platform
