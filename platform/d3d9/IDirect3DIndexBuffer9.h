// A block of 16- or 32-bit vertex indices, filled by locking it.
#pragma once

#include "platform/win32/Unknown.h"

struct IDirect3DIndexBuffer9 : IUnknown {
    virtual HRESULT Lock(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD Flags) = 0;
    virtual HRESULT Unlock() = 0;
};
