/*
 * Implements submission to the current camera and the record, apply and restore cycle of device
 * states. Setters and presets only fill the recorded maps. ApplyStates copies the device's present
 * values into the saved maps before setting the recorded ones, and RestoreStates writes those back
 * and empties the saved maps. The two calls therefore belong in pairs around each draw; a second
 * ApplyStates before the restore saves the drawable's own values over the device's.
 */
#include "engine/render/HGDrawable.h"

#include "engine/core/HGDefaultMaterial.h"
#include "engine/render/HGCamera.h"
#include "engine/render/HGRenderDevice.h"

namespace {

// Unit number to the states recorded for it; std::map keeps the units in ascending order.
template <class Type>
using UnitStates = std::map<DWORD, HGStateList<Type>>;
// The device's per-unit (texture stage or sampler) state calls.
template <class Type>
using GetUnitState = HRESULT (IDirect3DDevice9::*)(DWORD, Type, DWORD*);
template <class Type>
using SetUnitState = HRESULT (IDirect3DDevice9::*)(DWORD, Type, DWORD);

// For each recorded state, unit by unit: saves the device's value (when the device can tell it)
// and sets the recorded one.
template <class Type>
void ApplyUnits(IDirect3DDevice9* device, const UnitStates<Type>& recorded, UnitStates<Type>& saved,
                GetUnitState<Type> get, SetUnitState<Type> set) {
    // A state whose Get fails is still set but not saved, so RestoreUnits leaves it at the
    // recorded value.
    for (const auto& [unit, types] : recorded) {
        for (const auto& [type, value] : types) {
            DWORD current = 0;
            if (SUCCEEDED((device->*get)(unit, type, &current)))
                saved[unit][type] = current;
            (device->*set)(unit, type, value);
        }
    }
}

// Clearing the saved map makes a second restore without an apply do nothing.
template <class Type>
void RestoreUnits(IDirect3DDevice9* device, UnitStates<Type>& saved, SetUnitState<Type> set) {
    for (const auto& [unit, types] : saved)
        for (const auto& [type, value] : types)
            (device->*set)(unit, type, value);
    saved.clear();
}

} // namespace

// Priority 0, visible, identity world and the default material until a subclass sets its own.
HGDrawable::HGDrawable() : m_nPriority(0), m_nVisible(1) {
    D3DXMatrixIdentity(&m_matWorld);
    InitDefaultMaterial(m_Material);
}

HGDrawable::~HGDrawable() {
    // Submit lists a drawable only in the camera being filled, so only that camera is told;
    // outside a fill nothing is done.
    if (g_pCurrentCamera)
        g_pCurrentCamera->RemoveDrawable(this);
}

int32_t HGDrawable::Submit() {
    // Visibility and exclusion are checked only at submission: Hide or ExcludeCamera afterwards
    // leaves an entry already in the list.
    if (!m_nVisible || !g_pCurrentCamera || m_setExcludedCameras.count(g_pCurrentCamera->GetName()))
        return 0;
    g_pCurrentCamera->AddDrawable(this);
    return 1;
}

// A subclass that does not override Draw is listed and sorted but puts nothing on the device.
void HGDrawable::Draw() {}

void HGDrawable::ExcludeCamera(const CString& cameraName) {
    m_setExcludedCameras.insert(cameraName);
}

void HGDrawable::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    m_RenderStates[state] = value;
}

void HGDrawable::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    m_mapStageStates[stage][type] = value;
}

void HGDrawable::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
    m_mapSamplerStates[sampler][type] = value;
}

void HGDrawable::ClearRenderStates() {
    m_RenderStates.clear();
}

// Besides blending, turns alpha testing off, stops depth writes and takes the diffuse color from
// the material.
void HGDrawable::SetAlphaBlend() {
    SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
}

// Result = src + dst; alpha testing and the material source stay as recorded elsewhere.
void HGDrawable::SetAddBlend() {
    SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
}

// Result = dst * srcColor: the source's color darkens what lies beneath.
void HGDrawable::SetMultiplyBlend() {
    SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    SetRenderState(D3DRS_DESTBLEND, D3DBLEND_SRCCOLOR);
}

// Result = src * (1 - dst) + dst: brightens without going past white.
void HGDrawable::SetScreenBlend() {
    SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    SetRenderState(D3DRS_SRCBLEND, D3DBLEND_INVDESTCOLOR);
    SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
}

// Only the reference value; whether alpha testing is on stays as recorded elsewhere.
void HGDrawable::SetAlphaRefPreset() {
    SetRenderState(D3DRS_ALPHAREF, 144);
}

void HGDrawable::ApplyStates() {
    IDirect3DDevice9* device = GetRenderDevice();
    if (!device)
        return;
    for (const auto& [state, value] : m_RenderStates) {
        DWORD current = 0;
        // When GetRenderState fails the state is set without being saved, so it keeps the recorded
        // value after RestoreStates.
        if (SUCCEEDED(device->GetRenderState(state, &current)))
            m_SavedRenderStates[state] = current;
        device->SetRenderState(state, value);
    }
    ApplyUnits(device, m_mapStageStates, m_mapSavedStageStates,
               &IDirect3DDevice9::GetTextureStageState, &IDirect3DDevice9::SetTextureStageState);
    ApplyUnits(device, m_mapSamplerStates, m_mapSavedSamplerStates,
               &IDirect3DDevice9::GetSamplerState, &IDirect3DDevice9::SetSamplerState);
    // Set on every apply and never saved.
    device->SetMaterial(&m_Material);
}

void HGDrawable::RestoreStates() {
    IDirect3DDevice9* device = GetRenderDevice();
    // With no device the saved maps are kept and written back by the next RestoreStates that finds
    // one.
    if (!device)
        return;
    for (const auto& [state, value] : m_SavedRenderStates)
        device->SetRenderState(state, value);
    m_SavedRenderStates.clear();
    RestoreUnits(device, m_mapSavedStageStates, &IDirect3DDevice9::SetTextureStageState);
    RestoreUnits(device, m_mapSavedSamplerStates, &IDirect3DDevice9::SetSamplerState);
}
