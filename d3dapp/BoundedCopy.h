// A string copy that never writes past its destination.
#pragma once

#include "platform/win32/WinTypes.h"

// Copies at most `count` - 1 characters of `src` into `dest` and ends them with a zero;
// `dest` must hold `count` characters. E_INVALIDARG for a null pointer or a count below
// 1, else S_OK.
HRESULT BoundedCopy(char* dest, const char* src, int count);
