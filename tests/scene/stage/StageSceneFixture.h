// The stage scene in the program's tree on the off-screen device, played from small data files
// the fixture writes: a frame of the program is one pump of Root (the renderer draws nothing
// unless a test says so), the scenes the stage hands over to are stand-ins that note the
// hand-over, and the sound device is mixed by hand, so that what plays keeps playing.
//
// The data: the camera motion's two fly-ins end by handing the view to the fight camera; the
// placard's round start switches the controllers on at its end; every fighter is a bare
// figure (no spheres) whose status script knows "RQ_TEST"; the command and motive scripts
// are empty, so that the controllers send nothing; the landscapes and the indicator show
// nothing but play their motions.
#pragma once

#include "fighter/CAIController.h"
#include "fighter/CHumanController.h"
#include "fighter/Roster.h"
#include "fighter/SelfMovingMoves.h"
#include "scene/SceneFactory.h"
#include "scene/stage/StageProgram.h"
#include "stage/StageScenery.h"
#include "tests/engine/core/ScriptedRand.h"
#include "tests/engine/sound/WaveFixtures.h"
#include "tests/stage/StageFolderFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// Where the stage handed over to, and the session then.
struct StageHandOver {
    SceneKind kind;
    int wins[2];
    int roundsPlayed;
    int damage;
    HGSoundHandle music, ambience;
};

// Takes the place of the scene the stage hands over to; does nothing.
class HandOverScene : public CScene {
public:
    HandOverScene(HGRenderer* renderer, CGameSession* session, SceneKind kind)
        : CScene(renderer, session, kind) {}
};

class StageSceneTest : public StageFolderTest {
protected:
    // The fly-ins, the round starts, the knock-out and draw, the stop-and-play effect.
    static constexpr int32_t kFlyIn = 30, kRoundStart = 20, kDemoRoundStart = 10, kPlacard = 40,
                             kEffect = 5;
    static constexpr char kEffectModel[] = "dat\\Fighter\\Kyotsu\\exeff\\exeff.x";
    static constexpr char kChime[] = "wav\\exg.wav";

    void SetUp() override {
        StageFolderTest::SetUp();
        WritePriorities(
            {"PR_REPEAT", "PR_BUILDING", "PR_SKYBOX", "PR_NORMAL", "PR_PLACARD", "PR_COMBO"});
        WriteStageData();
        m_program.emplace(std::move(m_resources));
        m_session = &m_program->m_session;
        m_screen = &m_program->m_screen;
        for (SceneKind kind : {SceneKind::Title, SceneKind::Opening, SceneKind::Victory})
            RegisterSceneFactory(kind, [this, kind](HGRenderer* renderer, CGameSession* session) {
                m_handOver = StageHandOver{kind,
                                           {session->m_nWins[0], session->m_nWins[1]},
                                           session->m_nRoundsPlayed,
                                           session->m_nDamage,
                                           session->m_hMusic,
                                           session->m_hAmbience};
                return new HandOverScene(renderer, session, kind);
            });
    }
    void TearDown() override {
        m_program.reset();
        for (SceneKind kind : {SceneKind::Title, SceneKind::Opening, SceneKind::Victory})
            RegisterSceneFactory(kind, {});
        StageFolderTest::TearDown();
    }

    // A round as the chain makes it, after the session was set for it.
    CStageScene* StartRound(int playMode = PLAYMODE_VERSUS, int fighter0 = 0, int fighter1 = 1,
                            int stage = STAGE_GION) {
        return m_program->StartRound(playMode, fighter0, fighter1, stage);
    }
    // The round, started and fought on to the frame in which the placard switched the
    // controllers on.
    CStageScene* StartFight(int playMode = PLAYMODE_VERSUS) {
        CStageScene* stage = StartRound(playMode);
        for (int frame = 0; frame < kRoundStart + 2 && !stage->GetController(0)->IsEnabled();
             ++frame)
            Frame();
        EXPECT_TRUE(stage->GetController(0)->IsEnabled());
        return stage;
    }

    static CStageScene* Stage() { return dynamic_cast<CStageScene*>(g_pCurrentScene); }
    static void Frame() { HGEventObject::PumpEvents(); }
    // Frames until the stage hands over, at most `limit`; how many it took (the frame of the
    // hand-over counted), or 0 when it did not.
    static int FramesToHandOver(int limit) {
        const CScene* stage = g_pCurrentScene;
        for (int frame = 1; frame <= limit; ++frame) {
            Frame();
            if (g_pCurrentScene != stage)
                return frame;
        }
        return 0;
    }

    // The fighter sends a message to the stage, as its reports go.
    static void Report(CFighter& fighter, const char* message, uintptr_t arg = 0) {
        const CString name(message);
        fighter.Send(&name, arg);
    }
    static uintptr_t Number(int32_t value) {
        return static_cast<uintptr_t>(static_cast<intptr_t>(value));
    }
    HGSoundContainer* Sounds() { return m_session->m_pResources->GetSoundContainer(); }
    // How many instances of the sound play: it is played until a fourth would be refused.
    int Playing(const CString& name) {
        int probes = 0;
        HGSoundHandle probe[3];
        while (probes < 3 && (probe[probes] = Sounds()->Play(name, 0)) != -1)
            ++probes;
        for (int i = 0; i < probes; ++i)
            Sounds()->Stop(probe[i]);
        return 3 - probes;
    }

    std::optional<StageProgram> m_program;
    CGameSession* m_session = nullptr;
    HGScreenCamera* m_screen = nullptr;
    std::optional<StageHandOver> m_handOver;

private:
    static std::string Frames(const std::vector<std::string>& names) {
        std::string text = "xof 0303txt 0032\nFrame Root {\n";
        for (const std::string& name : names)
            text += "Frame " + name + " {\n}\n";
        return text + "}\n";
    }
    static HGAttachmentBlock Block(std::vector<CString> lines) {
        HGAttachmentBlock block;
        block.m_vecLines = std::move(lines);
        return block;
    }
    static HGAttachmentBlock MessageAt(int32_t frame, const char* message,
                                       const char* argument = "") {
        return Block(
            {"HGMessageAttachment", std::to_string(frame), message, "1", "", message, argument});
    }
    // A motion of that many frames, not looping, that makes the blocks.
    static HGMotionData Motion(int32_t frames, std::vector<HGAttachmentBlock> blocks = {},
                               bool loop = false) {
        HGMotionData motion = MakeMotion(std::move(blocks));
        motion.m_vecKeyFrames[0].m_nKeyFrameLength = frames;
        motion.m_dwLoop = loop ? 1 : 0;
        return motion;
    }
    static void WriteModel(const std::string& name, const std::vector<std::string>& frames,
                           const HGMotionMap& motions) {
        WriteText(name, Frames(frames));
        WriteMotions(name, motions);
    }

    void WriteStageData() {
        const HGAttachmentBlock camera = Block({"HGCameraControllerAttachment", "0", "Camera", "M",
                                                "", "Eye", "1", "1 1 1", "0 0 0", "0 0 -3"});
        const HGAttachmentBlock programMode = MessageAt(kFlyIn - 1, "CamChange", "ProgramMode");
        WriteModel("dat\\Stage\\stageCameraMotion.x", {"Eye"},
                   {{"MOT_STAGESTART1", Motion(kFlyIn, {camera, programMode})},
                    {"MOT_STAGESTART2", Motion(kFlyIn, {camera, programMode})},
                    {"MOT_CLOSEUP", Motion(kFlyIn, {camera})}});

        const char* sheet = "dat\\Stage\\hud.dds";
        std::vector<TexelRect> cells;
        for (int cell = 0; cell < 64; ++cell)
            cells.push_back({cell, 0, cell + 1, 1, 0});
        WriteTexture(sheet, 64, 4, {{0, 0, 64, 4, 0xFFFFFFFF}}, cells);
        const auto badge = [&](const char* name) {
            return Block({"HGBillBoardAttachment", "0", name, "M", "", "Placard", "1", "1 1 1",
                          "0 0 0", "0 0 0", "PR_PLACARD", "", sheet, "0", "1", "", "", ""});
        };
        const auto start = [&](int32_t frames) {
            return Motion(frames, {badge("RoundNumBack"), badge("RoundNumFront"),
                                   MessageAt(frames - 1, "EnableFighterController")});
        };
        WriteModel("dat\\Stage\\placard.x", {"Placard"},
                   {{"MOT_ROUNDSTART", start(kRoundStart)},
                    {"MOT_ROUNDSTARTDEMO", start(kDemoRoundStart)},
                    {"MOT_KO", Motion(kPlacard)},
                    {"MOT_DRAW", Motion(kPlacard)}});
        WriteModel("dat\\Stage\\indicator.x", {"Hud"}, {{"MOT_DEFAULT", Motion(1000, {}, true)}});

        for (int id = 0; id < STAGE_COUNT; ++id) {
            const StageScenery& scenery = GetStageScenery(static_cast<StageId>(id));
            WriteModel(scenery.BuildingFile(), {"Building"},
                       {{"MOT_CREATEAMBIENCE", Motion(1000, {}, true)}});
            WriteText(scenery.SkyFile(), Frames({"Sky"}));
            WriteTexture(scenery.GroundFile(), 4, 4, {{0, 0, 4, 4, 0xFF808080}});
            for (const CString& sound : {scenery.MusicFile(), scenery.AmbienceFile()})
                WriteFile(sound, Wave(1, 22050, 16, Samples16({100, 200, 300})));
        }
        WriteFile(kChime, Wave(1, 22050, 16, Samples16({400, 500})));

        const std::string kyotsu = "dat\\Fighter\\Kyotsu\\";
        for (const char* model : {"combo.x", "finder.x", "finish.x"})
            WriteModel(kyotsu + model, {"Hud"}, {{"MOT_DEFAULT", Motion(10)}});
        WriteModel(kEffectModel, {"Effect"}, {{"MOT_DEFAULT", Motion(kEffect)}});
        // The special moves whose models a fighter loads as it is built.
        for (const char* model : {CBarrec9milli::MODEL, CBarrecGrenade::MODEL})
            WriteModel(model, {"Move"}, {{"MOT_DEFAULT", Motion(10)}});
        WriteText(kyotsu + "ks_kyotsu.txt", "# no commands\r\n");
        WriteText(kyotsu + "ai_kyotsu.txt", "# no motives\r\n");
        WriteTexture(kyotsu + "judge_hip.bmp", 4, 4, {{0, 0, 4, 4, 0xFF0000FF}});
        for (int id = 0; id < FIGHTER_COUNT; ++id) {
            WriteModel(GetFighterModelPath(id), {"Hip"},
                       {{"MOT_START", Motion(10, {}, true)}, {"MOT_TEST", Motion(10, {}, true)}});
            WriteText(GetStatusScriptPath(id), "BeginStatus\tST_START\tMOT_START\r\n"
                                               "RQ_TEST\tST_TEST\tREALTIME\r\n"
                                               "BeginStatus\tST_TEST\tMOT_TEST\r\n");
            for (int picture = 0; picture < GetPantsMax(); ++picture) {
                CString hip;
                hip.Format(GetHipTexturePattern(id).c_str(), picture);
                WriteTexture(hip, 4, 4, {{0, 0, 4, 4, 0xFFFF8080}});
            }
        }
    }
};
