// The files the game keeps in its documents folder, and the start-up clean-up of what a
// save of one of them left when the process died before its rename (a kill, a crash, a
// power loss): each is replaced through a temporary file (FileIO.h), and without this
// every such death would leave one there for good.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ovix_platform {

// True for a file the game writes in the documents folder: the settings file, a record
// "RMS<n>", one of `others` (kept there by other parts of the platform, such as the Game
// Center stand-in) and a set-aside copy "<name>.bad-<k>" of any of them.
bool isOwnDocumentsFile(std::string_view name, std::span<const std::string_view> others);

// Removes the folder's stale temporary files of the game's own files
// (removeStaleTemporariesIf); nothing else is touched. Answers how many it removed.
int removeStaleDocumentsTemporaries(const std::string& folder,
                                    std::span<const std::string_view> others);

}  // namespace ovix_platform
