// The program's resources: named blocks of bytes, each with a type name, found as the
// Windows resource functions find them (names and types without regard to case; numeric
// identifiers are not used by the game and find nothing). A Windows program carries them
// in its executable; here the program registers them with AddProgramResource at start-up.
#pragma once

#include "platform/win32/WinTypes.h"

#include <vector>

typedef HINSTANCE HMODULE;
typedef struct HRSRC__* HRSRC;
typedef void* HGLOBAL;

// The resource `name` of `type`, or NULL. The module is ignored: there is one program.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);

// Adds (or replaces) a resource of the program.
void AddProgramResource(LPCSTR name, LPCSTR type, std::vector<BYTE> bytes);
