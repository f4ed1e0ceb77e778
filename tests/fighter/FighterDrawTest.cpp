// The fighter with a device: its models, cameras and textures. The test writes a small fighter
// into a scratch folder: a square on its "Hip" frame that shows its hip picture 0, an empty
// "Head" frame, motions that place the position notes and send requests, hip pictures of one
// colour each, the flat blue judging picture and empty display models.
#include "FighterFiles.h"
#include "FighterFixture.h"
#include "engine/attachment/CPosNoteAttachment.h"
#include "engine/attachment/HGAttachmentRegistry.h"
#include "engine/attachment/HGMessageAttachment.h"
#include "engine/render/HGRenderer.h"
#include "engine/render/HGScreenCamera.h"
#include "tests/engine/resource/ResourceFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;
using ::testing::IsEmpty;

namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;
constexpr int32_t kTirelle = 8;

// A unit square on "Hip" (one unit up), seen from both sides, lit by its own emissive white
// so that it shows its texture's colours exactly; "Head" two units up.
std::string FighterModel(const std::string& texture) {
    return "xof 0303txt 0032\nFrame Root {\n" + Matrix(0, 0, 0) + "Frame Hip {\n" +
           Matrix(0, 1, 0) +
           "Mesh Square {\n4;\n-0.5;-0.5;0.0;,\n0.5;-0.5;0.0;,\n0.5;0.5;0.0;,\n-0.5;0.5;0.0;;\n"
           "4;\n3;0,2,1;,\n3;0,3,2;,\n3;0,1,2;,\n3;0,2,3;;\n"
           "MeshMaterialList {\n1;\n4;\n0,\n0,\n0,\n0;\n"
           "Material {\n1.0;1.0;1.0;1.0;;\n5.0;\n0.0;0.0;0.0;;\n1.0;1.0;1.0;;\n"
           "TextureFilename {\n\"" +
           texture +
           "\";\n}\n}\n}\n"
           "MeshTextureCoords {\n4;\n0.0;1.0;,\n1.0;1.0;,\n1.0;0.0;,\n0.0;0.0;;\n}\n}\n}\n"
           "Frame Head {\n" +
           Matrix(0, 2, 0) + "}\n}\n";
}

std::vector<int32_t> Corners(const HGTextureCell& cell) {
    return {cell.left, cell.top, cell.right, cell.bottom};
}

std::string Note(const char* instance, const char* frame) {
    return Block(
        {"CPosNoteAttachment", "0", instance, "M", "", frame, "1", "1 1 1", "0 0 0", "0 0 0"});
}

// MOT_START notes the hip and the eye; MOT_LEAVE ends its status at frame 3; MOT_NEST switches
// again at its very change.
std::string FighterMotions() {
    return Motion("MOT_START", 0, Note("Pants", "Hip") + Note("Eye", "Head")) +
           Motion("MOT_LEAVE", 0, Message("3", "StatusChange", "EX_END")) +
           Motion("MOT_NEST", 2, Message("#0", "StatusChange", "EX_NEST")) +
           Motion("MOT_NESTED", 0, "");
}

const std::vector<std::string> kScriptRows = {
    "BeginStatus|ST_START|MOT_START", "RQ_LEAVE|ST_LEAVE|REALTIME",
    "RQ_NEST|ST_NEST|REALTIME",       "BeginStatus|ST_LEAVE|MOT_LEAVE",
    "EX_END|ST_START|REALTIME",       "BeginStatus|ST_NEST|MOT_NEST",
    "EX_NEST|ST_NESTED|REALTIME",     "BeginStatus|ST_NESTED|MOT_NESTED"};

class FighterDrawTest : public ResourceTest {
protected:
    static constexpr char kModel[] = "dat\\Fighter\\Tirelle\\tirelle.x";
    static constexpr char kScript[] = "dat\\Fighter\\Tirelle\\sd_tirelle.txt";

    void SetUp() override {
        ResourceTest::SetUp();
        WriteGameFile(kModel, FighterModel("tirelle_hip0.bmp"));
        WriteGameFile("dat\\Fighter\\Tirelle\\tirelle.mot", FighterMotions());
        WriteGameFile("dat\\Fighter\\Tirelle\\tirelle_hip0.bmp", SolidBmp(kRed));
        WriteGameFile("dat\\Fighter\\Tirelle\\tirelle_hip1.bmp", SolidBmp(kGreen));
        WriteGameFile("dat\\Fighter\\Kyotsu\\judge_hip.bmp", SolidBmp(kBlue));
        for (const char* name : {"combo", "finder", "finish"})
            WriteGameFile(std::string("dat\\Fighter\\Kyotsu\\") + name + ".x", EmptyModel());
        WriteGameFile(kScript, ScriptText(kScriptRows));
        for (const char* kind : kKinds)
            m_saved.push_back(HGAttachmentRegistry::Find(kind));
        HGAttachmentRegistry::Register(kKinds[0], &CreateAttachment<HGMessageAttachment>);
        HGAttachmentRegistry::Register(kKinds[1], &CreateAttachment<CPosNoteAttachment>);
        m_screen = std::make_unique<HGScreenCamera>("SYSTEM");
        m_renderer.RegisterName("Renderer");
        m_renderer.InsertCamera(m_screen.get(), 0);
    }
    void TearDown() override {
        for (size_t i = 0; i < m_saved.size(); ++i)
            HGAttachmentRegistry::Register(kKinds[i], m_saved[i]);
        m_renderer.UnregisterName();
        m_screen.reset();
        ResourceTest::TearDown();
    }

    // A fighter with hip picture 1 at the position, looking along +z with its opponent three
    // units ahead, after one step; subscribed for drawing.
    std::unique_ptr<RecordingFighter> Make(int16_t side, const D3DXVECTOR3& position) {
        auto fighter = std::make_unique<RecordingFighter>(m_resources.get(), kModel, kScript,
                                                          &m_stage, side, 1, kTirelle);
        fighter->GetState().m_vPos = position;
        CFighterState opponent;
        opponent.m_vPos = position + D3DXVECTOR3(0, 0, 3);
        fighter->SetOpponentState(opponent);
        fighter->GetState().m_qRot = {0, 0, 0, 1};
        fighter->GetState().m_bFollow = 0;
        fighter->HandleEvent(EVT_UPDATE, 0);
        m_renderer.Subscribe(fighter.get(), EVT_DRAW, 0);
        return fighter;
    }

    // Looks at the hip square of a fighter at the origin from three units in front.
    static void Aim(HGCamera& camera) {
        const D3DXVECTOR3 eye(0, 1, -3), at(0, 1, 0), up(0, 1, 0);
        D3DXMATRIX view;
        camera.SetMatrix(D3DTS_VIEW, *D3DXMatrixLookAtLH(&view, &eye, &at, &up));
        camera.SetEnabled(1);
    }

    // The colour at the middle of the camera's picture.
    uint32_t Middle(HGCamera& camera) {
        const std::vector<uint32_t> pixels = ReadRenderTarget(
            Device(), &camera == m_screen.get() ? nullptr : camera.GetRenderSurface());
        if (&camera == m_screen.get())
            return pixels.at(240 * 640 + 320) & 0xFFFFFF;
        const size_t size = camera.GetName() == "USER" ? 512 : 128;
        return pixels.at(size / 2 * size + size / 2) & 0xFFFFFF;
    }

    static constexpr const char* kKinds[] = {"HGMessageAttachment", "CPosNoteAttachment"};
    std::vector<HGAttachmentFactory> m_saved;
    ScratchFolder m_scratch{"fighterdraw"};
    StageProbe m_stage;
    HGRenderer m_renderer{EVT_DRAW};
    std::unique_ptr<HGScreenCamera> m_screen;
};

} // namespace

// The fighter shows its chosen hip picture, the flat blue in a judging view, and never itself
// in its own views; its display models go only to the screen.
TEST_F(FighterDrawTest, EachCameraShowsTheRightHipAndTheFighterNeverSeesItself) {
    auto shown = Make(0, {0, 0, 0});
    // Far behind every camera.
    auto other = Make(1, {0, 0, -50});
    ASSERT_THAT(m_boxes.texts, IsEmpty());
    for (HGCamera* camera :
         std::vector<HGCamera*>{m_screen.get(), other->GetUserCamera(), other->GetJudgeCamera(),
                                shown->GetUserCamera(), shown->GetJudgeCamera()})
        Aim(*camera);
    m_renderer.HandleEvent(EVT_DRAW, 0);

    EXPECT_EQ(Middle(*m_screen), kGreen);
    EXPECT_EQ(Middle(*other->GetUserCamera()), kGreen);
    EXPECT_EQ(Middle(*other->GetJudgeCamera()), kBlue);
    EXPECT_EQ(Middle(*shown->GetUserCamera()), 0u);
    EXPECT_EQ(Middle(*shown->GetJudgeCamera()), 0u);

    const struct {
        HGCamera* camera;
        std::vector<const HGDrawable*> drawn;
    } lists[] = {
        {m_screen.get(),
         {&shown->GetModel(), &shown->GetComboModel(), &shown->GetFinderModel(),
          &shown->GetFinishModel()}},
        {other->GetUserCamera(), {&shown->GetModel()}},
        {other->GetJudgeCamera(), {&shown->GetModel()}},
        {shown->GetUserCamera(), {}},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.camera->GetName());
        g_pCurrentCamera = list.camera;
        shown->HandleEvent(EVT_DRAW, 0);
        g_pCurrentCamera = nullptr;
        EXPECT_EQ(std::vector<const HGDrawable*>(list.camera->GetDrawList().begin(),
                                                 list.camera->GetDrawList().end()),
                  list.drawn);
        list.camera->Render();
    }
}

TEST_F(FighterDrawTest, TheCamerasWaitDisabledWithThePhotographFrameAndLeaveWithTheFighter) {
    EXPECT_EQ(Corners(CFighter::PhotoFrame(512)), std::vector<int32_t>({0, 84, 512, 427}));
    EXPECT_EQ(Corners(CFighter::PhotoFrame(128)), std::vector<int32_t>({0, 21, 128, 106}));
    auto fighter = Make(0, {0, 0, 0});
    for (HGRenderTarget* camera : {fighter->GetUserCamera(), fighter->GetJudgeCamera()}) {
        SCOPED_TRACE(camera->GetName());
        EXPECT_EQ(camera->IsEnabled(), 0);
        const HGTextureCell expected =
            CFighter::PhotoFrame(camera->GetName() == "USER" ? 512 : 128);
        ASSERT_EQ(camera->GetTexture()->m_vecCells.size(), 1u);
        const HGTextureCell& cell = camera->GetTexture()->m_vecCells[0];
        EXPECT_EQ(
            std::vector<int32_t>({cell.left, cell.top, cell.right, cell.bottom}),
            std::vector<int32_t>({expected.left, expected.top, expected.right, expected.bottom}));
    }
    const HGTextureCell judge = CFighter::PhotoFrame(128);
    EXPECT_EQ(std::vector<int32_t>({judge.left, judge.top, judge.right, judge.bottom}),
              std::vector<int32_t>({0, 21, 128, 106}));

    Aim(*fighter->GetUserCamera());
    fighter.reset();
    EXPECT_THAT(m_stage.m_vecMessages, Contains("DestroyFighter"));
    // The renderer no longer lists the cameras of the fighter that is gone.
    m_renderer.HandleEvent(EVT_DRAW, 0);
}

// The read-back copies and the knock-out photograph are released with the device's objects and
// made again with them.
TEST_F(FighterDrawTest, TheReadBackTexturesFollowTheDeviceObjects) {
    auto fighter = Make(0, {0, 0, 0});
    const auto check = [&] {
        const struct {
            IDirect3DTexture9* texture;
            UINT size;
            D3DPOOL pool;
        } textures[] = {{fighter->GetUserCopy(), 512, D3DPOOL_SYSTEMMEM},
                        {fighter->GetJudgeCopy(), 128, D3DPOOL_SYSTEMMEM},
                        {fighter->GetFinishTexture(), 512, D3DPOOL_MANAGED}};
        for (const auto& t : textures) {
            ASSERT_NE(t.texture, nullptr);
            D3DSURFACE_DESC desc{};
            ASSERT_EQ(t.texture->GetLevelDesc(0, &desc), D3D_OK);
            EXPECT_EQ(desc.Width, t.size);
            EXPECT_EQ(desc.Height, t.size);
            EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
            EXPECT_EQ(desc.Pool, t.pool);
        }
    };
    check();
    Send("DeleteDeviceObjects");
    EXPECT_EQ(fighter->GetUserCopy(), nullptr);
    EXPECT_EQ(fighter->GetJudgeCopy(), nullptr);
    EXPECT_EQ(fighter->GetFinishTexture(), nullptr);
    Send("InitDeviceObjects");
    check();
}

TEST_F(FighterDrawTest, PositionNotesPlaceTheHipAndTheEye) {
    auto fighter = Make(0, {2, 0, 1});
    EXPECT_TRUE(fighter->GetState().m_vHip == D3DXVECTOR3(2, 1, 1));
    EXPECT_TRUE(fighter->GetEye() == D3DXVECTOR3(2, 2, 1));
}

// Statuses are left by commands their motions carry; a switch made by the first frame of the
// new motion is the one that stands.
TEST_F(FighterDrawTest, MotionsLeaveTheirStatusesAndSwitchAtTheirChange) {
    auto fighter = Make(0, {0, 0, 0});
    Request(*fighter, "RQ_LEAVE");
    EXPECT_EQ(fighter->GetModel().GetMotionName(), "MOT_LEAVE");
    for (int frame = 1; frame < 3; ++frame)
        fighter->HandleEvent(EVT_UPDATE, 0);
    EXPECT_EQ(fighter->GetState().m_Status, "ST_LEAVE");
    fighter->HandleEvent(EVT_UPDATE, 0);
    EXPECT_EQ(fighter->GetState().m_Status, "ST_START");
    EXPECT_EQ(fighter->GetModel().GetMotionName(), "MOT_START");

    Request(*fighter, "RQ_NEST");
    EXPECT_EQ(fighter->GetState().m_Status, "ST_NESTED");
    EXPECT_EQ(fighter->GetCurrentMotion(), "MOT_NESTED");
    EXPECT_EQ(fighter->GetModel().GetMotionName(), "MOT_NESTED");
    EXPECT_EQ(fighter->GetRequests().count("EX_NEST"), 0u);
}
