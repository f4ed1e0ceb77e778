/*
 * Tests the fighter's status machine using a fixture that builds a fighter from script rows, sends
 * it requests with Request and advances it one frame with Step. The cases cover how the start
 * status is entered, where script problems are reported, and how each request kind decides when a
 * status switches. They also cover how the buffer holds requests, how run-time rewrites and
 * reentered statuses reset a table, and how gauge bars are weighed. The last cases check how the
 * shot and guard requests are derived from positions. Each case reads back the fighter's state,
 * its current request table, its buffer and the messages sent to the recording stage.
 */
#include "FighterFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Short names for the request kinds, so the case tables below stay one row per line.
constexpr RequestKind REJECT = RequestKind::REJECT;
constexpr RequestKind POOL = RequestKind::POOL;
constexpr RequestKind EXECUTE = RequestKind::EXECUTE;
constexpr RequestKind REALTIME = RequestKind::REALTIME;

// One step of the fighter, as the update event runs it.
void Step(CFighter& fighter) {
    // Calls the update handler directly instead of pumping the event tree, so only this one
    // fighter advances exactly one frame.
    fighter.HandleEvent(EVT_UPDATE, 0);
}

RequestKind KindOf(const CFighter& fighter, const char* request) {
    // Looks the request up in the table of the status the fighter is in now, not in the script's
    // table, so run-time rewrites show here.
    return fighter.GetRequests().at(request).m_Kind;
}

} // namespace

TEST_F(FighterTest, TheStartStatusIsEnteredSilently) {
    auto fighter = Make({"BeginStatus|ST_START|MOT_WAIT", "RQ_GO|ST_A|EXECUTE",
                         "BeginStatus|ST_A|MOT_A", "RQ_BACK|ST_START|EXECUTE"});
    EXPECT_THAT(m_boxes.texts, IsEmpty());
    // The start status is entered without a status name being set, yet the motion and the request
    // table are already the start status's.
    EXPECT_EQ(fighter->GetState().m_Status, "");
    EXPECT_EQ(fighter->GetCurrentMotion(), "MOT_WAIT");
    // Only ST_START's single row is in the table; ST_A's RQ_BACK is not, since the table belongs
    // to the current status alone.
    EXPECT_EQ(fighter->GetRequests().size(), 1u);
    EXPECT_EQ(fighter->GetRequests().count("RQ_GO"), 1u);
    EXPECT_THAT(fighter->m_vecRequests, IsEmpty());
    EXPECT_THAT(m_stage.m_vecMessages, IsEmpty());
}

TEST_F(FighterTest, AScriptWithProblemsRunsWithoutThemAndWritesThemToStandardError) {
    // Problems of a readable script go to standard error and raise no message box; only a script
    // that cannot be opened raises a box, as the second half shows.
    testing::internal::CaptureStderr();
    auto fighter =
        Make({"RQ_EARLY|ST_A|EXECUTE", "BeginStatus|ST_A|MOT_A", "RQ_GO|ST_NONE|REALTIME"});
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_THAT(m_boxes.texts, IsEmpty());
    EXPECT_THAT(written, HasSubstr("sd_test.txt(1): request \"RQ_EARLY\" stands outside"));
    EXPECT_THAT(written, HasSubstr("there is no status \"ST_START\""));
    EXPECT_THAT(written, HasSubstr("destination \"ST_NONE\" is no status"));
    // With no ST_START the fighter has no start status, so its request table is empty and RQ_GO
    // has nothing to answer it.
    EXPECT_THAT(fighter->GetRequests(), IsEmpty());
    Request(*fighter, "RQ_GO");
    Step(*fighter);
    EXPECT_EQ(fighter->GetState().m_Status, "");

    m_boxes.texts.clear();
    // Built directly with a path the file layer cannot find; the boxes were cleared just before,
    // so exactly this one message is counted.
    RecordingFighter missing(nullptr, "", "dat\\nothing.txt", nullptr, 0, 0, 8);
    ASSERT_EQ(m_boxes.texts.size(), 1u);
    EXPECT_THAT(m_boxes.texts[0], HasSubstr("dat\\nothing.txt: cannot be opened"));
}

// REJECT is ignored, POOL and EXECUTE wait in the buffer and only EXECUTE runs at the next
// step, REALTIME switches within the request.
TEST_F(FighterTest, RequestKindsDecideWhenTheStatusSwitches) {
    // Each row gives the status right after the request, after one step, and the name left in the
    // buffer; for example, POOL leaves the status empty and keeps RQ_GO buffered, while EXECUTE
    // switches only at the step.
    const struct {
        const char* kind;
        const char* afterRequest;
        const char* afterStep;
        const char* buffered;
    } cases[] = {
        {"REJECT", "", "", ""},
        {"POOL", "", "", "RQ_GO"},
        {"EXECUTE", "", "ST_A", ""},
        {"REALTIME", "ST_A", "ST_A", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // A fresh fighter for each kind, so no buffer or status carries over from the row before.
        auto fighter = Make({"BeginStatus|ST_START|MOT_START", std::string("RQ_GO|ST_A|") + c.kind,
                             "BeginStatus|ST_A|MOT_A"});
        Request(*fighter, "RQ_GO");
        EXPECT_EQ(fighter->GetState().m_Status, c.afterRequest);
        Step(*fighter);
        EXPECT_EQ(fighter->GetState().m_Status, c.afterStep);
        EXPECT_EQ(fighter->GetBuffered(), c.buffered);
    }
}

TEST_F(FighterTest, TheBufferKeepsTheFirstRequestUntilItRunsOrASwitchEmptiesIt) {
    auto fighter =
        Make({"BeginStatus|ST_START|MOT_START", "RQ_POOL|ST_P|POOL", "RQ_ONE|ST_ONE|EXECUTE",
              "RQ_TWO|ST_TWO|EXECUTE", "RQ_NOW|ST_NOW|REALTIME", "BeginStatus|ST_ONE|MOT_ONE",
              "BeginStatus|ST_TWO|MOT_TWO", "BeginStatus|ST_P|MOT_P", "BeginStatus|ST_NOW|MOT_NOW",
              "RQ_BACK|ST_START|REALTIME"});
    // Two executable requests in one frame: the first runs.
    Request(*fighter, "RQ_ONE");
    // Sent while RQ_ONE already waits in the buffer, so this second request is not kept and only
    // RQ_ONE runs.
    Request(*fighter, "RQ_TWO");
    Step(*fighter);
    EXPECT_EQ(fighter->GetState().m_Status, "ST_ONE");

    // A pooled request blocks later ones until a rewrite makes it executable.
    fighter =
        Make({"BeginStatus|ST_START|MOT_START", "RQ_POOL|ST_P|POOL", "RQ_ONE|ST_ONE|EXECUTE",
              "RQ_NOW|ST_NOW|REALTIME", "BeginStatus|ST_ONE|MOT_ONE", "BeginStatus|ST_P|MOT_P",
              "BeginStatus|ST_NOW|MOT_NOW", "RQ_BACK|ST_START|REALTIME"});
    Request(*fighter, "RQ_POOL");
    Request(*fighter, "RQ_ONE");
    Step(*fighter);
    // The pooled request holds the buffer without running, and RQ_ONE sent behind it is not run
    // either.
    EXPECT_EQ(fighter->GetState().m_Status, "");
    EXPECT_EQ(fighter->GetBuffered(), "RQ_POOL");
    // The names are split on any run of blanks or tabs; a name the status lacks is skipped and not
    // added, and each named request becomes EXECUTE.
    const CString command("ExecutableStatusChange"), names("RQ_POOL  RQ_MISSING\tRQ_NOW");
    // The name list travels as the address of a CString in the message's integer argument, so it
    // must live until the call returns.
    fighter->OnMessage(&command, reinterpret_cast<uintptr_t>(&names), nullptr);
    EXPECT_EQ(KindOf(*fighter, "RQ_NOW"), EXECUTE);
    EXPECT_EQ(fighter->GetRequests().count("RQ_MISSING"), 0u);
    // Rewritten to EXECUTE, the buffered RQ_POOL now runs at the step and leads to ST_P.
    Step(*fighter);
    EXPECT_EQ(fighter->GetState().m_Status, "ST_P");

    // A realtime switch empties the buffer.
    fighter =
        Make({"BeginStatus|ST_START|MOT_START", "RQ_POOL|ST_P|POOL", "RQ_NOW|ST_NOW|REALTIME",
              "BeginStatus|ST_P|MOT_P", "BeginStatus|ST_NOW|MOT_NOW", "RQ_BACK|ST_START|REALTIME"});
    Request(*fighter, "RQ_POOL");
    // The REALTIME request switches within the call, and the switch empties the buffer that held
    // RQ_POOL.
    Request(*fighter, "RQ_NOW");
    EXPECT_EQ(fighter->GetState().m_Status, "ST_NOW");
    EXPECT_EQ(fighter->GetBuffered(), "");
}

TEST_F(FighterTest, ASwitchCopiesTheDestinationsTableAfreshAndMayReenterItsStatus) {
    auto fighter = Make({"BeginStatus|ST_START|MOT_START", "RQ_GO|ST_A|REALTIME",
                         "BeginStatus|ST_A|MOT_A", "RQ_AGAIN|ST_A|REALTIME", "RQ_LATER|ST_A|POOL"});
    Request(*fighter, "RQ_GO");
    EXPECT_EQ(fighter->GetCurrentMotion(), "MOT_A");
    for (int i = 0; i < 3; ++i)
        Step(*fighter);
    // Each step counts one frame in the status, so three steps give 3.
    EXPECT_EQ(fighter->GetState().m_nStatusFrames, 3);
    const CString command("ExecutableStatusChange"), names("RQ_LATER");
    fighter->OnMessage(&command, reinterpret_cast<uintptr_t>(&names), nullptr);
    // The rewrite changes only the fighter's copy of ST_A's table, not the script's.
    EXPECT_EQ(KindOf(*fighter, "RQ_LATER"), EXECUTE);

    // Reentering ST_A through its own REALTIME request resets the frame count and copies the table
    // again, so RQ_LATER returns to its scripted POOL.
    Request(*fighter, "RQ_AGAIN");
    EXPECT_EQ(fighter->GetState().m_Status, "ST_A");
    EXPECT_EQ(fighter->GetState().m_nStatusFrames, 0);
    EXPECT_EQ(KindOf(*fighter, "RQ_LATER"), POOL);
}

// Destinations may be rewritten at run time; one that is no status drops the request instead
// of leaving it in the buffer for ever.
TEST_F(FighterTest, ARequestLeadingToNoStatusIsDropped) {
    auto fighter = Make({"BeginStatus|ST_START|MOT_START", "RQ_LOST|ST_NONE|EXECUTE",
                         "RQ_GO|ST_A|EXECUTE", "BeginStatus|ST_A|MOT_A"});
    m_boxes.texts.clear();
    Request(*fighter, "RQ_LOST");
    // At the step the buffered RQ_LOST finds no status ST_NONE; it is dropped, neither switched to
    // nor kept.
    Step(*fighter);
    EXPECT_EQ(fighter->GetState().m_Status, "");
    EXPECT_EQ(fighter->GetBuffered(), "");
    // With the buffer empty again, the next executable request runs at the following step.
    Request(*fighter, "RQ_GO");
    Step(*fighter);
    EXPECT_EQ(fighter->GetState().m_Status, "ST_A");
}

TEST_F(FighterTest, CanExecuteWeighsTheGaugeInWholeBars) {
    auto fighter = Make({"BeginStatus|ST_START|MOT_START", "RQ_FREE|ST_START|POOL",
                         "RQ_TWO|ST_START|EXECUTE|2", "RQ_NEVER|ST_START|REALTIME|-1",
                         "RQ_NO|ST_START|REJECT"});
    // Absent and REJECT requests never execute, and cost 0 always does. Cost 2 needs at least 2
    // bars, and cost -1 never executes even with 3 bars. Bars are read as signed, so 0xFFFFFFFF
    // counts as -1, below cost 2, and -2 bars still pay cost 0.
    const struct {
        const char* request;
        uint32_t bars;
        bool can;
    } cases[] = {
        {"RQ_ABSENT", 3, false},
        {"RQ_NO", 3, false},
        {"RQ_FREE", 0, true},
        {"RQ_TWO", 1, false},
        {"RQ_TWO", 2, true},
        {"RQ_NEVER", 3, false},
        // A gauge below zero counts as empty instead of as a huge number of bars.
        {"RQ_TWO", static_cast<uint32_t>(-1), false},
        {"RQ_FREE", static_cast<uint32_t>(-2), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.request << " " << static_cast<int32_t>(c.bars));
        // The recording stage answers the fighter's bar query with this value.
        m_stage.m_dwBars = c.bars;
        EXPECT_EQ(fighter->CanExecute(c.request), c.can);
    }
    // The bars are asked of the stage by the message GetExgage, sent during CanExecute.
    EXPECT_EQ(m_stage.m_vecMessages.back(), "GetExgage");

    // Without a stage to answer there are no bars.
    RecordingFighter alone(nullptr, "", kScript, nullptr, 0, 0, 8);
    EXPECT_TRUE(alone.CanExecute("RQ_FREE"));
    EXPECT_FALSE(alone.CanExecute("RQ_TWO"));
}

// "RQ_SHOT" becomes the shot of the opponent's hip elevation seen from the eye: the higher the
// hip, the lower the number.
TEST_F(FighterTest, TheShotRequestFollowsTheHipElevation) {
    // Five shot statuses, each with its own REALTIME request; sending RQ_SHOT is expected to pick
    // one of them.
    std::vector<std::string> rows = {"BeginStatus|ST_START|MOT_START"};
    for (int n = 1; n <= 5; ++n)
        rows.push_back("RQ_SHOT" + std::to_string(n) + "|ST_SHOT" + std::to_string(n) +
                       "|REALTIME");
    for (int n = 1; n <= 5; ++n)
        rows.push_back("BeginStatus|ST_SHOT" + std::to_string(n) + "|MOT_SHOT");
    // The fighter stands at the origin. A level hip gives 3 and a hip 0.5 above stays 3. A hip 2
    // below at distance 2 gives 4, and 6 below gives 5. A hip 2 above gives 2, while 6 above or
    // straight overhead gives 1. An opponent behind gives 3, whatever its hip.
    const struct {
        const char* name;
        D3DXVECTOR3 opponent, hip;
        const char* status;
    } cases[] = {
        {"level", {0, 0, 2}, {0, 0, 2}, "ST_SHOT3"},
        {"far below", {0, 0, 2}, {0, -6, 2}, "ST_SHOT5"},
        {"below", {0, 0, 2}, {0, -2, 2}, "ST_SHOT4"},
        {"slightly above", {0, 0, 2}, {0, 0.5f, 2}, "ST_SHOT3"},
        {"above", {0, 0, 2}, {0, 2, 2}, "ST_SHOT2"},
        {"far above", {0, 0, 2}, {0, 6, 2}, "ST_SHOT1"},
        {"straight above", {0, 0, 2}, {0, 3, 0}, "ST_SHOT1"},
        {"behind, hip high", {0, 0, -2}, {0, 6, -2}, "ST_SHOT3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fighter = Make(rows);
        Place(*fighter, {0, 0, 0}, c.opponent);
        // Starts from the state Place set and changes only the hip, so the opponent's position
        // stays as placed.
        CFighterState other = fighter->GetOpponentState();
        other.m_vHip = c.hip;
        fighter->SetOpponentState(other);
        // The chosen shot request is REALTIME, so the status is already entered when the call
        // returns.
        Request(*fighter, "RQ_SHOT");
        EXPECT_EQ(fighter->GetState().m_Status, c.status);
    }
}

// Holding back arms "EX_GUARD" (any direction into the air, back or squatting back on the
// floor); other movement and an opponent behind disarm it. A later rule wins.
TEST_F(FighterTest, HoldingBackArmsTheGuardEvent) {
    // Each row gives the request, the fighter's height and vertical speed, whether the opponent is
    // behind, and EX_GUARD's resulting destination and kind. Height 1, or speed -0.1 at height 0,
    // counts as airborne; speed 0.1 at height 0 does not. With the opponent behind, back input
    // rejects but keeps its destination.
    const struct {
        const char* request;
        float y, vy;
        bool behind;
        const char* destination;
        RequestKind kind;
    } cases[] = {
        {"RQ_NEUTRAL", 0, 0, false, "ST_X", REJECT},
        {"RQ_FORWARD", 0, 0, false, "ST_X", REJECT},
        {"RQ_SQUAT", 0, 0, false, "ST_X", REJECT},
        {"RQ_JUMP", 1, 0, false, "ST_X", REJECT},
        {"RQ_JUMPFORWARD", 0, 0, false, "ST_X", REJECT},
        {"RQ_BACKWARD", 0, 0, false, "ST_GUARD", REALTIME},
        {"RQ_JUMPBACKWARD", 0, 0, false, "ST_GUARD", REALTIME},
        {"RQ_SQUATBACKWARD", 0, 0, false, "ST_GUARDSQUAT", REALTIME},
        {"RQ_BACKWARD", 1, 0, false, "ST_GUARDJUMP", REALTIME},
        {"RQ_JUMPBACKWARD", 0, -0.1f, false, "ST_GUARDJUMP", REALTIME},
        {"RQ_SQUATBACKWARD", 1, 0, false, "ST_GUARDJUMP", REALTIME},
        {"RQ_SQUATBACKWARD", 0, 0.1f, false, "ST_GUARDSQUAT", REALTIME},
        {"RQ_BACKWARD", 0, 0, true, "ST_GUARD", REJECT},
        {"RQ_PUNCH", 0, 0, false, "ST_X", POOL},
        {"RQ_PUNCH", 0, 0, true, "ST_X", REJECT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.request << " y " << c.y << " vy " << c.vy << (c.behind ? " behind" : ""));
        // EX_GUARD starts as a pooled ST_X, so each row shows what one request alone does to it.
        auto fighter = Make({"BeginStatus|ST_START|MOT_START", "EX_GUARD|ST_X|POOL"});
        // The opponent stands 2 along +z, or 2 along -z when the row puts it behind.
        Place(*fighter, {0, c.y, 0}, {0, 0, c.behind ? -2.0f : 2.0f});
        fighter->GetState().m_vVelocity.y = c.vy;
        Request(*fighter, c.request);
        const CRequestRecord& guard = fighter->GetRequests().at("EX_GUARD");
        EXPECT_EQ(guard.m_strDestination, c.destination);
        EXPECT_EQ(guard.m_Kind, c.kind);
    }

    // Armed, the guard event switches at once; a status without it gains none.
    auto fighter = Make({"BeginStatus|ST_START|MOT_START", "EX_GUARD|ST_X|REJECT",
                         "BeginStatus|ST_GUARD|MOT_GUARD"});
    Place(*fighter, {0, 0, 0}, {0, 0, 2});
    Request(*fighter, "RQ_BACKWARD");
    // Armed by the back input as a REALTIME ST_GUARD, EX_GUARD switches within this call.
    Request(*fighter, "EX_GUARD");
    EXPECT_EQ(fighter->GetState().m_Status, "ST_GUARD");
    // ST_GUARD's block defines no EX_GUARD, and arming adds none to its table.
    Request(*fighter, "RQ_BACKWARD");
    EXPECT_EQ(fighter->GetRequests().count("EX_GUARD"), 0u);
}

TEST_F(FighterTest, UpdateGuardEndsGuardsAndHoldsABracedFightersHeight) {
    // Each row gives a status and the kinds UpdateGuard leaves on the back requests. ST_FUNBARI
    // rejects squatting back and ST_FUNBARISQUAT rejects standing back. Any other status rejects
    // neither.
    const struct {
        const char* status;
        RequestKind squatBack, back;
    } cases[] = {
        {"ST_FUNBARI", REJECT, REALTIME},
        {"ST_FUNBARISQUAT", REALTIME, REJECT},
        {"ST_OTHER", REALTIME, REALTIME},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const std::string status = c.status;
        auto fighter = Make({"BeginStatus|ST_START|MOT_START", "RQ_GO|" + status + "|REALTIME",
                             "BeginStatus|" + status + "|MOT", "EX_GUARDEND|ST_START|REJECT",
                             "RQ_SQUATBACKWARD|" + status + "|REALTIME",
                             "RQ_BACKWARD|" + status + "|REALTIME"});
        Request(*fighter, "RQ_GO");
        // A nonzero alert count, set so the check can see UpdateGuard clear it.
        fighter->GetState().m_nAlertHeights = 5;
        fighter->UpdateGuard();
        // EX_GUARDEND becomes REALTIME in every status, although the script gives it REJECT.
        EXPECT_EQ(KindOf(*fighter, "EX_GUARDEND"), REALTIME);
        EXPECT_EQ(KindOf(*fighter, "RQ_SQUATBACKWARD"), c.squatBack);
        EXPECT_EQ(KindOf(*fighter, "RQ_BACKWARD"), c.back);
        EXPECT_EQ(fighter->GetState().m_nAlertHeights, 0);
    }
}
