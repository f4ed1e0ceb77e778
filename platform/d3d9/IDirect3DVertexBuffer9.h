// A block of vertices in a flexible vertex format, filled by locking it.
#pragma once

#include "platform/win32/Unknown.h"

struct IDirect3DVertexBuffer9 : IUnknown {
    virtual HRESULT Lock(UINT OffsetToLock, UINT SizeToLock, void** ppbData, DWORD Flags) = 0;
    virtual HRESULT Unlock() = 0;
};
