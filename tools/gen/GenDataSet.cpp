/*
 * Collects the generated game data: Model, Texture and Sound check their input, encode it and hand
 * the bytes to File, which writes each game path once under the game folder. A failure does not
 * stop the run; it is recorded as a "where: message" line in one list, and BlameSince can put the
 * asking place before the lines recorded after a given count. PackFolder only remembers folders.
 * Finish, called once the files are written, turns each remembered folder into an archive, removes
 * the packed files and reports whether the list is still empty.
 */
#include "tools/gen/GenDataSet.h"

#include "engine/core/HGArchiveKey.h"
#include "tools/check/PortraitRecord.h"
#include "tools/gen/XFileWriter.h"
#include "tools/mot/MotionWriter.h"
#include "tools/pak/PakWriter.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The path with its extension (after the last ".") replaced.
std::string WithExtension(const std::string& path, const std::string& extension) {
    // A path without "." gets the extension appended; otherwise everything from the last "." on is
    // replaced, e.g. "mdl\\hero.x" with ".mot" gives "mdl\\hero.mot".
    const size_t dot = path.rfind('.');
    return (dot == std::string::npos ? path : path.substr(0, dot)) + extension;
}

// Each byte goes through unsigned char, so std::tolower never receives a negative value.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

GenDataSet::GenDataSet(const fs::path& gameFolder) : m_Root(gameFolder) {}

// Turning the game's backslashes into '/' lets std::filesystem split the path into folders, e.g.
// "data\\a.png" becomes the game folder / "data" / "a.png".
fs::path GenDataSet::HostPathOf(const std::string& path) const {
    std::string slashed = path;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    return m_Root / slashed;
}

void GenDataSet::Fail(const std::string& where, const std::string& message) {
    m_vecErrors.push_back(where + ": " + message);
}

// Callers take Errors().size() before the work and pass it as first: "x: bad" then becomes "place:
// x: bad" and earlier lines stay as they were.
void GenDataSet::BlameSince(size_t first, const std::string& where) {
    for (size_t i = first; i < m_vecErrors.size(); ++i)
        m_vecErrors[i] = where + ": " + m_vecErrors[i];
}

void GenDataSet::File(const std::string& path, const std::string& bytes) {
    // The lower-cased path is the key, so "Data\\A.png" after "data\\a.png" is refused and the
    // first file is kept.
    if (!m_setWritten.insert(Lower(path)).second) {
        Fail(path, "written twice");
        return;
    }
    const fs::path host = HostPathOf(path);
    std::error_code failure;
    // A folder that cannot be made leaves the stream unopened, and the flush check below reports
    // that.
    fs::create_directories(host.parent_path(), failure);
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // The stream is false once opening or writing has failed, so one check covers both.
    if (!out.flush())
        Fail(path, "cannot be written");
}

void GenDataSet::Model(const std::string& path, const GenFrame& root, const HGMotionMap& motions) {
    // The game finds the motion file by cutting the model's path at its first ".".
    if (path.find('.') != path.rfind('.')) {
        Fail(path, "a model path holds one \".\" only");
        return;
    }
    std::string text, error;
    // text is reused for the motion file once the model has been written.
    if (!FormatXFile(root, text, error)) {
        Fail(path, error);
        return;
    }
    File(path, text);
    if (motions.empty())
        return;
    if (!FormatMotionFile(motions, text, error)) {
        Fail(path, error);
        return;
    }
    File(WithExtension(path, ".mot"), text);
}

void GenDataSet::Texture(const std::string& path, const GenImage& image,
                         const std::vector<GenCell>& cells,
                         const std::vector<std::string>& portraitRecords) {
    // Every check runs before File is called, so a rejected texture leaves neither the image nor
    // its cell table.
    if (!IsPowerOfTwo(image.width) || !IsPowerOfTwo(image.height)) {
        Fail(path, "the sides " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                       " are not powers of two");
        return;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        const GenCell& c = cells[i];
        if (c.left < 0 || c.top < 0 || c.left > c.right || c.top > c.bottom ||
            c.right > int32_t(image.width) || c.bottom > int32_t(image.height)) {
            Fail(path, "cell " + std::to_string(i) + " lies outside the image");
            return;
        }
    }
    // Without a ".", rfind gives npos, which min clamps to the size, leaving an empty extension
    // that fails as having no image format.
    const std::string extension = Lower(path.substr(std::min(path.rfind('.'), path.size())));
    std::string bytes, error;
    if (extension == ".bmp") {
        bytes = EncodeBmp(image);
    } else if (extension == ".dds") {
        bytes = EncodeDds(image);
    } else if (extension != ".png") {
        Fail(path, "no image format has the extension \"" + extension + "\"");
        return;
    } else if (!EncodePng(image, bytes, error)) {
        Fail(path, error);
        return;
    }
    if (!portraitRecords.empty() && extension != ".png") {
        Fail(path, "portraits are kept in PNG files only");
        return;
    }
    // Every record gets the same keyword, and the first one AddPngText refuses stops the texture.
    for (const std::string& record : portraitRecords)
        if (!AddPngText(bytes, kPortraitKeyword, record)) {
            Fail(path, "the portrait record \"" + record + "\" cannot be kept");
            return;
        }
    File(path, bytes);
    if (!cells.empty())
        File(WithExtension(path, ".tdf"), FormatCellTable(cells));
}

void GenDataSet::Sound(const std::string& path, const GenSound& sound) {
    File(path, EncodeWave(sound));
}

void GenDataSet::PackFolder(const std::string& folder) {
    m_vecPackFolders.push_back(folder);
}

bool GenDataSet::Finish() {
    for (const std::string& folder : m_vecPackFolders) {
        const fs::path host = HostPathOf(folder);
        std::string error;
        // A folder whose archive fails keeps its files.
        if (!WritePakArchive(host, HG_ARCHIVE_KEY, error)) {
            Fail(folder, error);
            continue;
        }
        std::error_code failure;
        std::vector<fs::path> packed;
        // The files are listed first and removed afterwards, so the folder is not changed while it
        // is being iterated; a listing error ends the list early.
        for (fs::directory_iterator it(host, failure), end; !failure && it != end;
             it.increment(failure))
            if (it->is_regular_file())
                packed.push_back(it->path());
        for (const fs::path& file : packed)
            fs::remove(file, failure);
        // Only regular files are removed, so a folder that still holds subfolders stays.
        if (fs::is_empty(host, failure))
            fs::remove(host, failure);
    }
    // Clearing keeps a second Finish from packing the same folders again; recorded errors stay.
    m_vecPackFolders.clear();
    return m_vecErrors.empty();
}
