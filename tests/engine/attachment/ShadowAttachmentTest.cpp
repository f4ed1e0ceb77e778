#include "tests/engine/attachment/DrawingKindFixture.h"

#include "engine/attachment/CShadowAttachment.h"
#include "tests/support/D3DXValues.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kGround = 0xC8C8C8;
// The fixture shadow: texels of 0x80 darken to about half, its top-left quarter (0x40) to a
// quarter: 200 * 128 / 255 and 200 * 64 / 255.
constexpr uint32_t kHalfShade = 0x646464, kQuarterShade = 0x323232;

D3DXMATRIX Placed(float x, float y, float z, float turnY = 0, float tiltZ = 0) {
    return MatrixRotationZ(tiltZ) * MatrixRotationY(turnY) * MatrixTranslation(x, y, z);
}

// The test model's shadow block (on its hip, 1 above the model's origin), with a camera ten
// units above the ground looking straight down, +x to the right and +z up on screen.
class ShadowAttachmentTest : public DrawingKindTest {
protected:
    void SetUp() override {
        DrawingKindTest::SetUp();
        m_receiver.m_Hook = [this](const CString& message, uintptr_t, HGMessageSender* sender) {
            if (message == HGMotionMessage::ATTACHMENT_CREATED)
                m_shadow = HGAttachment::FromSender<CShadowAttachment>(sender);
        };
        m_rig->ChangeMotion("MOT_ATTACH_CShadowAttachment");
        ASSERT_NE(m_shadow, nullptr);
        m_ground.m_nPriority = HGPriorityDictionary::Lookup("PR_REPEAT");
        const D3DXVECTOR3 eye(0, 10, 0), at(0, 0, 0), up(0, 0, 1);
        D3DXMATRIX view;
        m_camera.SetMatrix(D3DTS_VIEW, *D3DXMatrixLookAtLH(&view, &eye, &at, &up));
        m_shadow->GetDrawer()->SetTexture(m_sheets.Make(
            Device(), 64, 64,
            [](UINT x, UINT y) { return x < 32 && y < 32 ? 0xFF404040u : 0xFF808080u; },
            {{0, 0, 64, 64}}));
    }

    // The ground and the shadow alone (the model's own drawing would cover it), drawn by the
    // camera: "Post" goes straight to the model's attachments.
    void DrawShadow(HGCamera& camera) {
        RenderWith(camera, [this] {
            m_ground.Submit();
            const CString post = HGMotionMessage::POST;
            HGPostArgs args{};
            args.m_nBlendMode = 1;
            m_rig->GetSender()->Send(&post, reinterpret_cast<uintptr_t>(&args));
        });
    }

    // The pixels a box on the ground covers, from its near-left to its far-right corner.
    PixelBox GroundBox(float left, float near, float right, float far) {
        const D3DXVECTOR2 a = Project({left, 0, near}), b = Project({right, 0, far});
        return {static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(b.y)),
                static_cast<int>(std::lround(b.x)) - 1, static_cast<int>(std::lround(a.y)) - 1};
    }

    // The boxes of the pixels shaded by the fixture shadow, and by its darker quarter.
    PixelBox Shaded() const {
        const PixelBox half = Lit(kHalfShade), quarter = Lit(kQuarterShade);
        if (half.Empty() || quarter.Empty())
            return half.Empty() ? quarter : half;
        return {std::min(half.left, quarter.left), std::min(half.top, quarter.top),
                std::max(half.right, quarter.right), std::max(half.bottom, quarter.bottom)};
    }
    PixelBox Marked() const { return Lit(kQuarterShade); }

    static void ExpectBoxNear(const PixelBox& actual, const PixelBox& expected, int tolerance) {
        EXPECT_NEAR(actual.left, expected.left, tolerance) << actual << " " << expected;
        EXPECT_NEAR(actual.top, expected.top, tolerance) << actual << " " << expected;
        EXPECT_NEAR(actual.right, expected.right, tolerance) << actual << " " << expected;
        EXPECT_NEAR(actual.bottom, expected.bottom, tolerance) << actual << " " << expected;
    }

    CShadowAttachment* m_shadow = nullptr;
    GroundDrawable m_ground{0xFF000000 | kGround};
};

} // namespace

TEST_F(ShadowAttachmentTest, LiesFlatOnTheGroundUnderItsFrameWhateverTheFrameHeightOrTurn) {
    const float quarter = D3DX_PI / 2;
    const struct {
        const char* name;
        D3DXMATRIX model;
        float x, z;         // where the hip is over the ground
        float groundHeight; // the ground is drawn at
    } cases[] = {
        {"standing at the origin", Placed(0, 0, 0), 0, 0, 0},
        {"moved on the ground", Placed(2, 0, -1.5f), 2, -1.5f, 0},
        {"two units up", Placed(-1.5f, 2, 1), -1.5f, 1, 0},
        {"turned", Placed(1, 0, 1, 0.7f), 1, 1, 0},
        {"lying on its side: under the hip, not the feet", Placed(0.5f, 0, 0, 0, quarter), -0.5f, 0,
         0},
        {"the ground above the shadow is darkened all the same", Placed(0, 0, 0), 0, 0, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StepAt(c.model);
        m_ground.SetHeight(c.groundHeight);
        DrawShadow(m_camera);
        // A 1.5-unit square around the hip, shading by its texture; the texture's top-left
        // quarter, the darker one, lies to the left (-x) and far side (+z).
        ExpectBoxNear(Shaded(), GroundBox(c.x - 0.75f, c.z - 0.75f, c.x + 0.75f, c.z + 0.75f), 1);
        ExpectBoxNear(Marked(), GroundBox(c.x - 0.75f, c.z, c.x, c.z + 0.75f), 1);
    }
}

TEST_F(ShadowAttachmentTest, TheJudgingCameraNeverDrawsIt) {
    StepAt(Placed(0, 0, 0));
    const struct {
        const char* name;
        bool drawn;
    } cameras[] = {{"SYSTEM", true}, {"USER", true}, {"JUDGE", false}};
    for (const auto& c : cameras) {
        SCOPED_TRACE(c.name);
        HGCamera camera(c.name);
        m_camera.Share(camera);
        camera.SetMatrix(D3DTS_VIEW, *m_camera.GetMatrix(D3DTS_VIEW));
        DrawShadow(camera);
        EXPECT_EQ(Shaded().Empty(), !c.drawn);
    }
}
