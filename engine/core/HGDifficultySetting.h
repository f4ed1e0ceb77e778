// The difficulty of the computer opponents, kept scrambled in settings.ini (section "HGale",
// key "Difficulty"): 0, the easiest, to 4. The game reads it when its session starts; the
// configuration program writes it.
#pragma once

constexpr int HG_DIFFICULTY_MIN = 0;
constexpr int HG_DIFFICULTY_MAX = 4;
constexpr int HG_DIFFICULTY_DEFAULT = 1;

// The stored difficulty; HG_DIFFICULTY_DEFAULT when none is stored, it is damaged or it lies
// outside the range.
int ReadDifficultySetting();
// Stores the difficulty, leaving every other setting as it was.
void WriteDifficultySetting(int difficulty);
