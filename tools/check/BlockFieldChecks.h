// The data checker's checks of what attachment block lines hold, by the field table of their
// kind (engine/attachment/AttachmentKinds.h), and of the numbers in the texts of the lines.
#pragma once

#include "engine/attachment/AttachmentKinds.h"
#include "engine/motion/HGAttachmentBlock.h"

#include <string>
#include <vector>

// The words of a text, separated by white space, as the game's readers split them.
std::vector<std::string> TextWords(const std::string& text);

// A decimal number as the game reads it (atof), all of the word, and finite.
bool IsNumberWord(const std::string& word);
// A whole number as the game reads it (atoi), all of the word, within 32 bits.
bool IsIntegerWord(const std::string& word);

// What is wrong with the text of a line for the field it holds; empty when nothing is. Words
// must be the field's own (a list of them, for a field of several); numbers, triples and
// colours must read whole as numbers; a flag is "1" or empty. Empty lines read as the field's
// default and are always right; other sorts of value are checked elsewhere.
std::string FieldProblem(const BlockField& field, const std::string& text);

// What is wrong with the block for its kind, field by field, each "<field> (line n): <what>";
// a block shorter than the lines its kind reads is reported too.
std::vector<std::string> BlockFieldProblems(const AttachmentKindInfo& kind,
                                            const HGAttachmentBlock& block);
