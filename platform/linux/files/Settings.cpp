/*
 * Parses and writes the key=value settings text. settingsParse splits the text at newlines and
 * skips over-long lines; parseLine trims each remaining line and splits it at its first '=', and a
 * later line overwrites an earlier one with the same key. settingsLoad feeds a whole file to the
 * parser, and settingsSave writes the map back in key order through replaceFile.
 */
#include "platform/linux/files/Settings.h"

#include <cstdint>

#include "platform/linux/files/FileIO.h"

namespace ovix_platform {
namespace {

// Casting to int8_t makes bytes 0x80 and up negative, so they are trimmed along with control
// bytes; a space (32) is kept, so "udid=abc\r" becomes "udid=abc" but a leading space stays in the
// key.
bool isTrimmed(char c) { return static_cast<int8_t>(c) < 32; }

void parseLine(SettingsMap& map, std::string_view line) {
  size_t begin = 0, end = line.size();
  while (begin < end && isTrimmed(line[begin])) ++begin;
  while (end > begin && isTrimmed(line[end - 1])) --end;
  line = line.substr(begin, end - begin);
  size_t eq = line.find('=');
  // Only the first '=' splits, so "a=b=c" stores key "a" with value "b=c", and "=x" stores an
  // empty key.
  if (eq == std::string_view::npos) return;
  map[std::string(line.substr(0, eq))] = std::string(line.substr(eq + 1));
}

}  // namespace

SettingsMap settingsCreate() { return {}; }

void settingsParse(SettingsMap& map, std::string_view text) {
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // An over-long line is damaged; skipping only it keeps the identifier on the lines
    // after it.
    if (line.size() <= kMaxSettingsLine) parseLine(map, line);
    // nl is npos on a last line without a newline; substr above already took the rest of the text
    // as that line.
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
}

void settingsLoad(SettingsMap& map, const std::string& path) {
  auto bytes = readWholeFile(path);
  if (!bytes) return;
  settingsParse(map, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool settingsSave(const SettingsMap& map, const std::string& folder, const std::string& name) {
  std::string text;
  for (const auto& [key, value] : map) {
    text += key;
    text += '=';
    text += value;
    text += '\n';
  }
  return replaceFile(folder, name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

const char* settingsGet(const SettingsMap& map, const std::string& key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : it->second.c_str();
}

void settingsSet(SettingsMap& map, const std::string& key, const std::string& value) {
  map[key] = value;
}

}  // namespace ovix_platform
