// An application object over an enumeration of a fake Direct3D object, with a 640x480 render
// window and (unless told otherwise) the game's depth buffer; no device is made.
#pragma once

#include "FakeDirect3D9.h"
#include "d3dapp/HGD3DApp.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

struct AppOnFake {
    explicit AppOnFake(std::vector<FakeAdapter> adapters, bool usesDepthBuffer = true) {
        app.m_pD3D = new FakeDirect3D9(std::move(adapters));
        app.m_d3dEnumeration.m_pD3D = app.m_pD3D;
        app.m_d3dEnumeration.m_AppUsesDepthBuffer = usesDepthBuffer;
        app.m_rcWindowClient = {0, 0, 640, 480};
        EXPECT_EQ(app.m_d3dEnumeration.Enumerate(), S_OK);
    }
    HGD3DApp app;
};
