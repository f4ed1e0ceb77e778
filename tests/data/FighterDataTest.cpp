// The fighters' data as their code plays it: every roster fighter's motions carry what the
// fighter, the judges and the photographs need, every status is left by its motion or by an
// event, blows warn before they strike, and the display models and effects end by themselves.
#include "engine/attachment/AttachmentKinds.h"
#include "engine/motion/HGTextNumber.h"
#include "engine/sound/HGWaveReader.h"
#include "fighter/Roster.h"
#include "fighter/StatusScript.h"
#include "tests/data/DataSetReader.h"
#include "tools/check/BlockTiming.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

using ::testing::IsEmpty;

namespace {

const char* Kind(AttachmentKind kind) {
    return GetAttachmentKind(kind).name;
}

std::vector<const HGAttachmentBlock*> Blocks(const HGMotionData& motion, AttachmentKind kind) {
    std::vector<const HGAttachmentBlock*> blocks;
    for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks)
        if (block.GetLine(AttachmentLine::Kind) == Kind(kind))
            blocks.push_back(&block);
    return blocks;
}

std::vector<const HGAttachmentBlock*> Spheres(const HGMotionData& motion, const char* sphere) {
    std::vector<const HGAttachmentBlock*> spheres;
    for (const HGAttachmentBlock* block : Blocks(motion, AttachmentKind::BoundingSphere))
        if (block->GetLine(BoundingSphereLine::Kind) == sphere)
            spheres.push_back(block);
    return spheres;
}

// The messages of that name the motion's message blocks send, with their blocks.
std::vector<const HGAttachmentBlock*> Messages(const HGMotionData& motion, const char* name,
                                               const char* argument = nullptr) {
    std::vector<const HGAttachmentBlock*> messages;
    for (const HGAttachmentBlock* block : Blocks(motion, AttachmentKind::Message))
        if (block->GetLine(MessageLine::Message) == name &&
            (!argument || block->GetLine(MessageLine::Argument) == argument))
            messages.push_back(block);
    return messages;
}

// The frame a block is made at, and the frames it lives by its count (0 for "until the motion
// changes").
int32_t MadeAt(const HGAttachmentBlock& block, const HGMotionData& motion) {
    return static_cast<int32_t>(BlockMadeAt(block, motion));
}

int32_t Lifetime(const HGAttachmentBlock& block) {
    return BlockFrames(block).value_or(0);
}

std::set<std::string> Heights(const HGAttachmentBlock& block) {
    std::set<std::string> heights;
    std::istringstream words(block.GetLine(BoundingSphereLine::Heights));
    for (std::string word; words >> word;)
        heights.insert(word);
    return heights;
}

// The motion's attack spheres come after an alert sphere of the same heights (which lets the
// opponent guard), live a few frames inside the motion (or, where untilChange, until it
// changes) and deal damage that takes a few dozen blows to empty a vital of 700.
void ExpectStrikesWarnedOf(const HGMotionData& motion, bool untilChange) {
    const std::vector<const HGAttachmentBlock*> alerts = Spheres(motion, "ALERT");
    for (const HGAttachmentBlock* attack : Spheres(motion, "ATTACK")) {
        const int32_t from = MadeAt(*attack, motion);
        if (!untilChange || Lifetime(*attack) != 0) {
            EXPECT_GE(Lifetime(*attack), 2);
        }
        EXPECT_LE(from + Lifetime(*attack), motion.GetTotalLength());
        const int32_t a = TextToInt(attack->GetLine(BoundingSphereLine::ValueA).c_str());
        const int32_t b = TextToInt(attack->GetLine(BoundingSphereLine::ValueB).c_str());
        EXPECT_GE(b, 10);
        EXPECT_LE(b, 100);
        EXPECT_GT(a, 0);
        EXPECT_LE(a, b);
        if (Heights(*attack).empty())
            continue; // a throw: nothing guards it, nothing warns of it
        EXPECT_TRUE(std::any_of(alerts.begin(), alerts.end(), [&](auto* alert) {
            return MadeAt(*alert, motion) <= from && Heights(*alert) == Heights(*attack);
        })) << attack->GetLine(AttachmentLine::Instance);
    }
}

struct Fighter {
    std::string name;
    LoadedModel model;
    CStatusTable statuses;
    std::set<std::string> insertedOnly; // statuses that only serve to be inserted
};

// Every roster fighter's model and status script, as the game reads them.
const std::vector<Fighter>& Fighters() {
    static const std::vector<Fighter> fighters = [] {
        std::vector<Fighter> all;
        for (int id = 0; id < FIGHTER_COUNT; ++id) {
            Fighter fighter;
            fighter.name = GetFighterName(id);
            const std::string model = GetFighterModelPath(id);
            fighter.model = Load(kGame, model, model.substr(0, model.rfind('.')) + ".mot");
            CInsertionLists insertions;
            std::vector<CString> problems;
            LoadStatusScript(GetStatusScriptPath(id), fighter.statuses, insertions, problems,
                             [](const CString& path, std::string& text) {
                                 return ReadDataFile(kGame, path, text);
                             });
            EXPECT_THAT(problems, IsEmpty()) << fighter.name;
            ResolveInsertions(fighter.statuses, insertions);
            std::set<std::string> destinations = {"ST_START", "ST_GUARD", "ST_GUARDSQUAT",
                                                  "ST_GUARDJUMP"};
            for (const auto& [status, record] : fighter.statuses)
                for (const auto& [request, row] : record.m_Requests)
                    destinations.insert(row.m_strDestination);
            for (const auto& [status, list] : insertions)
                for (const CString& inserted : list)
                    if (!destinations.count(inserted))
                        fighter.insertedOnly.insert(inserted);
            all.push_back(std::move(fighter));
        }
        return all;
    }();
    return fighters;
}

// Calls check(fighter, status, its record, its motion) for every status a fighter can be in.
template <class Check>
void ForEachStatus(Check check) {
    for (const Fighter& fighter : Fighters())
        for (const auto& [status, record] : fighter.statuses) {
            if (fighter.insertedOnly.count(status))
                continue;
            SCOPED_TRACE(fighter.name + " " + status);
            const auto motion = fighter.model.motions.find(record.m_strMotion);
            ASSERT_NE(motion, fighter.model.motions.end()) << record.m_strMotion;
            check(fighter, status, record, motion->second);
        }
}

bool Has(const CStatusRecord& status, const char* request) {
    return status.m_Requests.count(request) != 0;
}

} // namespace

// The hip and eye notes, the shadow and the body's damage spheres are made as a motion begins
// and live until it changes; the damage spheres cover the three heights.
TEST(FighterDataTest, EveryMotionCarriesTheNotesTheShadowAndTheBody) {
    for (const Fighter& fighter : Fighters())
        for (const auto& [name, motion] : fighter.model.motions) {
            SCOPED_TRACE(fighter.name + " " + name);
            std::vector<const HGAttachmentBlock*> body = Blocks(motion, AttachmentKind::PosNote);
            const std::vector<const HGAttachmentBlock*> shadows =
                Blocks(motion, AttachmentKind::Shadow);
            const std::vector<const HGAttachmentBlock*> damage = Spheres(motion, "DAMAGE");
            EXPECT_EQ(shadows.size(), 1u);
            EXPECT_GE(damage.size(), 3u);
            body.insert(body.end(), shadows.begin(), shadows.end());
            body.insert(body.end(), damage.begin(), damage.end());
            std::set<std::string> notes, heights;
            for (const HGAttachmentBlock* block : body) {
                EXPECT_LE(MadeAt(*block, motion), 0);
                EXPECT_EQ(block->GetLine(AttachmentLine::Lifetime), "M");
                if (block->GetLine(AttachmentLine::Kind) == Kind(AttachmentKind::PosNote))
                    notes.insert(block->GetLine(AttachmentLine::Instance));
            }
            for (const HGAttachmentBlock* sphere : damage)
                heights.merge(Heights(*sphere));
            EXPECT_EQ(notes, (std::set<std::string>{"Eye", "Pants"}));
            EXPECT_EQ(heights, (std::set<std::string>{"HIGH", "LOW", "MID"}));
        }
}

// A status that its motion ends sends "EX_END" once, on a frame after its first and within the
// motion's first play, and takes it at once (a request waiting in the buffer cannot hold it);
// such motions do not loop, and the ones that loop are left by the controllers or the stage.
// Airborne statuses end on landing, with gravity on; downs, and only downs, count to the
// get-up from their first frame for at least a second.
TEST(FighterDataTest, EveryStatusIsLeftByItsMotionOrByAnEvent) {
    ForEachStatus([](const Fighter&, const std::string&, const CStatusRecord& record,
                     const HGMotionData& motion) {
        const int32_t length = motion.GetTotalLength();
        const std::vector<const HGAttachmentBlock*> ends =
            Messages(motion, "StatusChange", "EX_END");
        if (Has(record, "EX_END")) {
            EXPECT_EQ(record.m_Requests.at("EX_END").m_Kind, RequestKind::REALTIME);
            EXPECT_EQ(motion.m_dwLoop, 0u);
            ASSERT_EQ(ends.size(), 1u);
            EXPECT_GE(MadeAt(*ends[0], motion), 1);
            EXPECT_LT(MadeAt(*ends[0], motion), length);
            EXPECT_EQ(Lifetime(*ends[0]), 1);
            EXPECT_GE(length, 8);
            EXPECT_LE(length, 240);
        } else {
            EXPECT_THAT(ends, IsEmpty());
        }
        if (Has(record, "EX_LAND")) {
            bool gravity = false;
            for (const HGAttachmentBlock* set : Blocks(motion, AttachmentKind::PropertySet))
                gravity = gravity || set->GetLine(PropertySetLine::GravityControl) == "TRUE";
            EXPECT_TRUE(gravity);
        }
        const std::vector<const HGAttachmentBlock*> counts = Messages(motion, "SetGetupCounter");
        if (Has(record, "EX_GETUP")) {
            ASSERT_FALSE(counts.empty());
            EXPECT_EQ(MadeAt(*counts.front(), motion), -motion.m_nBlendFrames);
            EXPECT_GE(length, 60);
        } else {
            EXPECT_THAT(counts, IsEmpty());
        }
        const bool leftByEvent =
            Has(record, "EX_END") || Has(record, "EX_LAND") || Has(record, "EX_GETUP");
        EXPECT_TRUE(leftByEvent || motion.m_dwLoop || Has(record, "EX_GUARDEND"));
    });
}

// A blow warns before it strikes (ExpectStrikesWarnedOf). Guards shield the heights they stand
// for.
TEST(FighterDataTest, BlowsWarnBeforeTheyStrikeAndGuardsShieldTheirHeights) {
    const std::map<std::string, std::set<std::string>> guards = {
        {"ST_GUARD", {"MID", "HIGH"}},
        {"ST_FUNBARI", {"MID", "HIGH"}},
        {"ST_GUARDSQUAT", {"LOW", "MID"}},
        {"ST_FUNBARISQUAT", {"LOW", "MID"}},
        {"ST_GUARDJUMP", {"LOW", "MID", "HIGH"}},
    };
    ForEachStatus([&](const Fighter&, const std::string& status, const CStatusRecord& record,
                      const HGMotionData& motion) {
        ExpectStrikesWarnedOf(motion, false);
        const auto guard = guards.find(status);
        const std::vector<const HGAttachmentBlock*> shields = Spheres(motion, "GUARD");
        if (guard == guards.end()) {
            EXPECT_THAT(shields, IsEmpty());
            return;
        }
        ASSERT_EQ(shields.size(), 1u);
        EXPECT_EQ(Heights(*shields[0]), guard->second);
        EXPECT_EQ(Lifetime(*shields[0]), 0);
        // The stage arms the end of a guard every frame before the alerts; a guard that an
        // alert has just raised must not end in that same frame.
        const auto end = record.m_Requests.find("EX_GUARDEND");
        EXPECT_TRUE(end == record.m_Requests.end() || end->second.m_Kind == RequestKind::REJECT);
    });
}

// Each shot takes one photograph while the status lasts; the motions that scenes and the
// round start with play from their first frame, so that what they make at "#0" is made, and
// last as long as their scenes show them.
TEST(FighterDataTest, ShotsPhotographOnceAndScenesPlayFromTheFirstFrame) {
    ForEachStatus([](const Fighter&, const std::string& status, const CStatusRecord&,
                     const HGMotionData& motion) {
        const std::vector<const HGAttachmentBlock*> shots = Messages(motion, "Shot");
        if (status.rfind("ST_SHOT", 0) != 0) {
            EXPECT_THAT(shots, IsEmpty());
            return;
        }
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(Lifetime(*shots[0]), 1);
        EXPECT_LT(MadeAt(*shots[0], motion),
                  MadeAt(*Messages(motion, "StatusChange", "EX_END").at(0), motion));
    });
    const struct {
        const char* motion;
        bool first;     // played first on its model
        int32_t frames; // at least, unless it loops
        bool camera;
    } scenes[] = {
        {"MOT_START", true, 30, false},   {"MOT_GOAD", true, 240, true},
        {"MOT_VICTORY", true, 300, true}, {"MOT_NEWPANTY", true, 60, false},
        {"MOT_DEFAULT", true, 1, false},  {"MOT_STAND", false, 1, false},
        {"MOT_RANKA", false, 30, false},  {"MOT_RANKB", false, 30, false},
        {"MOT_RANKC", false, 30, false},
    };
    for (const Fighter& fighter : Fighters())
        for (const auto& scene : scenes) {
            SCOPED_TRACE(fighter.name + " " + scene.motion);
            ASSERT_EQ(fighter.model.motions.count(scene.motion), 1u);
            const HGMotionData& motion = fighter.model.motions.at(scene.motion);
            EXPECT_TRUE(!scene.first || motion.m_nBlendFrames == 0);
            EXPECT_TRUE(motion.m_dwLoop || motion.GetTotalLength() >= scene.frames);
            const std::vector<const HGAttachmentBlock*> cameras =
                Blocks(motion, AttachmentKind::CameraController);
            EXPECT_EQ(cameras.size(), scene.camera ? 1u : 0u);
            for (const HGAttachmentBlock* camera : cameras)
                EXPECT_EQ(MadeAt(*camera, motion), 0);
        }
}

// The combo counter, the viewfinder and the knock-out photograph show their named attachments
// from their first frame (the fighter takes their drawers as the motion starts) and show
// nothing once their motion is over.
TEST(FighterDataTest, DisplayModelsShowTheirPartsWhilePlayingOnly) {
    const struct {
        const char* model;
        std::vector<std::string> named;
    } displays[] = {
        {"dat\\Fighter\\Kyotsu\\combo.x", {"ComboNum"}},
        {"dat\\Fighter\\Kyotsu\\finder.x", {"Photo", "PhotoRank"}},
        {"dat\\Fighter\\Kyotsu\\finish.x", {"FinishPhoto", "FinishPhotoEffect"}},
    };
    for (const auto& display : displays) {
        SCOPED_TRACE(display.model);
        const std::string model = display.model;
        const LoadedModel loaded = Load(kGame, model, model.substr(0, model.rfind('.')) + ".mot");
        ASSERT_EQ(loaded.motions.count("MOT_DEFAULT"), 1u);
        const HGMotionData& motion = loaded.motions.at("MOT_DEFAULT");
        EXPECT_EQ(motion.m_dwLoop, 0u);
        std::set<std::string> madeFirst;
        for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks) {
            const int32_t lifetime = Lifetime(block);
            EXPECT_GT(lifetime, 0) << block.GetLine(AttachmentLine::Instance);
            EXPECT_LE(MadeAt(block, motion) + lifetime, motion.GetTotalLength());
            if (MadeAt(block, motion) == 0)
                madeFirst.insert(block.GetLine(AttachmentLine::Instance));
        }
        for (const std::string& name : display.named)
            EXPECT_EQ(madeFirst.count(name), 1u) << name;
    }
    // The verdict's cells: 30 great, 31 good, 32 bad.
    const LoadedModel finder =
        Load(kGame, "dat\\Fighter\\Kyotsu\\finder.x", "dat\\Fighter\\Kyotsu\\finder.mot");
    for (const HGAttachmentBlock& block : finder.motions.at("MOT_DEFAULT").m_vecAttachmentBlocks)
        if (block.GetLine(AttachmentLine::Instance) == "PhotoRank") {
            const std::string texture = block.GetLine(SpriteLine::Texture);
            const std::string cells = Read(kGame, texture.substr(0, texture.rfind('.')) + ".tdf");
            EXPECT_GE(std::count(cells.begin(), cells.end(), '\n'), 33 * 4);
        }
}

// The effects play once and end; blood comes as "BLOOD" billboards; the explosions that end a
// flight by themselves blast, those after a hit or a guard only show; the fight's sounds read.
TEST(FighterDataTest, EffectsEndByThemselvesAndExplosionsBlastWhenTheyShould) {
    const std::string kyotsu = "dat\\Fighter\\Kyotsu\\";
    for (const char* effect : {"captured", "guard", "damage_blood", "explosion", "exeff\\exeff"}) {
        SCOPED_TRACE(effect);
        const LoadedModel model = Load(kGame, kyotsu + effect + ".x", kyotsu + effect + ".mot");
        for (const auto& [name, motion] : model.motions) {
            EXPECT_EQ(motion.m_dwLoop, 0u) << name;
            EXPECT_LE(motion.GetTotalLength(), 120) << name;
        }
        ASSERT_EQ(model.motions.count("MOT_DEFAULT"), 1u);
    }
    const LoadedModel blood = Load(kGame, kyotsu + "damage_blood.x", kyotsu + "damage_blood.mot");
    const std::vector<const HGAttachmentBlock*> drops =
        Blocks(blood.motions.at("MOT_DEFAULT"), AttachmentKind::BillBoard);
    ASSERT_FALSE(drops.empty());
    for (const HGAttachmentBlock* drop : drops)
        EXPECT_EQ(drop->GetLine(AttachmentLine::Instance), "BLOOD");

    const LoadedModel explosion = Load(kGame, kyotsu + "explosion.x", kyotsu + "explosion.mot");
    for (const auto& [name, blasts] :
         std::map<std::string, bool>{{"MOT_DEFAULT", true},
                                     {"MOT_BARREC_CMD3_COL", true},
                                     {"MOT_QUESSA_CMD2_COL", true},
                                     {"MOT_BARREC_CMD3_NOCOL", false},
                                     {"MOT_QUESSA_CMD2_NOCOL", false}}) {
        ASSERT_EQ(explosion.motions.count(name), 1u) << name;
        EXPECT_EQ(Spheres(explosion.motions.at(name), "ATTACK").empty(), !blasts) << name;
    }
    for (const char* sound : {"wav\\hit.wav", "wav\\bld.wav", "wav\\exg.wav"}) {
        HGWaveReader wave;
        EXPECT_EQ(wave.Open((kGame.string() + "\\" + sound).c_str(), nullptr, WAVEFILE_READ), S_OK)
            << sound;
    }
}

// Whatever else strikes from the fighters' folders (the models of their own moves, the
// explosion) warns first in the same way, so that a fighter holding back can guard it, and a
// sphere of theirs may last until its motion ends.
TEST(FighterDataTest, TheMovesModelsWarnBeforeTheyStrike) {
    std::set<std::string> fighterModels;
    for (int id = 0; id < FIGHTER_COUNT; ++id)
        fighterModels.insert(GetFighterModelPath(id));
    std::vector<std::string> problems;
    size_t strikes = 0;
    for (const std::string& path : ListDataSetFiles(kGame, problems)) {
        if (path.rfind("dat\\Fighter\\", 0) != 0 || path.size() < 2 ||
            path.compare(path.size() - 2, 2, ".x") != 0 || fighterModels.count(path))
            continue;
        const std::string motions = path.substr(0, path.size() - 2) + ".mot";
        std::string bytes;
        if (!ReadDataFile(kGame, motions, bytes))
            continue; // a prop without motions
        const LoadedModel model = Load(kGame, path, motions);
        for (const auto& [name, motion] : model.motions) {
            SCOPED_TRACE(path + " " + name);
            ExpectStrikesWarnedOf(motion, true);
            strikes += Spheres(motion, "ATTACK").size();
        }
    }
    EXPECT_THAT(problems, IsEmpty());
    EXPECT_GT(strikes, 0u);
}
