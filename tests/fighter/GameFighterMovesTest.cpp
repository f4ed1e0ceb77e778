// The fighters' own moves in the game's data set, played by the game's code: every fighter
// built by id performs each move its create commands make, from the request its status
// script takes, and everything the move makes plays to its end; a player types each command
// of the command script and gets that command's request; the computer, keeping its distance,
// uses every fighter's own moves.
#include "Below.h"
#include "ControllerFixtures.h"
#include "FighterFixture.h"
#include "GameFighterFixture.h"
#include "StageStandIn.h"
#include "engine/attachment/AttachmentKinds.h"
#include "engine/attachment/AttachmentLines.h"
#include "engine/core/HGRandom.h"
#include "engine/motion/CD3DXObject.h"
#include "fighter/AiMotiveScript.h"
#include "fighter/CAIController.h"
#include "fighter/CHumanController.h"
#include "fighter/CSpecialMove.h"
#include "fighter/CommandScript.h"
#include "fighter/FighterFactory.h"
#include "fighter/MoveCommands.h"
#include "tests/engine/core/SeededRand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The statuses a fighter's own moves start from: standing, and in a jump.
const char* const kStartStatuses[] = {"ST_NEUTRAL", "ST_JUMP"};

// A status of the fighter whose motion sends one of its create commands, and a request that
// leads there from one of the start statuses.
struct OwnMove {
    CString status;
    CString from;
    CString request;
    std::set<CString> commands;
};

std::set<CString> CreateCommandsSent(const HGMotionData& motion, int32_t fighterId) {
    std::set<CString> sent;
    const char* message = GetAttachmentKind(AttachmentKind::Message).name;
    for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks)
        for (const MoveCommand& command : GetMoveCommands(fighterId))
            if (block.GetLine(AttachmentLine::Kind) == message &&
                block.GetLine(MessageLine::Message) == command.name)
                sent.insert(command.name);
    return sent;
}

// The fighter's own moves, each with the first request (in name order) that reaches it.
std::vector<OwnMove> OwnMoves(CFighter& fighter) {
    std::vector<OwnMove> moves;
    const CStatusTable& table = fighter.GetStatusTable();
    const HGMotionMap& motions = fighter.GetModel().GetModel()->GetMotionMap();
    for (const auto& [status, record] : table) {
        const auto motion = motions.find(record.m_strMotion);
        if (motion == motions.end())
            continue;
        OwnMove move{status, "", "", CreateCommandsSent(motion->second, fighter.GetFighterId())};
        if (move.commands.empty())
            continue;
        for (const char* from : kStartStatuses)
            for (const auto& [request, row] : table.at(from).m_Requests)
                if (move.request.empty() && row.m_strDestination == status &&
                    request.compare(0, 3, "RQ_") == 0) {
                    move.from = from;
                    move.request = request;
                }
        moves.push_back(move);
    }
    return moves;
}

// A fighter of each id facing an opponent 2.4 ahead, both built by id as a fight builds them
// and stepped as the stage steps them, with the gauge full.
class GameFighterMovesTest : public GameFighterTest {
protected:
    static constexpr float kDistance = 2.4f;

    void Build(int32_t id) {
        for (int16_t side = 0; side < 2; ++side) {
            const int32_t fighterId = side == 0 ? id : (id + 4) % FIGHTER_COUNT;
            m_fighters.emplace_back(
                CreateFighter(fighterId, m_resources.get(), &m_stages[side], side, 0));
            ASSERT_NE(m_fighters.back(), nullptr);
            m_stages[side].m_dwBars = 3;
        }
        Fighter().GetState().m_vPos = {0, 0, 0};
        Fighter().GetState().m_qRot = {0, 0, 0, 1};
        Opponent().GetState().m_vPos = {0, 0, kDistance};
        Opponent().GetState().m_qRot = {0, 1, 0, 0};
        m_stage = std::make_unique<StageStandIn>(Fighter(), Opponent());
        m_stage->Run(70, [](int) {});
        ASSERT_EQ(Fighter().GetState().m_Status, "ST_NEUTRAL");
        m_stage->Forget();
    }
    void TearDown() override {
        m_stage.reset();
        GameFighterTest::TearDown();
    }

    CFighter& Fighter() { return *m_fighters[m_fighters.size() - 2]; }
    CFighter& Opponent() { return *m_fighters.back(); }

    std::unique_ptr<StageStandIn> m_stage;
};

} // namespace

// Each create command of every fighter is sent by a motion of a status that a request reaches
// from the stance or from a jump; asked for, the move runs, makes its objects, and all of them
// and the fighter's status come to their ends within a few seconds.
TEST_F(GameFighterMovesTest, EveryFighterPerformsEachOfItsOwnMovesToTheEnd) {
    for (int32_t id = 0; id < FIGHTER_COUNT; ++id) {
        SCOPED_TRACE(GetFighterName(id));
        Build(id);
        const std::vector<OwnMove> moves = OwnMoves(Fighter());
        std::set<CString> covered;
        for (const OwnMove& move : moves)
            covered.insert(move.commands.begin(), move.commands.end());
        for (const MoveCommand& command : GetMoveCommands(id))
            EXPECT_EQ(covered.count(command.name), 1u) << command.name;

        for (const OwnMove& move : moves) {
            SCOPED_TRACE(move.status);
            ASSERT_FALSE(move.request.empty()) << "no request leads to the move";
            if (move.from == "ST_JUMP") {
                Request(Fighter(), "RQ_JUMP");
                m_stage->Run(8, [](int) {});
                ASSERT_EQ(Fighter().GetState().m_Status, "ST_JUMP");
            }
            m_stage->Forget();
            std::set<uint64_t> made;
            m_stage->Run(
                600,
                [&](int frame) {
                    if (frame == 1)
                        Request(Fighter(), move.request.c_str());
                },
                [&] {
                    for (CSpecialMove* object : Below<CSpecialMove>(Fighter()))
                        made.insert(object->GetLifeSerial());
                });
            EXPECT_THAT(m_stage->Statuses(0), Contains(move.status));
            EXPECT_GE(made.size(), move.commands.size());
            // Ten seconds on, everything the move made has ended and the fighter stands again.
            EXPECT_THAT(Below<CSpecialMove>(Fighter()), IsEmpty());
            EXPECT_THAT(Below<CFighterEffect>(Fighter()), IsEmpty());
            EXPECT_EQ(Fighter().GetState().m_Status, "ST_NEUTRAL");
        }
        m_stage.reset();
        m_fighters.clear();
    }
}

namespace {

// The held inputs of one update: a keypad direction (0 for none) and a button code (0 for
// none), as the input manager gives them: left, up, right, down, then buttons 1 to 4.
std::array<BYTE, 8> Held(int32_t direction, int32_t button) {
    std::array<BYTE, 8> keys = {};
    keys[0] = direction == 1 || direction == 4 || direction == 7;
    keys[1] = direction >= 7;
    keys[2] = direction == 3 || direction == 6 || direction == 9;
    keys[3] = direction >= 1 && direction <= 3;
    if (button >= COMMAND_BUTTON_FIRST)
        keys[4 + button - COMMAND_BUTTON_FIRST] = 1;
    return keys;
}

bool IsHoldCommand(const CommandRecord& command) {
    return command.steps.front().input == COMMAND_NONE;
}

} // namespace

// A player who types a command as the script writes it (each input held for an update and let
// go, a qualifier held before its button goes down) gets that command's request and no other
// but the held directions', whichever commands the script holds besides.
TEST(GameCommandsTest, EachCommandTypedAsWrittenSendsItsOwnRequest) {
    const GameFolder folder(HG_GAME_DIR);
    std::vector<CommandRecord> commands;
    std::vector<CString> problems;
    LoadCommandScript(COMMAND_SCRIPT_PATH, commands, problems);
    ASSERT_THAT(problems, IsEmpty());
    std::set<CString> holds;
    for (const CommandRecord& command : commands)
        if (IsHoldCommand(command))
            holds.insert(command.request);
    for (const CommandRecord& command : commands) {
        if (IsHoldCommand(command))
            continue;
        SCOPED_TRACE(command.request);
        FakeFighter fighter;
        CHumanController player(&fighter, fighter.CanExecute(), 0, COMMAND_SCRIPT_PATH);
        player.SetEnabled(1);
        for (const CommandStep& step : command.steps) {
            const bool button = step.input >= COMMAND_BUTTON_FIRST;
            if (button && step.qualifier != COMMAND_NONE)
                player.Step(Held(step.qualifier, 0));
            player.Step(button ? Held(step.qualifier, step.input) : Held(step.input, 0));
            player.Step(Held(0, 0));
        }
        for (int32_t wait = 0; wait < command.steps.back().frames; ++wait)
            player.Step(Held(0, 0));
        std::vector<CString> sent;
        for (const CString& request : fighter.Take())
            if (!holds.count(request))
                sent.push_back(request);
        EXPECT_THAT(sent, ElementsAre(command.request));
    }
}

// The hardest computer (a gentler one seldom uses its own moves), kept at a distance from which
// every fighter's own moves reach, with its gauge full, uses each of them within a minute of
// fighting, a shot from a jump included.
TEST_F(GameFighterMovesTest, TheComputerUsesEveryFightersOwnMoves) {
    const SeededRand rand(7);
    for (int32_t id = 0; id < FIGHTER_COUNT; ++id) {
        SCOPED_TRACE(GetFighterName(id));
        Build(id);
        std::set<CString> unused;
        for (const OwnMove& move : OwnMoves(Fighter()))
            unused.insert(move.status);
        CAIController computer(
            &Fighter(), [this](const CString& request) { return Fighter().CanExecute(request); }, 4,
            0, AI_MOTIVE_SCRIPT_PATH);
        computer.SetEnabled(1);
        m_stage->Run(
            3600,
            [&](int) {
                // Both kept where they stand, whatever moves or blows carry them to.
                CFighterState& own = Fighter().GetState();
                own.m_vPos.x = own.m_vPos.z = 0;
                Opponent().GetState().m_vPos.x = 0;
                Opponent().GetState().m_vPos.z = kDistance;
                computer.SetStates(own, Opponent().GetState(), 0);
                computer.Receive(EVT_UPDATE, 0);
            },
            [&] { unused.erase(Fighter().GetState().m_Status); });
        EXPECT_THAT(unused, IsEmpty());
        m_stage.reset();
        m_fighters.clear();
    }
}
