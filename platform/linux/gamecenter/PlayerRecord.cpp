/*
 * Loads and saves the player's Game Center progress as a JSON object in the documents folder,
 * holding an achievements map of percents and a scores map of best scores. load parses the file
 * with the engine's JSON utility and checks every member. A file that cannot be read, or whose
 * contents fail any check, is copied aside through setAsideDocumentsFile, and the player starts
 * with an empty record. save builds the same object from the two maps and replaces the file whole.
 */
#include "platform/linux/gamecenter/PlayerRecord.h"

#include <optional>

#include "engine/core/ObjectMap.h"
#include "engine/core/System.h"
#include "engine/net/JSONUtil.h"
#include "platform/linux/files/FileIO.h"
#include "platform/linux/files/FilesConfig.h"
#include "platform/linux/files/SetAside.h"
#include "runtime/Boxed.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

namespace ovix_platform {

namespace {

// The record's two members; their texts are the file's format, not the game's.
constexpr char16_t kAchievements[] = u"achievements";
constexpr char16_t kScores[] = u"scores";

// The player's achievements and best scores are in a refused file, and the next report
// replaces it: it is copied aside first.
void setAsideRefused(const char* why) {
  setAsideDocumentsFile(PlayerRecord::kFileName, std::string("game center: ") + PlayerRecord::kFileName,
                        std::string(why) + "; the player starts with no progress");
}

std::optional<int64_t> wholeNumber(const java_lang_Object__ref& v) {
  // Integer and Long both count as whole numbers; a value of any other type makes the member
  // unsound.
  if (isInstanceOf<java_lang_Integer>(v)) return ref_cast<java_lang_Integer__ref>(v)->intValue();
  if (isInstanceOf<java_lang_Long>(v)) return ref_cast<java_lang_Long__ref>(v)->longValue();
  return std::nullopt;
}

// Each member of a map whose values pass `take`; false when the member is there but is
// not such a map.
template <class Take>
bool readMembers(const ovix_ObjectMap__ref& record, const char16_t* name, Take take) {
  java_lang_Object__ref member = record->get(jstr(name));
  // An absent member is accepted as empty, so a file without scores still loads.
  if (!member) return true;
  if (!isInstanceOf<ovix_ObjectMap>(member)) return false;
  ovix_ObjectMap__ref map = ref_cast<ovix_ObjectMap__ref>(member);
  java_lang_Object__array__ref keys = map->keys();
  for (jint i = 0; i < keys->length; ++i) {
    const std::optional<int64_t> n = wholeNumber(map->get(keys->data[i]));
    // Keys are turned into text with valueOf; the first value that is not a whole number, or that
    // `take` refuses, stops the reading.
    if (!n || !take(javaStringToPlatformString(ovix_System::valueOf(keys->data[i])), *n)) return false;
  }
  return true;
}

}  // namespace

PlayerRecord PlayerRecord::load() {
  const std::string folder = documentsFolder();
  if (folder.empty()) return {};
  const std::string path = folder + "/" + kFileName;
  std::optional<std::vector<uint8_t>> bytes = readWholeFile(path);
  if (!bytes) {
    setAsideRefused("unreadable");  // nothing when there is no record yet
    return {};
  }
  PlayerRecord record;
  const std::string text(bytes->begin(), bytes->end());
  ovix_ObjectMap__ref parsed = ovix_net_JSONUtil::parseObject(platformStringToJavaString(text.c_str()));
  const bool sound =
      parsed && text.find('\0') == std::string::npos &&
      readMembers(parsed, kAchievements,
                  [&](const std::string& id, int64_t n) {
                    // A percent outside 1 to 100, such as 0 or 150, makes the whole file damaged.
                    if (n < 1 || n > 100) return false;
                    record.percents[id] = static_cast<int>(n);
                    return true;
                  }) &&
      readMembers(parsed, kScores, [&](const std::string& id, int64_t n) {
        record.bestScores[id] = n;
        return true;
      });
  // On failure, the partly filled record is discarded and an empty one is returned.
  if (sound) return record;
  setAsideRefused("damaged");
  return {};
}

void PlayerRecord::save() const {
  ovix_ObjectMap__ref achievements = make<ovix_ObjectMap>();
  for (const auto& [id, percent] : percents) {
    // Percents are written as Integer and scores as Long, which wholeNumber both accepts when the
    // file is read back.
    achievements->put(platformStringToJavaString(id.c_str()), make<java_lang_Integer>(percent));
  }
  ovix_ObjectMap__ref scores = make<ovix_ObjectMap>();
  for (const auto& [id, score] : bestScores) {
    scores->put(platformStringToJavaString(id.c_str()), make<java_lang_Long>(score));
  }
  ovix_ObjectMap__ref record = make<ovix_ObjectMap>();
  record->put(jstr(kAchievements), achievements);
  record->put(jstr(kScores), scores);
  const std::string text = javaStringToPlatformString(ovix_net_JSONUtil::toString(record)) + "\n";
  const std::string folder = documentsFolder();
  if (folder.empty() ||
      !replaceFile(folder, kFileName, reinterpret_cast<const uint8_t*>(text.data()), text.size())) {
    // A failed save is only logged; the in-memory record still holds the progress, and the next
    // accepted report tries the save again.
    nativeLog(std::string("game center: the player's progress could not be kept in ") + kFileName);
  }
}

}  // namespace ovix_platform
