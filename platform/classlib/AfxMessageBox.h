// The class library's message box: a box captioned with the program's name.
#pragma once

#include "platform/win32/MessageBox.h"

int AfxMessageBox(const char* text, UINT type = MB_OK);
