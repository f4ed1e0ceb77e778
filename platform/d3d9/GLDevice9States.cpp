// The device's state calls: they check the value, keep it in the shadow copy and note what
// the OpenGL pipeline must catch up with at the next draw.
#include "platform/d3d9/D3D9Errors.h"
#include "platform/d3d9/GLDevice9.h"

#include <algorithm>

// Only the world, view and projection matrices are stored. Any other transform state is rejected
// without marking anything dirty.
HRESULT GLDevice9::SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) {
    if (!pMatrix)
        return D3DERR_INVALIDCALL;
    switch (State) {
    case D3DTS_WORLD:
        m_state.world = *pMatrix;
        break;
    case D3DTS_VIEW:
        m_state.view = *pMatrix;
        m_dirty |= kDirtyLights; // they are lit in camera space
        break;
    case D3DTS_PROJECTION:
        m_state.projection = *pMatrix;
        break;
    default:
        return D3DERR_INVALIDCALL;
    }
    // Reached for all three accepted states, so the next draw reloads the matrices whichever one
    // changed.
    m_dirty |= kDirtyTransforms;
    return D3D_OK;
}

HRESULT GLDevice9::SetMaterial(const D3DMATERIAL9* pMaterial) {
    if (!pMaterial)
        return D3DERR_INVALIDCALL;
    m_state.material = *pMaterial;
    m_dirty |= kDirtyMaterial;
    return D3D_OK;
}

HRESULT GLDevice9::SetLight(DWORD Index, const D3DLIGHT9* pLight) {
    if (!pLight || !IsValidLight(*pLight))
        return D3DERR_INVALIDCALL;
    // For a new index, try_emplace inserts the light disabled. For an existing index it leaves the
    // slot as it is, so the next line replaces only the light and keeps its enabled flag.
    auto [slot, added] = m_state.lights.try_emplace(Index, LightSlot{*pLight, false});
    slot->second.light = *pLight;
    m_dirty |= kDirtyLights;
    return D3D_OK;
}

HRESULT GLDevice9::LightEnable(DWORD Index, BOOL Enable) {
    // Enabling or disabling an index never set creates a slot holding DefaultLight. That slot
    // stays even if the limit check below fails.
    auto [slot, added] = m_state.lights.try_emplace(Index, LightSlot{DefaultLight(), false});
    // The limit is checked only when turning on a light that is off. Re-enabling a light that is
    // already on, or disabling one, never fails. With kMaxActiveLights lights on, enabling one
    // more is refused.
    if (Enable && !slot->second.enabled) {
        const auto enabled = std::count_if(m_state.lights.begin(), m_state.lights.end(),
                                           [](const auto& entry) { return entry.second.enabled; });
        if (static_cast<DWORD>(enabled) >= kMaxActiveLights)
            return D3DERR_INVALIDCALL;
    }
    slot->second.enabled = Enable != FALSE;
    m_dirty |= kDirtyLights;
    return D3D_OK;
}

HRESULT GLDevice9::SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) {
    if (!AcceptsRenderState(State, Value))
        return D3DERR_INVALIDCALL;
    // An unchanged value returns at once, without marking any state dirty.
    if (m_state.render[State] == Value)
        return D3D_OK;
    m_state.render[State] = Value;
    // D3DRS_AMBIENT marks the material group rather than the render group, so it is caught up
    // together with the material.
    m_dirty |= State == D3DRS_AMBIENT ? kDirtyMaterial : kDirtyRender;
    return D3D_OK;
}

HRESULT GLDevice9::GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) {
    // Only states that IsKeptRenderState reports as stored can be read. On failure *pValue is left
    // untouched.
    if (!pValue || !IsKeptRenderState(State))
        return D3DERR_INVALIDCALL;
    *pValue = m_state.render[State];
    return D3D_OK;
}

HRESULT GLDevice9::SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture) {
    // dynamic_cast of a null pointer gives null.
    auto* texture = dynamic_cast<GLTexture9*>(pTexture);
    const bool drawable =
        texture && texture->Device() == this &&
        (texture->Pool() == D3DPOOL_MANAGED || texture->Pool() == D3DPOOL_DEFAULT);
    // A null pTexture passes and unbinds the stage. A non-null texture must be this device's
    // GLTexture9 in the managed or default pool, so system-memory textures are refused.
    if (Stage >= kMaxStages || (pTexture && !drawable))
        return D3DERR_INVALIDCALL;
    Bind(m_textures[Stage], texture);
    m_dirty |= kDirtyStages;
    return D3D_OK;
}

HRESULT GLDevice9::GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) {
    if (!pValue || Stage >= kMaxStages || !IsKeptStageState(Type))
        return D3DERR_INVALIDCALL;
    *pValue = m_state.stage[Stage][Type];
    return D3D_OK;
}

HRESULT GLDevice9::SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) {
    // As with render states, the value is checked before the stage's slot is compared.
    if (Stage >= kMaxStages || !AcceptsStageState(Type, Value))
        return D3DERR_INVALIDCALL;
    // Setting a value already held returns early, without marking the stages dirty.
    if (m_state.stage[Stage][Type] == Value)
        return D3D_OK;
    m_state.stage[Stage][Type] = Value;
    m_dirty |= kDirtyStages;
    return D3D_OK;
}

HRESULT GLDevice9::GetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue) {
    if (!pValue || Sampler >= kMaxSamplers || !IsKeptSamplerState(Type))
        return D3DERR_INVALIDCALL;
    *pValue = m_state.sampler[Sampler][Type];
    return D3D_OK;
}

HRESULT GLDevice9::SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) {
    if (Sampler >= kMaxSamplers || !AcceptsSamplerState(Type, Value))
        return D3DERR_INVALIDCALL;
    // Setting a value already held returns early, without marking the samplers dirty.
    if (m_state.sampler[Sampler][Type] == Value)
        return D3D_OK;
    m_state.sampler[Sampler][Type] = Value;
    m_dirty |= kDirtySamplers;
    return D3D_OK;
}

HRESULT GLDevice9::SetVertexShaderConstantF(UINT StartRegister, const float* pConstantData,
                                            UINT Vector4fCount) {
    // StartRegister is tested first, so kMaxVertexShaderConstants - StartRegister cannot wrap. A
    // start equal to the limit then allows only a count of 0, which copies nothing and succeeds.
    if (!pConstantData || StartRegister > kMaxVertexShaderConstants ||
        Vector4fCount > kMaxVertexShaderConstants - StartRegister)
        return D3DERR_INVALIDCALL;
    // Each register takes four consecutive floats from pConstantData.
    for (UINT i = 0; i < Vector4fCount; ++i)
        std::copy_n(pConstantData + 4 * i, 4,
                    m_state.vertexShaderConstants[StartRegister + i].begin());
    return D3D_OK;
}

HRESULT GLDevice9::SetFVF(DWORD FVF) {
    VertexLayout layout;
    // FVF 0 is accepted without parsing. The parsed layout is thrown away: parsing only checks the
    // code, and only the raw FVF is stored.
    if (FVF != 0 && !ParseVertexFormat(FVF, &layout))
        return D3DERR_INVALIDCALL;
    m_state.fvf = FVF;
    return D3D_OK;
}

HRESULT GLDevice9::SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9* pStreamData,
                                   UINT OffsetInBytes, UINT Stride) {
    auto* buffer = dynamic_cast<GLVertexBuffer9*>(pStreamData);
    // Only stream 0 exists. A null buffer passes and unbinds. A non-null one must be this device's
    // GLVertexBuffer9 with a nonzero stride.
    if (StreamNumber != 0 || (pStreamData && (!buffer || buffer->Device() != this || Stride == 0)))
        return D3DERR_INVALIDCALL;
    Bind(m_stream, buffer);
    // After an unbind, the offset and stride are reset to 0 rather than kept from the old buffer.
    m_streamOffset = buffer ? OffsetInBytes : 0;
    m_streamStride = buffer ? Stride : 0;
    return D3D_OK;
}

HRESULT GLDevice9::SetIndices(IDirect3DIndexBuffer9* pIndexData) {
    auto* buffer = dynamic_cast<GLIndexBuffer9*>(pIndexData);
    // A null pointer clears the index buffer. A non-null one must be this device's GLIndexBuffer9.
    if (pIndexData && (!buffer || buffer->Device() != this))
        return D3DERR_INVALIDCALL;
    Bind(m_indices, buffer);
    return D3D_OK;
}
