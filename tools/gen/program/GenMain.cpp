// hggen <game folder> <sources>...: writes the data set described by the source folders (data/
// README.md) into the game folder's "dat" and "wav" folders, replacing what was there. Portraits
// are drawn by the model viewer on a display of its own: with SDL_VIDEODRIVER=offscreen it needs
// no screen.
#include "tools/gen/source/DataSources.h"
#include "tools/viewer/PortraitPainter.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: hggen <game folder> <sources>...\n");
        return 2;
    }
    const fs::path game = argv[1];
    std::error_code failure;
    for (const char* folder : {"dat", "wav"})
        fs::remove_all(game / folder, failure);
    GenDataSet set(game);
    PortraitPainter painter(game);
    for (int i = 2; i < argc; ++i)
        BuildDataSources(set, argv[i], &painter);
    if (set.Finish())
        return 0;
    for (const std::string& error : set.Errors())
        std::fprintf(stderr, "hggen: %s\n", error.c_str());
    return 1;
}
