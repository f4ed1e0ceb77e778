// Replacing a whole file so that readers (and a crash at any moment) see either the old
// contents or the new ones, never a half-written file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Writes `contents` to a temporary file beside `hostPath`, flushes it to disk and renames
// it over `hostPath`. An existing file that may not be written is left alone. On any
// failure the temporary file is removed, the old file stays whole, and false results.
bool ReplaceFileContents(const std::string& hostPath, std::string_view contents);

// Replaces the rename step (same arguments and result as std::rename), so that tests can
// make it fail. An empty function restores the real rename.
using RenameFunction = std::function<int(const char* from, const char* to)>;
void SetAtomicRenameHook(RenameFunction hook);
