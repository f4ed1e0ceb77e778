// A named view with a render surface, a depth surface, a view and a projection. While the
// renderer fills a camera (g_pCurrentCamera) drawables submit themselves to it; its Render then
// draws them in priority order into its surfaces.
#pragma once

#include "engine/core/HGEventObject.h"
#include "engine/core/HGMessageSender.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3dx9/D3DXMath.h"

#include <cstdint>
#include <vector>

class HGDrawable;

class HGCamera : public HGEventObject, public HGMessageListener {
public:
    // Listens to the Direct3D application object's device-lifecycle messages.
    explicit HGCamera(const CString& name);
    ~HGCamera() override;

    // Sorts the draw list by priority (stable), clears the surfaces to black, sets the camera's
    // transforms and draws every visible drawable of the list; then empties the list. A camera
    // without a render surface (its creation failed, or the device is being reset) draws
    // nothing and only empties its list.
    virtual void Render();
    // The base ignores every message.
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    void AddDrawable(HGDrawable* drawable);
    // Empties the draw list without drawing.
    void ClearDrawList() { m_vecDrawList.clear(); }
    // Takes the drawable out of the draw list (it is about to be destroyed).
    void RemoveDrawable(HGDrawable* drawable);
    const std::vector<HGDrawable*>& GetDrawList() const { return m_vecDrawList; }

    // Type D3DTS_VIEW (2) sets the view, D3DTS_PROJECTION (3) the projection; other types are
    // ignored.
    void SetMatrix(DWORD type, const D3DMATRIX& matrix);
    // The view (2) or the projection (3); NULL for any other type.
    D3DXMATRIX* GetMatrix(DWORD type);

    IDirect3DSurface9* GetRenderSurface() const { return m_pSurface; }
    // Stores both surfaces; the projection becomes a 45-degree perspective of the render
    // surface's aspect (near 0.2, far 550) and the view the identity.
    void SetSurfaces(IDirect3DSurface9* surface, IDirect3DSurface9* depth);

    const CString& GetName() const { return m_strName; }
    // The renderer draws only enabled cameras.
    int32_t IsEnabled() const { return m_nEnabled; }
    void SetEnabled(int32_t enabled) { m_nEnabled = enabled; }

protected:
    // Releases both surfaces and clears the pointers.
    void ReleaseSurfaces();

    // Obtained by the subclass, which releases them (ReleaseSurfaces).
    IDirect3DSurface9* m_pSurface = nullptr;
    IDirect3DSurface9* m_pDepth = nullptr;

private:
    CString m_strName;
    D3DSURFACE_DESC m_Desc{};
    D3DXMATRIX m_matView;
    D3DXMATRIX m_matProjection;
    int32_t m_nEnabled = 1;
    // Not owned; an entry is NULL once its drawable is destroyed.
    std::vector<HGDrawable*> m_vecDrawList;
};

// Lower priorities first, compared as unsigned 32-bit numbers: a negative priority sorts after
// every non-negative one.
bool CompareDrawPriority(const HGDrawable* a, const HGDrawable* b);

// The camera being filled during the renderer's walk; NULL outside it.
extern HGCamera* g_pCurrentCamera;
