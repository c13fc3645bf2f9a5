/*
 * Writes the Game Center catalogue's achievements and leaderboards as counted lists, and checks a
 * catalogue for faults the writer lets through. writeGameCenter throws only for values that do not
 * fit their fields; validateGameCenter returns the first content fault as text, or an empty
 * string.
 */
#include "tools/bundle/GameCenterData.h"

#include <set>

#include "tools/bundle/GameRecords.h"

namespace ovix_bundle {

namespace {

// An empty string fails, and so does any byte of 0x80 or above, whether char is signed or
// unsigned.
bool printableAscii(const std::string& s) {
  if (s.empty()) return false;
  for (const char c : s) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

// The first fault of one list's ids and identifiers, naming the entry.
template <class Record>
std::string checkEntries(const std::vector<Record>& list, const std::string& what) {
  // A list too long is reported as text here, not thrown, so validation can run before writing; a
  // repeated id is named at its second use.
  if (list.size() > 0x7FFF) return "more " + what + "s than a short counts";
  std::set<int> ids;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = what + " " + std::to_string(i) + ": ";
    if (!ids.insert(list[i].id).second) return at + "id " + std::to_string(list[i].id) + " used twice";
    if (!printableAscii(list[i].identifier)) {
      return at + "identifier \"" + list[i].identifier + "\" is not printable ASCII";
    }
  }
  return {};
}

}  // namespace

void writeGameCenter(const GameCenterRecord& catalogue, DataWriter& data) {
  data.i16(shortCount(catalogue.achievements.size(), "more achievements than a short counts"));
  for (const AchievementRecord& a : catalogue.achievements) {
    data.i8(signedByteField(a.id, "achievement id outside a byte"));
    data.string(a.identifier);
    data.string(a.text);
    data.i32(a.target);
  }
  data.i16(shortCount(catalogue.leaderboards.size(), "more leaderboards than a short counts"));
  for (const LeaderboardRecord& l : catalogue.leaderboards) {
    data.i8(signedByteField(l.id, "leaderboard id outside a byte"));
    data.string(l.identifier);
    data.string(l.text);
  }
}

// Checks run in order: achievement count, ids and identifiers, then targets, then the
// leaderboards; the first fault comes back with its list and index, such as "achievement 2: target
// 0, not above 0".
std::string validateGameCenter(const GameCenterRecord& catalogue) {
  if (std::string fault = checkEntries(catalogue.achievements, "achievement"); !fault.empty()) {
    return fault;
  }
  for (size_t i = 0; i < catalogue.achievements.size(); ++i) {
    if (catalogue.achievements[i].target <= 0) {
      return "achievement " + std::to_string(i) + ": target " +
             std::to_string(catalogue.achievements[i].target) + ", not above 0";
    }
  }
  return checkEntries(catalogue.leaderboards, "leaderboard");
}

}  // namespace ovix_bundle
