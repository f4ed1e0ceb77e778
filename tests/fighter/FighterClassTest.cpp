// The nine fighters built by roster id: each its own class on its own model and status script,
// its motions' create commands making its special moves, and each of those moves played to
// its end in a fight.
#include "SpecialMoveFixture.h"
#include "fighter/CBarrec.h"
#include "fighter/CCorvane.h"
#include "fighter/CFendral.h"
#include "fighter/CGastrov.h"
#include "fighter/CLumivek.h"
#include "fighter/CMordelin.h"
#include "fighter/CPellacor.h"
#include "fighter/CQuessa.h"
#include "fighter/CTirelle.h"
#include "fighter/FighterFactory.h"
#include "fighter/MotionMoves.h"
#include "fighter/OpponentMoves.h"
#include "fighter/Roster.h"
#include "fighter/SelfMovingMoves.h"
#include "fighter/TwoStageMoves.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <typeindex>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Each fighter's class and its create commands with the class of the move each makes.
const struct {
    std::type_index fighter;
    std::vector<std::pair<const char*, std::type_index>> commands;
} kRoster[FIGHTER_COUNT] = {
    {typeid(CBarrec),
     {{"CreateGrenade", typeid(CBarrecGrenade)},
      {"Create9milli", typeid(CBarrec9milli)},
      {"Create9milliJump", typeid(CBarrec9milli)},
      {"CreateCMD3", typeid(CBarrecCMD3)}}},
    {typeid(CCorvane), {{"CreateEX1", typeid(CCorvaneEX1)}}},
    {typeid(CFendral), {{"CreateCMD2", typeid(CFendralCMD2)}}},
    {typeid(CGastrov), {{"CreateEX1", typeid(CGastrovEX1)}}},
    {typeid(CLumivek), {{"CreateCMD1", typeid(CLumivekCMD1)}}},
    {typeid(CMordelin), {{"CreateCMD1", typeid(CMordelinCMD1)}}},
    {typeid(CPellacor), {{"CreateCMD2", typeid(CPellacorCMD2)}}},
    {typeid(CQuessa),
     {{"CreateCMD2", typeid(CQuessaCMD2)},
      {"CreateCMD3", typeid(CQuessaCMD3)},
      {"CreateEX1", typeid(CQuessaEX1)}}},
    {typeid(CTirelle), {}},
};

const char* const kEveryCommand[] = {"CreateGrenade", "Create9milli", "Create9milliJump",
                                     "CreateCMD1",    "CreateCMD2",   "CreateCMD3",
                                     "CreateEX1"};

// Standing still, or stepping into "ST_TEST" on request.
const std::vector<std::string> kScript = {
    "BeginStatus|ST_START|MOT_START", "RQ_TEST|ST_TEST|REALTIME", "BeginStatus|ST_TEST|MOT_START"};

class FighterClassTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        InstallMoveModels();
    }
    void TearDown() override {
        CombatTest::TearDown();
        EXPECT_TRUE(HitRecordRegistry::GetRecords().empty());
        EXPECT_THAT(m_boxes.texts, IsEmpty());
    }

    // Every roster fighter on the test model, standing with those motions.
    void InstallFighters(const std::function<std::string(int id)>& motions) {
        for (int id = 0; id < FIGHTER_COUNT; ++id) {
            InstallTestModel(GetFighterModelPath(id), motions(id));
            WriteGameFile(GetStatusScriptPath(id), ScriptText(kScript));
        }
    }

    std::unique_ptr<CFighter> Build(int id, int16_t side) {
        return std::unique_ptr<CFighter>(
            CreateFighter(id, m_resources.get(), &m_stages[side], side, 0));
    }
};

// Each id builds its own class on the roster's model and status script; an id outside the
// roster builds nothing and says so.
TEST_F(FighterClassTest, EachIdBuildsItsFightersClass) {
    InstallFighters([](int) { return Motion("MOT_START", 0, ""); });
    for (int id = 0; id < FIGHTER_COUNT; ++id) {
        SCOPED_TRACE(id);
        std::unique_ptr<CFighter> fighter = Build(id, 1);
        ASSERT_NE(fighter, nullptr);
        const CFighter& built = *fighter;
        EXPECT_EQ(std::type_index(typeid(built)), kRoster[id].fighter);
        EXPECT_EQ(fighter->GetFighterId(), id);
        EXPECT_EQ(fighter->GetSide(), 1);
        EXPECT_EQ(fighter->GetModel().GetObjectContext(),
                  Meshes()->GetMesh(GetFighterModelPath(id)));
        EXPECT_NE(fighter->GetModel().GetModel(), nullptr);
        Request(*fighter, "RQ_TEST");
        EXPECT_EQ(fighter->GetState().m_Status, "ST_TEST");
    }
    EXPECT_THAT(m_boxes.texts, IsEmpty());

    for (int id : {-1, FIGHTER_COUNT, 1000}) {
        EXPECT_EQ(Build(id, 0), nullptr);
        ASSERT_EQ(m_boxes.texts.size(), 1u);
        EXPECT_THAT(m_boxes.texts[0], ::testing::HasSubstr(std::to_string(id)));
        m_boxes.texts.clear();
    }
}

// A create command of the fighter's own makes one move of its class; another fighter's command
// makes nothing.
TEST_F(FighterClassTest, EachFighterMakesItsOwnMovesOnly) {
    InstallFighters([](int) { return Motion("MOT_START", 0, ""); });
    for (int id = 0; id < FIGHTER_COUNT; ++id) {
        std::unique_ptr<CFighter> fighter = Build(id, 0);
        std::map<std::string, std::type_index> own;
        for (const auto& [command, move] : kRoster[id].commands)
            own.emplace(command, move);
        for (const char* command : kEveryCommand) {
            SCOPED_TRACE(std::to_string(id) + " " + command);
            const CString name(command), argument("");
            fighter->OnMessage(&name, reinterpret_cast<uintptr_t>(&argument), nullptr);
            const std::vector<CSpecialMove*> moves = Below<CSpecialMove>(*fighter);
            const auto found = own.find(command);
            if (found == own.end()) {
                EXPECT_THAT(moves, IsEmpty());
                continue;
            }
            ASSERT_EQ(moves.size(), 1u);
            const CSpecialMove& move = *moves[0];
            EXPECT_EQ(std::type_index(typeid(move)), found->second);
            delete moves[0];
        }
    }
}

// The level and the downward shot are one class placed two ways (the placements are tested
// with the moves).
TEST_F(FighterClassTest, BarrecsTwoShotsDifferInPlacementOnly) {
    InstallFighters([](int) { return Motion("MOT_START", 0, ""); });
    std::unique_ptr<CFighter> barrec = Build(CBarrec::ID, 0);
    const CString argument("");
    D3DXMATRIX shots[2];
    for (int shot = 0; shot < 2; ++shot) {
        const CString name(shot ? "Create9milliJump" : "Create9milli");
        barrec->OnMessage(&name, reinterpret_cast<uintptr_t>(&argument), nullptr);
        const std::vector<CSpecialMove*> moves = Below<CSpecialMove>(*barrec);
        ASSERT_EQ(moves.size(), 1u);
        shots[shot] = *moves[0]->GetMotion().GetWorldMatrix();
        delete moves[0];
    }
    EXPECT_GT(shots[0]._42, shots[1]._42);
    EXPECT_NEAR(shots[0]._32, 0, 1e-6f);
    EXPECT_LT(shots[1]._32, -0.5f);
}

// Barrec brings the shot and the grenade into the model cache with him.
TEST_F(FighterClassTest, BarrecLoadsHisShotAndGrenadeWithHim) {
    InstallFighters([](int) { return Motion("MOT_START", 0, ""); });
    std::unique_ptr<CFighter> barrec = Build(CBarrec::ID, 0);
    // With the files gone, only what the cache holds loads without complaint.
    std::filesystem::remove_all("dat/Fighter/Barrec");
    for (const char* model : {CBarrec9milli::MODEL, CBarrecGrenade::MODEL})
        Meshes()->GetMesh(model);
    EXPECT_THAT(m_boxes.texts, IsEmpty());
    Meshes()->GetMesh("dat\\Fighter\\Barrec\\barrec_missile.x");
    EXPECT_THAT(m_boxes.texts, ::testing::Not(IsEmpty()));
    m_boxes.texts.clear();
}

// In a fight, each fighter's motion sends each of its create commands in turn; every move it
// makes plays on to its own end (nothing is hit: the fighters have no bodies to hit), the
// missile and the grenade exploding, the trident calling the spear.
TEST_F(FighterClassTest, EveryFighterPlaysEachOfItsMovesToTheEnd) {
    InstallFighters([](int id) {
        std::string blocks;
        int when = 2;
        for (const auto& [command, move] : kRoster[id].commands)
            blocks += Message(std::to_string(when++).c_str(), command, "");
        return Motion("MOT_START", 0, blocks, 60);
    });
    for (int id = 0; id < FIGHTER_COUNT; ++id) {
        SCOPED_TRACE(id);
        std::unique_ptr<CFighter> fighter = Build(id, 0);
        std::unique_ptr<CFighter> opponent = Build((id + 1) % FIGHTER_COUNT, 1);
        StageStandIn stage(*fighter, *opponent);

        std::multiset<std::type_index> made;
        std::set<uint64_t> seen;
        // The second stages: explosions, the spear.
        std::set<CString> stages;
        int frame = 0;
        for (; frame < 300; ++frame) {
            HGEventObject::PumpEvents();
            const std::vector<CSpecialMove*> moves = Below<CSpecialMove>(*fighter);
            for (CSpecialMove* move : moves) {
                if (seen.insert(move->GetLifeSerial()).second)
                    made.insert(typeid(*move));
                CString second;
                if (auto* twoStage = dynamic_cast<CTwoStageMove*>(move))
                    second = twoStage->GetExplosion().GetMotionName();
                if (auto* trident = dynamic_cast<CGastrovEX1*>(move))
                    second = trident->GetSpear().GetMotionName();
                if (!second.empty())
                    stages.insert(second);
            }
            if (frame > 10 && moves.empty() && Below<CFighterEffect>(*fighter).empty())
                break;
        }
        EXPECT_LT(frame, 300);
        std::multiset<std::type_index> expected;
        for (const auto& [command, move] : kRoster[id].commands)
            expected.insert(move);
        EXPECT_EQ(made, expected);
        const std::map<int, std::set<CString>> secondStages = {
            {CBarrec::ID, {"MOT_BARREC_CMD3_COL"}},
            {CGastrov::ID, {"MOT_GASTROV_EX1"}},
            {CQuessa::ID, {"MOT_QUESSA_CMD2_COL"}},
        };
        const auto second = secondStages.find(id);
        EXPECT_EQ(stages, second == secondStages.end() ? std::set<CString>() : second->second);
        EXPECT_THAT(m_stages[0].m_vecReports, IsEmpty());
    }
}

} // namespace
