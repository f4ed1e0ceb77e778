// Maps the game's Windows-style relative paths ("dat\Title\title.x") onto this system's
// file system: backslashes become slashes, and a name that does not exist as written is
// looked up without regard to case, folder by folder, as the data was made on a system
// whose file names ignore case.
#pragma once

#include <string>

// The host path of a file or folder. When no existing entry matches, the path with
// slashes (and whatever prefix did match) is returned, so that creating a new file works.
std::string HostPath(const std::string& windowsPath);
