// The controllers steering a fighter of the game: their requests reach its status machine,
// and its answer whether a request can be taken (the status's table and the stage's gauge)
// decides what the controllers consider.
#include "FighterFixture.h"

#include "fighter/CAIController.h"
#include "fighter/CHumanController.h"
#include "tests/engine/core/ScriptedRand.h"

#include <gtest/gtest.h>

namespace {

const std::vector<std::string> kStatuses = {
    "BeginStatus|ST_START|MOT_START",     "RQ_NEUTRAL|ST_NEUTRAL|EXECUTE",
    "BeginStatus|ST_NEUTRAL|MOT_NEUTRAL", "RQ_PUNCH|ST_PUNCH|EXECUTE",
    "RQ_SPECIAL|ST_SPECIAL|EXECUTE|1",    "BeginStatus|ST_PUNCH|MOT_PUNCH",
    "BeginStatus|ST_SPECIAL|MOT_SPECIAL",
};

// The controllers' requests among what reached the fighter (its step raises events too).
std::vector<CString> ControllerRequests(const RecordingFighter& fighter) {
    std::vector<CString> requests;
    for (const CString& request : fighter.m_vecRequests)
        if (request.compare(0, 3, "RQ_") == 0)
            requests.push_back(request);
    return requests;
}

CFighterController::CanExecuteFunc AskFighter(CFighter& fighter) {
    return [&fighter](const CString& request) { return fighter.CanExecute(request); };
}

} // namespace

TEST_F(FighterTest, TheComputerLeadsTheFighterOutOfItsStartAndOnByItsMotives) {
    auto fighter = Make(kStatuses);
    WriteGameFile("ai.txt", ScriptText({"BeginAiMotive|ST_DEFAULT", "wait|RQ_NEUTRAL|10",
                                        "BeginAiMotive|ST_NEUTRAL", "punch|RQ_PUNCH|10",
                                        "special|RQ_SPECIAL|500"}));
    CAIController ai(fighter.get(), AskFighter(*fighter), 1, 0, "ai.txt");
    ai.SetEnabled(1);
    const ScriptedRand rand({1, 0, 0});
    for (const char* status : {"ST_NEUTRAL", "ST_PUNCH"}) {
        ai.SetStates(fighter->GetState(), CFighterState(), 0);
        ai.Receive(EVT_UPDATE, 0);
        fighter->HandleEvent(EVT_UPDATE, 0);
        EXPECT_EQ(fighter->GetState().m_Status, status);
    }
    // The special move costs a bar of the gauge, which the stage has not got.
    EXPECT_EQ(ControllerRequests(*fighter), (std::vector<CString>{"RQ_NEUTRAL", "RQ_PUNCH"}));
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(FighterTest, APlayersCommandCountsOnlyWhileTheFightersStatusTakesItsRequest) {
    auto fighter = Make(kStatuses);
    WriteGameFile("ks.txt", ScriptText({"RQ_NEUTRAL|0 0", "RQ_PUNCH|V", "RQ_SPECIAL|C"}));
    CHumanController human(fighter.get(), AskFighter(*fighter), 0, "ks.txt");
    human.SetEnabled(1);
    const auto update = [&](std::array<BYTE, 8> keys) {
        human.SetStates(fighter->GetState(), CFighterState(), 0);
        human.Step(keys);
        fighter->HandleEvent(EVT_UPDATE, 0);
        return fighter->GetState().m_Status;
    };
    const std::array<BYTE, 8> none = {}, v = {0, 0, 0, 0, 1}, c = {0, 0, 0, 0, 0, 1};
    // Not in the start status: the neutral hold command goes out instead and leads on.
    EXPECT_EQ(update(v), "ST_NEUTRAL");
    EXPECT_EQ(update(c), "ST_NEUTRAL"); // no gauge for the special move
    m_stage.m_dwBars = 1;
    EXPECT_EQ(update(none), "ST_NEUTRAL");
    EXPECT_EQ(update(c), "ST_SPECIAL");
    EXPECT_EQ(ControllerRequests(*fighter),
              (std::vector<CString>{"RQ_NEUTRAL", "RQ_NEUTRAL", "RQ_NEUTRAL", "RQ_SPECIAL"}));
}
