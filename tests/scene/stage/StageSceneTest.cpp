/*
 * Tests of the stage scene and of the fight camera's arithmetic. The StageRoundTest cases build a
 * round through the fixture's program, step it a frame at a time with Frame(), and poke it in one
 * of three ways: writing fighter state directly, reporting messages as a fighter would, or calling
 * the scene's own entry points. They then read the results back from the session, the controllers,
 * the placard, the screen camera and the sound container. Each case that makes its own round
 * deletes it and clears g_pCurrentScene so that neither the next StartRound nor the program's
 * destructor deletes it again. The FightCamera tests call the static camera functions directly on
 * views built with LookAt and read the eye back with EyeOf.
 */
#include "tests/scene/stage/StageSceneFixture.h"

#include "engine/attachment/HGTextureDrawerAttachment.h"
#include "engine/render/HGRenderDevice.h"
#include "fighter/StageMessages.h"
#include "scene/stage/FightCamera.h"
#include "stage/CIkedayaLandscape.h"
#include "stage/StageLandscapes.h"
#include "tests/support/AttachmentLookup.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

// D3DX matrices act on row vectors, so the inverse of a view is the camera's world matrix, and its
// translation row (_41, _42, _43) is where the eye stands.
D3DXVECTOR3 EyeOf(const D3DXMATRIX& view) {
    D3DXMATRIX world;
    D3DXMatrixInverse(&world, nullptr, &view);
    return {world._41, world._42, world._43};
}

// A left-handed look-at with +y up. The tests use it both for starting views and for expected
// ones.
D3DXMATRIX LookAt(const D3DXVECTOR3& eye, const D3DXVECTOR3& at) {
    const D3DXVECTOR3 up(0, 1, 0);
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    return view;
}

// Compares each axis on its own, so a failure names the axis that is off.
void ExpectNear(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Every helper reaches the fighters through Stage(), so a CStageScene must be current when they
// are called.
class StageRoundTest : public StageSceneTest {
protected:
    static CFighter& Fighter(int side) { return *Stage()->GetFighter(side); }
    // The counter a fighter advances only when it steps. SteppedFrame reads a step as a change in
    // it.
    static int32_t StatusFrames(int side) { return Fighter(side).GetState().m_nStatusFrames; }
    // Writes the vitals straight into the fighters' states. The round reads them, and decides, in
    // the next frame.
    static void SetVitals(int32_t vital0, int32_t vital1) {
        Fighter(0).GetState().m_nVital = vital0;
        Fighter(1).GetState().m_nVital = vital1;
    }
    // One frame; whether each fighter stepped in it.
    static std::pair<bool, bool> SteppedFrame() {
        // A fighter that is held leaves its counter as it was, so an unchanged count means no step
        // was taken.
        const int32_t before0 = StatusFrames(0), before1 = StatusFrames(1);
        Frame();
        return {StatusFrames(0) != before0, StatusFrames(1) != before1};
    }
    // A new texture of the device, with one reference.
    static IDirect3DTexture9* NewPhotograph() {
        // A 4 by 4 managed texture. On failure the EXPECT records it and the caller gets null.
        IDirect3DTexture9* texture = nullptr;
        EXPECT_EQ(GetRenderDevice()->CreateTexture(4, 4, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED,
                                                   &texture, nullptr),
                  D3D_OK);
        return texture;
    }
    // Reads the count without changing it: AddRef raises it by one and Release returns the lowered
    // count. A texture held twice goes 2, 3, and back to 2.
    static ULONG References(IDirect3DTexture9* texture) {
        texture->AddRef();
        return texture->Release();
    }
};

TEST_F(StageRoundTest, ARoundIsBuiltForThePlayModeWithItsControllersOff) {
    // Each case gives the play mode, which sides are human, the placard and fly-in expected, and
    // the pictures the sides end with.
    const struct {
        int playMode;
        bool human[2];
        const char* placard;
        bool programCamera;
        // The random numbers: the fly-in (outside a demonstration), then the pictures of the
        // computer's sides.
        std::vector<int> rand;
        const char* flyIn;
        int pictures[2];
    } cases[] = {
        {PLAYMODE_VERSUS, {true, true}, "MOT_ROUNDSTART", false, {1}, "MOT_STAGESTART2", {3, 4}},
        {PLAYMODE_ARCADE_SIDE0,
         {true, false},
         "MOT_ROUNDSTART",
         false,
         {2, 7},
         "MOT_STAGESTART1",
         {3, 1}},
        {PLAYMODE_ARCADE_SIDE1,
         {false, true},
         "MOT_ROUNDSTART",
         false,
         {3, 6},
         "MOT_STAGESTART2",
         {0, 4}},
        {PLAYMODE_DEMO, {false, false}, "MOT_ROUNDSTARTDEMO", true, {5, 8}, "", {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playMode);
        // Both sides start with pictures 3 and 4, so a human side keeping them shows it was not
        // redrawn.
        m_session->m_nPantsIndex[0] = 3;
        m_session->m_nPantsIndex[1] = 4;
        // No rounds played yet makes this the first round of a match, the one in which pictures
        // are drawn.
        m_session->m_nRoundsPlayed = 0;
        // Lives only for this case, so each round draws from the case's own numbers. The cases
        // pair an odd first number with MOT_STAGESTART2 and an even one with MOT_STAGESTART1.
        const ScriptedRand rand(c.rand);
        CStageScene* stage = StartRound(c.playMode, 2, 7, STAGE_IKEDAYA);
        ASSERT_NE(stage, nullptr);
        // Below the stage: each side's controller with its fighter under it, the landscape
        // and the indicator, for both events.
        for (uint32_t id : {EVT_UPDATE, EVT_DRAW}) {
            // The order is checked as well as the members: both controllers, then the landscape,
            // then the indicator.
            const std::vector<HGEventObject*> below = {
                stage->GetController(0), stage->GetController(1), stage->GetLandscape(),
                stage->GetIndicator()};
            EXPECT_EQ(stage->GetSubscribers().at(id), below);
            for (int side = 0; side < 2; ++side)
                EXPECT_EQ(stage->GetController(side)->GetSubscribers().at(id),
                          std::vector<HGEventObject*>{stage->GetFighter(side)});
        }
        const CLandscape& landscape = *stage->GetLandscape();
        // typeid of a reference to a polymorphic class gives its dynamic type, so only the exact
        // Ikedaya landscape passes.
        EXPECT_EQ(typeid(landscape), typeid(CIkedayaLandscape));
        for (int side = 0; side < 2; ++side) {
            CFighterController* controller = stage->GetController(side);
            EXPECT_EQ(dynamic_cast<CHumanController*>(controller) != nullptr, c.human[side]);
            EXPECT_EQ(dynamic_cast<CAIController*>(controller) != nullptr, !c.human[side]);
            EXPECT_EQ(controller->IsEnabled(), 0u);
            EXPECT_EQ(stage->GetFighter(side)->GetSide(), side);
            EXPECT_EQ(m_session->m_nPantsIndex[side], c.pictures[side]);
        }
        EXPECT_EQ(stage->GetFighter(0)->GetFighterId(), 2);
        EXPECT_EQ(stage->GetFighter(1)->GetFighterId(), 7);
        EXPECT_EQ(stage->GetPlacard().GetMotionName(), c.placard);
        EXPECT_EQ(stage->GetCameraMotion().GetMotionName(), c.flyIn);
        EXPECT_EQ(stage->IsProgramCamera(), c.programCamera);
        // Before any frame the centre stands one unit above the origin.
        ExpectNear(stage->GetCentre(), {0, 1, 0});
        // Only the demonstration starts on the program camera and sets the screen's view itself.
        // The comparison is exact, so the stage must build the same product in the same order, and
        // with row vectors the translation applies before the turn.
        if (c.programCamera) {
            // Set as translation by (0, 1, 3), then a half turn about y.
            D3DXMATRIX back, turn;
            D3DXMatrixTranslation(&back, 0, 1, 3);
            D3DXMatrixRotationY(&turn, D3DX_PI);
            EXPECT_EQ(*m_screen->GetMatrix(D3DTS_VIEW), back * turn);
        }
        // Cleared after the delete so that neither the next case nor TearDown deletes this round a
        // second time.
        delete stage;
        g_pCurrentScene = nullptr;
    }
    // Later rounds keep the pictures of the match.
    m_session->m_nRoundsPlayed = 1;
    const ScriptedRand rand({1, 1, 1});
    StartRound(PLAYMODE_DEMO);
    EXPECT_EQ(m_session->m_nPantsIndex[0], 1);
    EXPECT_EQ(m_session->m_nPantsIndex[1], 0);
    // None of these rounds put up a message.
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(StageRoundTest, ThePlacardStartsTheFightAndItsMusicOnceAndTheFlyInHandsTheViewOver) {
    CStageScene* stage = StartRound();
    const CString music = GetStageScenery(STAGE_GION).MusicFile();
    // The placard frame bounds the loop, so a round that never switches its controllers on fails
    // rather than hangs.
    while (!stage->GetController(0)->IsEnabled() && stage->GetPlacard().GetFrame() < kRoundStart) {
        EXPECT_EQ(m_session->m_hMusic, -1);
        EXPECT_EQ(stage->GetController(1)->IsEnabled(), 0u);
        Frame();
        // The fly-in's camera, 3 before its frame on the centre, gives the view.
        ExpectNear(EyeOf(*m_screen->GetMatrix(D3DTS_VIEW)), {0, 1, -3});
    }
    EXPECT_EQ(stage->GetController(0)->IsEnabled(), 1u);
    EXPECT_EQ(stage->GetController(1)->IsEnabled(), 1u);
    EXPECT_FALSE(stage->IsProgramCamera());
    // Kept so that the repeated switch below can be shown to leave the same handle in place.
    const HGSoundHandle playing = m_session->m_hMusic;
    EXPECT_TRUE(Sounds()->IsPlaying(playing));
    // Exactly one instance of the stage music is playing.
    EXPECT_EQ(Playing(music), 1);

    // The next round, or the switch sent again, does not start the music again.
    const CString enable("EnableFighterController");
    // The switch delivered straight to the scene, with no argument, as a second round start would
    // deliver it.
    stage->OnMessage(&enable, 0, nullptr);
    EXPECT_EQ(m_session->m_hMusic, playing);
    EXPECT_EQ(Playing(music), 1);

    // The fly-in's CamChange with ProgramMode sits at frame kFlyIn - 1, that is 29, so by then the
    // fight camera has the view.
    while (stage->GetCameraMotion().GetFrame() < kFlyIn - 1)
        Frame();
    EXPECT_TRUE(stage->IsProgramCamera());

    // Any other text plays on the camera motion, whether or not it has such a motion.
    const struct {
        const char* text;
        const char* motion;
    } changes[] = {{"MOT_CLOSEUP", "MOT_CLOSEUP"}, {"MOT_NONE", "MOT_CLOSEUP"}};
    for (const auto& change : changes) {
        const CString name("CamChange"), text(change.text);
        // The text travels as the address of a CString in the message's argument.
        stage->OnMessage(&name, reinterpret_cast<uintptr_t>(&text), nullptr);
        EXPECT_FALSE(stage->IsProgramCamera()) << change.text;
        EXPECT_EQ(stage->GetCameraMotion().GetMotionName(), change.motion) << change.text;
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(StageRoundTest, TheRoundNumberAndItsBadgeShowTheRoundBeingPlayed) {
    for (int played : {0, 2}) {
        m_session->m_nRoundsPlayed = played;
        CStageScene* stage = StartRound();
        // One frame, so the placard's drawers have taken their cells.
        Frame();
        // GetPlacard gives a const object, while FindAttachment needs one it can search.
        HGMotionObject& placard = const_cast<HGMotionObject&>(stage->GetPlacard());
        auto* back = FindAttachment<HGTextureDrawerAttachment>(placard, "RoundNumBack");
        auto* front = FindAttachment<HGTextureDrawerAttachment>(placard, "RoundNumFront");
        ASSERT_TRUE(back && front);
        // The back badge uses cell 60 plus the rounds played and the front uses 54 plus them.
        // Round three, with 2 played, shows cells 62 and 56.
        EXPECT_EQ(back->GetDrawer()->GetCell(), 60 + played);
        EXPECT_EQ(front->GetDrawer()->GetCell(), 54 + played);
        delete stage;
        g_pCurrentScene = nullptr;
    }
}

// The placard's drawings carry no camera exclusions of their own here: the stage keeps the
// whole placard out of the fighters' photograph and judging views all the same.
TEST_F(StageRoundTest, ThePlacardShowsOnTheScreenButNeverInAFightersPhotograph) {
    CStageScene* stage = StartRound();
    Frame();
    HGMotionObject& placard = const_cast<HGMotionObject&>(stage->GetPlacard());
    auto* badge = FindAttachment<HGTextureDrawerAttachment>(placard, "RoundNumBack");
    ASSERT_NE(badge, nullptr);
    // SYSTEM is the screen camera's name. The other two stand for the views the fighters are
    // photographed and judged through.
    for (const char* name : {"SYSTEM", "USER", "JUDGE"}) {
        SCOPED_TRACE(name);
        HGCamera camera(name);
        // SubmitModels hands its drawables to the current camera. The pointer is cleared again
        // before the checks, because the camera is local to the loop.
        g_pCurrentCamera = &camera;
        stage->SubmitModels();
        g_pCurrentCamera = nullptr;
        const std::vector<HGDrawable*>& list = camera.GetDrawList();
        const bool shown = std::string(name) == "SYSTEM";
        EXPECT_EQ(std::count(list.begin(), list.end(), &placard), shown ? 1 : 0);
        EXPECT_EQ(std::count(list.begin(), list.end(), badge->GetDrawer()), shown ? 1 : 0);
        camera.ClearDrawList();
    }
}

TEST_F(StageRoundTest, ARoundIsDecidedByAKnockOutOrADrawAndEndsOnThe360thStep) {
    // Each case gives the vitals at the decision and the placard, slow motion, controllers, wins
    // and rounds played that follow from them.
    const struct {
        const char* name;
        int32_t vital0, vital1;
        const char* placard;
        int32_t slowMotion;
        uint32_t enabled0, enabled1;
        int wins0, wins1, rounds;
    } cases[] = {
        {"side 1 knocked out", 300, 0, "MOT_KO", CStageScene::KO_SLOW_FRAMES, 1, 0, 1, 0, 1},
        {"side 0 knocked out", -20, 5, "MOT_KO", CStageScene::KO_SLOW_FRAMES, 0, 1, 0, 1, 1},
        {"a draw", 0, -3, "MOT_DRAW", 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_session->m_nWins[0] = m_session->m_nWins[1] = 0;
        m_session->m_nRoundsPlayed = 0;
        // A damage count already under way, so the round's share can be told apart from it.
        m_session->m_nDamage = 50;
        CStageScene* stage = StartFight(PLAYMODE_ARCADE_SIDE0);
        SetVitals(c.vital0, c.vital1);
        Frame();
        EXPECT_TRUE(stage->IsRoundOver());
        EXPECT_EQ(stage->GetPlacard().GetMotionName(), c.placard);
        EXPECT_EQ(stage->GetSlowMotion(), c.slowMotion);
        EXPECT_EQ(stage->GetController(0)->IsEnabled(), c.enabled0);
        EXPECT_EQ(stage->GetController(1)->IsEnabled(), c.enabled1);
        EXPECT_EQ(m_session->m_nWins[0], c.wins0);
        EXPECT_EQ(m_session->m_nWins[1], c.wins1);
        EXPECT_EQ(m_session->m_nRoundsPlayed, c.rounds);
        // Decided once: the winner's fall later changes nothing.
        SetVitals(0, 0);
        Frame();
        EXPECT_EQ(stage->GetPlacard().GetMotionName(), c.placard);
        EXPECT_EQ(m_session->m_nWins[0] + m_session->m_nWins[1], c.wins0 + c.wins1);
        // Restores the decision's vitals so the damage counted at the hand-over follows from them.
        SetVitals(c.vital0, c.vital1);

        // The step of the decision was the first of the 360.
        EXPECT_EQ(FramesToHandOver(CStageScene::ROUND_END_FRAMES),
                  CStageScene::ROUND_END_FRAMES - 2);
        ASSERT_NE(Stage(), nullptr);
        EXPECT_NE(Stage(), stage);
        EXPECT_FALSE(m_handOver);
        // The next round: the same match; the human side's loss of vital counted.
        EXPECT_EQ(m_session->m_nWins[0], c.wins0);
        EXPECT_EQ(m_session->m_nWins[1], c.wins1);
        // Arcade with side 0 human counts side 0's loss from 700. A vital of 300 adds 400, and -20
        // adds 720.
        EXPECT_EQ(m_session->m_nDamage, 50 + 700 - c.vital0);
        // Deletes the next round, which is now the current scene.
        delete Stage();
        g_pCurrentScene = nullptr;
    }
}

TEST_F(StageRoundTest, TheSecondWinEndsTheMatchWithTheMusicAndTheAmbienceStopped) {
    const CString ambience = GetStageScenery(STAGE_GION).AmbienceFile();
    const CString music = GetStageScenery(STAGE_GION).MusicFile();
    // Side 0 already has one win, so this round's win is the second.
    m_session->m_nWins[0] = 1;
    m_session->m_hAmbience = Sounds()->Play(ambience, 1);
    CStageScene* stage = StartFight(PLAYMODE_VERSUS);
    ASSERT_NE(m_session->m_hMusic, -1);
    SetVitals(1, 0);
    Frame();
    // Far beyond the 360 frames: afterwards the count stands at 1 and the hand-over comes in the
    // very next frame.
    stage->FastForward(1000);
    EXPECT_EQ(stage->GetRoundEndCount(), 1);
    EXPECT_EQ(FramesToHandOver(2), 1);
    ASSERT_TRUE(m_handOver);
    EXPECT_EQ(m_handOver->kind, SceneKind::Victory);
    EXPECT_EQ(m_handOver->wins[0], 2);
    EXPECT_EQ(m_handOver->wins[1], 0);
    // The stage stopped both sounds and cleared their handles before the winner's scene was made.
    EXPECT_EQ(m_handOver->music, -1);
    EXPECT_EQ(m_handOver->ambience, -1);
    EXPECT_EQ(Playing(music), 0);
    EXPECT_EQ(Playing(ambience), 0);
    // Versus: both sides' losses of vital counted.
    EXPECT_EQ(m_session->m_nDamage, (700 - 1) + (700 - 0));
}

TEST_F(StageRoundTest, HitStopHoldsTheFightersForAllButTheLastOfItsFrames) {
    const struct {
        // Each case gives the stops reported before the first frame and, frame by frame, whether
        // both fighters stepped.
        std::vector<int32_t> stops; // sent one after the other before the first frame
        std::vector<bool> stepped;
    } cases[] = {
        {{1}, {true, true, true}},
        {{2}, {false, true, true}},
        {{4}, {false, false, false, true, true}},
        {{8, 2}, {false, true, true}}, // the last one sent counts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stops.front());
        CStageScene* stage = StartFight();
        // The senders alternate between fighter 0 and fighter 1, so either fighter's report sets
        // the one hit stop both of them share.
        for (size_t i = 0; i < c.stops.size(); ++i)
            Report(Fighter(int(i % 2)), StageMessage::STOP_MOTION, Number(c.stops[i]));
        EXPECT_EQ(stage->GetHitStop(), c.stops.back());
        for (size_t frame = 0; frame < c.stepped.size(); ++frame) {
            const auto [first, second] = SteppedFrame();
            EXPECT_EQ(first, c.stepped[frame]) << frame;
            EXPECT_EQ(second, c.stepped[frame]) << frame;
        }
        delete stage;
        g_pCurrentScene = nullptr;
    }
}

TEST_F(StageRoundTest, AfterAKnockOutTheFightersStepEveryOtherFrameEvenThroughHitStop) {
    StartFight();
    SetVitals(100, 0);
    std::vector<bool> stepped;
    for (int frame = 0; frame < CStageScene::KO_SLOW_FRAMES + 4; ++frame) {
        // A hit stop of 9 in the middle of the slow motion, which the pattern checked below must
        // ignore.
        if (frame == 51)
            Report(Fighter(0), StageMessage::STOP_MOTION, 9);
        const auto [first, second] = SteppedFrame();
        EXPECT_EQ(first, second);
        stepped.push_back(first);
    }
    // The knock-out is decided after the fighters' part of its frame; from the next frame on
    // the count falls: to 179, odd, held; to 178, even, stepped; to 0 in frame 180.
    for (int frame = 0; frame <= CStageScene::KO_SLOW_FRAMES; ++frame)
        EXPECT_EQ(stepped[frame], frame % 2 == 0) << frame;
    // Both loops check the frame numbered KO_SLOW_FRAMES, and the first one demands an even number
    // there, so the test takes KO_SLOW_FRAMES to be even.
    for (int frame = CStageScene::KO_SLOW_FRAMES; frame < int(stepped.size()); ++frame)
        EXPECT_TRUE(stepped[frame]) << frame;
}

TEST_F(StageRoundTest, AStopAndPlayEffectFreezesEverythingBelowTheStageWhileItPlays) {
    CStageScene* stage = StartFight();
    HGResourceMgr* resources = m_session->m_pResources.get();
    for (int effect = 0; effect < 2; ++effect) {
        // The effects are handed to the stage and not deleted here. The test that follows deletes
        // only an effect the stage refused.
        auto* model = new HGMotionObject;
        model->LoadModel(resources, kEffectModel, &Fighter(0), 1);
        model->ChangeMotion("MOT_DEFAULT");
        Report(Fighter(0), StageMessage::STOP_AND_PLAY, reinterpret_cast<uintptr_t>(model));
    }
    EXPECT_EQ(stage->GetStopAndPlayCount(), 2u);
    // Six counters, one for each thing the effect must freeze: the fight frames, both fighters,
    // the camera motion, the indicator and the building.
    const auto snapshot = [&] {
        return std::vector<int64_t>{m_session->m_nFightFrames,
                                    StatusFrames(0),
                                    StatusFrames(1),
                                    stage->GetCameraMotion().GetFrame(),
                                    stage->GetIndicator()->GetModel().GetFrame(),
                                    stage->GetLandscape()->GetBuilding()->GetFrame()};
    };
    const std::vector<int64_t> frozen = snapshot();
    // Each effect shows its frames 1 to 4 alone; the second starts in the step that ends the
    // first, and the step that ends the second is a fight frame again.
    for (int frame = 1; frame <= 2 * (kEffect - 1); ++frame) {
        Frame();
        EXPECT_EQ(snapshot(), frozen) << frame;
        EXPECT_EQ(stage->GetStopAndPlayCount(), frame < kEffect ? 2u : 1u) << frame;
    }
    Frame();
    EXPECT_EQ(stage->GetStopAndPlayCount(), 0u);
    const std::vector<int64_t> after = snapshot();
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i], frozen[i] + 1) << i;
}

TEST_F(StageRoundTest, TheFightersAndTheirControllersSeeEachOtherEveryFrame) {
    CStageScene* stage = StartFight();
    // Looking along +z from behind the fight; fighter 0 on the left, then on the right.
    for (float x0 : {-1.0f, 2.0f}) {
        // From (0, 1, -5) looking along +z, larger x stands further to the right of the picture.
        m_screen->SetMatrix(D3DTS_VIEW, LookAt({0, 1, -5}, {0, 1, 0}));
        Fighter(0).GetState().m_vPos = {x0, 0, 0};
        Fighter(1).GetState().m_vPos = {1, 0, 0};
        // Holds both fighters so their positions stay as written until the frame has passed them
        // on.
        Report(Fighter(0), StageMessage::STOP_MOTION, 3); // the fighters stand still
        Frame();
        const bool right = x0 > 1;
        EXPECT_EQ(Fighter(1).GetOpponentState().m_vPos.x, x0);
        EXPECT_EQ(Fighter(0).GetOpponentState().m_vPos.x, 1);
        EXPECT_EQ(stage->GetController(0)->GetOwnState().m_vPos.x, x0);
        EXPECT_EQ(stage->GetController(0)->GetOpponentState().m_vPos.x, 1);
        EXPECT_EQ(stage->GetController(1)->GetOwnState().m_vPos.x, 1);
        // With fighter 0 at x 2 and fighter 1 at x 1, fighter 0 stands on the right.
        EXPECT_EQ(stage->GetController(0)->GetRightSide(), right ? 1u : 0u);
        EXPECT_EQ(stage->GetController(1)->GetRightSide(), right ? 0u : 1u);
    }
}

TEST_F(StageRoundTest, TheGaugeKeepsToItsThreeBarsAndChimesWhenABarIsCompleted) {
    const struct {
        // Each case gives the gauge before, the message and its amount, the gauge after, and
        // whether the chime must play.
        int32_t gauge;
        const char* message;
        int32_t amount;
        int32_t after;
        bool chime;
    } cases[] = {
        {280, StageMessage::ADD_EXGAGE, 50, 300, true},       // filled
        {100, StageMessage::ADD_EXGAGE, 100, 200, false},     // the same place in the bar
        {300, StageMessage::ADD_EXGAGE, 20, 300, false},      // already full
        {90, StageMessage::ADD_EXGAGE, 30, 120, true},        // a bar completed
        {120, StageMessage::ADD_EXGAGE, 30, 150, false},      // within a bar
        {150, StageMessage::SUBTRUCT_EXGAGE, 10, 140, false}, // taking never chimes
        {30, StageMessage::SUBTRUCT_EXGAGE, 100, 0, false},   // never below empty
        {30, StageMessage::ADD_EXGAGE, -80, 0, false},
    };
    CStageScene* stage = StartFight();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.message) + " " + std::to_string(c.amount) + " at " +
                     std::to_string(c.gauge));
        for (int side = 0; side < 2; ++side) {
            m_session->m_nExgage[0] = m_session->m_nExgage[1] = c.gauge;
            // Stops every sound first, so Playing counts only a chime this report started.
            Sounds()->ReleaseAll();
            Report(Fighter(side), c.message, Number(c.amount));
            EXPECT_EQ(m_session->m_nExgage[side], c.after);
            EXPECT_EQ(m_session->m_nExgage[1 - side], c.gauge);
            EXPECT_EQ(Playing(kChime), c.chime ? 1 : 0);
            // GET_EXGAGE writes the full bars, the gauge divided by 100, through the pointer: 300
            // gives 3 and 140 gives 1.
            int32_t bars = -1;
            Report(Fighter(side), StageMessage::GET_EXGAGE, reinterpret_cast<uintptr_t>(&bars));
            EXPECT_EQ(bars, c.after / 100);
        }
    }
    // A fighter asks through its own sender: a request costing two bars is paid from 299.
    m_session->m_nExgage[0] = 299;
    uint32_t bars = 0;
    Report(Fighter(0), StageMessage::GET_EXGAGE, reinterpret_cast<uintptr_t>(&bars));
    // 299 divided by 100 leaves two full bars.
    EXPECT_EQ(bars, 2u);
    EXPECT_NE(stage, nullptr);
}

TEST_F(StageRoundTest, PhotographsAreKeptForTheRoundTwoForAHumanAndOneForTheComputer) {
    CStageScene* stage = StartFight(PLAYMODE_ARCADE_SIDE1);
    std::vector<IDirect3DTexture9*> photographs;
    for (int i = 0; i < 6; ++i) {
        photographs.push_back(NewPhotograph());
        // Each texture now holds two references: the one from its creation, which goes to whoever
        // it is reported to, and the test's own.
        photographs.back()->AddRef(); // the test's own, to watch it
    }
    // Side 1 is the human's.
    for (int i : {0, 1, 2})
        Report(Fighter(1), StageMessage::ADD_CAPTURE_HISTORY,
               reinterpret_cast<uintptr_t>(photographs[i]));
    for (int i : {3, 4})
        Report(Fighter(0), StageMessage::ADD_CAPTURE_HISTORY,
               reinterpret_cast<uintptr_t>(photographs[i]));
    // Only the fighters' photographs are kept.
    HGMessageSender stranger;
    stranger.AddListener(stage);
    const CString add(StageMessage::ADD_CAPTURE_HISTORY);
    stranger.Send(&add, reinterpret_cast<uintptr_t>(photographs[5]));
    // A null photograph is ignored and leaves both histories as they were.
    Report(Fighter(0), StageMessage::ADD_CAPTURE_HISTORY, 0);

    using Photos = std::vector<IDirect3DTexture9*>;
    // The human side keeps its last two photographs and the computer's side keeps only its last
    // one. The oldest are dropped.
    EXPECT_EQ(m_session->m_CaptureHistory[1], (Photos{photographs[1], photographs[2]}));
    EXPECT_EQ(m_session->m_CaptureHistory[0], (Photos{photographs[4]}));
    // Dropped photographs are released down to the test's single reference, while kept ones hold
    // the stage's reference as well.
    for (int i : {0, 3})
        EXPECT_EQ(References(photographs[i]), 1u) << i;
    for (int i : {1, 2, 4})
        EXPECT_EQ(References(photographs[i]), 2u) << i;
    // The stranger's stays its own.
    EXPECT_EQ(References(photographs[5]), 2u);
    // The stage never took the stranger's photograph, so the test drops the extra reference it
    // holds itself.
    photographs[5]->Release();

    // The photographs go with the round.
    delete stage;
    g_pCurrentScene = nullptr;
    EXPECT_TRUE(m_session->m_CaptureHistory[0].empty());
    EXPECT_TRUE(m_session->m_CaptureHistory[1].empty());
    // With the round gone, every photograph is back to the test's reference alone, which is
    // released here.
    for (IDirect3DTexture9* photograph : photographs) {
        EXPECT_EQ(References(photograph), 1u);
        photograph->Release();
    }
}

TEST_F(StageRoundTest, EachFighterReportsForItsOwnSideAndNoOtherSenderIsHeard) {
    HGMessageSender stranger;
    // The values 0 and 1 are the fighters and 2 is the stranger, which the stage must not hear.
    for (int from = 0; from < 3; ++from) {
        SCOPED_TRACE(from);
        CStageScene* stage = StartFight(PLAYMODE_ARCADE_SIDE0);
        stranger.AddListener(stage);
        HGMessageSender* senders[] = {&Fighter(0), &Fighter(1), &stranger};
        const auto send = [&](const char* message, uintptr_t arg) {
            const CString name(message);
            senders[from]->Send(&name, arg);
        };
        m_session->m_nScore[0] = m_session->m_nScore[1] = 10;
        m_session->m_nExgage[0] = m_session->m_nExgage[1] = 0;
        m_session->m_nGreatCount = m_session->m_nGoodCount = m_session->m_nBadCount = 0;
        send(StageMessage::ADD_SCORE, 25);
        send(StageMessage::ADD_EXGAGE, 40);
        send(StageMessage::STOP_MOTION, 6);
        send(StageMessage::ADD_GREAT_COUNT, 0);
        send(StageMessage::ADD_GOOD_COUNT, 0);
        send(StageMessage::ADD_GOOD_COUNT, 0);
        send(StageMessage::ADD_BAD_COUNT, 0);
        for (int side = 0; side < 2; ++side) {
            // Only the sender's side moves: its score goes from 10 to 35 and its gauge from 0 to
            // 40.
            EXPECT_EQ(m_session->m_nScore[side], side == from ? 35 : 10) << side;
            EXPECT_EQ(m_session->m_nExgage[side], side == from ? 40 : 0) << side;
        }
        EXPECT_EQ(stage->GetHitStop(), from < 2 ? 6 : 0);
        // Only side 0 is a human's: only its judgements count for the run.
        EXPECT_EQ(m_session->m_nGreatCount, from == 0 ? 1 : 0);
        EXPECT_EQ(m_session->m_nGoodCount, from == 0 ? 2 : 0);
        EXPECT_EQ(m_session->m_nBadCount, from == 0 ? 1 : 0);

        int32_t bars = -1;
        m_session->m_nExgage[0] = 250;
        m_session->m_nExgage[1] = 130;
        send(StageMessage::GET_EXGAGE, reinterpret_cast<uintptr_t>(&bars));
        // Each fighter reads its own gauge, 250 giving 2 bars and 130 giving 1. For the stranger
        // the target is never written and stays at -1.
        EXPECT_EQ(bars, from == 0 ? 2 : from == 1 ? 1 : -1);

        // A message for the opponent reaches the other fighter.
        const CString request("RQ_TEST");
        // The record names the message for the opponent and carries the address of its text. The
        // status script turns RQ_TEST into ST_TEST.
        const ToEnemyRecord toEnemy{"StatusChange", reinterpret_cast<uintptr_t>(&request)};
        send(StageMessage::TO_ENEMY, reinterpret_cast<uintptr_t>(&toEnemy));
        for (int side = 0; side < 2; ++side)
            EXPECT_EQ(Fighter(side).GetState().m_Status, from == 1 - side ? "ST_TEST" : "") << side;

        // A stop-and-play effect from elsewhere is not taken.
        auto* effect = new HGMotionObject;
        send(StageMessage::STOP_AND_PLAY, reinterpret_cast<uintptr_t>(effect));
        EXPECT_EQ(stage->GetStopAndPlayCount(), from < 2 ? 1u : 0u);
        // Only the refused effect is deleted here. The ones the stage took are left to the stage.
        if (from == 2)
            delete effect;
        delete stage;
        g_pCurrentScene = nullptr;
    }
}

TEST_F(StageRoundTest, AGoodPhotographTakesThePendingDamageOfTheOpponentAtOnce) {
    const struct {
        int32_t result;
        int32_t vital, after, knockedOut;
    } cases[] = {
        {CaptureRecord::GREAT, 30, -15, 1},
        {CaptureRecord::GOOD, 700, 654, 0},
        {CaptureRecord::BAD, 30, 30, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        StartFight();
        for (int from = 0; from < 2; ++from) {
            CFighterState& victim = Fighter(1 - from).GetState();
            victim.m_nVital = c.vital;
            victim.m_fPendingDamage = 45.7f;
            // knockedOut starts at 0, and the stage writes its answer back into the record.
            CaptureRecord record{c.result, 0};
            Report(Fighter(from), StageMessage::CAPTURED, reinterpret_cast<uintptr_t>(&record));
            EXPECT_EQ(victim.m_nVital, c.after) << from;
            EXPECT_EQ(record.knockedOut, c.knockedOut) << from;
            EXPECT_EQ(Fighter(from).GetState().m_nVital, 700) << from;
            // The victim's vital is put back, so the next direction starts from 700 as well.
            Fighter(1 - from).GetState().m_nVital = 700;
        }
        delete Stage();
        g_pCurrentScene = nullptr;
    }
}

TEST(FightCameraTest, FighterZeroIsSwappedWhenItStandsRightOfTheOtherInTheView) {
    const struct {
        D3DXVECTOR3 eye, p0, p1;
        bool swapped;
    } cases[] = {
        {{0, 1, -5}, {-1, 0, 0}, {1, 0, 0}, false}, {{0, 1, -5}, {1, 0, 0}, {-1, 0, 0}, true},
        {{0, 1, 5}, {-1, 0, 0}, {1, 0, 0}, true}, // seen from the other side
        {{-5, 1, 0}, {0, 0, -1}, {0, 0, 1}, true},  {{-5, 1, 0}, {0, 0, 1}, {0, 0, -1}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FightCamera::IsSwapped(LookAt(c.eye, {0, 1, 0}), c.p0, c.p1), c.swapped)
            << c.eye.x << " " << c.eye.z << " " << c.p0.x << " " << c.p0.z;
}

TEST(FightCameraTest, TheCameraSettlesSquareToTheFightersLineAtItsDistanceLookingAtTheirMiddle) {
    const struct {
        D3DXVECTOR3 p0, p1;
        D3DXVECTOR3 startEye;
        D3DXVECTOR3 eye; // where it settles
    } cases[] = {
        // Fighter 0 on the left of the picture, at the least distance.
        {{-1, 0, 0}, {1, 0, 0}, {2, 3, -6}, {0, 1, -3}},
        {{1, 0, 0}, {-1, 0, 0}, {-2, 3, 6}, {0, 1, 3}},
        // Apart along z, seen from -x: 1.3 times their spread away.
        {{0, 0, -2}, {0, 0, 2}, {-4, 1, 1}, {-5.2f, 1, 0}},
        // Off the origin, one fighter up in the air: farther for the height between them.
        {{2, 2, 4}, {4, 0, 4}, {3, 1, -2}, {3, 2, 4 - 5.4f}},
    };
    // Each frame the order is swapped, then the centre, then the view. The side is always judged
    // from the previous frame's view.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p0.x << " " << c.p0.z);
        D3DXVECTOR3 centre(0, 1, 0);
        D3DXMATRIX view = LookAt(c.startEye, centre);
        for (int frame = 0; frame < 600; ++frame) {
            const bool swapped = FightCamera::IsSwapped(view, c.p0, c.p1);
            centre = FightCamera::FollowCentre(centre, c.p0, c.p1);
            view = FightCamera::NextView(view, centre, c.p0, c.p1, swapped);
        }
        // The centre settles one unit above the fighters' midpoint.
        ExpectNear(centre, (c.p0 + c.p1) * 0.5f + D3DXVECTOR3(0, 1, 0));
        ExpectNear(EyeOf(view), c.eye, 2e-3f);
        // It looks at the centre.
        D3DXVECTOR3 seen;
        // Carried into view space, the centre lies on the view's axis and in front of the eye.
        D3DXVec3TransformCoord(&seen, &centre, &view);
        EXPECT_NEAR(seen.x, 0, 1e-3f);
        EXPECT_NEAR(seen.y, 0, 1e-3f);
        EXPECT_GT(seen.z, 0);
    }
}

TEST(FightCameraTest,
     EachFrameTheCameraEasesItsDistanceAndHeightAndHoldsItsBearingOverCloseFighters) {
    const D3DXVECTOR3 centre(0, 2, 0);
    const struct {
        const char* name;
        D3DXVECTOR3 eye, p0, p1;
        D3DXVECTOR3 next;
    } cases[] = {
        // A fifth of the way to the least distance; nine tenths of the way to the centre's
        // height while a fighter stands on the ground.
        {"from afar", {0, 1, -6}, {-1, 0, 0}, {1, 0, 0}, {0, 1.9f, -5.4f}},
        {"one in the air", {0, 1, -6}, {-1, 0.5f, 0}, {1, 0, 0}, {0, 1.9f, -5.52f}},
        // Both in the air: a twentieth of the way.
        {"both in the air", {0, 1, -3}, {-1, 0.5f, 0}, {1, 0.5f, 0}, {0, 1.05f, -3}},
        // Fighters closer than 0.2 across: the camera stays on its bearing, 4.243 away.
        {"close together", {-3, 2, -3}, {0, 0, 0}, {0.1f, 0, 0}, {-2.8243f, 2, -2.8243f}},
    };
    for (const auto& c : cases) {
        // The eye looks at a point halfway to the origin at its own height, so the view's bearing
        // is level.
        const D3DXMATRIX view = LookAt(c.eye, {c.eye.x * 0.5f, c.eye.y, c.eye.z * 0.5f});
        const D3DXMATRIX next = FightCamera::NextView(view, centre, c.p0, c.p1,
                                                      FightCamera::IsSwapped(view, c.p0, c.p1));
        ExpectNear(EyeOf(next), c.next, 2e-3f);
        SCOPED_TRACE(c.name);
    }
}

TEST_F(StageRoundTest, TheDemonstrationsCameraFollowsTheFightersAndTheLandscapeTheCentre) {
    CStageScene* stage = StartRound(PLAYMODE_DEMO);
    for (int frame = 0; frame < 200; ++frame)
        Frame();
    // After 200 frames the camera has settled 3 back along -z, as the fight camera tests put it.
    ExpectNear(stage->GetCentre(), {0, 1, 0});
    ExpectNear(EyeOf(*m_screen->GetMatrix(D3DTS_VIEW)), {0, 1, -3});
    Fighter(0).GetState().m_vPos = {3, 0, 2};
    Fighter(1).GetState().m_vPos = {5, 0, 2};
    Report(Fighter(0), StageMessage::STOP_MOTION, 200); // they stay there
    for (int frame = 0; frame < 200; ++frame)
        Frame();
    // Fighters at x 3 and 5, both at z 2, put the centre at (4, 1, 2) and the eye 3 behind it at
    // (4, 1, -1).
    ExpectNear(stage->GetCentre(), {4, 1, 2});
    ExpectNear(EyeOf(*m_screen->GetMatrix(D3DTS_VIEW)), {4, 1, -1}, 5e-3f);
    const D3DXMATRIX* building = stage->GetLandscape()->GetBuilding()->GetWorldMatrix();
    // The building follows the centre on x and z.
    EXPECT_NEAR(building->_41, 4, 1e-3f);
    EXPECT_NEAR(building->_43, 2, 1e-3f);
}

TEST_F(StageRoundTest, ADemonstrationLasts6000FramesOrEndsOnThe360thStepFromItsFirstKnockOut) {
    const struct {
        const char* name;
        uint32_t before; // the counter before the knock-out's step (or the last wait)
        bool knockOut;
        int frames; // from that step, that step included, to the hand-over
    } cases[] = {
        {"left alone", 5990, false, 10},
        {"an early knock-out", 100, true, CStageScene::ROUND_END_FRAMES},
        {"a knock-out just before the last 360", 5639, true, CStageScene::ROUND_END_FRAMES},
        {"a knock-out at the start of the last 360", 5640, true, CStageScene::ROUND_END_FRAMES},
        {"a late knock-out", 5700, true, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_handOver.reset();
        CStageScene* stage = StartRound(PLAYMODE_DEMO);
        const int32_t roundsBefore = m_session->m_nRoundsPlayed;
        // Twenty frames is past the demonstration placard's 10, so the controllers are already on.
        while (stage->GetDemoFrames() < 20)
            Frame();
        ASSERT_EQ(stage->GetController(0)->IsEnabled(), 1u);
        stage->FastForward(int(c.before - stage->GetDemoFrames()));
        ASSERT_EQ(stage->GetDemoFrames(), c.before);
        if (c.knockOut) {
            SetVitals(0, 300);
            Frame();
            // No placard, no win, no controller switched off; the slow motion all the same.
            EXPECT_EQ(stage->GetPlacard().GetMotionName(), "MOT_ROUNDSTARTDEMO");
            EXPECT_EQ(m_session->m_nWins[0] + m_session->m_nWins[1], 0);
            EXPECT_EQ(m_session->m_nRoundsPlayed, roundsBefore);
            EXPECT_EQ(stage->GetController(0)->IsEnabled(), 1u);
            EXPECT_EQ(stage->GetSlowMotion(), CStageScene::KO_SLOW_FRAMES);
            // The knock-out's own step was the Frame just above, hence one fewer than the count.
            EXPECT_EQ(FramesToHandOver(c.frames), c.frames - 1);
        } else {
            EXPECT_EQ(FramesToHandOver(c.frames), c.frames);
        }
        ASSERT_TRUE(m_handOver);
        EXPECT_EQ(m_handOver->kind, SceneKind::Opening);
        EXPECT_EQ(m_handOver->music, -1);
        delete g_pCurrentScene;
        g_pCurrentScene = nullptr;
    }
}

TEST_F(StageRoundTest, AFighterOrStageTheGameDoesNotHaveIsRefusedBeforeAnythingIsBuilt) {
    const struct {
        int fighter0, fighter1, stage;
    } cases[] = {{9, 1, STAGE_GION}, {0, -1, STAGE_GION}, {0, 1, STAGE_COUNT}};
    for (const auto& c : cases) {
        m_boxes.texts.clear();
        m_handOver.reset();
        CStageScene* stage = StartRound(PLAYMODE_VERSUS, c.fighter0, c.fighter1, c.stage);
        ASSERT_NE(stage, nullptr);
        // A refusal puts up exactly one message and then builds nothing at all: no fighters, no
        // landscape, and no update subscription.
        EXPECT_EQ(m_boxes.texts.size(), 1u);
        EXPECT_EQ(stage->GetFighter(0), nullptr);
        EXPECT_EQ(stage->GetLandscape(), nullptr);
        EXPECT_EQ(stage->GetSubscribers().count(EVT_UPDATE), 0u);
        // The first frame hands over to the title.
        EXPECT_EQ(FramesToHandOver(1), 1);
        ASSERT_TRUE(m_handOver);
        EXPECT_EQ(m_handOver->kind, SceneKind::Title);
        delete g_pCurrentScene;
        g_pCurrentScene = nullptr;
    }
}

} // namespace

// The camera's reach: where it settles for fighters standing at their limits, and farther
// when they run away from it.
TEST(FightCameraTest, TheReachIsTheFarthestTheCameraBacksOffForFightersAtTheirLimits) {
    const struct {
        float spread, rise, speed;
        float reach;
    } cases[] = {
        {5.0f, 0, 0, 6.5f},    // 1.3 times the spread
        {1.0f, 0, 0, 3.0f},    // the least distance
        {0.1f, 2.0f, 0, 5.4f}, // 3.0 more than 1.2 times the rise
    };
    for (const auto& c : cases)
        EXPECT_NEAR(FightCamera::Reach(c.spread, c.rise, c.speed), c.reach, 0.01f)
            << c.spread << " " << c.rise;
    // A fighter speed of 0.1 at the same spread of 5 backs the camera off beyond the 6.5 of
    // standing still.
    EXPECT_GT(FightCamera::Reach(5.0f, 0, 0.1f), 6.6f);
}
