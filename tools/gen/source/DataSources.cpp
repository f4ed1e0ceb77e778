/*
 * Turns a folder of sources into a data set: every plain file is copied, and every description is
 * loaded, checked for its top-level fields and held until all are read, then built in three
 * passes. SourceBuilder keeps the descriptions, the cell names of every texture read (by
 * lower-case game path) and the textures that show portraits. The first pass fills the cell names
 * that the second pass's motions look up, and the third pass needs the models the second one
 * wrote. Each SourceError is caught per description and step and becomes an error of the set, so
 * one bad description does not stop the rest. Every Add must come before Build, since the portrait
 * list keeps pointers into the description list.
 */
#include "tools/gen/source/DataSources.h"

#include "tools/check/PortraitRecord.h"
#include "tools/gen/source/SourceModel.h"
#include "tools/gen/source/SourceMotion.h"
#include "tools/gen/source/SourceSound.h"
#include "tools/gen/source/SourceTexture.h"
#include "tools/gen/source/SourceValues.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// The top-level fields of a description.
constexpr std::string_view kTopLevel[] = {"model",    "packed", "frame",      "mesh",
                                          "material", "pose",   "motion",     "attach_set",
                                          "texture",  "sound",  "text_style", "portrait_shot"};

// Compares the tail with case intact; a text shorter than the ending never matches.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Lower-case copy used as the key of m_mapCells, so "Dat\A.png" and "dat\a.png" reach the same
// entry; the cast to unsigned char keeps tolower defined for bytes above 127.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// One loaded description: the file it came from, for places of whole-file errors, and its table
// merged with all its bases.
struct Description {
    fs::path file;
    std::string folder; // its game folder, as "dat\Title"
    toml::table table;
};

class SourceBuilder {
public:
    SourceBuilder(GenDataSet& set, GenPortraitPainter* painter) : m_Set(set), m_pPainter(painter) {}

    // Loads the file with its bases and rejects any top-level key not in kTopLevel; a failing
    // description is reported and left out of every pass, so none of its textures, sounds or model
    // are built.
    void Add(const fs::path& file, const std::string& folder) {
        try {
            Description description{file, folder, LoadSourceDocument(file)};
            for (const auto& [key, value] : description.table)
                if (std::find(std::begin(kTopLevel), std::end(kTopLevel), key.str()) ==
                    std::end(kTopLevel))
                    throw SourceError(value.source(),
                                      "unknown field \"" + std::string(key.str()) + "\"");
            m_vecDescriptions.push_back(std::move(description));
        } catch (const SourceError& failure) {
            Report(failure);
        }
    }

    // Each pass runs over all descriptions before the next pass starts, because a motion in one
    // description may name the cells of a texture from another. Portrait textures come last
    // because the painter photographs models that the second pass has already given to the set.
    void Build() {
        for (const Description& d : m_vecDescriptions)
            Attempt([&] { BuildTexturesAndSounds(d); });
        for (const Description& d : m_vecDescriptions)
            Attempt([&] { BuildModel(d); });
        for (const PortraitTexture& p : m_vecPortraitTextures)
            Attempt([&] { BuildPortraitTexture(*p.description, p.name, *p.node); });
    }

private:
    // Runs one step and turns a SourceError into an error of the set, so the loop goes on to the
    // next description; other exceptions pass through.
    template <class Step>
    void Attempt(Step step) {
        try {
            step();
        } catch (const SourceError& failure) {
            Report(failure);
        }
    }

    // The error names its file and line itself.
    void Report(const SourceError& failure) {
        // Splits the message at its first ": " into place and text, e.g. "a.toml:12: unknown
        // field" gives "a.toml:12" and "unknown field"; a message without one is filed under "data
        // sources".
        const std::string what = failure.what();
        const size_t colon = what.find(": ");
        if (colon == std::string::npos)
            m_Set.Fail("data sources", what);
        else
            m_Set.Fail(what.substr(0, colon), what.substr(colon + 2));
    }

    // A step of the set, its failures blamed on the description that asked for it.
    template <class Step>
    void Blamed(const toml::node& node, Step step) {
        // Counts the set's errors before the step, so BlameSince gets only the ones this step
        // added, with the place of the node that asked for them.
        const size_t before = m_Set.Errors().size();
        step();
        m_Set.BlameSince(before, SourcePlace(node.source()));
    }

    // What the description's texture steps may name.
    static SourceTextureContext TextureContext(const Description& d, GenPortraitPainter* painter) {
        // Points the context at the description's text_style and portrait_shot tables when they
        // are present; missing ones keep the context's defaults.
        SourceTextureContext context;
        for (auto [key, field] :
             {std::pair{"text_style", &context.styles}, std::pair{"portrait_shot", &context.shots}})
            if (const toml::node* node = d.table.get(key))
                *field = &ToTable(*node);
        context.folder = d.folder;
        context.painter = painter;
        return context;
    }

    void BuildTexturesAndSounds(const Description& d) {
        // The painter is null in this pass: only the image and cell names are needed now.
        const SourceTextureContext context = TextureContext(d, nullptr);
        if (const toml::node* textures = d.table.get("texture"))
            for (const auto& [name, node] : OrderedEntries(ToTable(*textures))) {
                // A texture with portraits waits for the models; its cells are known now.
                const SourceTexture texture = ReadTexture(*node, context);
                const std::string path = GamePath(d.folder, name);
                // A deferred texture keeps pointers to this description and node, which stay valid
                // because m_vecDescriptions does not change during Build; it is read again, with
                // the painter, in the last pass.
                if (HasPortraits(*node))
                    m_vecPortraitTextures.push_back({&d, name, node});
                else
                    Blamed(*node, [&] { m_Set.Texture(path, texture.image, texture.cells); });
                // Cell names are stored under the lower-cased path for every texture, deferred or
                // not; a later description with the same path replaces the earlier list.
                m_mapCells[Lower(path)] = texture.names;
            }
        if (const toml::node* sounds = d.table.get("sound"))
            for (const auto& [name, node] : OrderedEntries(ToTable(*sounds))) {
                const std::string path = GamePath(d.folder, name);
                const toml::node& source = *node;
                // The sound class is chosen from the game path.
                Blamed(source, [&] { m_Set.Sound(path, ReadSound(source, SoundClassOf(path))); });
            }
        // "packed" must be true or false; only true hands the whole folder to PackFolder.
        if (const toml::node* packed = d.table.get("packed"); packed && ToFlag(*packed))
            m_Set.PackFolder(d.folder);
    }

    // Model fields without "model" fail, since nothing would build them. With "model", the path
    // must end in ".x" in any case, e.g. "Hero.X" passes.
    void BuildModel(const Description& d) {
        const toml::node* model = d.table.get("model");
        if (!model) {
            for (const char* part : {"frame", "mesh", "material", "pose", "motion", "attach_set"})
                if (const toml::node* stray = d.table.get(part))
                    throw SourceError(stray->source(), std::string("\"") + part +
                                                           "\" belongs to a model: name its "
                                                           "file in \"model\"");
            return;
        }
        const std::string path = GamePath(d.folder, ToText(*model));
        if (!EndsWith(Lower(path), ".x"))
            throw SourceError(model->source(), "a model's file ends in \".x\"");
        // FilePlace gives ReadModel a place for a missing "frame" table, which has no line of its
        // own.
        const GenFrame root = ReadModel(d.table, FilePlace(d.file));
        const std::set<std::string> frames = FrameNames(root);
        // The frame names let attachment blocks check the frames they name, and m_mapCells, filled
        // by the first pass, lets them turn cell names into numbers.
        const SourceBlockContext context{d.folder, &frames, &m_mapCells};
        const HGMotionMap motions = ReadMotions(d.table, context);
        Blamed(*model, [&] { m_Set.Model(path, root, motions); });
    }

    // Fails at the texture's node when no painter was given. Each portrait becomes a record of its
    // area, its model and the model's sources read from the set's root, and the records go to the
    // set with the image.
    void BuildPortraitTexture(const Description& d, const std::string& name,
                              const toml::node& node) {
        if (!m_pPainter)
            throw SourceError(node.source(), "no painter takes portraits in this build");
        const SourceTexture texture = ReadTexture(node, TextureContext(d, m_pPainter));
        std::vector<std::string> records;
        for (const SourcePortrait& portrait : texture.portraits) {
            PortraitRecord record{portrait.area.left,   portrait.area.top, portrait.area.right,
                                  portrait.area.bottom, portrait.model,    {}};
            std::string error;
            // One portrait whose sources cannot be read fails the whole texture, and nothing of it
            // is written.
            if (!ReadPortraitSources(m_Set.Root(), portrait.model, record.sources, error))
                throw SourceError(node.source(), error);
            records.push_back(FormatPortraitRecord(record));
        }
        const std::string path = GamePath(d.folder, name);
        Blamed(node, [&] { m_Set.Texture(path, texture.image, texture.cells, records); });
    }

    GenDataSet& m_Set;
    GenPortraitPainter* m_pPainter;
    std::vector<Description> m_vecDescriptions;
    // A texture held back for the last pass: its description, entry name and node, all pointing
    // into m_vecDescriptions.
    struct PortraitTexture {
        const Description* description;
        std::string name;
        const toml::node* node;
    };
    std::vector<PortraitTexture> m_vecPortraitTextures;
    // Cell names of every texture read in the first pass, by lower-case game path; the block
    // context points at this map.
    std::map<std::string, std::vector<std::string>> m_mapCells;
};

} // namespace

// Lists every regular file under sources and sorts them, so descriptions are added and built in
// path order. A walk error stops the walk and becomes an error of the set, but the files found
// before it are still used.
void BuildDataSources(GenDataSet& set, const fs::path& sources, GenPortraitPainter* painter) {
    SourceBuilder builder(set, painter);
    std::vector<fs::path> files;
    std::error_code failure;
    for (fs::recursive_directory_iterator it(sources, failure), end; !failure && it != end;
         it.increment(failure))
        if (it->is_regular_file())
            files.push_back(it->path());
    if (failure)
        set.Fail(sources.string(), failure.message());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string relative = fs::relative(file, sources).generic_string();
        // Relative paths take backslashes, e.g. "dat/Title/a.png" gives "dat\Title\a.png".
        std::replace(relative.begin(), relative.end(), '/', '\\');
        const std::string name = file.filename().string();
        if (!EndsWith(name, ".toml")) {
            // Files without ".toml" are copied byte for byte under their relative path.
            std::ifstream in(file, std::ios::binary);
            set.File(relative, std::string(std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()));
        } else if (!EndsWith(name, ".base.toml")) {
            const size_t slash = relative.rfind('\\');
            // The folder is the relative path up to the last backslash, e.g. "dat\Title" for
            // "dat\Title\hero.toml", or empty for a description at the top.
            builder.Add(file, slash == std::string::npos ? "" : relative.substr(0, slash));
        }
    }
    // Runs only after every file has been added.
    builder.Build();
}
