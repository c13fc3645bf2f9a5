// Files of the documents folder that their reader refused (a record that failed its
// checks, a settings file with no device identifier, a damaged Game Center file) are
// copied aside as "<name>.bad-<k>" (k counting up, the last kSetAsideKept kept), so that
// the next save cannot destroy what may still be rescued; the file itself stays until
// that save replaces it.
#pragma once

#include <string>
#include <string_view>

namespace ovix_platform {

inline constexpr int kSetAsideKept = 3;

// Copies the documents folder's file `name` to the next "<name>.bad-<k>" (the file
// stays), removes the older copies beyond the last kSetAsideKept, and logs the copy as
// "<what> set aside as <copy>: <why>". The copy's name; the newest one's when it already
// holds the same bytes (no new copy); empty when there was no file or it could not be
// copied (which is logged).
std::string setAsideDocumentsFile(const std::string& name, std::string_view what, std::string_view why);

// The name whose set-aside copy `entry` is ("<name>.bad-<k>", k as the copies are
// numbered); empty when it is none.
std::string_view setAsideOriginal(std::string_view entry);

}  // namespace ovix_platform
