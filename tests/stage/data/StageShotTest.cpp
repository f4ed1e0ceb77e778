/*
 * Renders each of five stages' landscapes from five camera positions and writes every frame as a
 * PNG under /tmp/sdata_shots, plus a threefold enlargement of part of each side view; nothing in
 * the images is asserted. SetUp prepares a 640 by 480 device, registers the attachment kinds,
 * loads the priority dictionary and points the camera at the device's back buffer and depth
 * surface. Draw makes that camera the global current one only while the landscape draws and the
 * camera renders, then reads the pixels back for Save and SaveZoom.
 */
#include "d3dapp/DeviceDefaults.h"
#include "engine/attachment/DrawableAttachmentKinds.h"
#include "engine/attachment/SimpleAttachmentKinds.h"
#include "engine/render/HGPriorityDictionary.h"
#include "stage/StageLandscapes.h"
#include "tests/engine/render/CameraFixture.h"
#include "tests/engine/resource/ResourceFixture.h"
#include "tests/support/GameFolder.h"
#include "tools/gen/GenImage.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class StageShotTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        D3DSURFACE_DESC desc{};
        desc.Width = 640;
        desc.Height = 480;
        // The 640 by 480 size here matches the 640-pixel rows that Save and SaveZoom index into
        // m_pixels.
        SetDeviceDefaults(Device(), desc);
        RegisterSimpleAttachmentKinds();
        RegisterDrawableAttachmentKinds();
        // The test stops here unless Load returns 1.
        ASSERT_EQ(HGPriorityDictionary::Load("dat\\PriorityDictionary.txt"), 1);
        ASSERT_EQ(Device()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &m_back), D3D_OK);
        ASSERT_EQ(Device()->GetDepthStencilSurface(&m_depth), D3D_OK);
        // The camera draws into the two surfaces fetched above; both references are released in
        // TearDown.
        m_camera.SetSurfaces(m_back, m_depth);
    }
    void TearDown() override {
        // Cleared before the surfaces go, so that no later test finds the global camera pointing
        // at this fixture's member.
        g_pCurrentCamera = nullptr;
        m_back->Release();
        m_depth->Release();
        ResourceTest::TearDown();
    }
    // A left-handed view with y up, so the eye looks from its place straight at the target point.
    void Look(const D3DXVECTOR3& eye, const D3DXVECTOR3& at) {
        const D3DXVECTOR3 up(0, 1, 0);
        D3DXMATRIX view;
        m_camera.SetMatrix(D3DTS_VIEW, *D3DXMatrixLookAtLH(&view, &eye, &at, &up));
    }
    void Draw(CLandscape& landscape) {
        // Set only for the draw event and the render, and cleared before the read-back.
        g_pCurrentCamera = &m_camera;
        landscape.HandleEvent(EVT_DRAW, 0);
        m_camera.Render();
        g_pCurrentCamera = nullptr;
        ReadBack();
    }
    void Save(const std::string& name) {
        GenImage image(640, 480, 0);
        for (size_t i = 0; i < image.pixels.size(); ++i)
            image.pixels[i] = m_pixels[i] | 0xFF000000;
        std::string bytes, error;
        EncodePng(image, bytes, error);
        std::ofstream("/tmp/sdata_shots/" + name + ".png", std::ios::binary) << bytes;
    }

    // Nearest-neighbour enlargement: each source pixel becomes a k by k block. With (160, 100,
    // 200, 150, 3) the image is 600 by 450 and covers source x 160 to 359 and y 100 to 249. The
    // caller must keep x0 + w within 640 and y0 + h within 480.
    void SaveZoom(const std::string& name, int x0, int y0, int w, int h, int k) {
        GenImage image(uint32_t(w * k), uint32_t(h * k), 0);
        for (int y = 0; y < h * k; ++y)
            for (int x = 0; x < w * k; ++x)
                image.At(x, y) = m_pixels[size_t(y0 + y / k) * 640 + size_t(x0 + x / k)] | 0xFF000000;
        std::string bytes, error;
        EncodePng(image, bytes, error);
        std::ofstream("/tmp/sdata_shots/" + name + ".png", std::ios::binary) << bytes;
    }

    GameFolder m_game{HG_GAME_DIR};
    HGCamera m_camera{"SYSTEM"};
    IDirect3DSurface9* m_back = nullptr;
    IDirect3DSurface9* m_depth = nullptr;
    // Passed to CreateLandscape as the landscapes' parent.
    HGEventObject m_parent;
};

} // namespace

TEST_F(StageShotTest, Look) {
    const char* names[] = {"gion", "doujyou", "furoba", "ikedaya", "kamogawa"};
    for (int id = 0; id < 5; ++id) {
        std::unique_ptr<CLandscape> landscape = CreateLandscape(id, m_resources.get(), &m_parent);
        landscape->CreateAmbience();
        for (int i = 0; i < 3; ++i)
            landscape->HandleEvent(EVT_UPDATE, 0);
        const struct {
            const char* view;
            D3DXVECTOR3 eye, at;
        } views[] = {
            {"front", {0, 1.1f, -3.6f}, {0, 1, 0}},
            {"far", {0, 1.3f, -7.5f}, {0, 1, 0}},
            {"side", {-3.6f, 1.1f, 0}, {0, 1, 0}},
            {"back", {0, 1.1f, 3.6f}, {0, 1, 0}},
            {"high", {5, 6, -9}, {0, 1, 0}},
        };
        // Every view aims at (0, 1, 0) from a different eye position.
        for (const auto& v : views) {
            Look(v.eye, v.at);
            Draw(*landscape);
            Save(std::string(names[id]) + "_" + v.view);
            // Only the side view also gets the enlarged crop.
            if (std::string(v.view) == "side")
                SaveZoom(std::string(names[id]) + "_zoom", 160, 100, 200, 150, 3);
        }
    }
}
