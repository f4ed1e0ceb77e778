// The command script: which input sequences send which request. One row a command: the
// request name, then its steps, one a cell, up to the first empty cell. A step cell holds up
// to three blank-separated words, input, qualifier and frames:
// - input and qualifier: "V", "C", "X", "Z" for buttons 1 to 4 (codes 10 to 13), else a
//   keypad direction 1 to 9 (after mirroring, 6 is toward the opponent), 0 for none;
// - frames: for a step before the last, the most frames from its input to the next; for the
//   last step, the frames to wait before the command is sent.
// A missing word, and one that is neither a button letter nor a number, reads as 0.
//
// Commands come in three uses: a hold command is one step with input 0 and a direction as
// qualifier (sent every update while that direction is held, "0 0" while neutral); a
// one-input command is one step with an input and maybe a direction to hold; a sequence has
// several steps whose inputs must come in order.
#pragma once

#include "fighter/ScriptReader.h"

#include <cstdint>
#include <vector>

// The command script every fighter and both sides use.
inline constexpr char COMMAND_SCRIPT_PATH[] = "dat\\Fighter\\Kyotsu\\ks_kyotsu.txt";

// Step codes.
constexpr int32_t COMMAND_NONE = 0;
constexpr int32_t COMMAND_NEUTRAL_DIRECTION = 5;
constexpr int32_t COMMAND_BUTTON_FIRST = 10; // "V", button 1
constexpr int32_t COMMAND_BUTTON_LAST = 13;  // "Z", button 4

struct CommandStep {
    int32_t input = COMMAND_NONE;
    int32_t qualifier = COMMAND_NONE;
    int32_t frames = 0;
};

struct CommandRecord {
    CString request;
    std::vector<CommandStep> steps; // never empty
};

// A step word: a button letter's code, else its decimal value as atoi reads it. Sets
// *malformed when the word is neither.
int32_t ParseCommandCode(const CString& word, bool* malformed = nullptr);
// A step cell; problems with it are appended to problems (without a place).
CommandStep ParseCommandStep(const CString& cell, std::vector<CString>* problems = nullptr);

// Reads the command script at path (and the scripts it includes, in their place), appending
// its commands in file order. A row without steps is skipped. Problems (a missing script, an
// include cycle, a row without steps, a word that is no code or number, a code no input
// gives, more than three words in a step, a step without input in a sequence) are appended
// to problems. False when the script at path itself cannot be read.
bool LoadCommandScript(const CString& path, std::vector<CommandRecord>& commands,
                       std::vector<CString>& problems, const ScriptSource& source = ReadGameFile);

// The order of commands, a strict ranking: a orders before b when it has fewer steps; with
// as many steps, other than one, when a's last step has a qualifier and b's has none; with
// one step each, by class: no input (a hold command), then an input without qualifier, then
// an input with a qualifier. Commands of the same rank keep their file order.
bool SortCommandsBySteps(const CommandRecord& a, const CommandRecord& b);
void SortCommands(std::vector<CommandRecord>& commands);
// Whether a command that matches replaces the pending one: when the pending one orders
// before it, and also when both are one-step commands with an input and a qualifier (the
// later-examined of such commands wins).
bool ReplacesPendingCommand(const CommandRecord& pending, const CommandRecord& match);
