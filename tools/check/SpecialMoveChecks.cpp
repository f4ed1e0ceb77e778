/*
 * Runs the data checker's special-move checks for each roster fighter whose model file can be read
 * from the data set. SpecialMoveChecker::Run walks the fighters and reads the controller requests
 * once, before the first fighter it finds. CheckFighter then checks the fighter's create messages,
 * loads its status script to test that requests reach each command, and checks the models each
 * command makes against the fighter's highest point. Every finding goes through Problem into the
 * caller's list, and exact repeats are dropped.
 */
#include "tools/check/SpecialMoveChecks.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/attachment/AttachmentLines.h"
#include "fighter/MoveCommands.h"
#include "fighter/OpponentMoves.h"
#include "fighter/Roster.h"
#include "fighter/SelfMovingMoves.h"
#include "fighter/StatusScript.h"
#include "fighter/TwoStageMoves.h"
#include "tools/check/BlockTiming.h"
#include "tools/check/ControllerRequests.h"
#include "tools/check/DataSetFiles.h"
#include "tools/check/FighterReach.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// The fighter base's own command among the "Create..." messages: the cut-in of a special.
constexpr char kStopAndPlay[] = "CreateStopAndPlay";

// What a model of a move must do besides ending by itself.
enum class Cue {
    None,
    NotesPosition, // notes its position from its first frame on; its attacks end before its end
    CallsSecond,   // sends "ToP2" before its last frame
    PlacedFirst,   // sends "AdjustPos" on its first frame
};

// What a model's motion must do besides playing and ending: last long enough for the object
// to come down to the ground when made at the highest point its fighter reaches (none for one
// that does not come down), and its cue.
struct MotionNeeds {
    const char* model;
    const char* motion;
    // Frames the motion needs for its object to land when made at the given height; nullptr sets
    // no floor beyond one frame.
    int32_t (*toLand)(float height) = nullptr;
    Cue cue = Cue::None;
};

// Motions of the moves' models with more to do than end by themselves.
const MotionNeeds kNeeds[] = {
    {CBarrec9milli::MODEL, CBarrec9milli::MOTION, &CBarrec9milli::MotionFramesToLand},
    {CBarrecGrenade::MODEL, CBarrecGrenade::MOTION, &CBarrecGrenade::MotionFramesToLand},
    {CBarrecCMD3::MODEL, CBarrecCMD3::MOTION, nullptr, Cue::NotesPosition},
    {CFendralCMD2::MODEL, CFendralCMD2::MOTION, &CFendralCMD2::MotionFramesToLand},
    {CGastrovEX1::MODEL, CGastrovEX1::MOTION, nullptr, Cue::CallsSecond},
    {CQuessaCMD2::MODEL, CQuessaCMD2::MOTION, nullptr, Cue::NotesPosition},
    {CQuessaEX1::MODEL, CQuessaEX1::MOTION, nullptr, Cue::PlacedFirst},
};

// Looks the model up by file and motion in kNeeds; a model not listed gets only its names, so no
// landing floor and Cue::None. The returned pointers refer into `model`, so it must outlive the
// result.
MotionNeeds NeedsOf(const MoveModel& model) {
    for (const MotionNeeds& needs : kNeeds)
        if (model.file == std::string_view(needs.model) && model.motion == needs.motion)
            return needs;
    return {model.file, model.motion.c_str()};
}

// Two decimals for the problem text, e.g. 3.456 gives "3.46".
std::string Height(float height) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(height));
    return text;
}

// A block's kind is compared as text against the registered name of that kind.
bool IsKind(const HGAttachmentBlock& block, AttachmentKind kind) {
    return block.GetLine(AttachmentLine::Kind) == GetAttachmentKind(kind).name;
}

// Whether the block sends a "Create..." message other than the fighter base's own.
bool IsCreateCommand(const HGAttachmentBlock& block) {
    // compare(0, 6, ...) tests only the first six characters, so "CreateAnything" counts and a
    // message merely containing "Create" does not.
    const CString& message = block.GetLine(MessageLine::Message);
    return IsKind(block, AttachmentKind::Message) && message.compare(0, 6, "Create") == 0 &&
           message != kStopAndPlay;
}

// The message blocks of the motion that send that message.
std::vector<const HGAttachmentBlock*> Messages(const HGMotionData& motion, const char* name) {
    std::vector<const HGAttachmentBlock*> found;
    for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks)
        if (IsKind(block, AttachmentKind::Message) && block.GetLine(MessageLine::Message) == name)
            found.push_back(&block);
    return found;
}

// Only bounding spheres whose kind line reads exactly "ATTACK" count as attacks; other spheres are
// ignored.
std::vector<const HGAttachmentBlock*> Attacks(const HGMotionData& motion) {
    std::vector<const HGAttachmentBlock*> found;
    for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks)
        if (IsKind(block, AttachmentKind::BoundingSphere) &&
            block.GetLine(BoundingSphereLine::Kind) == "ATTACK")
            found.push_back(&block);
    return found;
}

class SpecialMoveChecker {
public:
    // m_source is built once from the game folder and serves both the controller requests and
    // every fighter's status script.
    SpecialMoveChecker(const fs::path& gameFolder, const MotionLookup& motions,
                       std::vector<std::string>& problems)
        : m_root(gameFolder), m_motions(motions), m_problems(problems),
          m_source(DataFileSource(gameFolder)) {}

    void Run() {
        bool any = false;
        for (int32_t id = 0; id < FIGHTER_COUNT; ++id) {
            std::string bytes;
            // The bytes are read only to learn whether the fighter's model is in the data set; a
            // fighter without it is skipped entirely.
            if (!ReadDataFile(m_root, GetFighterModelPath(id), bytes))
                continue;
            // Requests are read lazily, once, and only if at least one fighter is present, because
            // CheckReached needs them before any fighter is checked.
            if (!any)
                m_controllers = ReadControllerRequests(m_source);
            any = true;
            CheckFighter(id);
        }
    }

private:
    void Problem(const std::string& where, const std::string& what) {
        // The same text for the same place is reported once, even when several blocks or commands
        // lead to it.
        if (m_reported.insert(where + ": " + what).second)
            m_problems.push_back(where + ": " + what);
    }

    void CheckFighter(int32_t id) {
        const std::string modelPath = GetFighterModelPath(id);
        // An unreadable model is not reported here and skips all of this fighter's checks.
        const HGMotionMap* motions = m_motions(modelPath);
        if (!motions)
            return;
        std::set<std::string> own;
        for (const MoveCommand& command : GetMoveCommands(id))
            own.insert(command.name);
        // A fighter none of whose motions sends a create command is left out of every check below,
        // including reach and models.
        const bool moves = std::any_of(motions->begin(), motions->end(), [](const auto& motion) {
            return std::any_of(motion.second.m_vecAttachmentBlocks.begin(),
                               motion.second.m_vecAttachmentBlocks.end(), IsCreateCommand);
        });
        if (!moves)
            return;
        for (const auto& [name, motion] : *motions)
            for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks) {
                if (!IsCreateCommand(block))
                    continue;
                const CString& message = block.GetLine(MessageLine::Message);
                const std::string where = modelPath + ": motion \"" + name + "\"";
                // A message that names none of the fighter's commands is reported, and its
                // lifetime is then not checked.
                if (!own.count(message))
                    Problem(where,
                            "\"" + message + "\" is no create command of " + GetFighterName(id));
                else if (block.GetLine(AttachmentLine::Lifetime) != "1")
                    Problem(where, "sends \"" + message +
                                       "\" for more than one frame, which makes one move a frame");
            }

        CStatusTable table;
        CInsertionLists insertions;
        // Script errors go into this vector and are dropped; the status table is still used as far
        // as it loaded.
        std::vector<CString> ignored; // the status checks report the script's problems
        LoadStatusScript(GetStatusScriptPath(id), table, insertions, ignored, m_source);
        // Insertions must be resolved before CheckReached walks the table, or inserted requests
        // would be missed.
        ResolveInsertions(table, insertions);
        // Measured from this fighter's own motions only; CheckModels uses it as the worst-case
        // launch height for every command.
        const float highest = MeasureFighterReach({motions}).highest;
        for (const MoveCommand& command : GetMoveCommands(id)) {
            CheckReached(id, command.name, table, *motions);
            CheckModels(command, highest);
        }
    }

    // Some status whose motion sends the command is the destination of a request that players
    // and the computer send.
    void CheckReached(int32_t id, const std::string& command, const CStatusTable& table,
                      const HGMotionMap& motions) {
        // First pass: the statuses whose motion sends the command, keyed by status name so that
        // request destinations can be matched against them.
        std::set<CString> sending;
        for (const auto& [status, record] : table) {
            const auto motion = motions.find(record.m_strMotion);
            if (motion != motions.end() && !Messages(motion->second, command.c_str()).empty())
                sending.insert(status);
        }
        if (sending.empty()) {
            Problem(GetFighterModelPath(id),
                    "no motion of a status sends the create command \"" + command + "\"");
            return;
        }
        // Second pass: any request row in any status counts if it leads to a sending status and is
        // sent by both the players and the computer; one is enough.
        for (const auto& [status, record] : table)
            for (const auto& [request, row] : record.m_Requests)
                if (sending.count(row.m_strDestination) && m_controllers.players.count(request) &&
                    m_controllers.computer.count(request))
                    return;
        Problem(GetStatusScriptPath(id),
                "no request that both the command script and the motive script send leads to "
                "a status that sends \"" +
                    command + "\"");
    }

    // The models each command makes; highest is the highest point the fighter reaches.
    void CheckModels(const MoveCommand& command, float highest) {
        bool strikes = false;
        // Each model is checked on its own; a missing model or motion is reported and skipped, so
        // it cannot count toward `strikes`.
        for (const MoveModel& model : command.models) {
            const std::string where = std::string(model.file) + ", motion \"" + model.motion +
                                      "\" (\"" + command.name + "\")";
            const HGMotionMap* motions = m_motions(model.file);
            if (!motions) {
                Problem(where, "the model cannot be read");
                continue;
            }
            const auto found = motions->find(model.motion);
            if (found == motions->end()) {
                Problem(where, "missing");
                continue;
            }
            const HGMotionData& motion = found->second;
            const int32_t length = motion.GetTotalLength();
            if (motion.m_dwLoop)
                Problem(where, "loops, and the move must end by itself");
            const MotionNeeds needs = NeedsOf(model);
            // Without a landing rule the floor is one frame, so a zero-length motion is always
            // reported; with a rule, e.g. a need of 40 frames, a 35-frame motion is reported.
            if (const int32_t least = needs.toLand ? needs.toLand(highest) : 1; length < least)
                Problem(where, "lasts " + std::to_string(length) + " frames, fewer than the " +
                                   std::to_string(least) +
                                   " the move needs to come down from the fighter's highest "
                                   "point, " +
                                   Height(highest) + " up");
            // One attack sphere in any of the command's models is enough for the whole move.
            strikes = strikes || !Attacks(motion).empty();
            CheckCue(where, needs.cue, motion);
        }
        // Reported against the first model's file; a command that makes no models is not reported
        // here.
        if (!strikes && !command.models.empty())
            Problem(command.models.front().file, "no motion of the move \"" +
                                                     std::string(command.name) +
                                                     "\" makes an attack sphere");
    }

    void CheckCue(const std::string& where, Cue cue, const HGMotionData& motion) {
        // The index of the final frame, e.g. 29 for a 30-frame motion.
        const int64_t last = motion.GetTotalLength() - 1;
        switch (cue) {
        case Cue::None:
            break;
        case Cue::NotesPosition: {
            const bool noted = std::any_of(
                motion.m_vecAttachmentBlocks.begin(), motion.m_vecAttachmentBlocks.end(),
                [&](const HGAttachmentBlock& block) {
                    const std::optional<int32_t> frames = BlockFrames(block);
                    // The note must start at or before frame 0 and either have no frame count (it
                    // lives for good) or outlast the final frame. For a 30-frame motion (last 29),
                    // a note made at 0 lasting 30 frames passes.
                    return IsKind(block, AttachmentKind::PosNote) &&
                           BlockMadeAt(block, motion) <= 0 && (!frames || *frames > last);
                });
            if (!noted)
                Problem(where, "notes no position from its first frame to its last");
            for (const HGAttachmentBlock* attack : Attacks(motion)) {
                const std::optional<int32_t> frames = BlockFrames(*attack);
                // An attack must end by the final frame: made at 5 in a 30-frame motion, 24 frames
                // gives 29 and passes, while 25 gives 30 and is reported. A sphere with no frame
                // count lives for good and is reported.
                if (!frames || BlockMadeAt(*attack, motion) + *frames > last)
                    Problem(where, "the attack sphere \"" +
                                       attack->GetLine(AttachmentLine::Instance) +
                                       "\" lives to the flight's last frame and would linger "
                                       "while the explosion plays");
            }
            break;
        }
        case Cue::CallsSecond: {
            const std::vector<const HGAttachmentBlock*> calls = Messages(motion, "ToP2");
            if (std::none_of(calls.begin(), calls.end(), [&](const HGAttachmentBlock* call) {
                    // A call on the final frame or at a negative start does not count; e.g. in a
                    // 30-frame motion, frames 0 to 28 do.
                    const int64_t at = BlockMadeAt(*call, motion);
                    return at >= 0 && at < last;
                }))
                Problem(where, "does not send \"ToP2\" before its last frame");
            break;
        }
        case Cue::PlacedFirst: {
            const std::vector<const HGAttachmentBlock*> places = Messages(motion, "AdjustPos");
            if (std::none_of(places.begin(), places.end(), [&](const HGAttachmentBlock* place) {
                    // Exactly frame 0; any later frame fails.
                    return BlockMadeAt(*place, motion) == 0;
                }))
                Problem(where, "does not send \"AdjustPos\" on its first frame");
            break;
        }
        }
    }

    fs::path m_root;
    const MotionLookup& m_motions;
    std::vector<std::string>& m_problems;
    ScriptSource m_source;
    // Filled by Run before the first CheckFighter; empty when no fighter is present.
    ControllerRequests m_controllers;
    std::set<std::string> m_reported;
};

} // namespace

void CheckSpecialMoves(const fs::path& gameFolder, const MotionLookup& motions,
                       std::vector<std::string>& problems) {
    SpecialMoveChecker(gameFolder, motions, problems).Run();
}
