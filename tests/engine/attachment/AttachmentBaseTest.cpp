#include "tests/engine/motion/AttachmentProbe.h"

#include "engine/motion/HGAttachmentScope.h"
#include "engine/render/HGPriorityDictionary.h"
#include "tests/support/D3DXValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A drawable that shows its material.
class MaterialDrawable : public ProbeDrawable {
public:
    const D3DMATERIAL9& Material() const { return m_Material; }
};

// A probe block: the kind, frame timing, instance name and lifetime, then lines 4 on.
HGAttachmentBlock Block(const char* lifetime, std::vector<CString> rest = {}) {
    HGAttachmentBlock block;
    block.m_vecLines = {"HGMessageAttachment", "0", "P", lifetime};
    block.m_vecLines.insert(block.m_vecLines.end(), rest.begin(), rest.end());
    return block;
}

// Lines 4 to 9 of a probe on a frame with a weight and no offset.
std::vector<CString> OnFrame(const char* frame, const char* weight) {
    return {"", frame, weight, "1 1 1", "0 0 0", "0 0 0"};
}

bool IsFinite(const D3DXMATRIX& m) {
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(m.m[i / 4][i % 4]))
            return false;
    return true;
}

// A probe on a frame of the test model, registered with the model's motion object, which
// shows the rest pose under an identity world matrix.
class FrameAttachmentTest : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        m_rig = MakeRig();
    }
    void TearDown() override {
        m_rig.reset();
        MotionTest::TearDown();
    }

    ProbeAttachment* Attach(std::vector<CString> lines) {
        const HGAttachmentBlock block = Block("", std::move(lines));
        m_rig->SetFrame(0);
        auto* probe = new ProbeAttachment(m_rig.get(), nullptr, &block);
        m_rig->GetSender()->AddListener(probe);
        return probe;
    }
    // One step of the owner under a new world matrix.
    void StepAt(const D3DXMATRIX& world) {
        m_rig->SetWorldMatrix(world);
        m_rig->SetFrame(0);
    }

    std::unique_ptr<HGMotionObject> m_rig;
};

} // namespace

TEST(AttachmentLifetimeTest, LifetimeCountsFrameChangesAndMEndsWithTheMotion) {
    struct Case {
        const char* lifetime;
        int actedOn; // "FrameChange" messages the kind acts on
        int endsAt;  // the message of the script that ends it; -1: only "Destroy"
    };
    const char* const script[] = {"FrameChange",  "FrameChange", "FrameChange", "FrameChange",
                                  "MotionChange", "FrameChange", "Post"};
    const Case cases[] = {
        {"1", 1, 1},  {"3", 3, 3}, {"M", 4, 4},  {"M3", 3, 3},    {"M9", 4, 4},
        {"0", 5, -1}, {"", 5, -1}, {"-1", 0, 0}, {"junk", 5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lifetime);
        g_probeLog.clear();
        const HGAttachmentBlock block = Block(c.lifetime);
        HGMessageSender owner;
        owner.AddListener(new ProbeAttachment(nullptr, nullptr, &block));
        int endedAt = -1;
        for (int i = 0; i < static_cast<int>(std::size(script)); ++i) {
            const CString message(script[i]);
            owner.Send(&message, 0);
            if (endedAt < 0 && ProbeAttachment::s_nLive == 0)
                endedAt = i;
        }
        const CString destroy("Destroy");
        owner.Send(&destroy, 0);
        EXPECT_EQ(ProbeAttachment::s_nLive, 0);
        EXPECT_EQ(endedAt, c.endsAt);
        EXPECT_EQ(std::count(g_probeLog.begin(), g_probeLog.end(), "P FrameChange"), c.actedOn);
        EXPECT_EQ(g_probeLog.back(), "deleted P");
    }
}

TEST_F(FrameAttachmentTest, FollowsItsFrameByItsWeight) {
    // The owner jumps: turned a quarter about y and moved 8 along x. The hip (at 0, 1, 0 in
    // the model) follows; each step covers the weight's share of the remaining way.
    D3DXMATRIX turn, move, jumped;
    D3DXMatrixRotationY(&turn, D3DX_PI / 2);
    D3DXMatrixTranslation(&move, 8, 0, 0);
    jumped = turn * move;
    for (const float weight : {1.0f, 0.5f, 0.25f, 0.0f}) {
        SCOPED_TRACE(weight);
        const std::string text = std::to_string(weight);
        ProbeAttachment* probe = Attach(OnFrame("Hip", text.c_str()));
        D3DXMATRIX rest;
        D3DXMatrixTranslation(&rest, 0, 1, 0);
        ExpectNear(probe->GetFollowMatrix(), rest, 1e-6f);
        for (int k = 1; k <= 4; ++k) {
            StepAt(jumped);
            const float covered = 1 - std::pow(1 - weight, static_cast<float>(k));
            D3DXMATRIX expected, place;
            D3DXMatrixRotationY(&expected, D3DX_PI / 2 * covered);
            expected *= *D3DXMatrixTranslation(&place, 8 * covered, 1, 0);
            ExpectNear(probe->GetFollowMatrix(), expected, 1e-4f);
        }
        probe->DeleteSelf();
        StepAt(*D3DXMatrixIdentity(&move));
    }
}

TEST_F(FrameAttachmentTest, LocalOffsetAndMissingFrames) {
    // Scale 2, then a quarter turn about y (line 8's second number is the yaw), then 1 along
    // z, all on the hip: the model's x axis point ends at (0, 1, -1).
    ProbeAttachment* probe = Attach({"", "Hip", "1", "2 2 2", "0 1.5707964 0", "0 0 1"});
    D3DXVECTOR3 point(1, 0, 0), placed;
    const D3DXMATRIX world = probe->GetWorldMatrix();
    D3DXVec3TransformCoord(&placed, &point, &world);
    EXPECT_NEAR(placed.x, 0, 1e-5);
    EXPECT_NEAR(placed.y, 1, 1e-5);
    EXPECT_NEAR(placed.z, -1, 1e-5);

    // Rotation words are pitch (about x), yaw (about y) and roll (about z); missing words
    // read as 0.
    ProbeAttachment* turned = Attach({"", "Hip", "1", "1 2", "0.3 0.5 0.7", "4"});
    D3DXMATRIX scaling, rotation, translation;
    D3DXMatrixScaling(&scaling, 1, 2, 0);
    D3DXMatrixRotationYawPitchRoll(&rotation, 0.5f, 0.3f, 0.7f);
    D3DXMatrixTranslation(&translation, 4, 0, 0);
    ExpectNear(turned->GetLocalMatrix(), scaling * rotation * translation, 1e-6f);

    // A frame the model lacks: the attachment stays at its offset in world space.
    ProbeAttachment* lost = Attach({"", "NoSuchFrame", "1", "1 1 1", "0 0 0", "5 0 0"});
    D3DXMATRIX moved;
    StepAt(*D3DXMatrixTranslation(&moved, 3, 3, 3));
    D3DXMatrixTranslation(&translation, 5, 0, 0);
    ExpectNear(lost->GetWorldMatrix(), translation, 0);
    // The hip attachment moved with the owner.
    EXPECT_FLOAT_EQ(probe->GetFollowMatrix()._42, 4);
}

TEST_F(FrameAttachmentTest, FramesScaledToNothingOrBrokenDoNotPoisonTheFollower) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    D3DXMATRIX zero, broken, identity, rest;
    D3DXMatrixScaling(&zero, 0, 0, 0);
    D3DXMatrixIdentity(&identity);
    for (int i = 0; i < 16; ++i)
        broken.m[i / 4][i % 4] = nan;
    D3DXMatrixTranslation(&rest, 0, 1, 0);
    for (const char* weight : {"1", "0.5"}) {
        for (const D3DXMATRIX* bad : {&zero, &broken}) {
            SCOPED_TRACE(testing::Message() << weight << (bad == &zero ? " zero" : " broken"));
            ProbeAttachment* probe = Attach(OnFrame("Hip", weight));
            for (int k = 0; k < 3; ++k) {
                StepAt(*bad);
                EXPECT_TRUE(IsFinite(probe->GetFollowMatrix()));
            }
            for (int k = 0; k < 40; ++k)
                StepAt(identity);
            ExpectNear(probe->GetFollowMatrix(), rest, 1e-4f);
            probe->DeleteSelf();
        }
    }
}

TEST_F(FrameAttachmentTest, FollowsItsOwnerWhoeverSendsTheFrameChange) {
    ProbeAttachment* probe = Attach(OnFrame("Head", "1"));
    HGMessageSender other;
    other.AddListener(probe);
    D3DXMATRIX moved;
    m_rig->SetWorldMatrix(*D3DXMatrixTranslation(&moved, 0, 0, 7));
    m_rig->ApplyPose(HGKeyFrame());
    const CString frameChange(HGMotionMessage::FRAME_CHANGE);
    other.Send(&frameChange, 0);
    EXPECT_FLOAT_EQ(probe->GetFollowMatrix()._43, 7);
    EXPECT_FLOAT_EQ(probe->GetFollowMatrix()._42, 2);
}

TEST_F(FrameAttachmentTest, DrawableBaseGivesPriorityCamerasBlendAndMaterial) {
    ASSERT_GT(HGPriorityDictionary::Load("dat\\PriorityDictionary.txt"), 0);
    const HGAttachmentBlock block =
        Block("", {"", "Hip", "1", "", "", "", "PR_NORMAL +2", "USER  JUDGE"});
    m_rig->SetFrame(0);
    auto* probe = new ProbeAttachment(m_rig.get(), nullptr, &block);
    m_rig->GetSender()->AddListener(probe);
    EXPECT_EQ(probe->GetPriority(), HGPriorityDictionary::Lookup("PR_NORMAL") + 2);

    MaterialDrawable drawable;
    probe->ReadDrawableLines(&drawable);
    for (const auto& [camera, drawn] :
         {std::pair{"USER", 0}, std::pair{"JUDGE", 0}, std::pair{"SYSTEM", 1}, std::pair{"", 1}}) {
        HGCamera target(camera);
        g_pCurrentCamera = &target;
        EXPECT_EQ(drawable.Submit(), drawn) << camera;
    }
    g_pCurrentCamera = nullptr;

    // Additive with the motion's material, then cleared without it.
    HGPostArgs args{};
    args.m_Material.Diffuse = {0.5f, 0.25f, 0.125f, 1};
    args.m_nUseMaterial = 1;
    args.m_nBlendMode = RSC_ALPHAADD;
    drawable.SetRenderState(D3DRS_ALPHAREF, 9);
    probe->ApplyBlendMode(&drawable, &args);
    EXPECT_EQ(drawable.m_nPriority, probe->GetPriority());
    Device()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    Device()->SetRenderState(D3DRS_ALPHAREF, 1);
    drawable.ApplyStates();
    DWORD source = 0, alphaRef = 0;
    Device()->GetRenderState(D3DRS_SRCBLEND, &source);
    Device()->GetRenderState(D3DRS_ALPHAREF, &alphaRef);
    drawable.RestoreStates();
    EXPECT_EQ(source, DWORD{D3DBLEND_ONE});
    EXPECT_EQ(alphaRef, 1u);
    EXPECT_FLOAT_EQ(drawable.Material().Diffuse.g, 0.25f);

    args.m_nUseMaterial = 0;
    args.m_Material.Diffuse.g = 0.75f;
    args.m_nBlendMode = RSC_CLEAR;
    probe->ApplyBlendMode(&drawable, &args);
    drawable.ApplyStates();
    Device()->GetRenderState(D3DRS_SRCBLEND, &source);
    drawable.RestoreStates();
    EXPECT_EQ(source, DWORD{D3DBLEND_ZERO});
    EXPECT_FLOAT_EQ(drawable.Material().Diffuse.g, 0.25f);
}

TEST_F(FrameAttachmentTest, ReceiversFindTheSendingAttachmentByKind) {
    const HGAttachmentBlock block = Block("", OnFrame("Hip", "1"));
    m_rig->SetFrame(0);
    RecordingReceiver receiver;
    HGMessageSender* from = nullptr;
    receiver.m_Hook = [&from](const CString&, uintptr_t, HGMessageSender* sender) {
        from = sender;
    };
    auto* probe = new ProbeAttachment(m_rig.get(), &receiver, &block);
    m_rig->GetSender()->AddListener(probe);
    probe->Notify("Hello", 0);
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(HGAttachment::FromSender(from), probe);
    EXPECT_EQ(HGAttachment::FromSender<HGFrameAttachment>(from), probe);
    EXPECT_EQ(HGAttachment::FromSender<ProbeAttachment>(from), probe);
    EXPECT_EQ(HGAttachment::FromSender(m_rig->GetSender()), nullptr);
    EXPECT_EQ(HGAttachment::FromSender(nullptr), nullptr);
    EXPECT_EQ(receiver.m_vecOther, std::vector<CString>{"Hello"});
    // A deleted attachment sends nothing more.
    HGAttachmentScope scope;
    probe->DeleteSelf();
    probe->Notify("Again", 0);
    EXPECT_EQ(receiver.m_vecOther.size(), 1u);
}
