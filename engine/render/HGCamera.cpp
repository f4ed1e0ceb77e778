/*
 * Keeps a camera's view and projection and the list of drawables it renders each frame. Removal
 * nulls an entry rather than erasing it. Render drops the nulls, stable-sorts the rest by priority
 * read as unsigned, clears the target and depth, draws each visible entry and empties the list, so
 * drawables must be added again every frame. SetSurfaces rebuilds the projection from the
 * surface's aspect ratio. g_pCurrentCamera is cleared when its camera is destroyed.
 */
#include "engine/render/HGCamera.h"

#include "engine/core/HGDeviceObject.h"
#include "engine/render/HGDrawable.h"
#include "engine/render/HGRenderDevice.h"

#include <algorithm>

HGCamera* g_pCurrentCamera = nullptr;

bool CompareDrawPriority(const HGDrawable* a, const HGDrawable* b) {
    // The unsigned compare puts negative priorities after all non-negative ones: -1 reads as
    // 4294967295.
    return static_cast<uint32_t>(a->m_nPriority) < static_cast<uint32_t>(b->m_nPriority);
}

HGCamera::HGCamera(const CString& name) : m_strName(name) {
    D3DXMatrixIdentity(&m_matView);
    D3DXMatrixIdentity(&m_matProjection);
    // Registers for lifecycle messages when a sender exists; OnMessage returns 0 for all of them.
    if (HGMessageSender* sender = HGDeviceObject::GetLifecycleSender())
        sender->AddListener(this);
}

HGCamera::~HGCamera() {
    if (g_pCurrentCamera == this)
        g_pCurrentCamera = nullptr;
}

uint32_t HGCamera::OnMessage(const CString*, uintptr_t, HGMessageSender*) {
    return 0;
}

void HGCamera::AddDrawable(HGDrawable* drawable) {
    m_vecDrawList.push_back(drawable);
}

void HGCamera::RemoveDrawable(HGDrawable* drawable) {
    // Cleared rather than erased, so that a drawing in progress keeps its place in the list.
    std::replace(m_vecDrawList.begin(), m_vecDrawList.end(), drawable,
                 static_cast<HGDrawable*>(nullptr));
}

void HGCamera::SetMatrix(DWORD type, const D3DMATRIX& matrix) {
    if (D3DXMATRIX* target = GetMatrix(type))
        *target = matrix;
}

D3DXMATRIX* HGCamera::GetMatrix(DWORD type) {
    switch (type) {
    case D3DTS_VIEW:
        return &m_matView;
    case D3DTS_PROJECTION:
        return &m_matProjection;
    default:
        return nullptr;
    }
}

void HGCamera::SetSurfaces(IDirect3DSurface9* surface, IDirect3DSurface9* depth) {
    m_pSurface = surface;
    m_pDepth = depth;
    // Without a readable surface of nonzero height, the old projection and view stay.
    if (!surface || FAILED(surface->GetDesc(&m_Desc)) || m_Desc.Height == 0)
        return;
    // The aspect is width over height: 640 x 480 gives 1.333, with a 45-degree vertical field and
    // depth from 0.2 to 550.
    D3DXMatrixPerspectiveFovLH(&m_matProjection, D3DX_PI / 4.0f,
                               static_cast<float>(m_Desc.Width) / static_cast<float>(m_Desc.Height),
                               0.2f, 550.0f);
    D3DXMatrixIdentity(&m_matView);
}

void HGCamera::ReleaseSurfaces() {
    for (IDirect3DSurface9** surface : {&m_pSurface, &m_pDepth}) {
        if (*surface)
            (*surface)->Release();
        *surface = nullptr;
    }
}

void HGCamera::Render() {
    // Entries nulled by RemoveDrawable are dropped before sorting.
    std::erase(m_vecDrawList, nullptr);
    IDirect3DDevice9* device = GetRenderDevice();
    if (m_pSurface && device) {
        // Stable, so drawables of equal priority draw in the order they were added.
        std::stable_sort(m_vecDrawList.begin(), m_vecDrawList.end(), CompareDrawPriority);
        device->SetRenderTarget(0, m_pSurface);
        device->SetDepthStencilSurface(m_pDepth);
        device->BeginScene();
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x00000000, 1.0f, 0);
        device->SetTransform(D3DTS_PROJECTION, &m_matProjection);
        // Vertex-shader constants c2 to c5 hold the projection, transposed.
        D3DXMATRIX transposed;
        D3DXMatrixTranspose(&transposed, &m_matProjection);
        device->SetVertexShaderConstantF(2, &transposed.m[0][0], 4);
        device->SetTransform(D3DTS_VIEW, &m_matView);
        // By index: a drawable destroyed meanwhile leaves a NULL entry, not a shorter list.
        for (size_t i = 0; i < m_vecDrawList.size(); ++i) {
            HGDrawable* drawable = m_vecDrawList[i];
            if (drawable && drawable->IsVisible())
                drawable->Draw();
        }
        device->EndScene();
    }
    // Cleared even when nothing was drawn.
    m_vecDrawList.clear();
}
