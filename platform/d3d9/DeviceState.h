// The device's shadow copy of every state it keeps, with Direct3D 9's documented defaults, and
// the rules for which states and values it accepts. Get* calls answer from here; the OpenGL
// pipeline is brought in line with it when drawing.
#pragma once

#include "platform/d3d9/D3D9States.h"
#include "platform/d3d9/D3D9Types.h"
#include "platform/d3d9/DeviceCaps.h"

#include <array>
#include <cstddef>
#include <map>

constexpr DWORD kMaxSamplers = kMaxStages;
constexpr size_t kRenderStateSlots = 256;
constexpr size_t kStageStateSlots = 12;
constexpr size_t kSamplerStateSlots = 8;

struct LightSlot {
    D3DLIGHT9 light;
    bool enabled;
};

struct DeviceState {
    std::array<DWORD, kRenderStateSlots> render;
    std::array<std::array<DWORD, kStageStateSlots>, kMaxStages> stage;
    std::array<std::array<DWORD, kSamplerStateSlots>, kMaxSamplers> sampler;
    D3DMATRIX world, view, projection;
    D3DMATERIAL9 material;
    std::map<DWORD, LightSlot> lights;
    DWORD fvf;
    std::array<std::array<float, 4>, kMaxVertexShaderConstants> vertexShaderConstants;
};

// Direct3D 9's defaults. ZENABLE is TRUE only when the device has an automatic depth buffer.
DeviceState DefaultDeviceState(bool autoDepthStencil);

// The light a LightEnable of a never-set index creates: white diffuse, directional along +z.
D3DLIGHT9 DefaultLight();

// Whether the device keeps the state at all, and whether it can draw with the value.
bool IsKeptRenderState(D3DRENDERSTATETYPE state);
bool AcceptsRenderState(D3DRENDERSTATETYPE state, DWORD value);
bool IsKeptStageState(D3DTEXTURESTAGESTATETYPE type);
bool AcceptsStageState(D3DTEXTURESTAGESTATETYPE type, DWORD value);
bool IsKeptSamplerState(D3DSAMPLERSTATETYPE type);
bool AcceptsSamplerState(D3DSAMPLERSTATETYPE type, DWORD value);

// Whether a light description is one Direct3D accepts, but for a point or spot light with all
// three attenuation factors 0, which this device takes as a light without falloff.
bool IsValidLight(const D3DLIGHT9& light);
