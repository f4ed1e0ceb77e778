#include "tools/check/StageChecks.h"

#include "engine/attachment/AttachmentKinds.h"
#include "fighter/Roster.h"
#include "stage/StageScenery.h"
#include "tools/check/StageReach.h"

#include <algorithm>
#include <cstdlib>
#include <strings.h>

namespace {

// Every stage's building model must have this motion, looping and with key frames.
constexpr char kAmbience[] = "MOT_CREATEAMBIENCE";
// The stage whose landscape draws its "Light" attachments over everything.
constexpr StageId kLitStage = STAGE_IKEDAYA;

// Model paths; problems are reported against their ".mot" counterparts through MotionFile.
constexpr char kIndicator[] = "dat\\Stage\\indicator.x";
constexpr char kPlacard[] = "dat\\Stage\\placard.x";
constexpr char kCameraMotion[] = "dat\\Stage\\stageCameraMotion.x";

// The cells the scenes show of the sheets: faces and names by fighter id, the round numbers
// and their badges by the rounds played before (0 to 2).
constexpr int kFaceCell = 43, kNameCell = 33, kRoundFrontCell = 54, kRoundBackCell = 60;
// Round badges are indexed by rounds already played (0 to 2), so the texture must hold cell base +
// 2, e.g. kRoundBackCell + 2 = 62, which needs at least 63 cells.
constexpr int kRoundsBefore = 3;

// Swaps the part after the last dot for ".mot", e.g. "dat\Stage\placard.x" gives
// "dat\Stage\placard.mot"; a name without a dot keeps its whole text and gains ".mot".
std::string MotionFile(const std::string& model) {
    return model.substr(0, model.rfind('.')) + ".mot";
}

// The comparison ignores case and needs a file strictly longer than the prefix, so a bare folder
// entry does not count.
bool HasPrefix(const std::vector<std::string>& files, const std::string& prefix) {
    return std::any_of(files.begin(), files.end(), [&](const std::string& file) {
        return file.size() > prefix.size() &&
               strncasecmp(file.c_str(), prefix.c_str(), prefix.size()) == 0;
    });
}

const char* KindName(AttachmentKind kind) {
    return GetAttachmentKind(kind).name;
}

class StageChecker {
public:
    StageChecker(const StageCheckLookups& lookups, std::vector<std::string>& problems)
        : m_Lookups(lookups), m_Problems(problems) {}

    void CheckLandscapes(const std::vector<std::string>& files) {
        for (int id = 0; id < STAGE_COUNT; ++id) {
            const StageScenery& stage = GetStageScenery(StageId(id));
            const std::string building = stage.BuildingFile();
            // The sky's motions are only looked up here; nothing below inspects the result.
            m_Lookups.motions(stage.SkyFile());
            // The ground file must appear in the data set's file list, compared without case.
            if (std::none_of(files.begin(), files.end(), [&](const std::string& file) {
                    return strcasecmp(file.c_str(), stage.GroundFile().c_str()) == 0;
                }))
                Problem(stage.GroundFile(), "missing");
            // The wave lookup returns the problem text, or nothing when the sound passes; problems
            // are filed under the building model.
            for (const CString& sound : {stage.MusicFile(), stage.AmbienceFile()})
                if (const std::string problem = m_Lookups.wave(sound); !problem.empty())
                    Problem(building, problem);
            const HGMotionMap* motions = m_Lookups.motions(building);
            // Find accepts a null map, so this lookup is safe before the check below; an
            // unreadable building skips the rest silently.
            const HGMotionData* ambience = Find(motions, kAmbience);
            if (!motions)
                continue;
            // A missing, non-looping or keyless ambience motion is reported, and the lit-stage
            // check is then skipped.
            if (!ambience || !ambience->m_dwLoop || ambience->m_vecKeyFrames.empty()) {
                Problem(MotionFile(building),
                        std::string("has no looping \"") + kAmbience + "\" with key frames");
                continue;
            }
            // Only kLitStage has its "Light" attachments checked, starting at depth 0.
            if (id == kLitStage)
                CheckLights(MotionFile(building), *ambience, 0);
        }
    }

    void CheckIndicator() {
        const std::string where = MotionFile(kIndicator);
        // Require reports a readable indicator that lacks the motion; an unreadable one ends the
        // check without a report.
        const HGMotionData* motion = Require(kIndicator, "MOT_DEFAULT");
        if (!motion)
            return;
        // Each player side has its own set of attachments, named with the side's digit appended,
        // e.g. "Face1" and "Face2".
        for (const char* side : {"1", "2"}) {
            const auto named = [&](const char* name, AttachmentKind kind) {
                return Made(where, *motion, name + std::string(side), kind);
            };
            // The face and name textures must hold a cell for the last fighter id, i.e. base +
            // FIGHTER_COUNT - 1.
            if (const HGAttachmentBlock* face = named("Face", AttachmentKind::Sprite))
                RequireCell(where, *face, SpriteLine::Texture, kFaceCell + FIGHTER_COUNT - 1);
            if (const HGAttachmentBlock* name = named("Name", AttachmentKind::Sprite))
                RequireCell(where, *name, SpriteLine::Texture, kNameCell + FIGHTER_COUNT - 1);
            // mark[5] is the digit in "VMark1_" or "VMark2_", so side 1 gets VMark1_1 and
            // VMark1_2, and side 2 gets VMark2_1 and VMark2_2.
            for (const char* mark : {"VMark1_", "VMark2_"})
                if (mark[5] == side[0])
                    for (const char* which : {"1", "2"})
                        Made(where, *motion, mark + std::string(which), AttachmentKind::Sprite);
            for (const char* name : {"ScoreLabel", "PleaseWait"})
                named(name, AttachmentKind::Sprite);
            for (const char* name : {"Score", "ExNum"})
                named(name, AttachmentKind::Number);
            // The bars draw from the back: the damage trail, then the pending part, then what
            // is left.
            std::optional<int64_t> before;
            // Each bar's priority must be strictly above the previous one's. A missing bar keeps
            // `before` from the last bar found, and a priority that does not resolve clears it, so
            // the next comparison is skipped.
            for (const char* bar : {"Damage", "Pot", "Vital"}) {
                const HGAttachmentBlock* block = named(bar, AttachmentKind::Sprite);
                if (!block)
                    continue;
                RequireBarCell(where, *block);
                const std::optional<int64_t> priority =
                    m_Lookups.priority(block->GetLine(DrawableLine::Priority));
                if (before && priority && *priority <= *before)
                    Problem(where, bar + std::string(side) +
                                       " does not draw after the bar "
                                       "before it");
                before = priority;
            }
            if (const HGAttachmentBlock* clip = named("ExClip", AttachmentKind::Clipper))
                CheckClipper(where, *motion, *clip);
        }
        // Runs once for both sides, after each side's ExClip has been checked alone.
        CheckClippersApart(where, *motion);
    }

    void CheckPlacard() {
        const std::string where = MotionFile(kPlacard);
        for (const char* start : {"MOT_ROUNDSTART", "MOT_ROUNDSTARTDEMO"})
            if (const HGMotionData* motion = Require(kPlacard, start)) {
                RequireEnding(where, start, *motion);
                // The round-start motions must hand control back with a single
                // "EnableFighterController" on their last frame, with no argument required.
                RequireLastMessage(where, start, *motion, "EnableFighterController", nullptr);
                // A missing RoundNum block is not reported; one that exists must be a billboard
                // whose texture holds the cell for two rounds played.
                for (const auto& [name, cell] : {std::pair{"RoundNumBack", kRoundBackCell},
                                                 std::pair{"RoundNumFront", kRoundFrontCell}})
                    if (const HGAttachmentBlock* block = Find(*motion, name)) {
                        if (block->GetLine(AttachmentLine::Kind) !=
                            KindName(AttachmentKind::BillBoard))
                            Problem(where, std::string(name) + " is no billboard");
                        else
                            RequireCell(where, *block, BillBoardLine::Texture,
                                        cell + kRoundsBefore - 1);
                    }
            }
        // The ending placards need only come to an end.
        for (const char* end : {"MOT_KO", "MOT_DRAW"})
            if (const HGMotionData* motion = Require(kPlacard, end))
                RequireEnding(where, end, *motion);
        // Every drawable attachment in every placard motion must list both "USER" and "JUDGE"
        // among its excluded cameras.
        if (const HGMotionMap* motions = m_Lookups.motions(kPlacard))
            for (const auto& [name, motion] : *motions)
                for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks) {
                    const AttachmentKindInfo* kind =
                        FindAttachmentKind(block.GetLine(AttachmentLine::Kind));
                    if (!kind || kind->base != AttachmentBase::Drawable)
                        continue;
                    // The cameras' names, each between blanks.
                    const std::string hidden =
                        " " + block.GetLine(DrawableLine::ExcludedCameras) + " ";
                    // Padding both sides with blanks matches whole names only, e.g. " USER JUDGE "
                    // contains " USER ", while "USER2" would not count as "USER".
                    for (const char* camera : {"USER", "JUDGE"})
                        if (hidden.find(std::string(" ") + camera + " ") == std::string::npos)
                            Problem(where, "motion \"" + name +
                                               "\": " + block.GetLine(AttachmentLine::Instance) +
                                               " draws into the \"" + camera + "\" camera");
                }
    }

    void CheckCameraMotion() {
        const std::string where = MotionFile(kCameraMotion);
        // Both stage-start motions must end, pass control with "CamChange" and "ProgramMode" on
        // their last frame, and steer a camera from frame 0.
        for (const char* start : {"MOT_STAGESTART1", "MOT_STAGESTART2"})
            if (const HGMotionData* motion = Require(kCameraMotion, start)) {
                RequireEnding(where, start, *motion);
                RequireLastMessage(where, start, *motion, "CamChange", "ProgramMode");
                // The Timing line is compared as text, so only a literal "0" counts as the first
                // frame.
                const bool steers = std::any_of(
                    motion->m_vecAttachmentBlocks.begin(), motion->m_vecAttachmentBlocks.end(),
                    [](const HGAttachmentBlock& block) {
                        return block.GetLine(AttachmentLine::Kind) ==
                                   KindName(AttachmentKind::CameraController) &&
                               block.GetLine(AttachmentLine::Timing) == "0";
                    });
                if (!steers)
                    Problem(where, std::string("motion \"") + start +
                                       "\" steers no camera from its first frame");
            }
    }

private:
    // Unlike the special-move checker, repeats are not dropped here.
    void Problem(const std::string& where, const std::string& what) {
        m_Problems.push_back(where + ": " + what);
    }

    static const HGMotionData* Find(const HGMotionMap* motions, const std::string& name) {
        if (!motions)
            return nullptr;
        const auto found = motions->find(name);
        return found == motions->end() ? nullptr : &found->second;
    }
    static const HGAttachmentBlock* Find(const HGMotionData& motion, const std::string& name) {
        for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks)
            if (block.GetLine(AttachmentLine::Instance) == name)
                return &block;
        return nullptr;
    }

    // The model's motion; reported when the model reads but lacks it.
    const HGMotionData* Require(const std::string& model, const char* name) {
        const HGMotionMap* motions = m_Lookups.motions(model);
        const HGMotionData* motion = Find(motions, name);
        // An unreadable model gives null without a report; only a readable model lacking the
        // motion is reported.
        if (motions && !motion)
            Problem(MotionFile(model), std::string("has no motion \"") + name + "\"");
        return motion;
    }

    // The block of that name, made on the motion's first frame, for good, of the kind; NULL
    // (reported) when there is none, or it is not so.
    const HGAttachmentBlock* Made(const std::string& where, const HGMotionData& motion,
                                  const std::string& name, AttachmentKind kind) {
        // A missing block or a block of the wrong kind returns null, so callers skip their further
        // checks on it.
        const HGAttachmentBlock* block = Find(motion, name);
        if (!block) {
            Problem(where, "makes no " + name);
            return nullptr;
        }
        if (block->GetLine(AttachmentLine::Kind) != KindName(kind)) {
            Problem(where, name + " is no " + KindName(kind));
            return nullptr;
        }
        // An empty Lifetime means the block lives for good. A wrong timing or lifetime is
        // reported, but the block is still returned, so its other checks still run.
        if (block->GetLine(AttachmentLine::Timing) != "0" ||
            !block->GetLine(AttachmentLine::Lifetime).empty())
            Problem(where, name + " is not made on the first frame for good");
        return block;
    }

    void RequireCell(const std::string& where, const HGAttachmentBlock& block, size_t textureLine,
                     int cell) {
        const std::string texture = block.GetLine(textureLine);
        // Cells are counted from 0, so cell n needs more than n entries.
        if (int(m_Lookups.cells(texture).size()) <= cell)
            Problem(where, block.GetLine(AttachmentLine::Instance) + ": texture \"" + texture +
                               "\" has no cell " + std::to_string(cell));
    }

    void RequireBarCell(const std::string& where, const HGAttachmentBlock& bar) {
        const std::vector<DataSetCell> cells = m_Lookups.cells(bar.GetLine(SpriteLine::Texture));
        // atoi turns unreadable text into 0. A cell outside the texture is not reported here.
        const size_t cell = size_t(std::atoi(bar.GetLine(SpriteLine::Cell).c_str()));
        // Width is measured in texels as right minus left, e.g. left 10 and right 11 passes.
        if (cell < cells.size() && cells[cell].right - cells[cell].left != 1)
            Problem(where, bar.GetLine(AttachmentLine::Instance) +
                               ": the bar's cell is not one texel wide");
    }

    // The sprites of the motion whose priority lies within the clipper's range.
    std::vector<const HGAttachmentBlock*> Masked(const HGMotionData& motion,
                                                 const HGAttachmentBlock& clip) {
        std::vector<const HGAttachmentBlock*> masked;
        const std::optional<int64_t> low =
            m_Lookups.priority(clip.GetLine(ClipperLine::LowPriority));
        const std::optional<int64_t> high =
            m_Lookups.priority(clip.GetLine(ClipperLine::HighPriority));
        // If either bound fails to resolve, nothing is masked, and CheckClipper then reports 0
        // sprites.
        if (!low || !high)
            return masked;
        for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks) {
            if (block.GetLine(AttachmentLine::Kind) != KindName(AttachmentKind::Sprite))
                continue;
            const std::optional<int64_t> priority =
                m_Lookups.priority(block.GetLine(DrawableLine::Priority));
            // Both bounds are inclusive.
            if (priority && *priority >= *low && *priority <= *high)
                masked.push_back(&block);
        }
        return masked;
    }

    void CheckClipper(const std::string& where, const HGMotionData& motion,
                      const HGAttachmentBlock& clip) {
        const std::vector<const HGAttachmentBlock*> masked = Masked(motion, clip);
        const std::string name = clip.GetLine(AttachmentLine::Instance);
        // The clipper must cover exactly one sprite and share that sprite's Frame line.
        if (masked.size() != 1)
            Problem(where, name + " masks " + std::to_string(masked.size()) +
                               " sprites, not the gauge alone");
        else if (masked[0]->GetLine(FrameLine::Frame) != clip.GetLine(FrameLine::Frame))
            Problem(where, name + " does not sit on the frame of the gauge it masks");
    }

    void CheckClippersApart(const std::string& where, const HGMotionData& motion) {
        const HGAttachmentBlock* first = Find(motion, "ExClip1");
        const HGAttachmentBlock* second = Find(motion, "ExClip2");
        if (!first || !second)
            return;
        const std::vector<const HGAttachmentBlock*> a = Masked(motion, *first);
        const std::vector<const HGAttachmentBlock*> b = Masked(motion, *second);
        // The overlap is found by comparing block addresses, so the same block in both lists
        // counts even when only one of its priorities lies inside each range.
        if (std::any_of(a.begin(), a.end(), [&](const HGAttachmentBlock* block) {
                return std::find(b.begin(), b.end(), block) != b.end();
            }))
            Problem(where, "ExClip1 and ExClip2 mask the same sprite");
    }

    void RequireEnding(const std::string& where, const char* name, const HGMotionData& motion) {
        // A looping motion, or one with no key frames, is taken not to end.
        if (motion.m_dwLoop || motion.m_vecKeyFrames.empty())
            Problem(where, std::string("motion \"") + name + "\" does not come to an end");
    }

    // A message block made once, on the motion's last frame, with the argument when one is
    // asked for.
    void RequireLastMessage(const std::string& where, const char* motionName,
                            const HGMotionData& motion, const char* message, const char* argument) {
        // Timing is compared as text with the final frame's index, e.g. "29" for a 30-frame
        // motion, and the Lifetime must be exactly "1".
        const std::string last = std::to_string(motion.GetTotalLength() - 1);
        for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks)
            if (block.GetLine(AttachmentLine::Kind) == KindName(AttachmentKind::Message) &&
                block.GetLine(MessageLine::Message) == message &&
                block.GetLine(AttachmentLine::Timing) == last &&
                block.GetLine(AttachmentLine::Lifetime) == "1" &&
                (!argument || block.GetLine(MessageLine::Argument) == argument))
                return;
        Problem(where, std::string("motion \"") + motionName + "\" does not send \"" + message +
                           (argument ? std::string("\" with \"") + argument : std::string()) +
                           "\" once on its last frame (" + last + ")");
    }

    // Attachments named "Light" are billboards, in the motion and in the motions its mesh
    // attachments play (to a few models deep).
    void CheckLights(const std::string& where, const HGMotionData& motion, int depth) {
        for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks) {
            const CString& kind = block.GetLine(AttachmentLine::Kind);
            if (block.GetLine(AttachmentLine::Instance) == "Light" &&
                kind != KindName(AttachmentKind::BillBoard))
                Problem(where, "the attachment named \"Light\" is no billboard");
            // Only mesh attachments are followed, and not past depth 4, so at most four nested
            // models below the building are searched.
            if (kind != KindName(AttachmentKind::Mesh) || depth >= 4)
                continue;
            const std::string model = block.GetLine(MeshLine::Model);
            // An unreadable inner model or a missing motion ends that branch silently. Findings
            // inside it are filed under the inner model's ".mot" file.
            if (const HGMotionData* inner =
                    Find(m_Lookups.motions(model), block.GetLine(MeshLine::Motion)))
                CheckLights(MotionFile(model), *inner, depth + 1);
        }
    }

    const StageCheckLookups& m_Lookups;
    std::vector<std::string>& m_Problems;
};

} // namespace

void CheckStageData(const std::vector<std::string>& files, const StageCheckLookups& lookups,
                    std::vector<std::string>& problems) {
    StageChecker checker(lookups, problems);
    // Landscape and reach checks run only when some file lies under "dat\Landscape\", so a data
    // set without landscapes is not reported for them.
    if (HasPrefix(files, "dat\\Landscape\\")) {
        checker.CheckLandscapes(files);
        CheckStageReach(files, lookups, problems);
    }
    // The indicator, placard and camera checks likewise need some file under "dat\Stage\".
    if (HasPrefix(files, "dat\\Stage\\")) {
        checker.CheckIndicator();
        checker.CheckPlacard();
        checker.CheckCameraMotion();
    }
}
