// Where the platform's files live on Linux, and the settings that stand in for the
// phone's facts. The program's main fills this from its options before start-up; tests
// fill it directly (a temporary documents folder, an emulated machine name).
#pragma once

#include <string>

namespace ovix_platform {

struct FilesConfig {
  // The name of the game's folder under $XDG_DATA_HOME.
  std::string appName = "ovix-game";
  // Replaces $XDG_DATA_HOME/<appName> as the documents folder when not empty.
  std::string documentsFolder;
  // Relative content paths are opened in this folder; empty: the working folder.
  std::string resourcesFolder;
  // Emulates a phone's machine name (such as "iPhone10,3"); empty: uname's machine.
  std::string machineName;
  // Stands in for the phone's vendor identifier; empty: derived from /etc/machine-id.
  std::string vendorIdentifier;
};

// The process-wide configuration. Main thread, before start-up.
FilesConfig& filesConfig();

// The documents folder: the configured one, else $XDG_DATA_HOME/<appName> (by default
// ~/.local/share/<appName>). Missing folders are created with mode 0700. Empty when no
// folder can be named or made (the failure is logged).
std::string documentsFolder();

// Empty when the documents folder can be named, made and written in; else why not. The
// settings and records live there: running on without it would make a new device
// identifier at every start, and no record made would open again.
std::string documentsFolderProblem();

}  // namespace ovix_platform
