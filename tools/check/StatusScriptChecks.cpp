/*
 * Checks each fighter's status script against its motions and against what sends each request. Run
 * first gathers every request that any fighter's motions send, hit spheres included, together with
 * the controllers' requests. It then checks each fighter's script: loading, table rules, senders,
 * motions, gauge costs and reachability. CheckFighter also collects the statuses and requests into
 * m_names after insertions are resolved. That is why every script is checked before the command
 * check of the fighters' models and the display models. Problem drops repeated texts, so each
 * problem is listed once.
 */
#include "tools/check/StatusScriptChecks.h"

#include "fighter/Roster.h"
#include "fighter/StatusNames.h"
#include "fighter/StatusScript.h"
#include "tools/check/BlockFieldChecks.h"
#include "tools/check/CommandArgumentChecks.h"
#include "tools/check/ControllerRequests.h"
#include "tools/check/DataSetFiles.h"

#include <cstdlib>
#include <deque>
#include <set>

namespace fs = std::filesystem;

namespace {

constexpr char kStartMotion[] = "MOT_START";
// The models of the fighters' displays, whose attachments report to the fighter as its own
// model's do.
const char* const kDisplayModels[] = {
    "dat\\Fighter\\Kyotsu\\combo.x", "dat\\Fighter\\Kyotsu\\finder.x",
    "dat\\Fighter\\Kyotsu\\finish.x", "dat\\Fighter\\Kyotsu\\exeff\\exeff.x"};

// The motion file beside a model.
std::string WithMotionFile(const std::string& model) {
    // Replaces everything from the last dot, e.g. "a\b.x" becomes "a\b.mot"; with no dot, rfind
    // gives npos and the whole path gets ".mot" appended.
    return model.substr(0, model.rfind('.')) + ".mot";
}
// Events raised every frame they apply, without anyone having to send them.
const char* const kSelfRaisedEvents[] = {RequestName::LAND, RequestName::GETUP,
                                         RequestName::GUARDEND};

// The requests a motion sends to its own fighter ("StatusChange"; with hit spheres too when
// withSpheres) and to the opponent ("ToEnemy" with "StatusChange").
std::set<std::string> SentRequests(const HGMotionData& motion, bool withSpheres) {
    // When withSpheres is false, only command kinds whose name sits on the message line count.
    std::set<std::string> sent;
    for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks)
        for (const CommandLines& lines : COMMAND_LINES) {
            if (block.GetLine(AttachmentLine::Kind) != lines.kind ||
                (!withSpheres && lines.name != MessageLine::Message))
                continue;
            const CString& name = block.GetLine(lines.name);
            const std::vector<std::string> words = TextWords(block.GetLine(lines.argument));
            // "StatusChange" sends its whole argument, while "ToEnemy" with argument "StatusChange
            // RQ_X" sends "RQ_X"; a "ToEnemy" with fewer than two words sends nothing.
            if (name == "StatusChange")
                sent.insert(block.GetLine(lines.argument));
            else if (name == "ToEnemy" && words.size() >= 2 && words[0] == "StatusChange")
                sent.insert(words[1]);
        }
    return sent;
}

// Destinations a motion's "ChangeDestStatus" commands give the requests a status has.
std::set<std::string> ChangedDestinations(const HGMotionData& motion, const CRequestTable& has) {
    std::set<std::string> destinations;
    for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks) {
        if (block.GetLine(AttachmentLine::Kind) != COMMAND_LINES[0].kind ||
            block.GetLine(MessageLine::Message) != "ChangeDestStatus")
            continue;
        const std::vector<std::string> words = TextWords(block.GetLine(MessageLine::Argument));
        // Arguments are read as request-destination pairs, and a trailing odd word is ignored: "A
        // ST_B C ST_D" gives "ST_B" when the status has only "A".
        for (size_t i = 0; i + 1 < words.size(); i += 2)
            if (has.count(words[i]))
                destinations.insert(words[i + 1]);
    }
    return destinations;
}

// The gauge a bar is, and what a motion's "SubtructExgage" commands take from it, together.
constexpr int32_t kGaugeBar = 100;
// Sums the arguments with atoi, so a non-numeric argument adds 0; two commands of "100" give 200,
// matching a cost of 2.
int32_t GaugeTaken(const HGMotionData& motion) {
    int32_t taken = 0;
    for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks)
        if (block.GetLine(AttachmentLine::Kind) == COMMAND_LINES[0].kind &&
            block.GetLine(MessageLine::Message) == "SubtructExgage")
            taken += std::atoi(block.GetLine(MessageLine::Argument).c_str());
    return taken;
}

class StatusScriptChecker {
public:
    StatusScriptChecker(const fs::path& gameFolder, const MotionLookup& motions,
                        std::vector<std::string>& problems)
        : m_root(gameFolder), m_motions(motions), m_problems(problems),
          m_source(DataFileSource(gameFolder)) {}

    void Run() {
        std::vector<int> fighters;
        for (int id = 0; id < FIGHTER_COUNT; ++id)
            if (Exists(GetFighterModelPath(id)) || Exists(GetStatusScriptPath(id)))
                fighters.push_back(id);
        // With no fighter present, nothing is checked, not even the display models.
        if (fighters.empty())
            return;
        // Gathered from every fighter before any script is checked, so a request sent by another
        // fighter's motion (e.g. through "ToEnemy") counts as sent.
        for (int id : fighters)
            if (const HGMotionMap* motions = m_motions(GetFighterModelPath(id)))
                for (const auto& [name, motion] : *motions)
                    for (const std::string& request : SentRequests(motion, true))
                        m_sent.insert(request);
        const ControllerRequests controllers = ReadControllerRequests(m_source);
        m_sent.insert(controllers.players.begin(), controllers.players.end());
        m_sent.insert(controllers.computer.begin(), controllers.computer.end());
        // Must precede the command checks below, since CheckFighter fills m_names, which those
        // checks read.
        for (int id : fighters)
            CheckFighter(GetStatusScriptPath(id), GetFighterModelPath(id));
        std::vector<std::string> models;
        for (int id : fighters)
            models.push_back(GetFighterModelPath(id));
        for (const char* model : kDisplayModels)
            if (Exists(model))
                models.push_back(model);
        for (const std::string& model : models) {
            const HGMotionMap* motions = m_motions(model);
            std::vector<std::string> problems;
            // A model whose motions cannot be read contributes no motions here; the lookup has
            // already reported it.
            for (const auto& [name, motion] : motions ? *motions : HGMotionMap())
                CheckMotionCommands(WithMotionFile(model) + ": motion \"" + name + "\"", motion,
                                    m_names, problems);
            // Passed through Problem so a command problem repeated across models is listed once.
            for (const std::string& problem : problems)
                Problem(problem);
        }
    }

private:
    void Problem(const std::string& problem) {
        // insert's second is true only for a new text, so identical problems are appended once.
        if (m_reported.insert(problem).second)
            m_problems.push_back(problem);
    }

    bool Exists(const std::string& path) {
        std::string bytes;
        // Presence is judged by reading the file; the bytes are discarded.
        return ReadDataFile(m_root, path, bytes);
    }

    bool IsSent(const std::string& request) const {
        return IsCodeRequestName(request.c_str()) || m_sent.count(request);
    }

    void CheckFighter(const std::string& scriptPath, const std::string& modelPath) {
        // A missing script ends the fighter's checks, so its names never enter m_names.
        if (!Exists(scriptPath)) {
            Problem(scriptPath + ": missing");
            return;
        }
        CStatusTable table;
        CInsertionLists insertions;
        std::vector<CString> problems;
        LoadStatusScript(scriptPath, table, insertions, problems, m_source);
        // The loader's problems already carry their path and row, so they are passed through
        // unprefixed.
        for (const CString& problem : problems)
            Problem(problem);
        problems.clear();
        CheckStatusTable(table, problems);
        for (const CString& problem : problems)
            Problem(scriptPath + ": " + problem);

        const std::string where = scriptPath + ": status \"";
        // Runs on the script's own rows, before insertions are resolved.
        for (const auto& [name, status] : table)
            for (const auto& [request, record] : status.m_Requests)
                if (!IsSent(request))
                    Problem(where + name + "\", request \"" + request +
                            "\": nothing sends this request");

        const HGMotionMap* motions = m_motions(modelPath);
        // Without readable motions the motion and gauge checks are skipped, but the flow check
        // still runs with motions absent.
        if (motions) {
            if (!motions->count(kStartMotion))
                Problem(modelPath + ": no motion \"" + kStartMotion +
                        "\", which fighters start with");
            for (const auto& [name, status] : table)
                if (!status.m_strMotion.empty() && !motions->count(status.m_strMotion))
                    Problem(where + name + "\" plays \"" + status.m_strMotion + "\", which " +
                            modelPath + " lacks");
        }

        if (motions)
            CheckGaugeCosts(where, table, *motions);

        // Resolution changes the table, so the names collected and the flow check see the inserted
        // requests too.
        ResolveInsertions(table, insertions);
        for (const auto& [name, status] : table) {
            m_names.statuses.insert(name);
            for (const auto& [request, record] : status.m_Requests)
                m_names.requests.insert(request);
        }
        CheckFlow(scriptPath, table, insertions, motions);
    }

    // A request that costs gauge bars (the fighter takes it only when the gauge holds them)
    // leads to a status whose motion takes as much from the gauge. The script's own rows are
    // enough: insertions copy them.
    void CheckGaugeCosts(const std::string& where, const CStatusTable& table,
                         const HGMotionMap& motions) {
        for (const auto& [name, status] : table)
            for (const auto& [request, record] : status.m_Requests) {
                const auto destination = table.find(record.m_strDestination);
                // Only positive costs leading to a status in the table are checked.
                if (record.m_nCost <= 0 || destination == table.end())
                    continue;
                const CString& motionName = destination->second.m_strMotion;
                const auto motion = motions.find(motionName);
                // A destination motion that is missing takes 0, so any positive cost is reported.
                const int32_t taken = motion == motions.end() ? 0 : GaugeTaken(motion->second);
                if (taken != record.m_nCost * kGaugeBar)
                    Problem(where + name + "\", request \"" + request + "\" costs " +
                            std::to_string(record.m_nCost) + " gauge bar(s), but \"" +
                            std::string(motionName) + "\" takes " + std::to_string(taken) +
                            " from the gauge");
            }
    }

    // Reachability from "ST_START", and a way out of every status reached.
    void CheckFlow(const std::string& scriptPath, const CStatusTable& table,
                   const CInsertionLists& insertions, const HGMotionMap* motions) {
        // Without "ST_START" there is no starting point; the table check covers that case.
        if (!table.count(StatusName::START))
            return;
        const auto motionOf = [motions](const CStatusRecord& status) -> const HGMotionData* {
            if (!motions)
                return nullptr;
            const auto found = motions->find(status.m_strMotion);
            return found == motions->end() ? nullptr : &found->second;
        };
        // Statuses are marked when queued, so each is expanded once even when several reach it.
        std::set<std::string> reached = {StatusName::START};
        std::deque<std::string> waiting = {StatusName::START};
        while (!waiting.empty()) {
            // at cannot throw here: only "ST_START", checked above, and destinations found in the
            // table are queued.
            const CStatusRecord& status = table.at(waiting.front());
            waiting.pop_front();
            std::set<std::string> next;
            for (const auto& [request, record] : status.m_Requests)
                next.insert(record.m_strDestination);
            // A status with the guard request can go to every guard destination.
            if (status.m_Requests.count(RequestName::GUARD))
                next.insert(std::begin(StatusName::GUARD_DESTINATIONS),
                            std::end(StatusName::GUARD_DESTINATIONS));
            if (const HGMotionData* motion = motionOf(status))
                next.merge(ChangedDestinations(*motion, status.m_Requests));
            for (const std::string& destination : next)
                if (table.count(destination) && reached.insert(destination).second)
                    waiting.push_back(destination);
        }

        std::set<std::string> inserted;
        // Any status named in an insertion list is exempt from the unreached report.
        for (const auto& [name, list] : insertions)
            inserted.insert(list.begin(), list.end());
        const std::string where = scriptPath + ": status \"";
        for (const auto& [name, status] : table) {
            if (!reached.count(name)) {
                if (!inserted.count(name))
                    Problem(where + name + "\" cannot be reached from " + StatusName::START);
                // Unreached statuses skip the exit check.
                continue;
            }
            const HGMotionData* motion = motionOf(status);
            const std::set<std::string> ownSent =
                motion ? SentRequests(*motion, false) : std::set<std::string>();
            bool left = false;
            for (const auto& [request, record] : status.m_Requests) {
                // A request counts as sent by itself when it starts with "RQ_", when the status's
                // own motion sends it by a message command (hit spheres excluded), or when it is
                // one of the self-raised events.
                bool bySelf = request.compare(0, 3, "RQ_") == 0 || ownSent.count(request);
                for (const char* event : kSelfRaisedEvents)
                    bySelf = bySelf || request == event;
                // A request back to the same status does not count as leaving it.
                left = left || (bySelf && record.m_strDestination != name);
            }
            if (!left)
                Problem(where + name +
                        "\" is never left: no request leads out that a controller, the fighter "
                        "or the status's motion sends");
        }
    }

    fs::path m_root;
    const MotionLookup& m_motions;
    std::vector<std::string>& m_problems;
    ScriptSource m_source;
    std::set<std::string> m_reported;
    // Requests that the controllers' scripts and the fighters' motions send.
    std::set<std::string> m_sent;
    // The statuses and requests of every fighter's status script.
    StatusScriptNames m_names;
};

} // namespace

void CheckStatusScripts(const fs::path& gameFolder, const MotionLookup& motions,
                        std::vector<std::string>& problems) {
    StatusScriptChecker(gameFolder, motions, problems).Run();
}
