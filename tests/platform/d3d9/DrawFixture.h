// A device on a 640x480 back buffer with helpers that draw simple shapes and read pixels back.
#pragma once

#include "platform/d3d9/testing/OffscreenDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

// The fields are in the order D3DFVF_XYZRHW then D3DFVF_DIFFUSE, and sizeof(ScreenVertex) is the
// stride passed to DrawPrimitiveUP, so the layout must keep to kScreenFVF.
struct ScreenVertex {
    float x, y, z, rhw;
    D3DCOLOR color;
};

// As ScreenVertex, plus one (u, v) pair for D3DFVF_TEX1.
struct ScreenTexVertex {
    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
};

struct ColorVertex {
    float x, y, z;
    D3DCOLOR color;
};

// A position and a normal with no colour, so lit draws take their colours from the material.
struct LitVertex {
    float x, y, z;
    float nx, ny, nz;
};

constexpr DWORD kScreenFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;
constexpr DWORD kScreenTexFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr DWORD kColorFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE;
constexpr DWORD kLitFVF = D3DFVF_XYZ | D3DFVF_NORMAL;

// For an ARGB value, shift 0 gives blue, 8 green and 16 red.
inline int Channel(uint32_t color, int shift) {
    return static_cast<int>((color >> shift) & 0xFF);
}

// Whether two colours differ by at most `tolerance` in each of red, green and blue.
inline bool Near(uint32_t actual, uint32_t expected, int tolerance) {
    // Alpha (shift 24) is never compared.
    for (int shift : {0, 8, 16})
        if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance)
            return false;
    return true;
}

inline D3DMATRIX Identity() {
    return D3DMATRIX{{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}};
}

inline D3DMATRIX Translation(float x, float y, float z) {
    D3DMATRIX m = Identity();
    // The translation goes in the fourth row because Direct3D multiplies row vectors by matrices.
    m._41 = x;
    m._42 = y;
    m._43 = z;
    return m;
}

// A left-handed perspective projection, written out from its definition.
inline D3DMATRIX PerspectiveFovLH(float fovY, float aspect, float zn, float zf) {
    const float yScale = 1.0f / std::tan(fovY / 2.0f);
    D3DMATRIX m{};
    m._11 = yScale / aspect;
    m._22 = yScale;
    // Maps depth zn to 0 and zf to 1. For zn 0.5 and zf 50, _33 = 50 / 49.5 ≈ 1.0101 and _43 ≈
    // -0.50505, so z 0.5 gives 0, and z 50 gives 50 / 50 = 1 after the divide by w.
    m._33 = zf / (zf - zn);
    // Copies view-space z into w for the perspective divide.
    m._34 = 1.0f;
    m._43 = -zn * zf / (zf - zn);
    return m;
}

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(m_device.CreateResult(), D3D_OK); }

    IDirect3DDevice9* Device() { return m_device.Device(); }

    void ClearTo(D3DCOLOR color) {
        ASSERT_EQ(Device()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, color, 1.0f, 0),
                  D3D_OK);
    }

    // Draws vertices of a format in one scene.
    template <class Vertex, size_t N>
    HRESULT Draw(DWORD fvf, D3DPRIMITIVETYPE type, UINT primitives, const Vertex (&v)[N]) {
        // Uses EXPECT rather than ASSERT, so EndScene always runs and the scene is closed even
        // when the draw fails; the caller receives the draw's result.
        IDirect3DDevice9* device = Device();
        EXPECT_EQ(device->SetFVF(fvf), D3D_OK);
        EXPECT_EQ(device->BeginScene(), D3D_OK);
        const HRESULT hr = device->DrawPrimitiveUP(type, primitives, v, sizeof(Vertex));
        EXPECT_EQ(device->EndScene(), D3D_OK);
        return hr;
    }

    // A screen rectangle from (left, top) to (right, bottom) in pixels.
    void DrawRect(float left, float top, float right, float bottom, D3DCOLOR color,
                  float z = 0.0f) {
        // Four corners in clockwise screen order, drawn as a fan of two triangles; rhw 1 leaves
        // them unscaled.
        const ScreenVertex quad[] = {{left, top, z, 1, color},
                                     {right, top, z, 1, color},
                                     {right, bottom, z, 1, color},
                                     {left, bottom, z, 1, color}};
        EXPECT_EQ(Draw(kScreenFVF, D3DPT_TRIANGLEFAN, 2, quad), D3D_OK);
    }

    void ReadBack() {
        m_pixels = ReadRenderTarget(Device());
        // Asserting the full 640x480 size keeps every in-range Pixel index valid.
        ASSERT_EQ(m_pixels.size(), 640u * 480u);
    }
    uint32_t Pixel(int x, int y) const {
        return m_pixels.at(static_cast<size_t>(y) * 640 + static_cast<size_t>(x));
    }
    // Drops alpha, since checks compare colour only.
    uint32_t Rgb(int x, int y) const { return Pixel(x, y) & 0xFFFFFF; }

    OffscreenDevice m_device;
    std::vector<uint32_t> m_pixels;
};
