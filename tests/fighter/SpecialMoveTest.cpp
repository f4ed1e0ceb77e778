// What every special move shares: where it is placed, how it is drawn, when it first steps,
// which messages end it, how its spheres become its fighter's blows, and that none outlives
// its fighter.
#include "SpecialMoveFixture.h"
#include "engine/render/HGCamera.h"
#include "engine/render/HGPriorityDictionary.h"
#include "fighter/CExplosionEffect.h"
#include "fighter/CHitEffect.h"
#include "fighter/MotionMoves.h"
#include "fighter/OpponentMoves.h"
#include "fighter/SelfMovingMoves.h"
#include "fighter/TwoStageMoves.h"
#include "tests/engine/core/ScriptedRand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <typeinfo>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

using Maker = std::function<CSpecialMove*(CFighter*)>;

template <class Move>
CSpecialMove* Make(CFighter* fighter) {
    return new Move(fighter);
}

CSpecialMove* LevelShot(CFighter* fighter) {
    return new CBarrec9milli(fighter, CBarrec9milli::LEVEL);
}

CSpecialMove* DownwardShot(CFighter* fighter) {
    return new CBarrec9milli(fighter, CBarrec9milli::DOWNWARD);
}

const int32_t kUnlisted = HGPriorityDictionary::UNKNOWN_PRIORITY;

// The fighter stands at (1, 0.5, 2) facing +x, the opponent at (4, 1.2, -1).
const D3DXVECTOR3 kPlace(1, 0.5f, 2), kOpponent(4, 1.2f, -1);
const float kFacingX = D3DX_PI / 2;
const float kHalf = 0.70710678f;

struct Placement {
    const char* name;
    Maker make;
    const char* motion;
    // Looked up in a dictionary of "PR_NORMAL" alone; 0 for none.
    const char* priority;
    D3DXVECTOR3 position;
    // Where the model's forward and up axes point; their lengths are its scale.
    D3DXVECTOR3 forward;
    D3DXVECTOR3 up{0, 1, 0};
};

// Local offsets turn with the fighter: (x, y, z) ahead of it lands at (z, y, -x) from it.
const Placement kPlacements[] = {
    {"level shot", &LevelShot, "MOT_DEFAULT", nullptr, {1.82f, 1.45f, 2}, {1, 0, 0}},
    {"downward shot",
     &DownwardShot,
     "MOT_DEFAULT",
     nullptr,
     {1.75f, 0.97f, 2},
     {kHalf, -kHalf, 0},
     {kHalf, kHalf, 0}},
    {"grenade", &Make<CBarrecGrenade>, "MOT_DEFAULT", nullptr, {1.23f, 1.33f, 2}, {1, 0, 0}},
    {"cat", &Make<CFendralCMD2>, "MOT_FENDRAL_CMD2", "PR_NROMAL", {1.37f, 1.77f, 2.07f}, {1, 0, 0}},
    // The random height is half the range: 1.5.
    {"figure", &Make<CCorvaneEX1>, "MOT_DEFAULT", "PR_NORMAL", {0, 2, 2}, {1, 0, 0}},
    {"clog", &Make<CLumivekCMD1>, "MOT_LUMIVEK_CMD1", "PR_NORMAL", kPlace, {1, 0, 0}},
    {"fan", &Make<CMordelinCMD1>, "MOT_CMD1", "PR_NORMAL", {1.73f, 1.52f, 2}, {1, 0, 0}},
    {"rock", &Make<CPellacorCMD2>, "MOT_PELLACOR_CMD2", "PR_NORMAL", {1.33f, 0.5f, 2}, {1, 0, 0}},
    {"missile",
     &Make<CBarrecCMD3>,
     "MOT_BARREC_CMD3",
     "PR_NROMAL",
     {1.77f, 1.41f, 2},
     {0.35f, 0, 0},
     {0, 0.35f, 0}},
    {"mine", &Make<CQuessaCMD2>, "MOT_QUESSA_CMD2", "PR_NROMAL", kPlace, {1, 0, 0}},
    {"trident", &Make<CGastrovEX1>, "MOT_GASTROV_EX1", "PR_NORMAL", kPlace, {1, 0, 0}},
    // At the opponent's feet, turned as the fighter.
    {"rise", &Make<CQuessaCMD3>, "MOT_QUESSA_CMD3", "PR_NORMAL", {4, 0, -1}, {1, 0, 0}},
    // Placed by its first frame, facing from the fighter through the opponent.
    {"strike", &Make<CQuessaEX1>, "MOT_P2", "PR_NORMAL", {4, 0, -1}, {kHalf, 0, -kHalf}},
};

// Made beside each other: each needs the fighter and, for some, the opponent.
const Maker kEveryMove[] = {
    &LevelShot,         &DownwardShot,       &Make<CBarrecGrenade>, &Make<CFendralCMD2>,
    &Make<CCorvaneEX1>, &Make<CLumivekCMD1>, &Make<CMordelinCMD1>,  &Make<CPellacorCMD2>,
    &Make<CBarrecCMD3>, &Make<CQuessaCMD2>,  &Make<CGastrovEX1>,    &Make<CQuessaCMD3>,
    &Make<CQuessaEX1>,
};

// Each move is placed once, from the fighter's frame as it stands when the move is made, and
// starts its first motion there with its priority.
TEST_F(SpecialMoveTest, EachMoveIsPlacedInTheFightersFrame) {
    for (const Placement& placement : kPlacements) {
        SCOPED_TRACE(placement.name);
        Pose(kPlace, kFacingX, kOpponent);
        CSpecialMove* move;
        {
            ScriptedRand random({16384});
            move = placement.make(m_fighter);
        }
        HGMotionObject& model = move->GetMotion();
        ASSERT_NE(model.GetModel(), nullptr);
        EXPECT_EQ(model.GetMotionName(), placement.motion);
        EXPECT_EQ(model.GetFrame(), 0);
        EXPECT_EQ(model.m_nPriority,
                  placement.priority ? HGPriorityDictionary::Lookup(placement.priority) : 0);
        const D3DXMATRIX world = *model.GetWorldMatrix();
        ExpectNear(PositionOf(world), placement.position);
        ExpectNear(ForwardOf(world), placement.forward);
        ExpectNear(UpOf(world), placement.up);

        // Moving the fighter afterwards leaves it where it is.
        Pose({-3, 0, -3}, 0, {0, 0, 0});
        EXPECT_TRUE(*model.GetWorldMatrix() == world);
        EndFighter(*move);
    }
    EXPECT_THAT(Moves(), IsEmpty());
}

// With "PR_NROMAL" in the dictionary, the moves that ask for it sort by its place.
TEST_F(SpecialMoveTest, TheUnusualPriorityNameSortsWhereTheDictionaryPutsIt) {
    WriteGameFile("dat\\PriorityDictionary.txt", "PR_NORMAL\nPR_NROMAL\nPR_ALPHA\n");
    HGPriorityDictionary::Load("dat\\PriorityDictionary.txt");
    const CBarrecCMD3* missile = new CBarrecCMD3(m_fighter);
    EXPECT_EQ(const_cast<CBarrecCMD3*>(missile)->GetMotion().m_nPriority, 1);
    EXPECT_EQ(const_cast<CBarrecCMD3*>(missile)->GetExplosion().m_nPriority, 1);
    EXPECT_EQ((new CFendralCMD2(m_fighter))->GetMotion().m_nPriority, 1);
    EXPECT_EQ((new CLumivekCMD1(m_fighter))->GetMotion().m_nPriority, 0);
    // Left out of the dictionary, it draws after everything the dictionary places.
    WriteGameFile("dat\\PriorityDictionary.txt", "PR_NORMAL\n");
    HGPriorityDictionary::Load("dat\\PriorityDictionary.txt");
    EXPECT_EQ((new CQuessaCMD2(m_fighter))->GetMotion().m_nPriority, kUnlisted);
}

enum class Struck { ENDS, EXPLODES_AWAY, HIDES, GOES_ON, BLOWS_UP };

// What a hit or a guard of one of its spheres does to each move.
const struct {
    const char* name;
    Maker make;
    Struck struck;
} kEndRules[] = {
    {"level shot", &LevelShot, Struck::ENDS},
    {"downward shot", &DownwardShot, Struck::ENDS},
    {"grenade", &Make<CBarrecGrenade>, Struck::EXPLODES_AWAY},
    {"cat", &Make<CFendralCMD2>, Struck::ENDS},
    {"figure", &Make<CCorvaneEX1>, Struck::HIDES},
    {"clog", &Make<CLumivekCMD1>, Struck::ENDS},
    {"fan", &Make<CMordelinCMD1>, Struck::ENDS},
    {"rock", &Make<CPellacorCMD2>, Struck::GOES_ON},
    {"missile", &Make<CBarrecCMD3>, Struck::BLOWS_UP},
    {"mine", &Make<CQuessaCMD2>, Struck::BLOWS_UP},
    {"trident", &Make<CGastrovEX1>, Struck::GOES_ON},
    {"rise", &Make<CQuessaCMD3>, Struck::GOES_ON},
    {"strike", &Make<CQuessaEX1>, Struck::GOES_ON},
};

// "Attacked" and "Rejected" from the judges end a move, explode it, hide it or leave it by its
// class; "DestroyFighter" from the fighter ends every move at once, without an explosion. The
// same names from anyone else (a sphere's custom message, a model's message) change nothing.
TEST_F(SpecialMoveTest, EachMoveEndsByTheRulesOfItsClass) {
    Pose({0, 1, 0}, 0, {0, 0, 3});
    for (const auto& rule : kEndRules) {
        for (const char* message : {"Attacked", "Rejected"}) {
            SCOPED_TRACE(std::string(rule.name) + " " + message);
            CSpecialMove* move = rule.make(m_fighter);
            const uint64_t serial = move->GetLifeSerial();
            for (int frame = 0; frame < 3; ++frame)
                Frame();
            ASSERT_TRUE(IsListenerAlive(serial));
            HGMotionObject& model = move->GetMotion();
            const CString motion = model.GetMotionName();
            const int32_t frame = model.GetFrame();
            const D3DXVECTOR3 place = PositionOf(*model.GetWorldMatrix());

            // Not from the judges: ignored.
            const CString name(message), text("text"), destroy("DestroyFighter");
            move->OnMessage(&name, reinterpret_cast<uintptr_t>(&text), nullptr);
            move->OnMessage(&destroy, 0, nullptr);
            ASSERT_TRUE(IsListenerAlive(serial));
            EXPECT_EQ(model.GetMotionName(), motion);

            Strike(*move, message);
            const bool alive = IsListenerAlive(serial);
            const std::vector<CExplosionEffect*> explosions = Below<CExplosionEffect>(*m_fighter);
            EXPECT_EQ(explosions.size(), rule.struck == Struck::EXPLODES_AWAY ? 1u : 0u);
            switch (rule.struck) {
            case Struck::ENDS:
                EXPECT_FALSE(alive);
                break;
            case Struck::EXPLODES_AWAY:
                EXPECT_FALSE(alive);
                if (!explosions.empty())
                    ExpectNear(PositionOf(*explosions[0]->GetModel().GetWorldMatrix()), place);
                break;
            case Struck::HIDES:
                ASSERT_TRUE(alive);
                EXPECT_EQ(model.GetMotionName(), "MOT_HIDE");
                break;
            case Struck::GOES_ON:
                ASSERT_TRUE(alive);
                EXPECT_EQ(model.GetMotionName(), motion);
                EXPECT_EQ(model.GetFrame(), frame);
                break;
            case Struck::BLOWS_UP:
                ASSERT_TRUE(alive);
                EXPECT_EQ(dynamic_cast<CTwoStageMove&>(*move).GetExplosion().GetMotionName(),
                          motion + "_NOCOL");
                break;
            }
            for (CExplosionEffect* explosion : explosions)
                delete explosion;
            if (alive)
                EndFighter(*move);
            EXPECT_FALSE(IsListenerAlive(serial));
            EXPECT_THAT(Below<CFighterEffect>(*m_fighter), IsEmpty());
        }
    }
}

// When the fighter goes, every move it made goes with it, in whatever stage, and so do the
// explosions; the fighter's hit records are all that is left until then.
TEST_F(SpecialMoveTest, NothingOutlivesItsFighter) {
    Pose({0, 1, 0}, 0, {0, 0, 1});
    std::vector<uint64_t> serials;
    for (const Maker& make : kEveryMove)
        serials.push_back(make(m_fighter)->GetLifeSerial());
    for (int frame = 0; frame < 14; ++frame)
        Frame();
    // Blown up in mid-flight, hidden, exploded away.
    for (CSpecialMove* move : Moves())
        Strike(*move, "Attacked");
    Frame();
    // The figure, the rock, the missile, the mine, the trident and both strikes at the opponent.
    EXPECT_EQ(Moves().size(), 7u);
    EXPECT_EQ(Below<CExplosionEffect>(*m_fighter).size(), 1u);
    EXPECT_FALSE(HitRecordRegistry::GetRecords().empty());

    m_fighters.front().reset();
    for (uint64_t serial : serials)
        EXPECT_FALSE(IsListenerAlive(serial));
    m_fighters.back().reset();
    EXPECT_TRUE(HitRecordRegistry::GetRecords().empty());
}

// A move's spheres are its fighter's: the judges never pair them with the fighter's own body,
// and their hits are the fighter's blows (spark, score, gauge). The level shot starts within
// both bodies: it hits the opponent at the first judging and ends. What rises at the opponent's
// feet stays to the end of its motion.
TEST_F(SpecialMoveTest, AMovesHitIsItsFightersBlow) {
    Judge();
    Frame();
    const uint64_t shot = (new CBarrec9milli(m_fighter, CBarrec9milli::LEVEL))->GetLifeSerial();
    EXPECT_EQ(FramesUntilGone(shot, 20), 1);
    EXPECT_EQ(Below<CHitEffect>(*m_fighter).size(), 1u);
    EXPECT_THAT(m_stages[0].m_vecReports, ElementsAre("AddScore 100", "AddExgage 1"));
    EXPECT_THAT(m_stages[1].m_vecReports, ElementsAre("StopMotion 8"));

    // The opponent stands anew, hittable again.
    m_opponent->GetModel().ChangeMotion("MOT_START");
    auto* rise = new CQuessaCMD3(m_fighter);
    const int32_t length =
        rise->GetMotion().GetModel()->GetMotionMap().at("MOT_QUESSA_CMD3").GetTotalLength();
    EXPECT_EQ(FramesUntilGone(rise->GetLifeSerial(), 40), length);
    EXPECT_THAT(m_stages[0].m_vecReports,
                ElementsAre("AddScore 100", "AddExgage 1", "AddScore 300", "AddExgage 2"));
    EXPECT_THAT(m_stages[1].m_vecReports, ElementsAre("StopMotion 8", "StopMotion 8"));
    EXPECT_EQ(m_fighter->GetComboCount(), 2);
    EXPECT_EQ(m_fighter->GetState().m_nVital, 700);
}

// A move made while its fighter steps is drawn in that frame and first steps in the next.
TEST_F(SpecialMoveTest, AMoveMadeInAStepIsDrawnAtOnceAndStepsFromTheNextFrame) {
    class Thrower : public CFighter {
    public:
        using CFighter::CFighter;
        uint32_t OnMessage(const CString* message, uintptr_t arg,
                           HGMessageSender* sender) override {
            if (*message == "Throw")
                m_pMove = new CMordelinCMD1(this);
            return CFighter::OnMessage(message, arg, sender);
        }
        CSpecialMove* m_pMove = nullptr;
    };
    InstallTestModel("dat\\Fighter\\Test\\thrower.x",
                     Motion("MOT_START", 0, Message("2", "Throw", "")));
    WriteGameFile("dat\\Fighter\\Test\\sd_thrower.txt", ScriptText(kStill));
    Thrower thrower(m_resources.get(), "dat\\Fighter\\Test\\thrower.x",
                    "dat\\Fighter\\Test\\sd_thrower.txt", nullptr, 0, 0, 8);
    Root.Subscribe(&thrower, EVT_UPDATE, 0);
    HGCamera camera("SYSTEM");
    const auto drawn = [&] {
        g_pCurrentCamera = &camera;
        thrower.Receive(EVT_DRAW, 0);
        g_pCurrentCamera = nullptr;
        std::vector<HGDrawable*> list = camera.GetDrawList();
        camera.Render();
        return list;
    };
    Frame();
    EXPECT_EQ(thrower.m_pMove, nullptr);
    Frame();
    ASSERT_NE(thrower.m_pMove, nullptr);
    HGMotionObject& fan = thrower.m_pMove->GetMotion();
    EXPECT_EQ(fan.GetFrame(), 0);
    EXPECT_THAT(drawn(), Contains(&fan));
    Frame();
    EXPECT_EQ(fan.GetFrame(), 1);
}

} // namespace
