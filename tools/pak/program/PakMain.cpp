// hgpak <folder>...: packs each folder's files into <folder>.pak beside it, scrambled with
// the game's archive key.
#include "engine/core/HGArchiveKey.h"
#include "tools/pak/PakWriter.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: hgpak <folder>...\n");
        return 2;
    }
    int result = 0;
    for (int i = 1; i < argc; ++i) {
        std::string error;
        if (!WritePakArchive(argv[i], HG_ARCHIVE_KEY, error)) {
            std::fprintf(stderr, "hgpak: %s\n", error.c_str());
            result = 1;
        }
    }
    return result;
}
