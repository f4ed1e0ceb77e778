/*
 * Copies the sources' dat and wav folders where present, then builds the shared, title and test
 * parts.
 */
#include "tools/gen/content/GameData.h"

namespace fs = std::filesystem;

void BuildGameData(GenDataSet& set, const fs::path& sources) {
    for (const char* folder : {"dat", "wav"})
        if (fs::is_directory(sources / folder))
            set.CopyTree(sources / folder, folder);
    BuildSharedData(set);
    BuildTitleData(set);
    BuildTestData(set);
}
