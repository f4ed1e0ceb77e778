/*
 * Parses the command script into command records and ranks them. Each row's cells become steps,
 * and any problems are reported at the row's place. A stable sort then orders the commands by step
 * count and step kind, and the same ranking decides whether a newly matched command replaces the
 * pending one.
 */
#include "fighter/CommandScript.h"

#include "engine/motion/HGTextNumber.h"

#include <algorithm>
#include <utility>

namespace {

// The letters' order gives the codes: 'V' is 10, 'C' 11, 'X' 12 and 'Z' 13.
constexpr char BUTTON_LETTERS[] = "VCXZ";

bool IsDirection(int32_t code) {
    return code >= 1 && code <= 9 && code != COMMAND_NEUTRAL_DIRECTION;
}

bool IsButton(int32_t code) {
    return code >= COMMAND_BUTTON_FIRST && code <= COMMAND_BUTTON_LAST;
}

// 0: no input (a hold command); 1: an input without qualifier; 2: an input with one.
int OneStepClass(const CommandStep& step) {
    if (step.input == COMMAND_NONE)
        return 0;
    return step.qualifier == COMMAND_NONE ? 1 : 2;
}

// Commands compare by this pair: the number of steps, then the class of a one-step command
// or, for other commands, 0 when the last step has a qualifier and 1 when not.
std::pair<size_t, int> Rank(const CommandRecord& command) {
    const size_t steps = command.steps.size();
    if (steps == 1)
        return {steps, OneStepClass(command.steps[0])};
    return {steps, command.steps.empty() || command.steps.back().qualifier != COMMAND_NONE ? 0 : 1};
}

} // namespace

int32_t ParseCommandCode(const CString& word, bool* malformed) {
    if (word.size() == 1) {
        // Only a one-character word can be a letter; "6" misses the table and falls through to be
        // read as a number.
        const char* letter = std::find(BUTTON_LETTERS, BUTTON_LETTERS + 4, word[0]);
        if (letter != BUTTON_LETTERS + 4)
            return COMMAND_BUTTON_FIRST + int32_t(letter - BUTTON_LETTERS);
    }
    if (malformed)
        *malformed = !IsIntegerWord(word);
    return TextToInt(word.c_str());
}

CommandStep ParseCommandStep(const CString& cell, std::vector<CString>* problems) {
    const std::vector<CString> words = SplitWords(cell);
    CommandStep step;
    int32_t* const fields[] = {&step.input, &step.qualifier, &step.frames};
    for (size_t i = 0; i < words.size() && i < 3; ++i) {
        bool malformed = false;
        *fields[i] = i < 2 ? ParseCommandCode(words[i], &malformed) : TextToInt(words[i].c_str());
        if (i == 2)
            malformed = !IsIntegerWord(words[i]);
        if (malformed && problems)
            problems->push_back("step \"" + cell + "\": \"" + words[i] + "\" is no " +
                                (i < 2 ? "button or direction" : "number") + "; read as " +
                                std::to_string(*fields[i]));
    }
    // Without a problems list, the range checks are skipped and the step is returned as parsed.
    if (!problems)
        return step;
    if (words.size() > 3)
        problems->push_back("step \"" + cell + "\" has more than three words");
    if (step.input != COMMAND_NONE && !IsDirection(step.input) && !IsButton(step.input))
        problems->push_back("step \"" + cell + "\": no input gives the code " +
                            std::to_string(step.input));
    if (step.qualifier != COMMAND_NONE && !IsDirection(step.qualifier))
        problems->push_back("step \"" + cell + "\": the direction " +
                            std::to_string(step.qualifier) + " is never held");
    return step;
}

bool LoadCommandScript(const CString& path, std::vector<CommandRecord>& commands,
                       std::vector<CString>& problems, const ScriptSource& source) {
    ScriptReader reader(source, problems);
    return reader.Read(path, [&](const ScriptRow& row) {
        CommandRecord command{row.Cell(0), {}};
        for (int32_t column = 1;; ++column) {
            const CString cell = row.Cell(column);
            // The steps end at the first empty cell, so a gap hides every cell after it.
            if (cell.IsEmpty())
                break;
            std::vector<CString> stepProblems;
            command.steps.push_back(ParseCommandStep(cell, &stepProblems));
            for (const CString& problem : stepProblems)
                reader.Problem(row.Where(), problem);
        }
        if (command.steps.empty()) {
            reader.Problem(row.Where(),
                           "the command \"" + command.request + "\" has no steps and is skipped");
            return;
        }
        // Such a sequence is only reported; it stays in the list.
        if (command.steps.size() > 1 &&
            std::any_of(command.steps.begin(), command.steps.end(),
                        [](const CommandStep& step) { return step.input == COMMAND_NONE; }))
            reader.Problem(row.Where(), "the sequence \"" + command.request +
                                            "\" has a step without input and never matches");
        commands.push_back(std::move(command));
    });
}

bool SortCommandsBySteps(const CommandRecord& a, const CommandRecord& b) {
    return Rank(a) < Rank(b);
}

void SortCommands(std::vector<CommandRecord>& commands) {
    std::stable_sort(commands.begin(), commands.end(), SortCommandsBySteps);
}

bool ReplacesPendingCommand(const CommandRecord& pending, const CommandRecord& match) {
    if (SortCommandsBySteps(pending, match))
        return true;
    // Two one-step commands that each have an input and a qualifier both rank (1, 2), so neither
    // orders before the other; this clause lets the later match win, e.g. "X 2" replaces a pending
    // "V 6".
    return pending.steps.size() == 1 && match.steps.size() == 1 &&
           OneStepClass(pending.steps[0]) == 2 && OneStepClass(match.steps[0]) == 2;
}
