// Replacing a whole file so that readers (and a crash at any moment) see either the old
// contents or the new ones, never a half-written file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Writes `contents` to a temporary file beside `hostPath` (named `hostPath` followed by "."
// and six letters or digits), flushes it to disk and renames it over `hostPath`. An existing
// file that may not be written is left alone. On any failure the temporary file is removed,
// the old file stays whole, errno says why, and false results.
bool ReplaceFileContents(const std::string& hostPath, std::string_view contents);

// Removes the temporary files of replacements of `hostPath` that never finished (the program
// ended midway): those untouched for a minute, so that a replacement under way in another
// program is left alone.
void RemoveStaleReplacements(const std::string& hostPath);

// Replaces the rename step (same arguments and result as std::rename), so that tests can
// make it fail. An empty function restores the real rename.
using RenameFunction = std::function<int(const char* from, const char* to)>;
void SetAtomicRenameHook(RenameFunction hook);
