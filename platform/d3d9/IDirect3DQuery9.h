// A question put to the device about the drawing between two points of its command stream,
// answered once the drawing is done. Only occlusion queries are made: the number of pixels
// that passed the depth and alpha tests between D3DISSUE_BEGIN and D3DISSUE_END.
#pragma once

#include "platform/d3d9/D3D9Enums.h"
#include "platform/win32/Unknown.h"

struct IDirect3DQuery9 : IUnknown {
    virtual D3DQUERYTYPE GetType() = 0;
    // The bytes of the answer: a DWORD for an occlusion query.
    virtual DWORD GetDataSize() = 0;
    // D3DISSUE_BEGIN starts counting (again, when it was counting already); D3DISSUE_END stops
    // and asks for the answer.
    virtual HRESULT Issue(DWORD dwIssueFlags) = 0;
    // S_OK with the answer once it is there (dwSize 0 only asks whether it is), S_FALSE while
    // the drawing it counts is not done; never waits. D3DGETDATA_FLUSH sends the commands given
    // so far on their way first. D3DERR_DEVICELOST while the device is lost.
    virtual HRESULT GetData(void* pData, DWORD dwSize, DWORD dwGetDataFlags) = 0;
};
