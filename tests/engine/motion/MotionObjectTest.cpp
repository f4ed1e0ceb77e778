#include "AttachmentProbe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The angle of a rotation about z alone.
float AngleAboutZ(const D3DXQUATERNION& q) {
    return 2 * std::atan2(q.z, q.w);
}

const HGFrameKey& Entry(const HGKeyFrame& pose, const char* frame) {
    return pose.m_mapFrames.at(HGNameKey(frame));
}

} // namespace

TEST_F(MotionTest, FramesRunThroughBlendInKeyFramesLoopAndHold) {
    struct Step {
        const char* change; // a motion to change to, or nullptr: advance
        int advances;
        const char* name;
        int frame;
        bool end;
    };
    // MOT_HOLD: blend 2, 11 frames, holds. MOT_DEFAULT: blend 0, 30 frames, loops.
    // MOT_BLEND: blend 4. MOT_ATTACH_TIMING: blend 6.
    const Step steps[] = {
        {"MOT_HOLD", 0, "MOT_HOLD", 0, false}, // the first motion skips its blend-in
        {nullptr, 9, "MOT_HOLD", 9, false},
        {nullptr, 1, "MOT_HOLD", 10, true},
        {nullptr, 3, "MOT_HOLD", 10, true},
        {"MOT_DEFAULT", 0, "MOT_DEFAULT", 0, false},
        {nullptr, 29, "MOT_DEFAULT", 29, true},
        {nullptr, 1, "MOT_DEFAULT", 0, false},
        {"MOT_BLEND", 0, "MOT_BLEND", -4, false},
        {nullptr, 4, "MOT_BLEND", 0, false},
        {"MOT_BLEND", 0, "MOT_BLEND", -4, false}, // the playing motion starts again
        {"NO_SUCH_MOTION", 0, "MOT_BLEND", -4, false},
        {"MOT_ATTACH_TIMING", 0, "MOT_ATTACH_TIMING", -6, false},
        {"", 0, "", 0, true},
        {nullptr, 2, "", 0, true},
        {"MOT_HOLD", 0, "MOT_HOLD", 0, false}, // after no motion: no blend-in
    };
    auto rig = MakeRig();
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        if (step.change)
            rig->ChangeMotion(step.change);
        for (int i = 0; i < step.advances; ++i)
            rig->AdvanceFrame();
        EXPECT_EQ(rig->GetMotionName(), step.name);
        EXPECT_EQ(rig->GetFrame(), step.frame);
        EXPECT_EQ(rig->IsMotionEnd(), step.end);
    }
}

TEST_F(MotionTest, PosesBlendKeyFramesAndTheBlendIn) {
    auto rig = MakeRig();
    // MOT_DEFAULT: key frames of 10 turning the spine 0.15, then -0.15, then not at all.
    rig->ChangeMotion("MOT_DEFAULT");
    const struct {
        int frame;
        float spine;
    } keyCases[] = {{0, 0.15f}, {5, 0},       {10, -0.15f}, {15, -0.075f},
                    {20, 0},    {25, 0.075f}, {29, 0.135f}};
    for (const auto& c : keyCases) {
        SCOPED_TRACE(c.frame);
        rig->SetFrame(c.frame);
        HGKeyFrame pose;
        rig->ComputePose(pose);
        EXPECT_NEAR(AngleAboutZ(Entry(pose, "Spine").m_qRotation), c.spine, 1e-5);
        // The pose is in the model's frames.
        D3DXMATRIX turn;
        D3DXMatrixRotationQuaternion(&turn, &Entry(pose, "Spine").m_qRotation);
        const D3DXMATRIX& applied = rig->GetModel()->FindFrame(HGNameKey("Spine"))->m_matPose;
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(applied.m[i / 4][i % 4], turn.m[i / 4][i % 4], 1e-5);
    }

    // From frame 0 of MOT_DEFAULT into MOT_BLEND (blend 4, arms turned 1.2 in key frame 0):
    // frames -4 .. 0 show 0, 1/4, 2/4, 3/4 and all of the way.
    rig->SetFrame(0);
    rig->ChangeMotion("MOT_BLEND");
    for (int k = 0; k <= 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(rig->GetFrame(), k - 4);
        HGKeyFrame pose;
        rig->ComputePose(pose);
        EXPECT_NEAR(AngleAboutZ(Entry(pose, "Spine").m_qRotation), 0.15f * (1 - k / 4.0f), 1e-5);
        EXPECT_NEAR(AngleAboutZ(Entry(pose, "Arm_L").m_qRotation), -1.2f * k / 4.0f, 1e-5);
        rig->AdvanceFrame();
    }

    // Materials blend too: MOT_MATERIAL goes from red to half-transparent blue.
    rig->ChangeMotion("MOT_MATERIAL");
    rig->SetFrame(5);
    const D3DMATERIAL9& m = rig->GetKeyMaterial();
    EXPECT_NEAR(m.Diffuse.r, 0.6f, 1e-6);
    EXPECT_NEAR(m.Diffuse.b, 0.6f, 1e-6);
    EXPECT_NEAR(m.Diffuse.a, 0.75f, 1e-6);
    EXPECT_NEAR(m.Emissive.b, 0.375f, 1e-6);
}

TEST_F(MotionTest, BlendLengthsOfZeroOrBelowDivideByNothing) {
    struct Case {
        int32_t length, along;
        float y; // how far a translation from 0 to 4 has come
    };
    const Case cases[] = {{4, -2, 0}, {4, 0, 0}, {4, 1, 1},  {4, 4, 4},
                          {4, 9, 4},  {0, 0, 4}, {0, -3, 4}, {-3, 2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " " << c.along);
        HGKeyFrame from, to, out;
        from.m_nKeyFrameLength = c.length;
        from.SetFrameTransform(HGNameKey("Hip"));
        to.SetFrameTransform(HGNameKey("Hip")).m_vTranslation = {0, 4, 0};
        from.Blend(out, to, c.along);
        EXPECT_EQ(out.m_nKeyFrameLength, 0);
        EXPECT_FLOAT_EQ(Entry(out, "Hip").m_vTranslation.y, c.y);
        EXPECT_FLOAT_EQ(Entry(out, "Hip").m_qRotation.w, 1);
    }

    // A motion without blend frames shown at a blend-in frame shows its first key frame.
    auto rig = MakeRig();
    rig->ChangeMotion("MOT_DEFAULT");
    rig->ChangeMotion("MOT_RSC_CLEAR");
    EXPECT_EQ(rig->GetFrame(), 0);
    rig->SetFrame(-3);
    HGKeyFrame pose;
    rig->ComputePose(pose);
    EXPECT_FLOAT_EQ(AngleAboutZ(Entry(pose, "Spine").m_qRotation), 0);
}

TEST_F(MotionTest, AttachmentsComeAtTheirFramesAndEndWithTheirLifetimeOrMotion) {
    struct Step {
        const char* change; // a motion to change to, or nullptr: advance
        std::vector<std::string> log;
    };
    // MOT_ATTACH_TIMING: blend 6, ten frames, loops. Blocks: First3 at "3" and Every3 at "R3"
    // (lifetime 1), BlendStart at "#0" (until the motion changes), AtZero at "#6" (M3).
    const Step steps[] = {
        {"MOT_ATTACH_TIMING", {"created BlendStart", "BlendStart FrameChange -6"}},
        {nullptr, {"BlendStart FrameChange -5"}},
        {nullptr, {"BlendStart FrameChange -4"}},
        {nullptr, {"BlendStart FrameChange -3"}},
        {nullptr, {"BlendStart FrameChange -2"}},
        {nullptr, {"BlendStart FrameChange -1"}},
        {nullptr, {"created AtZero", "BlendStart FrameChange 0", "AtZero FrameChange 0"}},
        {nullptr, {"BlendStart FrameChange 1", "AtZero FrameChange 1"}},
        {nullptr, {"BlendStart FrameChange 2", "AtZero FrameChange 2"}},
        {nullptr,
         {"created First3", "created Every3", "BlendStart FrameChange 3", "First3 FrameChange 3",
          "Every3 FrameChange 3", "deleted AtZero"}},
        {nullptr, {"BlendStart FrameChange 4", "deleted First3", "deleted Every3"}},
        {nullptr, {"BlendStart FrameChange 5"}},
        {nullptr, {"BlendStart FrameChange 6"}},
        {nullptr, {"BlendStart FrameChange 7"}},
        {nullptr, {"BlendStart FrameChange 8"}},
        {nullptr, {"BlendStart FrameChange 9"}},
        // The second cycle: only the "R" block comes again.
        {nullptr, {"BlendStart FrameChange 0"}},
        {nullptr, {"BlendStart FrameChange 1"}},
        {nullptr, {"BlendStart FrameChange 2"}},
        {nullptr, {"created Every3", "BlendStart FrameChange 3", "Every3 FrameChange 3"}},
        {nullptr, {"BlendStart FrameChange 4", "deleted Every3"}},
        {"MOT_DEFAULT", {"deleted BlendStart"}},
        {nullptr, {}},
    };
    auto rig = MakeRig();
    rig->ChangeMotion("MOT_DEFAULT");
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        if (step.change)
            rig->ChangeMotion(step.change);
        else
            rig->AdvanceFrame();
        EXPECT_EQ(TakeProbeLog(), step.log);
    }
    EXPECT_EQ(ProbeAttachment::s_nLive, 0);
}

TEST_F(MotionTest, MotionChangeComesBeforeTheNewAttachmentsAndDestroyEndsTheRest) {
    auto rig = MakeRig();
    rig->ChangeMotion("MOT_DEFAULT");
    rig->ChangeMotion("MOT_ATTACH_TIMING");
    for (int i = 0; i < 6; ++i)
        rig->AdvanceFrame();
    // Restarting the motion: BlendStart (M) ends on "MotionChange", AtZero (M3) too; the new
    // BlendStart does not see that "MotionChange".
    TakeProbeLog();
    rig->ChangeMotion("MOT_ATTACH_TIMING");
    EXPECT_EQ(TakeProbeLog(),
              (std::vector<std::string>{"created BlendStart", "BlendStart FrameChange -6",
                                        "deleted BlendStart", "deleted AtZero"}));
    rig->AdvanceFrame();
    TakeProbeLog();
    rig.reset();
    EXPECT_EQ(TakeProbeLog(), std::vector<std::string>{"deleted BlendStart"});
}

TEST_F(MotionDrawTest, SubmitRecordsTheMotionsRenderStateClassAndPostsIt) {
    struct Case {
        const char* motion;
        int32_t blendMode;
        DWORD blend, source, destination, alphaRef; // while the states are applied
    };
    // The device holds these before; the object has ALPHAREF 7 recorded before it submits.
    const DWORD kBlend = FALSE, kSource = D3DBLEND_DESTCOLOR, kDestination = D3DBLEND_INVDESTCOLOR,
                kAlphaRef = 1;
    const Case cases[] = {
        {"MOT_RSC_CLEAR", RSC_CLEAR, kBlend, kSource, kDestination, kAlphaRef},
        {"MOT_RSC_DONOTHING", RSC_DONOTHING, kBlend, kSource, kDestination, 7},
        {"MOT_RSC_ALPHANORM", RSC_ALPHANORM, TRUE, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA,
         kAlphaRef},
        {"MOT_RSC_ALPHAADD", RSC_ALPHAADD, TRUE, D3DBLEND_ONE, D3DBLEND_ONE, kAlphaRef},
        {"MOT_RSC_ALPHABLACK", RSC_ALPHABLACK, TRUE, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, kAlphaRef},
        {"MOT_RSC_ALPHAWHITE", RSC_ALPHAWHITE, TRUE, D3DBLEND_INVDESTCOLOR, D3DBLEND_ONE,
         kAlphaRef},
        {"MOT_RSC_ALPHATEST", RSC_ALPHATEST, kBlend, kSource, kDestination, 144},
        {"", RSC_DONOTHING, kBlend, kSource, kDestination, 7}, // no motion
    };
    HGAttachmentBlock block;
    block.m_vecLines = {"HGMessageAttachment", "0", "Probe"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motion);
        auto rig = MakeRig();
        rig->ChangeMotion(c.motion);
        auto* probe = new ProbeAttachment(rig.get(), nullptr, &block);
        rig->GetSender()->AddListener(probe);
        rig->SetRenderState(D3DRS_ALPHAREF, 7);
        TakeProbeLog();
        ASSERT_EQ(rig->Submit(), 1);
        EXPECT_EQ(TakeProbeLog(), std::vector<std::string>{"Probe Post 0"});
        EXPECT_EQ(probe->m_LastPost.m_nBlendMode, c.blendMode);
        EXPECT_EQ(probe->m_LastPost.m_nUseMaterial, 0);
        EXPECT_EQ(rig->IsUsingModelMaterials(), 1u);

        Device()->SetRenderState(D3DRS_ALPHABLENDENABLE, kBlend);
        Device()->SetRenderState(D3DRS_SRCBLEND, kSource);
        Device()->SetRenderState(D3DRS_DESTBLEND, kDestination);
        Device()->SetRenderState(D3DRS_ALPHAREF, kAlphaRef);
        rig->ApplyStates();
        DWORD blend = 0, source = 0, destination = 0, alphaRef = 0;
        Device()->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend);
        Device()->GetRenderState(D3DRS_SRCBLEND, &source);
        Device()->GetRenderState(D3DRS_DESTBLEND, &destination);
        Device()->GetRenderState(D3DRS_ALPHAREF, &alphaRef);
        rig->RestoreStates();
        EXPECT_EQ(blend, c.blend);
        EXPECT_EQ(source, c.source);
        EXPECT_EQ(destination, c.destination);
        EXPECT_EQ(alphaRef, c.alphaRef);
        m_camera.Render();
    }

    // Under material control the key frame's material goes with "Post" and is drawn; a hidden
    // object posts nothing.
    auto rig = MakeRig();
    rig->ChangeMotion("MOT_MATERIAL");
    rig->SetFrame(5);
    auto* probe = new ProbeAttachment(rig.get(), nullptr, &block);
    rig->GetSender()->AddListener(probe);
    ASSERT_EQ(rig->Submit(), 1);
    EXPECT_EQ(probe->m_LastPost.m_nUseMaterial, 1);
    EXPECT_FLOAT_EQ(probe->m_LastPost.m_Material.Diffuse.r, 0.6f);
    EXPECT_EQ(rig->IsUsingModelMaterials(), 0u);
    rig->Hide();
    TakeProbeLog();
    EXPECT_EQ(rig->Submit(), 0);
    EXPECT_TRUE(TakeProbeLog().empty());
    m_camera.Render();
}

TEST_F(MotionDrawTest, DrawnPoseSitsAtTheWorldMatrixWithItsBlend) {
    // A grey background that writes no depth, then the model in front of it.
    RectDrawable background(0, 0, 640, 480, 0xFF404040);
    background.SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    auto rig = MakeRig();
    rig->m_nPriority = 1;
    D3DXMATRIX world;
    rig->SetWorldMatrix(*D3DXMatrixTranslation(&world, 1, 0, 0));
    struct Case {
        const char* motion;
        uint32_t leg; // the left leg's colour, 0x334099, over the background
    };
    for (const Case& c : {Case{"MOT_RSC_CLEAR", 0x334099}, Case{"MOT_RSC_ALPHAADD", 0x7380D9}}) {
        SCOPED_TRACE(c.motion);
        rig->ChangeMotion(c.motion);
        background.Submit();
        rig->Submit();
        m_camera.Render();
        ReadBack();
        EXPECT_TRUE(Near(At(0.88f, 0.5f, -0.09f), c.leg, 3)) << std::hex << At(0.88f, 0.5f, -0.09f);
        EXPECT_EQ(At(-0.12f, 0.5f, -0.09f), 0x404040u);
    }
}
