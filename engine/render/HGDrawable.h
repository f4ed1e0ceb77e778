// The base of everything that puts triangles on screen. A drawable does not draw when told to:
// during the draw pass it submits itself to the camera being filled (g_pCurrentCamera), and the
// camera later draws its list in priority order. Each drawable records its own render,
// texture-stage and sampler states and a material; its Draw puts them on the device first
// (ApplyStates) and takes the states back at its end (RestoreStates), so that no state leaks
// into the next drawable.
#pragma once

#include "engine/render/HGStateList.h"
#include "platform/classlib/CString.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3dx9/D3DXMath.h"

#include <cstdint>
#include <map>
#include <set>

class HGDrawable {
public:
    HGDrawable();
    HGDrawable(const HGDrawable&) = delete;
    HGDrawable& operator=(const HGDrawable&) = delete;
    // A drawable destroyed after it was submitted leaves the current camera's list.
    virtual ~HGDrawable();

    // Appends this drawable to the current camera's draw list and returns 1; returns 0 without
    // doing so when it is hidden, when no camera is being filled, or when the camera's name is
    // excluded.
    virtual int32_t Submit();
    // The device calls of the subclass; called only by the camera. The base draws nothing.
    virtual void Draw();

    void Show() { m_nVisible = 1; }
    void Hide() { m_nVisible = 0; }
    int32_t IsVisible() const { return m_nVisible; }

    // Cameras of this name (compared exactly) never draw this drawable.
    void ExcludeCamera(const CString& cameraName);

    void SetWorldMatrix(const D3DMATRIX& matrix) { m_matWorld = matrix; }
    D3DXMATRIX* GetWorldMatrix() { return &m_matWorld; }

    // Record a value, replacing an earlier one of the same state; nothing touches the device.
    void SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    void SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    void SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value);
    // Forgets the recorded render states; stage and sampler states stay.
    void ClearRenderStates();
    void SetMaterial(const D3DMATERIAL9& material) { m_Material = material; }

    // Presets: each records only the render states it names.
    void SetAlphaBlend();
    void SetAddBlend();
    void SetMultiplyBlend();
    void SetScreenBlend();
    void SetAlphaRefPreset();

    // For each recorded state, in ascending order (render states, then stage states stage by
    // stage, then sampler states): saves the device's value and sets the recorded one. Then
    // sets the material.
    void ApplyStates();
    // Sets every saved value back and forgets it. The material is not restored: the next
    // drawable sets its own.
    void RestoreStates();

    // Draw order key: lower draws first (compared as unsigned, so negative values come last).
    int32_t m_nPriority;

protected:
    int32_t m_nVisible;
    D3DXMATRIX m_matWorld;
    D3DMATERIAL9 m_Material;

private:
    template <class Type>
    using UnitStateMap = std::map<DWORD, HGStateList<Type>>;

    HGStateList<D3DRENDERSTATETYPE> m_RenderStates;
    HGStateList<D3DRENDERSTATETYPE> m_SavedRenderStates;
    UnitStateMap<D3DTEXTURESTAGESTATETYPE> m_mapStageStates;
    UnitStateMap<D3DTEXTURESTAGESTATETYPE> m_mapSavedStageStates;
    UnitStateMap<D3DSAMPLERSTATETYPE> m_mapSamplerStates;
    UnitStateMap<D3DSAMPLERSTATETYPE> m_mapSavedSamplerStates;
    std::set<CString> m_setExcludedCameras;
};
