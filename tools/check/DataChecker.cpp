/*
 * Checks the whole data set of a game folder and returns every problem found as a "where: what"
 * line. CheckDataSet builds a DataChecker, whose Run lists the data files, reads the priority
 * dictionary and checks each model, image and sound by its extension. Run then hands the other
 * checkers callbacks into this same checker. Models are read once through LoadModel and cached in
 * m_mapModels, so the per-file pass, the attachment blocks and the other checkers share one
 * reading and one report per broken model.
 */
#include "tools/check/DataChecker.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/core/HGTextGrid.h"
#include "engine/motion/HGMotionFile.h"
#include "engine/sound/HGWaveReader.h"
#include "platform/d3dx9/ImageDecoder.h"
#include "platform/d3dx9/XFileReader.h"
#include "platform/win32/HostPath.h"
#include "tools/check/BlockFieldChecks.h"
#include "tools/check/DataSetFiles.h"
#include "tools/check/FighterModelChecks.h"
#include "tools/check/FighterScriptCheck.h"
#include "tools/check/ModelShape.h"
#include "tools/check/PortraitChecks.h"
#include "tools/check/SoundLevels.h"
#include "tools/check/SpecialMoveChecks.h"
#include "tools/check/StageChecks.h"
#include "tools/check/StatusScriptChecks.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <strings.h>

namespace fs = std::filesystem;

namespace {

constexpr char kPriorityDictionary[] = "dat\\PriorityDictionary.txt";
// The one picture whose texels may be pure blue, and must be: in a "JUDGE" view only the
// opponent's trunks, drawn with it, count as the hip.
constexpr char kJudgeHip[] = "dat\\Fighter\\Kyotsu\\judge_hip.bmp";
constexpr uint32_t kPureBlue = 0x0000FF;

// The top byte is masked off, so a pixel counts whatever its alpha.
bool IsPureBlue(uint32_t pixel) {
    return (pixel & 0xFFFFFF) == kPureBlue;
}

// Components are compared exactly, so a blue of 0.99 does not count, and alpha is ignored.
bool IsPureBlue(const D3DCOLORVALUE& colour) {
    return colour.r == 0 && colour.g == 0 && colour.b == 1;
}

// Textures some kinds always load, with the cell they show.
struct FixedTexture {
    AttachmentKind kind;
    const char* path;
    // The cell index RequireTexture demands, so the texture's cell table must reach it.
    int cell;
};
const FixedTexture kFixedTextures[] = {
    {AttachmentKind::Shadow, "dat\\Fighter\\Kyotsu\\shadow.dds", 0},
    {AttachmentKind::Sun, "dat\\Landscape\\Kyotsu\\sun\\sun_0.bmp", 1},
    {AttachmentKind::Sun, "dat\\Landscape\\Kyotsu\\sun\\sun_1.bmp", 1},
    {AttachmentKind::Sun, "dat\\Landscape\\Kyotsu\\sun\\sun_2.bmp", 1},
    {AttachmentKind::Sun, "dat\\Landscape\\Kyotsu\\sun\\sun_3.bmp", 1},
    {AttachmentKind::Sun, "dat\\Landscape\\Kyotsu\\sun\\sun_4.bmp", 1},
    {AttachmentKind::Sun, "dat\\Landscape\\Kyotsu\\sun\\sun_5.bmp", 1},
    {AttachmentKind::Sun, "dat\\Landscape\\Kyotsu\\sun\\suntest.bmp", 0},
};

// What the checks need of a model: its named frames, the frames its skin weights name, the
// textures its materials name and its motions.
struct Model {
    std::vector<HGNameKey> frames;
    // Frame names taken from skin weights, each of which CheckModel requires to match a named
    // frame.
    std::vector<std::string> bones;
    // Texture names as the materials give them; CheckModel reads them relative to the model's
    // folder.
    std::vector<std::string> textures;
    // Materials drawn pure blue, by name.
    std::vector<std::string> blueMaterials;
    HGMotionMap motions;
    ModelShape shape;

    // Collects a mesh's textures, pure-blue materials and skin bones. A material without a texture
    // name adds no texture.
    void Add(const XMesh& mesh) {
        for (const XMaterial& material : mesh.materials) {
            if (!material.textureFilename.empty())
                textures.push_back(material.textureFilename);
            if (IsPureBlue(material.material.Diffuse) || IsPureBlue(material.material.Emissive))
                blueMaterials.push_back(material.name);
        }
        for (const XSkinWeights& weights : mesh.skinWeights)
            bones.push_back(weights.frameName);
    }
    // Walks a frame and all its descendants depth first. An unnamed frame adds no name, but its
    // meshes and children are still collected.
    void Add(const XFrame& frame) {
        if (!frame.name.empty())
            frames.emplace_back(frame.name);
        for (const XMesh& mesh : frame.meshes)
            Add(mesh);
        for (const XFrame& child : frame.children)
            Add(child);
    }
};

// Compares from the last dot without regard to case, so "Face.X" matches ".x", and a path with no
// dot matches nothing.
bool HasExtension(const std::string& path, std::initializer_list<const char*> extensions) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return false;
    for (const char* extension : extensions)
        if (strcasecmp(path.c_str() + dot, extension) == 0)
            return true;
    return false;
}

// The path with its extension (after the last ".") replaced.
std::string WithExtension(const std::string& path, const char* extension) {
    // "dat\\a\\b.x" becomes "dat\\a\\b.mot", and a path with no dot gets the extension appended.
    const size_t dot = path.rfind('.');
    return (dot == std::string::npos ? path : path.substr(0, dot)) + extension;
}

// Empty text, or text of only white space, gives an empty word.
std::string FirstWord(const std::string& text) {
    std::istringstream words(text);
    std::string word;
    words >> word;
    return word;
}

// Owns one run over one game folder: the folder, the problems so far, the priority names and the
// cache of models read.
class DataChecker {
public:
    explicit DataChecker(const fs::path& gameFolder) : m_Root(gameFolder) {}

    // The dictionary is read before any model, because checking a model's blocks asks
    // RequirePriority to look names up in it. Files of other extensions are skipped in this pass.
    std::vector<std::string> Run() {
        const std::vector<std::string> files = ListDataSetFiles(m_Root, m_vecProblems);
        ReadPriorityDictionary();
        for (const std::string& path : files) {
            if (HasExtension(path, {".x"}))
                CheckModel(path);
            else if (HasExtension(path, {".bmp", ".png", ".dds", ".jpg", ".jpeg"}))
                CheckImage(path);
            else if (HasExtension(path, {".wav"}))
                CheckSoundLevels(path);
        }
        // These callbacks share LoadModel's cache, so a model already read in the per-file pass is
        // not read or reported again.
        const auto motions = [this](const std::string& model) {
            const Model* read = LoadModel(model);
            return read ? &read->motions : nullptr;
        };
        const auto cells = [this](const std::string& image) { return ReadCells(image); };
        CheckStatusScripts(m_Root, motions, m_vecProblems);
        // checked is filled only when the model loads, and the return value tells the checker
        // which case happened.
        CheckFighterModels(
            m_Root,
            [this](const std::string& path, CheckedModel& checked) {
                const Model* model = LoadModel(path);
                if (model)
                    checked = {model->textures, &model->motions};
                return model != nullptr;
            },
            m_vecProblems);
        CheckFighterScripts(m_Root, m_vecProblems);
        CheckSpecialMoves(m_Root, motions, m_vecProblems);
        const auto shape = [this](const std::string& model) {
            const Model* read = LoadModel(model);
            return read ? &read->shape : nullptr;
        };
        // The stage checks receive models' motions and shapes, cell tables, priority values and
        // wave problems, all answered by this checker.
        CheckStageData(files,
                       {motions, shape, cells,
                        [this](const std::string& text) { return PriorityValue(text); },
                        [this](const std::string& wave) { return WaveProblem(wave); }},
                       m_vecProblems);
        CheckPortraits(m_Root, files, {motions, cells}, m_vecProblems);
        return m_vecProblems;
    }

private:
    void Problem(const std::string& where, const std::string& what) {
        m_vecProblems.push_back(where + ": " + what);
    }

    void ReadPriorityDictionary() {
        std::string text;
        // A missing dictionary is reported once and leaves the map empty, so every later priority
        // lookup fails.
        if (!ReadDataFile(m_Root, kPriorityDictionary, text)) {
            Problem(kPriorityDictionary, "missing");
            return;
        }
        // Each line one more than the line before it, "+n" lines n more: the game's numbering.
        const HGTextGrid grid(text);
        int64_t value = 0;
        // value rises by one per row, empty rows included. With rows A, B, "+10", C, A gets 0 and
        // B gets 1; the "+10" row takes value from 2 to 12, and C gets 13.
        for (int32_t row = 0; row < grid.GetRowCount(); ++row, ++value) {
            const CString name = grid.GetCell(row, 0);
            if (!name.empty() && name[0] == '+')
                value += std::atoi(name.c_str() + 1);
            else if (!name.empty() && !m_mapPriorities.emplace(name, value).second)
                Problem(kPriorityDictionary, "\"" + name + "\" is listed twice");
        }
    }

    // The value of "NAME" or "NAME +n"; none for a name the dictionary lacks.
    std::optional<int64_t> PriorityValue(const std::string& text) const {
        std::istringstream words(text);
        std::string name, offset;
        // A missing offset leaves offset empty, and atoi gives 0 for it. With HIT at 40, "HIT +3"
        // gives 43 and "HIT x" gives 40.
        words >> name >> offset;
        const auto found = m_mapPriorities.find(name);
        if (found == m_mapPriorities.end())
            return std::nullopt;
        return found->second + std::atoi(offset.c_str());
    }

    // The model at the path, read once; nothing when it cannot be read (reported once).
    const Model* LoadModel(const std::string& path) {
        // The entry is made before reading, so a model that fails stays an empty optional, and
        // later calls return nothing without reporting again.
        const auto [at, added] = m_mapModels.try_emplace(path);
        if (!added)
            return at->second ? &*at->second : nullptr;
        std::string text, error;
        Model model;
        if (!ReadDataFile(m_Root, path, text)) {
            Problem(path, "missing");
            return nullptr;
        }
        XFileData data;
        if (!ReadXFile(text.data(), text.size(), data, error)) {
            Problem(path, error);
            return nullptr;
        }
        for (const XFrame& frame : data.frames)
            model.Add(frame);
        for (const XMesh& mesh : data.meshes)
            model.Add(mesh);
        model.shape = ModelShape(data);
        std::vector<CString> problems;
        const std::string motionFile = WithExtension(path, ".mot");
        // A model with no motion file simply has no motions. Problems found in a motion file are
        // collected and appended after the read.
        if (const std::unique_ptr<CFile> file = OpenDataFile(m_Root, motionFile))
            ReadMotionLines(file.get(), motionFile, model.frames, model.motions, &problems);
        for (const CString& problem : problems)
            m_vecProblems.push_back(problem);
        at->second = std::move(model);
        // std::map nodes do not move, so the returned pointer stays valid for the checker's life.
        return &*at->second;
    }

    void CheckModel(const std::string& path) {
        const Model* model = LoadModel(path);
        if (!model)
            return;
        std::map<int32_t, std::string> hashes;
        // Any later frame whose hash is already taken, even by the same name, is reported against
        // the first frame seen with that hash.
        for (const HGNameKey& frame : model->frames) {
            const auto [at, added] = hashes.emplace(frame.GetHash(), frame.GetName());
            if (!added)
                Problem(path, "frames \"" + at->second + "\" and \"" + frame.GetName() +
                                  "\" have the same name hash");
        }
        std::set<std::string> names;
        for (const HGNameKey& frame : model->frames)
            names.insert(frame.GetName());
        for (const std::string& bone : model->bones)
            if (!names.count(bone))
                Problem(path, "bone \"" + bone + "\" names no frame");
        // The folder keeps its trailing backslash: "dat\\F\\a.x" gives "dat\\F\\". A path with no
        // backslash gives an empty folder, as npos plus one is 0.
        const std::string folder = path.substr(0, path.rfind('\\') + 1);
        for (const std::string& texture : model->textures)
            RequireTexture(path, folder + texture, 0);
        for (const std::string& material : model->blueMaterials)
            Problem(path, "material \"" + material +
                              "\" is pure blue, which only the judging "
                              "picture may be");

        const std::string motionFile = WithExtension(path, ".mot");
        // Each block is named by the .mot file it came from, its motion and its index.
        for (const auto& [name, motion] : model->motions)
            for (size_t i = 0; i < motion.m_vecAttachmentBlocks.size(); ++i)
                CheckBlock(motionFile + ": motion \"" + name + "\", block " + std::to_string(i),
                           *model, motion.m_vecAttachmentBlocks[i]);
    }

    void CheckBlock(const std::string& where, const Model& owner, const HGAttachmentBlock& block) {
        const CString& kindName = block.GetLine(AttachmentLine::Kind);
        const AttachmentKindInfo* kind = FindAttachmentKind(kindName);
        // An unknown kind is reported on its own, because its fields cannot be checked without the
        // table.
        if (!kind) {
            Problem(where, "unknown attachment kind \"" + kindName + "\"");
            return;
        }
        for (const std::string& problem : BlockFieldProblems(*kind, block))
            Problem(where, problem);
        // The lines naming files, and those that say what of the files the kind uses.
        CString texture, model, cell, motion;
        ForEachBlockField(*kind, [&](const BlockField& field) {
            const CString& text = block.GetLine(field.line);
            const bool file = field.value == BlockValue::Texture ||
                              field.value == BlockValue::Model || field.value == BlockValue::Wave;
            // Only file fields marked required are reported when empty. An empty optional texture
            // or model is simply skipped later.
            if (file && text.empty() && field.required)
                Problem(where, std::string(field.name) + " (line " + std::to_string(field.line) +
                                   ") names no file");
            switch (field.value) {
            case BlockValue::Frame:
                // An empty frame line is allowed. Otherwise the line must equal one of the owning
                // model's named frames.
                if (!text.empty() &&
                    std::none_of(owner.frames.begin(), owner.frames.end(),
                                 [&](const HGNameKey& key) { return key == HGNameKey(text); }))
                    Problem(where, "frame \"" + text + "\" is not in the model");
                break;
            case BlockValue::Priority:
                RequirePriority(where, text);
                break;
            case BlockValue::Texture:
                texture = text;
                break;
            case BlockValue::Cell:
                cell = text;
                break;
            case BlockValue::Model:
                model = text;
                break;
            case BlockValue::Motion:
                motion = text;
                break;
            case BlockValue::Wave:
                if (!text.empty())
                    RequireWave(where, text);
                break;
            default:
                break;
            }
        });
        if (!texture.empty())
            RequireTexture(where, texture, std::atoi(cell.c_str()) + kind->cellCount - 1);
        if (!model.empty())
            RequireMotion(where, model, motion);
        // Kinds are matched by the address of their info, so each fixed texture is checked for
        // every block of its kind.
        for (const FixedTexture& fixed : kFixedTextures)
            if (&GetAttachmentKind(fixed.kind) == kind)
                RequireTexture(where, fixed.path, fixed.cell);
    }

    void RequirePriority(const std::string& where, const std::string& text) {
        // Only the first word is looked up, so a "+n" offset after it is not checked here.
        const std::string name = FirstWord(text);
        if (!m_mapPriorities.count(name))
            Problem(where, "priority \"" + name + "\" is not in the priority dictionary");
    }

    // The texture exists and has the cell (the whole image is cell 0 without a table).
    void RequireTexture(const std::string& where, const std::string& path, int cell) {
        std::string bytes;
        if (!ReadDataFile(m_Root, path, bytes)) {
            Problem(where, "texture \"" + path + "\" is missing");
            return;
        }
        // An image with no cell table counts as one cell, so only cell 0 passes; a negative cell
        // always fails.
        const size_t cells = std::max<size_t>(ReadCells(path).size(), 1);
        if (cell < 0 || size_t(cell) >= cells)
            Problem(where, "texture \"" + path + "\" has no cell " + std::to_string(cell));
    }

    void RequireMotion(const std::string& where, const std::string& path,
                       const std::string& motion) {
        // A model that cannot load is reported here at the block, besides any report LoadModel
        // makes at the model's own path.
        const Model* model = LoadModel(path);
        if (!model)
            Problem(where, "model \"" + path + "\" cannot be loaded");
        else if (!motion.empty() && !model->motions.count(motion))
            Problem(where, "model \"" + path + "\" has no motion \"" + motion + "\"");
    }

    void RequireWave(const std::string& where, const std::string& path) {
        const std::string problem = WaveProblem(path);
        if (!problem.empty())
            Problem(where, problem);
    }

    // Sounds are read by the wave reader from loose files, not through the archives.
    std::string WaveProblem(const std::string& path) const {
        const std::string host = m_Root.string() + "\\" + path;
        HGWaveReader wave;
        // Existence is tested first, so a missing file and an unreadable one give different
        // messages.
        if (!fs::is_regular_file(HostPath(host)))
            return "sound \"" + path + "\" is missing";
        if (FAILED(wave.Open(host.c_str(), nullptr, WAVEFILE_READ)))
            return "sound \"" + path + "\" is no wave file the game reads";
        return "";
    }

    // A sound outside its class's levels; one the wave reader refuses is reported where the
    // game names it.
    void CheckSoundLevels(const std::string& path) {
        HGWaveReader wave;
        const std::string host = m_Root.string() + "\\" + path;
        if (FAILED(wave.Open(host.c_str(), nullptr, WAVEFILE_READ)))
            return;
        const WAVEFORMATEX& format = *wave.GetFormat();
        // Only 16-bit samples are measured; any other depth is reported and not read.
        if (format.wBitsPerSample != 16)
            return Problem(path, "is mastered as 16-bit samples, not " +
                                     std::to_string(format.wBitsPerSample) + "-bit");
        // The sample buffer is sized from the data's byte count, then trimmed to what Read
        // actually returned, which drops an odd last byte.
        std::vector<int16_t> samples(wave.GetSize() / 2);
        DWORD read = 0;
        wave.Read(reinterpret_cast<BYTE*>(samples.data()), DWORD(samples.size() * 2), &read);
        samples.resize(read / 2);
        const SoundClass soundClass = SoundClassOf(path);
        const std::string problem =
            SoundLevelProblem(soundClass, MeasureSound(samples.data(), samples.size(),
                                                       format.nSamplesPerSec, format.nChannels));
        if (!problem.empty())
            Problem(path, problem);
    }

    std::vector<DataSetCell> ReadCells(const std::string& image) const {
        return ReadCellTable(m_Root, image);
    }

    void CheckImage(const std::string& path) {
        std::string bytes, error;
        DecodedImage image;
        if (!ReadDataFile(m_Root, path, bytes) ||
            !DecodeImage(bytes.data(), bytes.size(), image, error)) {
            Problem(path, error.empty() ? "cannot be read" : error);
            return;
        }
        const uint32_t width = image.info.width, height = image.info.height;
        // Zero is not a power of two. A v with one set bit becomes 0 under v & (v - 1), so 256
        // passes and 100 does not.
        const auto powerOfTwo = [](uint32_t v) { return v != 0 && (v & (v - 1)) == 0; };
        if (!powerOfTwo(width) || !powerOfTwo(height))
            Problem(path, "the sides " + std::to_string(width) + "x" + std::to_string(height) +
                              " are not powers of two");
        // Only the image's first level is searched for blue.
        CheckBlue(path, image.levels.front());
        const std::vector<DataSetCell> cells = ReadCells(path);
        for (size_t i = 0; i < cells.size(); ++i) {
            const DataSetCell& c = cells[i];
            // right and bottom may equal the image's sides, so (0, 0, 64, 64) fits a 64x64 image.
            // The problem is reported at the image's path with .tdf as its extension.
            if (c.left < 0 || c.top < 0 || c.left > c.right || c.top > c.bottom ||
                int64_t(c.right) > width || int64_t(c.bottom) > height)
                Problem(WithExtension(path, ".tdf"),
                        "cell " + std::to_string(i) + " (" + std::to_string(c.left) + ", " +
                            std::to_string(c.top) + ", " + std::to_string(c.right) + ", " +
                            std::to_string(c.bottom) + ") lies outside the " +
                            std::to_string(width) + "x" + std::to_string(height) + " image");
        }
    }

    // The judging picture is pure blue everywhere; no other picture has a pure-blue texel.
    void CheckBlue(const std::string& path, const ImageLevel& level) {
        // The whole path must match kJudgeHip without regard to case, backslashes included.
        const bool judging = strcasecmp(path.c_str(), kJudgeHip) == 0;
        // The first texel that disagrees is reported and the search stops there: any non-blue
        // texel in the judging picture, or any blue one elsewhere.
        const auto found = std::find_if(level.pixels.begin(), level.pixels.end(),
                                        [judging](DWORD p) { return IsPureBlue(p) != judging; });
        if (found == level.pixels.end())
            return;
        // The index becomes a column and a row: index 130 in a level 64 wide is (2, 2).
        const size_t at = size_t(found - level.pixels.begin());
        const std::string texel =
            "(" + std::to_string(at % level.width) + ", " + std::to_string(at / level.width) + ")";
        Problem(path, judging ? "texel " + texel + " is not pure blue"
                              : "texel " + texel +
                                    " is pure blue, which only the judging picture may be");
    }

    fs::path m_Root;
    std::vector<std::string> m_vecProblems;
    std::map<std::string, int64_t> m_mapPriorities;
    // Keyed by data path; an empty optional marks a model that could not be read.
    std::map<std::string, std::optional<Model>> m_mapModels;
};

} // namespace

// Each call makes a fresh checker, so no models or problems carry over between calls.
std::vector<std::string> CheckDataSet(const fs::path& gameFolder) {
    return DataChecker(gameFolder).Run();
}
