/*
 * Writes and reads the portrait records kept in PNG text chunks, and gathers the files and digests
 * a record is compared against. A record becomes tab-separated text and back again.
 * ReadPortraitSources reads the model, its optional motion file and its textures from the game
 * folder and digests each one. ReadPngTexts walks the chunk list for text chunks with a keyword,
 * and AddPngText inserts a new chunk just before the end chunk. PNG numbers are big-endian, which
 * is why ReadU32 and PutU32 exist.
 */
#include "tools/check/PortraitRecord.h"

#include "platform/d3dx9/XFileReader.h"
#include "tools/check/DataSetFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <zlib.h>

namespace {

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
// The literal also holds a terminating zero, so the size of the signature itself is given here.
constexpr size_t kSignatureSize = 8;

uint32_t ReadU32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    // The bytes are read big-endian: 00 00 00 0D gives 13.
    for (size_t i = 0; i < 4; ++i)
        value = value << 8 | uint8_t(bytes[at + i]);
    return value;
}

void PutU32(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char(value >> shift & 0xFF);
}

bool IsPng(const std::string& bytes) {
    return bytes.size() >= kSignatureSize && bytes.compare(0, kSignatureSize, kPngSignature) == 0;
}

std::vector<std::string> SplitTabs(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    // "a\t\tb" gives "a", "" and "b". Text without a tab, or empty text, gives a single field.
    for (size_t tab; (tab = text.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(text.substr(start, tab - start));
    fields.push_back(text.substr(start));
    return fields;
}

bool ParseInt(const std::string& text, int32_t& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    value = int32_t(parsed);
    // The whole text must be used, so "12x" fails. Empty text is rejected separately, because
    // strtol leaves end on its terminating zero.
    return !text.empty() && *end == 0;
}

// The texture names of a model's materials, as written, frames first, depth first.
void CollectTextures(const XMesh& mesh, std::vector<std::string>& textures) {
    // Empty names are skipped here, and repeated names are removed later by path.
    for (const XMaterial& material : mesh.materials)
        if (!material.textureFilename.empty())
            textures.push_back(material.textureFilename);
}
void CollectTextures(const XFrame& frame, std::vector<std::string>& textures) {
    for (const XMesh& mesh : frame.meshes)
        CollectTextures(mesh, textures);
    for (const XFrame& child : frame.children)
        CollectTextures(child, textures);
}

} // namespace

std::string FormatPortraitRecord(const PortraitRecord& record) {
    std::ostringstream text;
    text << record.left << '\t' << record.top << '\t' << record.right << '\t' << record.bottom
         << '\t' << record.model;
    for (const PortraitSource& source : record.sources)
        text << '\t' << source.path << '\t' << source.digest;
    return text.str();
}

bool ParsePortraitRecord(const std::string& text, PortraitRecord& record) {
    const std::vector<std::string> fields = SplitTabs(text);
    // There are five fixed fields and then pairs, so the count must be odd: 5 means no sources, 7
    // means one source, and 6 is rejected.
    if (fields.size() < 5 || fields.size() % 2 == 0)
        return false;
    if (!ParseInt(fields[0], record.left) || !ParseInt(fields[1], record.top) ||
        !ParseInt(fields[2], record.right) || !ParseInt(fields[3], record.bottom))
        return false;
    record.model = fields[4];
    // The sources are cleared, so a reused record does not keep the sources of the previous parse.
    record.sources.clear();
    for (size_t i = 5; i < fields.size(); i += 2)
        record.sources.push_back({fields[i], fields[i + 1]});
    return !record.model.empty();
}

std::string DigestOf(const std::string& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= uint8_t(c);
        hash *= 1099511628211ull;
    }
    char text[17];
    // The digest is always 16 lowercase zero-padded digits, so digests compare as plain strings.
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool ReadPortraitSources(const std::filesystem::path& gameFolder, const std::string& model,
                         std::vector<PortraitSource>& sources, std::string& error) {
    sources.clear();
    std::string bytes;
    if (!ReadDataFile(gameFolder, model, bytes)) {
        error = model + " is missing";
        return false;
    }
    XFileData data;
    if (!ReadXFile(bytes.data(), bytes.size(), data, error)) {
        error = model + ": " + error;
        return false;
    }
    sources.push_back({model, DigestOf(bytes)});
    // The game finds the motion file by cutting the model's path at its first ".".
    const size_t slash = model.rfind('\\');
    // The folder keeps its trailing backslash, or is empty for a model at the top level.
    const std::string folder = slash == std::string::npos ? "" : model.substr(0, slash + 1);
    // The search for the dot starts after the folder, so dots in folder names are ignored.
    // "dat\\Chara\\a.b.x" gives "dat\\Chara\\a.mot", and a name with no dot gets ".mot" appended
    // whole.
    const std::string motions = model.substr(0, model.find('.', folder.size())) + ".mot";
    // A missing motion file is not an error, and the record then lists no motion file.
    if (ReadDataFile(gameFolder, motions, bytes))
        sources.push_back({motions, DigestOf(bytes)});
    std::vector<std::string> textures;
    for (const XFrame& frame : data.frames)
        CollectTextures(frame, textures);
    for (const XMesh& mesh : data.meshes)
        CollectTextures(mesh, textures);
    for (const std::string& texture : textures) {
        const std::string path = folder + texture;
        // Any texture whose path is already listed is skipped, including one that names the model
        // or the motion file, and the comparison respects case.
        if (std::any_of(sources.begin(), sources.end(),
                        [&](const PortraitSource& source) { return source.path == path; }))
            continue;
        // The first missing texture stops the read and leaves sources partly filled.
        if (!ReadDataFile(gameFolder, path, bytes)) {
            error = model + ": its texture " + path + " is missing";
            return false;
        }
        sources.push_back({path, DigestOf(bytes)});
    }
    return true;
}

std::vector<std::string> ReadPngTexts(const std::string& png, const std::string& keyword) {
    std::vector<std::string> texts;
    if (!IsPng(png))
        return texts;
    // Each chunk takes 4 bytes of length, 4 of type, its data and 4 of CRC, hence the 12.
    for (size_t at = kSignatureSize; at + 12 <= png.size();) {
        const uint32_t length = ReadU32(png, at);
        // The test is written as a subtraction, which cannot underflow because the loop condition
        // already guarantees 12 bytes remain. A chunk that runs past the end stops the walk, and
        // the texts found so far are kept.
        if (length > png.size() - at - 12)
            break;
        const std::string data = png.substr(at + 8, length);
        // The keyword must be followed by a zero byte, so a longer keyword that begins with this
        // one does not match. The CRC is not checked.
        if (png.compare(at + 4, 4, "tEXt") == 0 && data.size() > keyword.size() &&
            data.compare(0, keyword.size(), keyword) == 0 && data[keyword.size()] == 0)
            texts.push_back(data.substr(keyword.size() + 1));
        at += 12 + size_t(length);
    }
    return texts;
}

bool AddPngText(std::string& png, const std::string& keyword, const std::string& text) {
    // The end chunk is always last: no data.
    constexpr size_t kEnd = 12;
    // The type of the last chunk starts 8 bytes before the end. A zero byte in the text would end
    // it early, because a zero separates the keyword from the text.
    if (!IsPng(png) || png.size() < kSignatureSize + kEnd ||
        png.compare(png.size() - kEnd + 4, 4, "IEND") != 0 || text.find('\0') != std::string::npos)
        return false;
    std::string chunk = "tEXt" + keyword + '\0' + text;
    std::string out;
    // The length counts only the data, not the 4 type bytes, while the CRC covers both type and
    // data.
    PutU32(out, uint32_t(chunk.size() - 4));
    out += chunk;
    PutU32(out,
           uint32_t(crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), uInt(chunk.size()))));
    // The new chunk is inserted in front of the final 12 bytes, which hold the end chunk.
    png.insert(png.size() - kEnd, out);
    return true;
}
