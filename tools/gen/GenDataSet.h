// Where the generator puts the game's data: files written under the game folder by their game
// paths (relative, with backslashes, as the game names them), each written once, and the
// folders shipped only as .pak archives.
#pragma once

#include "engine/motion/HGMotionData.h"
#include "tools/gen/GenImage.h"
#include "tools/gen/GenModel.h"
#include "tools/gen/GenSound.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

class GenDataSet {
public:
    explicit GenDataSet(const std::filesystem::path& gameFolder);

    // The model as a text .x file and, when it has motions, the motion file beside it (the
    // path with ".mot" for its extension).
    void Model(const std::string& path, const GenFrame& root, const HGMotionMap& motions);
    // The image in the format the extension names (.bmp, .png, .dds); its sides must be
    // powers of two. With cells, the cell table beside it (".tdf" for the extension); every
    // cell must lie inside the image. Portrait records (tools/check/PortraitRecord.h) go into
    // the file, which must then be a PNG file.
    void Texture(const std::string& path, const GenImage& image,
                 const std::vector<GenCell>& cells = {},
                 const std::vector<std::string>& portraitRecords = {});
    void Sound(const std::string& path, const GenSound& sound);
    void File(const std::string& path, const std::string& bytes);
    // The folder ships as "<folder>.pak" only: Finish packs its files and removes them.
    void PackFolder(const std::string& folder);

    // Packs the folders. True when nothing failed since construction.
    bool Finish();
    // Records a failure: where (a game path or a source's place) and what went wrong.
    void Fail(const std::string& where, const std::string& message);
    // Puts `where` (the place of the description that asked) before the failures recorded
    // from the first-th on.
    void BlameSince(size_t first, const std::string& where);
    // One line per failure: where and what went wrong.
    const std::vector<std::string>& Errors() const { return m_vecErrors; }
    // Where a game path lies on this system.
    std::filesystem::path HostPathOf(const std::string& path) const;
    // The game folder.
    const std::filesystem::path& Root() const { return m_Root; }

private:
    std::filesystem::path m_Root;
    // Game paths written so far, lower case: the game finds files without regard to case.
    std::set<std::string> m_setWritten;
    std::vector<std::string> m_vecPackFolders;
    std::vector<std::string> m_vecErrors;
};
