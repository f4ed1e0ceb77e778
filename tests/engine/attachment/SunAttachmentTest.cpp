#include "tests/engine/attachment/DrawingKindFixture.h"

#include "engine/attachment/AttachmentLines.h"
#include "engine/attachment/CShadowAttachment.h"
#include "engine/attachment/CSunAttachment.h"
#include "engine/render/HGRenderTarget.h"
#include "tests/support/D3DXValues.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// A sun made from a block on the test model, with fixture textures: the test square a pure red
// texel, every element cell 1 of a sheet whose cell 0 is black and cell 1 white, 16 pixels on a
// side, so that an element added onto black shows its brightness.
class SunAttachmentTest : public DrawingKindTest {
protected:
    CSunAttachment* MakeSun(float pitch, float yaw, float intensity) {
        HGAttachmentBlock block;
        block.m_vecLines.resize(SunLine::Intensity + 1);
        block.m_vecLines[AttachmentLine::Kind] = "CSunAttachment";
        block.m_vecLines[SunLine::Pitch] = std::to_string(pitch);
        block.m_vecLines[SunLine::Yaw] = std::to_string(yaw);
        block.m_vecLines[SunLine::Intensity] = std::to_string(intensity);
        auto* sun = Make<CSunAttachment>(block);
        CLensFlare* flare = sun->GetLensFlare();
        flare->GetTestSprite()->SetTexture(Plain(4, 4, 0xFFFF0000, {{0, 0, 1, 1}}));
        HGTexture* elements = m_sheets.Make(
            Device(), 32, 16, [](UINT x, UINT) { return x < 16 ? 0xFF000000u : 0xFFFFFFFFu; },
            {{0, 0, 16, 16}, {16, 0, 32, 16}});
        for (int i = 0; i < CLensFlare::ELEMENT_COUNT; ++i)
            flare->GetElement(i)->SetTexture(elements);
        return sun;
    }

    // Frames of the camera with the flare submitted (and the model, when asked). The flare
    // counts the sun one frame late, and elements it hid come back a frame after it shows them
    // again: the third frame shows what the first one counted.
    void DrawFrames(CLensFlare* flare, int frames, bool model = false, HGCamera* camera = nullptr) {
        for (int frame = 0; frame < frames; ++frame)
            RenderWith(camera ? *camera : m_camera, [&] {
                if (model)
                    m_rig->Submit();
                else
                    flare->Submit();
            });
    }

    // Where element i was last placed, and its size factor.
    static D3DXVECTOR3 Placement(CLensFlare* flare, int i) {
        const D3DXMATRIX& world = *flare->GetElement(i)->GetWorldMatrix();
        return {world._41, world._42, world._11};
    }
};

void ExpectPlaced(const D3DXVECTOR3& actual, float x, float y, float size) {
    EXPECT_NEAR(actual.x, x, 0.05f);
    EXPECT_NEAR(actual.y, y, 0.05f);
    EXPECT_NEAR(actual.z, size, 0.001f);
}

} // namespace

TEST_F(SunAttachmentTest, ShadowAndSunAreMadeFromMotionBlocksByTheirKindNames) {
    std::map<CString, HGAttachment*> created;
    m_receiver.m_Hook = [&](const CString& message, uintptr_t, HGMessageSender* sender) {
        if (message == HGMotionMessage::ATTACHMENT_CREATED)
            created[HGAttachment::FromSender(sender)->GetInstanceName()] =
                HGAttachment::FromSender(sender);
    };
    std::vector<std::unique_ptr<HGMotionObject>> rigs;
    for (const char* motion : {"MOT_ATTACH_CShadowAttachment", "MOT_ATTACH_CSunAttachment"}) {
        rigs.push_back(MakeRig());
        rigs.back()->ChangeMotion(motion);
    }

    // The test model's shadow block on its hip.
    auto* shadow = dynamic_cast<CShadowAttachment*>(created["Shadow"]);
    ASSERT_NE(shadow, nullptr);
    HGBillBoardDrawer* drawer = shadow->GetDrawer();
    EXPECT_NE(drawer->GetTextureRecord(), nullptr);
    EXPECT_EQ(drawer->m_nPriority, HGPriorityDictionary::Lookup("PR_SHADOW"));
    EXPECT_EQ(drawer->GetHorizontalAlign(), HGTextureDrawer::ALIGN_CENTER);
    EXPECT_EQ(drawer->GetVerticalAlign(), HGTextureDrawer::ALIGN_CENTER);
    EXPECT_EQ(drawer->GetFaceCamera(), 0);

    // Its sun block: pitch -0.3, yaw 0.8, intensity 1.5.
    auto* sun = dynamic_cast<CSunAttachment*>(created["Sun"]);
    ASSERT_NE(sun, nullptr);
    CLensFlare* flare = sun->GetLensFlare();
    EXPECT_FLOAT_EQ(flare->GetPitch(), -0.3f);
    EXPECT_FLOAT_EQ(flare->GetYaw(), 0.8f);
    EXPECT_FLOAT_EQ(flare->GetIntensity(), 1.5f);
    EXPECT_EQ(flare->m_nPriority, HGPriorityDictionary::Lookup("PR_SUNTEST"));
    EXPECT_EQ(flare->GetTestSprite()->m_nPriority,
              HGPriorityDictionary::Lookup("PR_SUNTESTSPRITE"));
    for (int i = 0; i < CLensFlare::ELEMENT_COUNT; ++i) {
        HGSpriteDrawer* element = flare->GetElement(i);
        EXPECT_NE(element->GetTextureRecord(), nullptr) << i;
        EXPECT_EQ(element->m_nPriority, HGPriorityDictionary::Lookup("PR_LENSFLARE")) << i;
        EXPECT_EQ(element->GetCell(), 1) << i;
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(SunAttachmentTest, TheFlareRunsFromTheSunThroughTheScreenCentre) {
    // Cameras looking along +z: 45 degrees high, 4:3.
    const float yScale = 1 / std::tan(D3DX_PI / 8), xScale = yScale * 0.75f;
    // The direction that the camera shows at the top-left corner of the screen.
    const float cornerYaw = std::atan(-1 / xScale);
    const float cornerPitch = std::atan(-std::cos(cornerYaw) / yScale);
    // A square texture is a screen all the same, and its pixels are counted as well.
    HGRenderTarget texture("OTHER", 512, 512);
    const struct {
        const char* name;
        float pitch, yaw;
        D3DXVECTOR3 camera; // where the camera stands
        float x, y;         // the sun's point
        HGCamera* target;
    } cases[] = {
        {"straight ahead", 0, 0, {0, 0, 0}, 320, 240, &m_camera},
        {"wherever the camera stands", 0, 0, {5, -2, 30}, 320, 240, &m_camera},
        {"in the top-left corner", cornerPitch, cornerYaw, {0, 0, 0}, 0, 0, &m_camera},
        {"drawn into a texture", 0, 0, {0, 0, 0}, 320, 240, &texture},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.target->SetMatrix(D3DTS_VIEW, MatrixTranslation(-c.camera.x, -c.camera.y, -c.camera.z));
        g_pCurrentCamera = c.target;
        CLensFlare* flare = MakeSun(c.pitch, c.yaw, 0.5f)->GetLensFlare();
        float x, y, depth;
        ASSERT_TRUE(flare->ProjectSun(&x, &y, &depth));
        EXPECT_NEAR(x, c.x, 0.01f);
        EXPECT_NEAR(y, c.y, 0.01f);
        EXPECT_GT(depth, 0);
        // Nothing counted yet at the first frame; the second shows the first one's count.
        DrawFrames(flare, 1, false, c.target);
        EXPECT_EQ(flare->GetBrightness(), 0);
        DrawFrames(flare, 1, false, c.target);
        EXPECT_GT(flare->GetBrightness(), 0);
        if (c.x == 320) {
            // Every element on the sun's point, sized by the factor of the centre, 1.4; the
            // sun's own glow (element 1) keeps its size.
            ExpectPlaced(Placement(flare, 0), 320, 240, 0.3f * 1.4f);
            ExpectPlaced(Placement(flare, 1), 320, 240, 0.9f);
            ExpectPlaced(Placement(flare, 10), 320, 240, 1.4f * 1.4f);
        } else {
            // From the corner through the centre, sized by the factor of the corners, 0.4.
            ExpectPlaced(Placement(flare, 0), -160, -120, 0.3f * 0.4f);
            ExpectPlaced(Placement(flare, 1), 0, 0, 0.9f);
            ExpectPlaced(Placement(flare, 5), 320, 240, 0.5f * 0.4f);
            ExpectPlaced(Placement(flare, 9), 672, 504, 0.8f * 0.4f);
        }
    }
}

TEST_F(SunAttachmentTest, AMissingSunShowsNothing) {
    const struct {
        const char* name;
        float yaw;
    } cases[] = {
        {"behind the camera", D3DX_PI},
        {"far to the side, off the screen", 1.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_camera.SetMatrix(D3DTS_VIEW, Identity());
        CLensFlare* flare = MakeSun(0, c.yaw, 1)->GetLensFlare();
        DrawFrames(flare, 2);
        EXPECT_EQ(flare->GetBrightness(), 0);
        for (int i = 0; i < CLensFlare::ELEMENT_COUNT; ++i)
            EXPECT_FALSE(flare->GetElement(i)->IsVisible()) << i;
        // No test square either: a sun behind the camera is not mirrored onto the screen.
        EXPECT_TRUE(Lit(0xFF0000).Empty());
    }
}

TEST_F(SunAttachmentTest, TheFighterCamerasDrawNeitherTheFlareNorItsTestSquare) {
    CLensFlare* flare = MakeSun(0, 0, 1)->GetLensFlare();
    const struct {
        const char* name;
        size_t drawn; // the flare, its eleven elements and the test square
    } cameras[] = {{"SYSTEM", 13}, {"USER", 0}, {"JUDGE", 0}};
    for (const auto& c : cameras) {
        SCOPED_TRACE(c.name);
        HGCamera camera(c.name);
        g_pCurrentCamera = &camera;
        EXPECT_EQ(flare->Submit(), c.drawn ? 1 : 0);
        EXPECT_EQ(camera.GetDrawList().size(), c.drawn);
        g_pCurrentCamera = &m_camera;
    }
}

TEST_F(SunAttachmentTest, TheFlareIsAsBrightAsTheSunIsVisibleBehindAModel) {
    // The sun left of the screen centre, on the level of the camera's eye (1.2 up, 5 back).
    const float yaw = -0.25f;
    auto* sun = MakeSun(0, yaw, 0.8f);
    CLensFlare* flare = sun->GetLensFlare();
    // The model is drawn after the test square and before the flare, as scenery is.
    m_rig->m_nPriority = HGPriorityDictionary::Lookup("PR_NORMAL");
    // The test model's box (0.5 on a side, its centre 0.9 right of and 0.25 above the model's
    // origin) with its front 1.5 in front of the eye, at the sun's height; the sun's line of
    // sight meets that front at `edge`.
    const float edge = std::tan(yaw) * 1.5f;
    const struct {
        const char* name;
        float boxLeft;     // where the box's left side stands
        float least, most; // brightness
    } cases[] = {
        {"fully visible: the model stands aside", edge + 5, 0.8f, 0.8f},
        // The column of samples on the edge itself may show or not.
        {"half hidden behind the box's left edge", edge, 0.8f * 16 / 32, 0.8f * 17 / 32},
        {"fully hidden behind the box", edge - 0.25f, 0, 0},
        {"visible again", edge + 5, 0.8f, 0.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StepAt(MatrixTranslation(c.boxLeft - 0.65f, 0.95f, -3.25f));
        DrawFrames(flare, 3, true);
        EXPECT_GE(flare->GetBrightness(), c.least);
        EXPECT_LE(flare->GetBrightness(), c.most);
        // The last elements lie far right of the sun on black, each showing its brightness.
        for (int i : {9, 10}) {
            const D3DXVECTOR3 at = Placement(flare, i);
            const uint32_t grey = static_cast<uint32_t>(flare->GetBrightness() * 255);
            EXPECT_TRUE(
                Near(Rgb(static_cast<int>(at.x), static_cast<int>(at.y)), grey * 0x010101, 1))
                << i << " " << std::hex << Rgb(static_cast<int>(at.x), static_cast<int>(at.y));
        }
    }
}

TEST_F(SunAttachmentTest, TheTestSquareNeverShowsWhileTheSunIsCounted) {
    // As above: the eye 1.2 up and 5 back, the box's front 1.5 in front of it at the sun's
    // height; the model is drawn after the test square and before the flare. Behind all a sky
    // of blues and greens (no pixel of it pure red), which the square's area must show again.
    const float xScale = 0.75f / std::tan(D3DX_PI / 8);
    // The sun 10 pixels from the screen's left edge: the left third of its area is off screen.
    const float nearEdge = std::atan((10.0f - 320) / (320 * xScale));
    HGSpriteDrawer sky;
    sky.SetTexture(m_sheets.Make(
        Device(), 64, 48, [](UINT x, UINT y) { return 0xFF000000u | (x * 4) << 8 | (y * 5); },
        {{0, 0, 64, 48}}));
    sky.SetAlign(HGTextureDrawer::ALIGN_LEFT, HGTextureDrawer::ALIGN_TOP);
    sky.SetWorldMatrix(MatrixScaling(10, 10, 1));
    sky.m_nPriority = HGPriorityDictionary::Lookup("PR_SKYBOX");
    sky.SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    const struct {
        const char* name;
        float yaw;
        bool hidden;       // the box's left edge on the sun's line of sight; else far aside
        float least, most; // brightness, of 0.8 when fully visible
    } cases[] = {
        {"in full view", -0.25f, false, 0.8f, 0.8f},
        {"half hidden", -0.25f, true, 0.8f * 16 / 32, 0.8f * 17 / 32},
        // Columns 0 to 41 of the area remain: 21 of the 32 sampled ones.
        {"partly off the screen", nearEdge, false, 0.8f * 21 / 32, 0.8f * 21 / 32},
        {"partly off the screen and half hidden", nearEdge, true, 0.8f * 5 / 32, 0.8f * 6 / 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A model of its own for each sun, which it draws.
        m_rig = MakeRig();
        m_rig->m_nPriority = HGPriorityDictionary::Lookup("PR_NORMAL");
        CLensFlare* flare = MakeSun(0, c.yaw, 0.8f)->GetLensFlare();
        const float edge = std::tan(c.yaw) * 1.5f;
        StepAt(MatrixTranslation((c.hidden ? edge : edge + 5) - 0.65f, 0.95f, -3.25f));
        const auto frame = [&] {
            RenderWith(m_camera, [&] {
                sky.Submit();
                m_rig->Submit();
            });
        };
        flare->Hide();
        frame();
        const std::vector<uint32_t> withoutSun = m_pixels;
        flare->Show();
        for (int i = 0; i < 3; ++i) {
            frame();
            EXPECT_TRUE(Lit(0xFF0000).Empty()) << "frame " << i << ": " << Lit(0xFF0000);
            // Nothing is counted before the first frame is done: no element shows in it, and
            // the picture is the one without the sun, to the pixel.
            if (i == 0) {
                const auto differs = std::mismatch(m_pixels.begin(), m_pixels.end(),
                                                   withoutSun.begin(), withoutSun.end());
                EXPECT_EQ(differs.first, m_pixels.end())
                    << "first difference at pixel " << (differs.first - m_pixels.begin());
            }
        }
        EXPECT_GE(flare->GetBrightness(), c.least);
        EXPECT_LE(flare->GetBrightness(), c.most);
    }
}
