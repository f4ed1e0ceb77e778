/*
 * Checks the text that each fighter command carries in a motion's blocks, with one checker per
 * command name. Commands maps each base command to a Check, which takes the text's words, the text
 * and the status scripts' names, and returns a problem or empty. CommandProblem looks a command up
 * and runs its check. CheckMotionCommands finds the commands in each block's message, hit-sphere
 * and property-set lines and feeds each one through CommandProblem. ToEnemy calls back into
 * CommandProblem to check the command it forwards.
 */
#include "tools/check/CommandArgumentChecks.h"

#include "engine/attachment/AttachmentKinds.h"
#include "tools/check/BlockFieldChecks.h"

#include <functional>
#include <map>

namespace {

using Words = std::vector<std::string>;
using Check = std::function<std::string(const Words& words, const std::string& text,
                                        const StatusScriptNames& names)>;

// The property set's lines that carry commands, with the commands they send.
const std::pair<const char*, size_t> kPropertyControls[] = {
    {"HeightControl", PropertySetLine::HeightControl},
    {"GravityControl", PropertySetLine::GravityControl},
    {"SpeedControl", PropertySetLine::SpeedControl},
    {"FollowControl", PropertySetLine::FollowControl},
};

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The words must be that many numbers (or "X", where it may stand for one).
Check Numbers(size_t count, bool keepWord = false) {
    return [count, keepWord](const Words& words, const std::string& text,
                             const StatusScriptNames&) -> std::string {
        bool numbers = words.size() == count;
        for (const std::string& word : words)
            numbers = numbers && (IsNumberWord(word) || (keepWord && word == "X"));
        if (numbers)
            return "";
        if (keepWord)
            return Quoted(text) + " is not " + std::to_string(count) +
                   " words, each a number or \"X\"";
        return Quoted(text) + " is not " +
               (count == 1 ? std::string("a number") : std::to_string(count) + " numbers");
    };
}

// The whole text is compared, so "true" or "TRUE " is reported.
std::string Flag(const Words&, const std::string& text, const StatusScriptNames&) {
    return text == "TRUE" || text == "FALSE" ? "" : Quoted(text) + " is neither TRUE nor FALSE";
}

std::string Integer(const Words&, const std::string& text, const StatusScriptNames&) {
    return IsIntegerWord(text) ? "" : Quoted(text) + " is not a whole number";
}

std::string Request(const std::string& word, const StatusScriptNames& names) {
    return names.requests.count(word) ? "" : Quoted(word) + " is a request of no status script";
}

std::string OneRequest(const Words& words, const std::string& text,
                       const StatusScriptNames& names) {
    return words.size() == 1 ? Request(words[0], names) : Quoted(text) + " is not one request";
}

// The caller puts the command name in front, so "names no request" reads as a whole sentence. Only
// the first unknown request is reported.
std::string Requests(const Words& words, const std::string&, const StatusScriptNames& names) {
    if (words.empty())
        return "names no request";
    for (const std::string& word : words)
        if (std::string problem = Request(word, names); !problem.empty())
            return problem;
    return "";
}

std::string Destinations(const Words& words, const std::string&, const StatusScriptNames& names) {
    // An odd count such as "Jump StandStatus Run" leaves a request with no status. It is refused
    // before any lookup, which keeps words[i + 1] in range.
    if (words.empty() || words.size() % 2 != 0)
        return "is not pairs of a request and a status";
    for (size_t i = 0; i < words.size(); i += 2) {
        if (std::string problem = Request(words[i], names); !problem.empty())
            return problem;
        if (!names.statuses.count(words[i + 1]))
            return Quoted(words[i + 1]) + " is a status of no status script";
    }
    return "";
}

std::string StopAndPlay(const Words&, const std::string& text, const StatusScriptNames&) {
    return text == "EXEFF" ? "" : Quoted(text) + " is not EXEFF";
}

// Any text, empty included, is accepted for the commands that read none.
std::string NoText(const Words&, const std::string&, const StatusScriptNames&) {
    return "";
}

// Reported whatever the text, because data should not send these names at all.
std::string OnlyTheGame(const Words&, const std::string&, const StatusScriptNames&) {
    return "only the game itself sends this message";
}

// Declared ahead because the command table names ToEnemy while ToEnemy consults the table.
std::string ToEnemy(const Words& words, const std::string& text, const StatusScriptNames& names);

// The fighter's base commands by name.
const std::map<std::string, Check>& Commands() {
    // Built once on first use, and looked up by exact, case-sensitive name.
    static const std::map<std::string, Check> commands = {
        {"StatusChange", OneRequest},
        {"ExecutableStatusChange", Requests},
        {"HeightControl", Numbers(2)},
        {"GravityControl", Flag},
        {"SpeedControl", Numbers(3, true)},
        {"RotControl", Numbers(1)},
        {"FollowControl", Flag},
        {"Refollow", NoText},
        {"ForceFollow", NoText},
        {"ForceLost", NoText},
        {"SetGetupCounter", NoText},
        {"Shot", NoText},
        {"ChainBreaked", NoText},
        {"Muboubi", NoText},
        {"ShutterChance", NoText},
        {"ToEnemy", ToEnemy},
        {"CreateStopAndPlay", StopAndPlay},
        {"AddExgage", Integer},
        {"SubtructExgage", Integer},
        {"ChangeDestStatus", Destinations},
        {"PosNote", OnlyTheGame},
        {"AttachmentCreated", OnlyTheGame},
        {"DeleteDeviceObjects", OnlyTheGame},
        {"InitDeviceObjects", OnlyTheGame},
        {"Guarded", OnlyTheGame},
        {"Rejected", OnlyTheGame},
        {"Attacked", OnlyTheGame},
        {"Damaged", OnlyTheGame},
        {"Alerted", OnlyTheGame},
    };
    return commands;
}

// The opponent gets the first word as a command and the second as its text.
std::string ToEnemy(const Words& words, const std::string& text, const StatusScriptNames& names) {
    if (words.empty() || words.size() > 2)
        return Quoted(text) + " is not a command and one word of its text";
    // Only a base command may be forwarded. A name outside the table is reported here, though
    // CommandProblem alone would pass it.
    if (!Commands().count(words[0]))
        return Quoted(words[0]) + " is no command of the fighter";
    // A missing second word is checked as empty text. So "ToEnemy Refollow" passes, while "ToEnemy
    // StatusChange" fails as not one request, with the inner command's name put before the
    // problem.
    const std::string problem = CommandProblem(words[0], words.size() > 1 ? words[1] : "", names);
    return problem.empty() ? "" : words[0] + " " + problem;
}

} // namespace

std::string CommandProblem(const std::string& command, const std::string& text,
                           const StatusScriptNames& names) {
    const auto found = Commands().find(command);
    // A name outside the table gives no problem and is left to its receiver.
    return found == Commands().end() ? "" : found->second(TextWords(text), text, names);
}

void CheckMotionCommands(const std::string& where, const HGMotionData& motion,
                         const StatusScriptNames& names, std::vector<std::string>& problems) {
    // Looked up once, so that each block's kind line can be compared with the property set's name.
    const AttachmentKindInfo& propertySet = GetAttachmentKind(AttachmentKind::PropertySet);
    for (size_t i = 0; i < motion.m_vecAttachmentBlocks.size(); ++i) {
        const HGAttachmentBlock& block = motion.m_vecAttachmentBlocks[i];
        const std::string at = where + ", block " + std::to_string(i) + ": ";
        // at carries the block index, so every problem names where it was found.
        const auto check = [&](const std::string& command, const std::string& text) {
            if (const std::string problem = CommandProblem(command, text, names); !problem.empty())
                problems.push_back(at + command + " " + problem);
        };
        // A hit sphere matches two entries of COMMAND_LINES, so both of its messages are checked.
        // An empty message-name line sends nothing and is skipped.
        for (const CommandLines& lines : COMMAND_LINES)
            if (block.GetLine(AttachmentLine::Kind) == lines.kind &&
                !block.GetLine(lines.name).empty())
                check(block.GetLine(lines.name), block.GetLine(lines.argument));
        // A property set sends each control line that is not empty, named as its field.
        if (block.GetLine(AttachmentLine::Kind) == propertySet.name)
            for (const auto& [control, line] : kPropertyControls)
                if (!block.GetLine(line).empty())
                    check(control, block.GetLine(line));
    }
}
