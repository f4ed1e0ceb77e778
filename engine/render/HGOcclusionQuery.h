// A count of the pixels drawn while it counts that pass their depth test, made by the device
// behind the drawing and read without waiting for it: nothing waits for the drawing to finish.
//
// The query lives with the device: it is released on "InvalidateDeviceObjects" (a count on its
// way is forgotten) and made anew on "RestoreDeviceObjects".
#pragma once

#include "engine/core/HGDeviceObject.h"
#include "platform/d3d9/D3D9.h"

class HGOcclusionQuery : public HGDeviceObject {
public:
    HGOcclusionQuery();
    ~HGOcclusionQuery() override;
    HGOcclusionQuery(const HGOcclusionQuery&) = delete;
    HGOcclusionQuery& operator=(const HGOcclusionQuery&) = delete;

    // Starts counting the pixels drawn from now on. False, counting nothing, when the device
    // makes no queries or the last count is still on its way.
    bool Begin();
    // Stops counting and sends the count on its way.
    void End();
    // Whether a count is on its way.
    bool IsPending() const { return m_bPending; }
    // The count sent last, once it has arrived (and only once); false while it is on its way,
    // or when none is.
    bool TakeCount(DWORD* count);

    uint32_t InvalidateDeviceObjects() override;
    uint32_t RestoreDeviceObjects() override;

private:
    void Create();
    void Release();

    IDirect3DQuery9* m_pQuery = nullptr;
    bool m_bCounting = false;
    bool m_bPending = false;
};
