// The private-profile functions over initialization files ("settings.ini"), with the
// Windows behaviour the game relies on: names match without regard to case, values are
// trimmed, a missing file, section or key gives the default. A write keeps every other
// line and replaces the file atomically. Paths are Windows-style (see HostPath). Reading
// or writing whole sections (a NULL section or key name) and deleting keys (a NULL value)
// are not offered: such calls copy or change nothing.
#pragma once

#include "platform/win32/WinTypes.h"

// The value, else `defaultValue` (NULL means "") without its trailing blanks, copied into
// `buffer` cut to `size` - 1 characters. Returns the number of characters copied.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                               DWORD size, LPCSTR fileName);

// The value read as an integer: optional sign, then decimal digits or "0x" and hexadecimal
// digits, up to the first other character (none gives 0). A missing key or an empty value
// gives `defaultValue`.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);

// Sets the key's value, creating the file, the section or the key as needed. FALSE when
// the file cannot be read or replaced, or the names or value cannot be stored.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
