// Checks of the fighters' shared scripts, read by the game's own readers:
// - the command script reads without problems: every command has steps, every step word is a
//   button, a direction or a number the format knows, no script is missing or included in a
//   cycle;
// - the motive script reads without problems: no row outside a status, no cell that breaks its
//   form, no range nothing lies in, no INSERT of a status without motives; and it has the
//   default table "ST_DEFAULT";
// - once the fighters' status scripts exist: every request a command or a motive names is a
//   request of some status script.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

void CheckFighterScripts(const std::filesystem::path& gameFolder,
                         std::vector<std::string>& problems);
