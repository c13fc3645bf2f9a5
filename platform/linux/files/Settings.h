// The settings file "settings" in the documents folder: one key=value a line, 8-bit keys
// and values. It holds the device identifier ("udid"); the game's own options live in
// the record files.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace ovix_platform {

// Ordered by byte-wise comparison of the keys (std::string compares as unsigned char).
using SettingsMap = std::map<std::string, std::string>;

// The longest line that is read, without its newline; longer lines are skipped.
inline constexpr size_t kMaxSettingsLine = 255;

SettingsMap settingsCreate();

// Reads the file into the map; keys of the file replace the map's. Each line is trimmed
// of bytes below 32 as signed 8-bit numbers (control bytes and 0x80 up) at both ends and
// split at its first '='; lines without one are skipped. A line longer than
// kMaxSettingsLine is skipped and the reading goes on; a last line without a newline is
// read. A missing or unreadable file leaves the map as it was.
void settingsLoad(SettingsMap& map, const std::string& path);

// Writes every entry as key=value and a newline, in key order, replacing the file
// safely (FileIO.h). False when the file could not be written; the old one then stays.
bool settingsSave(const SettingsMap& map, const std::string& folder, const std::string& name);

// The value, or null when the key is absent. Valid until the map changes.
const char* settingsGet(const SettingsMap& map, const std::string& key);
void settingsSet(SettingsMap& map, const std::string& key, const std::string& value);

// Parses a settings text as settingsLoad does with a file's contents.
void settingsParse(SettingsMap& map, std::string_view text);

}  // namespace ovix_platform
