// Writes .pak archives: the files of one folder (not its subfolders, which become archives
// of their own) packed into "<folder>.pak" beside the folder.
#pragma once

#include "platform/classlib/CString.h"

#include <filesystem>
#include <string>

// Packs the folder's regular files, ordered by name without regard to case, scrambled with
// the key. False, with a message in error and no archive written, when the folder cannot be
// read, two names differ only in case, a file is too large for the format or the archive
// cannot be written.
bool WritePakArchive(const std::filesystem::path& folder, const CString& key, std::string& error);
