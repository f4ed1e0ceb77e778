// Photographs taken on the off-screen device: one fighter of the test data set's figure, its
// torso showing its hip picture, photographs the other from its eye, the renderer draws both
// views, and the next step reads them back and judges the judging view's pure blue. A stand-in
// for the stage exchanges the fighters' states each frame and hands the photograph's record to
// the one photographed.
#include "CombatFixture.h"
#include "PhotoProbes.h"
#include "engine/render/HGRenderer.h"
#include "fighter/CCapturedEffect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr int32_t kTirelle = 8;
constexpr char kFighterModel[] = "dat\\Fighter\\Tirelle\\tirelle.x";

std::string Note(const char* instance, const char* frame) {
    return Block(
        {"CPosNoteAttachment", "0", instance, "M", "", frame, "1", "1 1 1", "0 0 0", "0 0 0"});
}

std::string Sprite(const char* instance, const char* texture) {
    return Block({"HGSpriteAttachment", "0", instance, "M", "", "Rig", "1", "1 1 1", "0 0 0",
                  "0 0 0", "PR_COMBO", "", texture, "0"});
}

// The eye on the head (2 up), the hip point in the middle of the torso (1.45 up). Falling down
// waits on the floor.
const std::string kMotions = Motion("MOT_START", 0, Note("Pants", "Spine") + Note("Eye", "Head")) +
                             Motion("MOT_DOWN", 0, Note("Pants", "Spine") + Note("Eye", "Head"));

const std::vector<std::string> kScript = {
    "BeginStatus|ST_START|MOT_START", "EX_DAMAGE3|ST_DOWN|REALTIME",
    "EX_DAMAGE3BACK|ST_DOWN|REALTIME", "BeginStatus|ST_DOWN|MOT_DOWN"};

class FighterPhotoTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        const std::string kyotsu = kKyotsu;
        InstallTestModel(kyotsu + "finder.x",
                         EffectMotion(Sprite("Photo", "") + Sprite("PhotoRank", "sprites.png")));
        InstallTestModel(kyotsu + "finish.x",
                         EffectMotion(Sprite("FinishPhoto", "") + Sprite("FinishPhotoEffect", "")));
        CopyTestFile("dat/Test/sprites.png", kyotsu + "sprites.png");
        CopyTestFile("dat/Test/sprites.tdf", kyotsu + "sprites.tdf");
        WriteGameFile(kyotsu + "judge_hip.bmp", SolidBmp(0x0000FF));
        InstallTestModel(kFighterModel, kMotions, "tirelle_hip0.bmp");
        WriteGameFile("dat\\Fighter\\Tirelle\\tirelle_hip0.bmp", SolidBmp(0xC03020));
        WriteGameFile("dat\\Fighter\\Test\\sd_photo.txt", ScriptText(kScript));
        m_renderer.RegisterName("Renderer");
        MakeFighters();
    }
    void TearDown() override {
        m_fighters.clear();
        m_renderer.UnregisterName();
        CombatTest::TearDown();
    }

    // Two new fighters, each its stage's and the other's opponent.
    void MakeFighters() {
        m_fighters.clear();
        for (int16_t side = 0; side < 2; ++side) {
            m_fighters.push_back(std::make_unique<CFighter>(m_resources.get(), kFighterModel,
                                                            "dat\\Fighter\\Test\\sd_photo.txt",
                                                            &m_stages[side], side, 0, kTirelle));
            m_renderer.Subscribe(m_fighters.back().get(), EVT_DRAW, 0);
        }
        m_stages[0].m_pOpponent = &Subject();
        m_stages[1].m_pOpponent = &Photographer();
    }

    CFighter& Photographer() { return *m_fighters[0]; }
    CFighter& Subject() { return *m_fighters[1]; }

    // The photographer at the origin looking along +z, the subject that far ahead and that
    // high, facing it; a few frames let the notes follow.
    void Place(float ahead, float height) {
        Photographer().GetState().m_vPos = {0, 0, 0};
        Photographer().GetState().m_qRot = {0, 0, 0, 1};
        Subject().GetState().m_vPos = {0, height, ahead};
        D3DXQuaternionRotationYawPitchRoll(&Subject().GetState().m_qRot, D3DX_PI, 0, 0);
        for (int frame = 0; frame < 3; ++frame)
            Frame();
    }

    // One fight frame as the stage runs it: the states exchanged, the steps, the drawing.
    void Frame() {
        const CFighterState first = Photographer().GetState(), second = Subject().GetState();
        Photographer().SetOpponentState(second);
        Subject().SetOpponentState(first);
        Photographer().HandleEvent(EVT_UPDATE, 0);
        Subject().HandleEvent(EVT_UPDATE, 0);
        m_renderer.HandleEvent(EVT_DRAW, 0);
    }

    // "Shot", the frame that draws the views and the frame that judges them; the subject's
    // vital and pending damage as they stand in the judging frame.
    void Photograph(int32_t vital = 700, float pending = 0) {
        for (StageProbe& stage : m_stages)
            stage.m_vecMessages.clear(), stage.m_vecReports.clear();
        const CString shot("Shot");
        Photographer().OnMessage(&shot, 0, nullptr);
        Frame();
        m_judgeView =
            ReadRenderTarget(Device(), Photographer().GetJudgeCamera()->GetRenderSurface());
        Subject().GetState().m_nVital = vital;
        Subject().GetState().m_fPendingDamage = pending;
        Frame();
    }

    // The judgement the photographer's stage was told.
    std::string Told() { return JudgementTold(m_stages[0].m_vecMessages); }

    HGRenderer m_renderer{EVT_DRAW};
    std::vector<uint32_t> m_judgeView;
};

// Near, the torso fills much of the frame; high above, a little of it; far above, next to
// nothing. The judging view shows the torso in pure blue and nothing else so.
TEST_F(FighterPhotoTest, ARealPhotographIsJudgedByHowMuchOfTheHipItShows) {
    const struct {
        float ahead, height;
        const char* told;
        int16_t rankCell;
    } cases[] = {
        {2, 0, "AddGreatCount", 30}, {5, 9, "AddGoodCount", 31}, {5, 40, "AddBadCount", 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        Place(c.ahead, c.height);
        Photograph();
        EXPECT_EQ(Told(), c.told);
        EXPECT_EQ(Photographer().GetShotState(), 0);
        EXPECT_EQ(Photographer().GetUserCamera()->IsEnabled(), 0);
        EXPECT_EQ(Photographer().GetJudgeCamera()->IsEnabled(), 0);
        // Unlit and unfiltered: the hip's blue comes out exactly, never a shade of it.
        EXPECT_EQ(std::count_if(m_judgeView.begin(), m_judgeView.end(), IsShadeOfBlue), 0);

        // The viewfinder shows the photograph and its rank.
        HGTextureDrawer* photo = DrawerOf(Photographer().GetFinderModel(), "Photo");
        HGTextureDrawer* rank = DrawerOf(Photographer().GetFinderModel(), "PhotoRank");
        ASSERT_TRUE(photo && rank);
        EXPECT_EQ(photo->GetTextureRecord(), Photographer().GetPhotoSlot());
        EXPECT_EQ(photo->GetCell(), 0);
        EXPECT_EQ(rank->GetCell(), c.rankCell);
        // The photograph is the photo view's picture, and the stage keeps it.
        ASSERT_FALSE(m_stages[0].m_vecPhotos.empty());
        IDirect3DTexture9* kept = m_stages[0].m_vecPhotos.back();
        EXPECT_EQ(kept, Photographer().GetPhotoSlot()->m_pTexture);
        EXPECT_EQ(ReadTexturePixels(kept),
                  ReadRenderTarget(Device(), Photographer().GetUserCamera()->GetRenderSurface()));
    }
}

// A good or great photograph takes the subject's pending damage from its vital and scores the
// part of it the vital covers; the one that knocks the subject out becomes the finish
// photograph. A subject already out costs the photographer nothing and falls no further.
TEST_F(FighterPhotoTest, GoodAndGreatPhotographsTakeThePendingDamageAndScoreIt) {
    const struct {
        float ahead, height;
        int32_t vital;
        float pending;
        std::vector<std::string> reports;
        int32_t vitalAfter;
        bool knockedOut;
    } cases[] = {
        {2, 0, 30, 45.7f, {"StopMotion 8", "AddScore 600"}, -15, true},
        {5, 9, 30, 45.7f, {"StopMotion 8", "AddScore 300"}, -15, true},
        {2, 0, 700, 12.9f, {"StopMotion 8", "AddScore 240"}, 687, false},
        {2, 0, 0, 12.9f, {"StopMotion 8", "AddScore 0"}, -12, false},
        {2, 0, -15, 10, {"StopMotion 8", "AddScore 0"}, -25, false},
        {5, 9, 700, 0, {"StopMotion 8", "AddScore 0"}, 700, false},
        {5, 40, 30, 45.7f, {}, 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.vital << " / " << c.pending << " at " << c.ahead << ", " << c.height);
        MakeFighters();
        Place(c.ahead, c.height);
        Photograph(c.vital, c.pending);
        const bool bad = c.reports.empty();
        EXPECT_EQ(m_stages[0].m_vecReports, c.reports);
        EXPECT_EQ(Subject().GetState().m_nVital, c.vitalAfter);
        EXPECT_EQ(Below<CCapturedEffect>(Subject()).size(), bad ? 0u : 1u);
        EXPECT_EQ(Subject().GetState().m_Status, c.knockedOut ? "ST_DOWN" : "");

        HGMotionObject& finish = Photographer().GetFinishModel();
        EXPECT_EQ(finish.GetMotionName(), c.knockedOut ? "MOT_DEFAULT" : "");
        if (!c.knockedOut)
            continue;
        for (const char* name : {"FinishPhoto", "FinishPhotoEffect"}) {
            HGTextureDrawer* drawer = DrawerOf(finish, name);
            ASSERT_NE(drawer, nullptr) << name;
            EXPECT_EQ(drawer->GetTextureRecord(), Photographer().GetFinishSlot());
        }
        EXPECT_EQ(ReadTexturePixels(Photographer().GetFinishTexture()),
                  ReadTexturePixels(Photographer().GetPhotoSlot()->m_pTexture));
    }
}

// The stage hears of every photograph in one order; a knock-out is the subject's fall, from
// behind when the photographer stands behind it.
TEST_F(FighterPhotoTest, TheStageHearsOfThePhotographInOrder) {
    Place(2, 0);
    Subject().GetState().m_bBehind = 1;
    Photograph(30, 45.7f);
    EXPECT_THAT(m_stages[0].m_vecMessages, ElementsAre("AddCaptureHistory", "StopMotion",
                                                       "AddScore", "AddGreatCount", "Captured"));
    EXPECT_EQ(Subject().GetState().m_Status, "ST_DOWN");
    // Only the photograph that knocks out is the finish photograph.
    const std::vector<uint32_t> finish = ReadTexturePixels(Photographer().GetFinishTexture());
    Place(5, 9);
    Photograph(-15, 20);
    EXPECT_EQ(Told(), "AddGoodCount");
    EXPECT_EQ(ReadTexturePixels(Photographer().GetFinishTexture()), finish);
    EXPECT_NE(ReadTexturePixels(Photographer().GetPhotoSlot()->m_pTexture), finish);
    EXPECT_EQ(m_stages[0].m_vecPhotos.size(), 2u);
}

// A second "Shot" while a photograph is under way is dropped; an opponent behind is taken
// level, whatever the height of its hip.
TEST_F(FighterPhotoTest, APhotographRunsItsCourseAndTakesAnOpponentBehindLevel) {
    Place(-3, 4);
    const CString shot("Shot");
    Photographer().OnMessage(&shot, 0, nullptr);
    Frame();
    EXPECT_EQ(Photographer().GetShotState(), 2);
    Photographer().OnMessage(&shot, 0, nullptr);
    EXPECT_EQ(Photographer().GetShotState(), 2);
    // The camera sits at the eye (two up) looking straight ahead along +z.
    const D3DXMATRIX& view = *Photographer().GetJudgeCamera()->GetMatrix(D3DTS_VIEW);
    D3DXVECTOR3 ahead, at;
    const D3DXVECTOR3 forward(0, 2, 1), eye(0, 2, 0);
    D3DXVec3TransformCoord(&ahead, &forward, &view);
    D3DXVec3TransformCoord(&at, &eye, &view);
    EXPECT_NEAR(ahead.x, 0, 1e-5);
    EXPECT_NEAR(ahead.y, 0, 1e-5);
    EXPECT_NEAR(ahead.z, 1, 1e-5);
    EXPECT_NEAR(D3DXVec3Length(&at), 0, 1e-5);
    Frame();
    EXPECT_EQ(Photographer().GetShotState(), 0);
    EXPECT_EQ(Told(), "AddBadCount");
    Frame();
    EXPECT_EQ(m_stages[0].m_vecPhotos.size(), 1u);
}

// The photographs on show, the newest one and the knock-out one, outlast a reset of the device
// between two frames and the device's objects released and made again (a new device): only
// the read-back copies and the finish texture go with the device, and the pictures come back.
TEST_F(FighterPhotoTest, ThePhotographsOnShowOutlastADeviceResetAndANewDevice) {
    Place(2, 0);
    Photograph(30, 45.7f);
    ASSERT_EQ(Told(), "AddGreatCount");
    const std::vector<uint32_t> photo =
        ReadTexturePixels(Photographer().GetPhotoSlot()->m_pTexture);
    ASSERT_EQ(ReadTexturePixels(Photographer().GetFinishTexture()), photo);
    HGTextureDrawer* shown[] = {DrawerOf(Photographer().GetFinderModel(), "Photo"),
                                DrawerOf(Photographer().GetFinishModel(), "FinishPhoto"),
                                DrawerOf(Photographer().GetFinishModel(), "FinishPhotoEffect")};
    const auto expectShown = [&] {
        EXPECT_EQ(ReadTexturePixels(Photographer().GetPhotoSlot()->m_pTexture), photo);
        EXPECT_EQ(ReadTexturePixels(Photographer().GetFinishTexture()), photo);
        EXPECT_EQ(shown[0]->GetTextureRecord(), Photographer().GetPhotoSlot());
        EXPECT_EQ(shown[1]->GetTextureRecord(), Photographer().GetFinishSlot());
        EXPECT_EQ(shown[2]->GetTextureRecord(), Photographer().GetFinishSlot());
    };

    // A lost device reset between two frames.
    LoseAndResetDevice();
    Frame();
    expectShown();

    // Released and made again: meanwhile the fighter holds nothing of the device.
    Send("InvalidateDeviceObjects");
    Send("DeleteDeviceObjects");
    EXPECT_EQ(Photographer().GetPhotoSlot()->m_pTexture, nullptr);
    EXPECT_EQ(Photographer().GetFinishTexture(), nullptr);
    EXPECT_EQ(Photographer().GetUserCopy(), nullptr);
    EXPECT_EQ(Photographer().GetJudgeCopy(), nullptr);
    Send("InitDeviceObjects");
    Send("RestoreDeviceObjects");
    Frame();
    expectShown();
    // Photographs go on as before.
    Place(5, 9);
    Photograph();
    EXPECT_EQ(Told(), "AddGoodCount");
    EXPECT_EQ(ReadTexturePixels(Photographer().GetFinishTexture()), photo);
}

// Without its read-back textures the fighter takes no photograph: not after the device's
// objects went, nor when they went between the drawing and the judging; with them back it
// does. The opponent cannot take them away.
TEST_F(FighterPhotoTest, NoPhotographIsTakenWithoutItsTextures) {
    Place(2, 0);
    const CString remove("DeleteDeviceObjects");
    Photographer().ReceiveFromEnemy(remove, 0);
    Photograph();
    EXPECT_EQ(Told(), "AddGreatCount");

    Send("DeleteDeviceObjects");
    EXPECT_EQ(Photographer().GetPhotoSlot()->m_pTexture, nullptr);
    Photograph();
    EXPECT_THAT(m_stages[0].m_vecMessages, IsEmpty());
    EXPECT_EQ(Photographer().GetShotState(), 0);
    EXPECT_EQ(Photographer().GetUserCamera()->IsEnabled(), 0);

    Send("InitDeviceObjects");
    const CString shot("Shot");
    Photographer().OnMessage(&shot, 0, nullptr);
    Frame();
    Send("DeleteDeviceObjects");
    Frame();
    EXPECT_THAT(m_stages[0].m_vecMessages, IsEmpty());
    EXPECT_EQ(Photographer().GetJudgeCamera()->IsEnabled(), 0);

    Send("InitDeviceObjects");
    Photograph();
    EXPECT_EQ(Told(), "AddGreatCount");
}

} // namespace
