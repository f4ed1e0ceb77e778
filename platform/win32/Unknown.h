// The reference-counted base of every interface the platform hands out: AddRef returns the
// new count, Release returns the new count and frees the object when it reaches zero.
#pragma once

#include "platform/win32/WinTypes.h"

struct IUnknown {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};
