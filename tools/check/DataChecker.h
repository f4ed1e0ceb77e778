// Checks a built data set against what the game's code relies on, reading every file through
// the game's own path rules (loose files, else .pak archives):
// - dat\PriorityDictionary.txt exists and lists no name twice;
// - every model (.x) reads; its frame names are unique by their 32-bit name hash; every bone
//   names a frame; every texture its materials name exists;
// - the motion file beside a model reads without problems; every attachment block names a
//   registered kind, a frame of the model (frame kinds), draw priorities the dictionary lists
//   (drawable kinds and clippers), and files that exist: textures with the cells the kind
//   shows, models with the motion named, loose wave files the wave reader takes; the kinds
//   that always load fixed textures find them; every line holds what its field reads (the
//   kind's words, whole numbers, numbers, triples, flags) and no block is shorter than its
//   kind's lines (BlockFieldChecks.h);
// - every image decodes, has power-of-two sides and every cell of its .tdf lies inside it;
// - the judging picture dat\Fighter\Kyotsu\judge_hip.bmp is pure blue (0, 0, 255) everywhere,
//   and no other picture has a pure-blue texel, nor any model a pure-blue material: a "JUDGE"
//   view counts pure-blue pixels as the opponent's hip;
// - the fighters' status scripts keep what the status machine needs (StatusScriptChecks.h),
//   the commands their motions send read as meant (CommandArgumentChecks.h),
//   their models what the fighter needs (FighterModelChecks.h), their command and motive
//   scripts keep their formats (FighterScriptCheck.h), and their own moves are reached by
//   players and the computer and make models that play as the moves need
//   (SpecialMoveChecks.h).
// - the stages' landscapes, the fight indicator, the placard and the stage's camera motion
//   keep what the landscapes and the stage scene need (StageChecks.h);
// - every picture of a fighter the scenes show was rendered from the fighter's model as the
//   data set has it (PortraitChecks.h).
// Models, images and waves are read by the game's own readers.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The problems found in the data set of the game folder (its "dat" and "wav" folders), each
// "<game path>: <what>"; none when the set keeps the contract.
std::vector<std::string> CheckDataSet(const std::filesystem::path& gameFolder);
