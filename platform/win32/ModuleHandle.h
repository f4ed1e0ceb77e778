// Module handles. The program is one module; libraries are not modules of their own here.
#pragma once

#include "platform/win32/WinTypes.h"

typedef HINSTANCE HMODULE;

// With NULL the handle of the executable (never NULL); any module name gives NULL.
HMODULE GetModuleHandleA(LPCSTR moduleName);
