// The commands a fighter's motions, controllers and opponent send it, with well-formed and
// malformed texts: what each does to the fighter's state, its request table and what it tells
// the stage.
#include "FighterFixture.h"
#include "HitFixture.h"
#include "engine/attachment/HGMessageAttachment.h"
#include "engine/attachment/HGNumberAttachment.h"
#include "engine/attachment/HGSpriteAttachment.h"
#include "fighter/CBoundingSphereAttachment.h"
#include "tests/support/BlockBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const std::vector<std::string> kRows = {
    "BeginStatus|ST_START|MOT_START",
    "RQ_A|ST_A|POOL",
    "RQ_B|ST_B|REJECT",
    "RQ_C|ST_B|REJECT",
    "BeginStatus|ST_A|MOT_A",
    "BeginStatus|ST_B|MOT_B",
};

void Step(CFighter& fighter) {
    fighter.HandleEvent(EVT_UPDATE, 0);
}

// Sends the command with the text, or with no argument at all.
void Command(CFighter& fighter, const char* name, std::optional<std::string> text) {
    const CString message(name);
    const CString argument(text.value_or(""));
    fighter.OnMessage(&message, text ? reinterpret_cast<uintptr_t>(&argument) : 0, nullptr);
}

D3DXQUATERNION Yaw(float radians) {
    D3DXQUATERNION q;
    return *D3DXQuaternionRotationYawPitchRoll(&q, radians, 0, 0);
}

// Every word of the two states is the same (the floats within rounding; an orientation and
// its negation are the same turn).
void ExpectSameState(const CFighterState& actual, const CFighterState& expected) {
    constexpr float kClose = 1e-5f;
    EXPECT_EQ(actual.m_Status, expected.m_Status);
    EXPECT_EQ(actual.m_nVital, expected.m_nVital);
    EXPECT_NEAR(actual.m_fPendingDamage, expected.m_fPendingDamage, kClose);
    for (const auto& [a, e] :
         {std::pair{actual.m_vPos, expected.m_vPos}, std::pair{actual.m_vHip, expected.m_vHip},
          std::pair{actual.m_vVelocity, expected.m_vVelocity}}) {
        EXPECT_NEAR(a.x, e.x, kClose);
        EXPECT_NEAR(a.y, e.y, kClose);
        EXPECT_NEAR(a.z, e.z, kClose);
    }
    const D3DXQUATERNION& q = actual.m_qRot;
    const D3DXQUATERNION& r = expected.m_qRot;
    EXPECT_NEAR(std::fabs(q.x * r.x + q.y * r.y + q.z * r.z + q.w * r.w), 1, kClose);
    EXPECT_NEAR(actual.m_fBodyTop, expected.m_fBodyTop, kClose);
    EXPECT_NEAR(actual.m_fBodyBottom, expected.m_fBodyBottom, kClose);
    EXPECT_EQ(actual.m_bGravity, expected.m_bGravity);
    EXPECT_EQ(actual.m_bFollow, expected.m_bFollow);
    EXPECT_EQ(actual.m_bRefollow, expected.m_bRefollow);
    EXPECT_EQ(actual.m_bBehind, expected.m_bBehind);
    EXPECT_EQ(actual.m_nGetupCounter, expected.m_nGetupCounter);
    EXPECT_EQ(actual.m_nAlertHeights, expected.m_nAlertHeights);
    EXPECT_EQ(actual.m_bMuboubi, expected.m_bMuboubi);
    EXPECT_EQ(actual.m_bShutterChance, expected.m_bShutterChance);
    EXPECT_EQ(actual.m_nStatusFrames, expected.m_nStatusFrames);
}

using FighterCommandTest = FighterTest;

// Each command changes just what it names; a malformed text reads as atof and atoi read it,
// and the flags take exactly "TRUE".
TEST_F(FighterCommandTest, EachCommandChangesItsPartOfTheState) {
    using Change = std::function<void(CFighterState&)>;
    const auto none = [](CFighterState&) {};
    const struct Row {
        const char* name;
        std::optional<std::string> text;
        Change expect;
        // What the fighter is like before, if it differs from facing its opponent 3 ahead.
        Change before = nullptr;
    } rows[] = {
        {"HeightControl", "1.1 0.3", [](auto& s) { s.m_fBodyTop = 1.1f, s.m_fBodyBottom = 0.3f; }},
        {"HeightControl", "0.9", [](auto& s) { s.m_fBodyTop = 0.9f, s.m_fBodyBottom = 0; }},
        {"HeightControl", "high 2x", [](auto& s) { s.m_fBodyTop = 0, s.m_fBodyBottom = 2; }},
        {"HeightControl", "inf nan", [](auto& s) { s.m_fBodyTop = 0, s.m_fBodyBottom = 0; }},
        {"HeightControl", std::nullopt, [](auto& s) { s.m_fBodyTop = 0, s.m_fBodyBottom = 0; }},
        {"GravityControl", "TRUE", [](auto& s) { s.m_bGravity = 1; }},
        {"GravityControl", "true", [](auto& s) { s.m_bGravity = 0; },
         [](auto& s) { s.m_bGravity = 1; }},
        {"GravityControl", "TRUE ", [](auto& s) { s.m_bGravity = 0; },
         [](auto& s) { s.m_bGravity = 1; }},
        {"GravityControl", std::nullopt, [](auto& s) { s.m_bGravity = 0; },
         [](auto& s) { s.m_bGravity = 1; }},
        {"FollowControl", "TRUE", [](auto& s) { s.m_bFollow = 1; },
         [](auto& s) { s.m_bFollow = 0; }},
        {"FollowControl", "1", [](auto& s) { s.m_bFollow = 0; }},
        {"SpeedControl", "X 0.05 X",
         [](auto& s) {
             s.m_vVelocity = {1, 0.05f, 3};
         }},
        {"SpeedControl", "0.1",
         [](auto& s) {
             s.m_vVelocity = {0.1f, 0, 0};
         }},
        {"SpeedControl", "fast x -1e999",
         [](auto& s) {
             s.m_vVelocity = {0, 0, 0};
         }},
        {"SpeedControl", " ",
         [](auto& s) {
             s.m_vVelocity = {0, 0, 0};
         }},
        {"SpeedControl", "", none},
        {"SpeedControl", std::nullopt, none},
        {"RotControl", "1.5707964 2", [](auto& s) { s.m_qRot = Yaw(D3DX_PI / 2); }},
        {"RotControl", "-0.5", [](auto& s) { s.m_qRot = Yaw(D3DX_PI / 2 - 0.5f); },
         [](auto& s) { s.m_qRot = Yaw(D3DX_PI / 2); }},
        {"RotControl", "left", none},
        {"RotControl", "", none},
        {"RotControl", std::nullopt, none},
        {"Refollow", "", [](auto& s) { s.m_bRefollow = 1, s.m_bBehind = 0; },
         [](auto& s) { s.m_bBehind = 1; }},
        {"ForceFollow", "", [](auto& s) { s.m_qRot = Yaw(0), s.m_bBehind = 0; },
         [](auto& s) { s.m_qRot = Yaw(2), s.m_bBehind = 1; }},
        {"ForceLost", "", [](auto& s) { s.m_qRot = Yaw(D3DX_PI), s.m_bBehind = 1; }},
        {"SetGetupCounter", "", [](auto& s) { s.m_nGetupCounter = 60; }},
        {"Muboubi", "", [](auto& s) { s.m_bMuboubi = 1; }},
        {"ShutterChance", std::nullopt, [](auto& s) { s.m_bShutterChance = 1; }},
        {"ChainBreaked", "", none},
        {"Shot", "", none},
        {"InitDeviceObjects", "", none},
        {"DeleteDeviceObjects", "", none},
        {"PosNote", "", none},
        {"ExecutableStatusChange", "RQ_A", none},
        {"ChangeDestStatus", "RQ_A ST_B", none},
        {"AttachmentCreated", "", none},
        {"speedcontrol", "0 0 0", none},
        {"Speed Control", "0 0 0", none},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " '" + row.text.value_or("(none)") + "'");
        auto fighter = Make(kRows);
        Place(*fighter, {0, 0, 0}, {0, 0, 3});
        fighter->GetState().m_vVelocity = {1, 2, 3};
        if (row.before)
            row.before(fighter->GetState());
        CFighterState expected = fighter->GetState();
        row.expect(expected);
        Command(*fighter, row.name, row.text);
        ExpectSameState(fighter->GetState(), expected);
        EXPECT_THAT(m_stage.m_vecReports, IsEmpty());
    }
}

// A fighter on its opponent's spot has no direction to face: it keeps its orientation.
TEST_F(FighterCommandTest, FacingCommandsOnTheOpponentsSpotKeepTheOrientation) {
    for (const char* command : {"ForceFollow", "ForceLost"}) {
        auto fighter = Make(kRows);
        Place(*fighter, {1, 0, 1}, {1, 2, 1});
        fighter->GetState().m_qRot = Yaw(1);
        Command(*fighter, command, "");
        EXPECT_TRUE(fighter->GetState().m_qRot == Yaw(1)) << command;
    }
}

// Named requests become executable or go elsewhere; names the table lacks and a word without
// its pair are passed over.
TEST_F(FighterCommandTest, CommandsRewriteTheCurrentRequests) {
    auto fighter = Make(kRows);
    Command(*fighter, "ExecutableStatusChange", " RQ_B\tRQ_MISSING  rq_c ");
    EXPECT_EQ(fighter->GetRequests().at("RQ_A").m_Kind, RequestKind::POOL);
    EXPECT_EQ(fighter->GetRequests().at("RQ_B").m_Kind, RequestKind::EXECUTE);
    EXPECT_EQ(fighter->GetRequests().at("RQ_C").m_Kind, RequestKind::REJECT);
    EXPECT_EQ(fighter->GetRequests().count("RQ_MISSING"), 0u);

    Command(*fighter, "ChangeDestStatus", "RQ_MISSING ST_A RQ_B ST_A RQ_C");
    EXPECT_EQ(fighter->GetRequests().at("RQ_B").m_strDestination, "ST_A");
    EXPECT_EQ(fighter->GetRequests().at("RQ_C").m_strDestination, "ST_B");
    EXPECT_EQ(fighter->GetRequests().count("RQ_MISSING"), 0u);
    Command(*fighter, "ChangeDestStatus", "RQ_A");
    Command(*fighter, "ChangeDestStatus", std::nullopt);
    EXPECT_EQ(fighter->GetRequests().at("RQ_A").m_strDestination, "ST_A");

    // A destination that is no status drops the request.
    Command(*fighter, "ChangeDestStatus", "RQ_B ST_NOWHERE");
    Command(*fighter, "StatusChange", "RQ_B");
    Step(*fighter);
    EXPECT_EQ(fighter->GetState().m_Status, "");
    EXPECT_EQ(fighter->GetBuffered(), "");

    fighter->m_vecRequests.clear();
    Command(*fighter, "StatusChange", std::nullopt);
    Command(*fighter, "StatusChange", "RQ_A");
    EXPECT_EQ(fighter->GetBuffered(), "RQ_A");
    EXPECT_THAT(fighter->m_vecRequests, ElementsAre("", "RQ_A"));
}

// Gauge amounts go to the stage as atoi reads them; a message for the opponent goes as its
// first word and the second word as its text; the model that plays alone only for "EXEFF".
TEST_F(FighterCommandTest, CommandsForTheStageCarryTheirValues) {
    auto fighter = Make(kRows);
    const struct {
        const char* name;
        std::optional<std::string> text;
        std::vector<std::string> reports;
    } rows[] = {
        {"AddExgage", "25", {"AddExgage 25"}},
        {"AddExgage", " 12abc", {"AddExgage 12"}},
        {"AddExgage", "abc", {"AddExgage 0"}},
        {"AddExgage", "99999999999", {"AddExgage 2147483647"}},
        {"AddExgage", std::nullopt, {"AddExgage 0"}},
        {"SubtructExgage", "100", {"SubtructExgage 100"}},
        {"SubtructExgage", "-7", {"SubtructExgage -7"}},
        {"ToEnemy", "StatusChange EX_THROWN", {"ToEnemy StatusChange 'EX_THROWN'"}},
        {"ToEnemy", " ChainBreaked\tx extra", {"ToEnemy ChainBreaked 'x'"}},
        {"ToEnemy", "Muboubi", {"ToEnemy Muboubi ''"}},
        {"ToEnemy", std::nullopt, {"ToEnemy  ''"}},
        {"CreateStopAndPlay", "exeff", {}},
        {"CreateStopAndPlay", "EXEFF 1", {}},
        {"CreateStopAndPlay", std::nullopt, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " '" + row.text.value_or("(none)") + "'");
        m_stage.m_vecReports.clear();
        Command(*fighter, row.name, row.text);
        EXPECT_EQ(m_stage.m_vecReports, row.reports);
    }
    EXPECT_THAT(m_stage.m_vecStopAndPlay, IsEmpty());
    Place(*fighter, {2, 0, 1}, {0, 0, 1});
    Step(*fighter);
    Command(*fighter, "CreateStopAndPlay", "EXEFF");
    ASSERT_EQ(m_stage.m_vecStopAndPlay.size(), 1u);
    EXPECT_TRUE(*m_stage.m_vecStopAndPlay[0]->GetWorldMatrix() ==
                *fighter->GetModel().GetWorldMatrix());

    // Without a stage to own it, no such model is made.
    CFighter alone(nullptr, "", kScript, nullptr, 0, 0, 8);
    Command(alone, "CreateStopAndPlay", "EXEFF");
}

// The opponent's messages arrive without a sender: commands work, the device's messages and
// what only a judge or an attachment may send do nothing.
TEST_F(FighterCommandTest, TheOpponentSendsCommandsButNotTheDevicesOrTheJudgesMessages) {
    auto thrower = Make(kRows, 0);
    auto thrown = Make(kRows, 1);
    m_stage.m_pOpponent = thrown.get();
    Command(*thrower, "ToEnemy", "StatusChange RQ_A");
    Command(*thrower, "ToEnemy", "SetGetupCounter");
    EXPECT_EQ(thrown->GetBuffered(), "RQ_A");
    EXPECT_EQ(thrown->GetState().m_nGetupCounter, 60);

    auto blow = Record(CHitRecord::ATTACK, {}, 10, 20);
    const CString damaged("Damaged"), created("AttachmentCreated");
    thrown->ReceiveFromEnemy(damaged, reinterpret_cast<uintptr_t>(blow.get()));
    thrown->ReceiveFromEnemy(created, 0);
    EXPECT_EQ(thrown->GetState().m_nVital, 700);
}

// The chain of hits ends when the opponent is back on the floor.
TEST_F(FighterCommandTest, TheChainBreaksOnlyWithTheOpponentOnTheFloor) {
    auto fighter = Make(kRows);
    auto fist = Record(CHitRecord::ATTACK), body = Record(CHitRecord::DAMAGE);
    Judge(*fighter, "Attacked", *fist, *body);
    Judge(*fighter, "Attacked", *fist, *body);
    Place(*fighter, {0, 0, 0}, {0, 0.5f, 1});
    Command(*fighter, "ChainBreaked", "");
    EXPECT_EQ(fighter->GetComboCount(), 2);
    Place(*fighter, {0, 0, 0}, {0, 0, 1});
    Command(*fighter, "ChainBreaked", "");
    EXPECT_EQ(fighter->GetComboCount(), 0);
}

// The frame flags last one frame; a photograph asked for while one is under way is dropped,
// and without the views' textures none is taken.
TEST_F(FighterCommandTest, FrameFlagsLastOneStepAndAPhotographNeedsItsTextures) {
    auto fighter = Make(kRows);
    Command(*fighter, "Muboubi", "");
    Command(*fighter, "ShutterChance", "");
    Command(*fighter, "Shot", "");
    EXPECT_EQ(fighter->GetShotState(), 1);
    Command(*fighter, "Shot", "");
    EXPECT_EQ(fighter->GetShotState(), 1);
    Step(*fighter);
    EXPECT_EQ(fighter->GetState().m_bMuboubi, 0);
    EXPECT_EQ(fighter->GetState().m_bShutterChance, 0);
    EXPECT_EQ(fighter->GetShotState(), 0);
    Step(*fighter);
    EXPECT_THAT(m_stage.m_vecMessages, IsEmpty());
}

// New attachments are taken for what their names promise only when they are of a kind that
// can be; after a knock-out of either fighter new hit spheres leave the judging at once.
TEST_F(FighterCommandTest, NewAttachmentsAreKnownByNameAndKind) {
    auto fighter = Make(kRows);
    HGMotionObject model;
    std::vector<std::unique_ptr<HGAttachment>> made;
    // Announces an attachment made from the block, as the motion object does.
    const auto announce = [&](std::vector<CString> lines, auto make) {
        const HGAttachmentBlock block = MakeBlock(std::move(lines));
        made.push_back(make(block));
        const CString created("AttachmentCreated");
        fighter->OnMessage(&created, reinterpret_cast<uintptr_t>(&block), made.back()->GetSender());
        return made.back().get();
    };
    const auto number = [&](const HGAttachmentBlock& block) {
        return std::make_unique<HGNumberAttachment>(&model, fighter.get(), &block);
    };
    const auto message = [&](const HGAttachmentBlock& block) {
        return std::make_unique<HGMessageAttachment>(&model, fighter.get(), &block);
    };
    const auto sphere = [&](const HGAttachmentBlock& block) {
        return std::make_unique<CBoundingSphereAttachment>(&model, fighter.get(), &block);
    };
    const std::vector<CString> frame = {"", "0", "", "", "", "", "1", "1 1 1", "0 0 0", "0 0 0"};
    const auto lines = [&](const char* kind, const char* name) {
        std::vector<CString> block = frame;
        block[0] = kind;
        block[2] = name;
        return block;
    };

    auto fist = Record(CHitRecord::ATTACK), body = Record(CHitRecord::DAMAGE);
    for (int hit = 0; hit < 3; ++hit)
        Judge(*fighter, "Attacked", *fist, *body);
    auto* combo =
        static_cast<HGNumberAttachment*>(announce(lines("HGNumberAttachment", "ComboNum"), number));
    EXPECT_EQ(combo->GetDrawer()->GetValue(), 3);
    // A message attachment bearing a display's name is not taken for one.
    for (const char* name : {"ComboNum", "Photo", "PhotoRank", "FinishPhoto", "FinishPhotoEffect"})
        announce({"HGMessageAttachment", "0", name, "", "", "Shot", ""}, message);

    auto* standing = static_cast<CBoundingSphereAttachment*>(
        announce(lines("CBoundingSphereAttachment", "Body"), sphere));
    EXPECT_TRUE(HitRecordRegistry::Contains(standing->GetHitRecord()));
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        CFighterState opponent;
        (side == 0 ? fighter->GetState() : opponent).m_nVital = 0;
        fighter->SetOpponentState(opponent);
        auto* late = static_cast<CBoundingSphereAttachment*>(
            announce(lines("CBoundingSphereAttachment", "ComboNum"), sphere));
        EXPECT_FALSE(HitRecordRegistry::Contains(late->GetHitRecord()));
        fighter->GetState().m_nVital = 700;
    }
    EXPECT_TRUE(HitRecordRegistry::Contains(standing->GetHitRecord()));
    // After a knock-out the other kinds are still known by their names.
    fighter->GetState().m_nVital = -3;
    auto* later =
        static_cast<HGNumberAttachment*>(announce(lines("HGNumberAttachment", "ComboNum"), number));
    EXPECT_EQ(later->GetDrawer()->GetValue(), 3);
}

// A position comes only from a position note: a message attachment of the note's name that
// sends "PosNote" carries text, which is never read as a position.
TEST_F(FighterCommandTest, OnlyAPositionNoteSendsAPosition) {
    auto fighter = Make(kRows);
    HGMotionObject model;
    const HGAttachmentBlock block =
        MakeBlock({"HGMessageAttachment", "0", "Pants", "", "", "PosNote", "1 2 3"});
    HGMessageAttachment pants(&model, fighter.get(), &block);
    const CString frameChange(HGMotionMessage::FRAME_CHANGE);
    pants.OnMessage(&frameChange, 0, model.GetSender());
    EXPECT_TRUE(fighter->GetState().m_vHip == D3DXVECTOR3(0, 0, 0));
}

} // namespace
