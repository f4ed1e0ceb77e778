// hggen <sources> <game folder>: writes the game's data set into the game folder's "dat" and
// "wav" folders, replacing what was there: the hand-written files under <sources> and
// everything the generator builds.
#include "tools/gen/content/GameData.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hggen <sources> <game folder>\n");
        return 2;
    }
    const fs::path game = argv[2];
    std::error_code failure;
    for (const char* folder : {"dat", "wav"})
        fs::remove_all(game / folder, failure);
    GenDataSet set(game);
    BuildGameData(set, argv[1]);
    if (set.Finish())
        return 0;
    for (const std::string& error : set.Errors())
        std::fprintf(stderr, "hggen: %s\n", error.c_str());
    return 1;
}
