// Textures that show portraits of models: built after the models, painted by the painter as
// each portrait step asks, with a record of every portrait kept in the PNG file.
#include "tests/tools/gen/source/SourceFixture.h"

#include "platform/d3dx9/ImageDecoder.h"
#include "tools/check/PortraitRecord.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Paints every portrait half-covered red, and notes what it was asked for and whether the
// model was already in the data set then.
class NotingPainter : public GenPortraitPainter {
public:
    struct Call {
        GenPortraitShot shot;
        uint32_t width, height;
        bool modelWritten;
    };

    bool Paint(const GenPortraitShot& shot, uint32_t width, uint32_t height, GenImage& picture,
               std::string& error) override {
        std::string bytes;
        calls.push_back({shot, width, height, ReadDataFile("game", shot.model, bytes)});
        if (!failure.empty()) {
            error = failure;
            return false;
        }
        picture = GenImage(width, height, 0x80FF0000);
        return true;
    }

    std::vector<Call> calls;
    std::string failure;
};

// A model with a texture of its own, and a sheet that shows it twice: by a named shot and by
// a shot of its own; a model of the sheet's folder names the portrait's cell.
constexpr char kHero[] = R"(model = "hero.x"
frame.Root = {}
material.skin = { texture = "hero.bmp" }
mesh.Body = { solids = [{ shape = "box", size = [1, 1, 1], material = "skin" }] }
motion.MOT_STAND = { keys = [{ length = 1 }] }
[texture."hero.bmp"]
size = [4, 4]
fill = "#FF804020"
)";

constexpr char kSheet[] = R"(model = "sheet.x"
frame.Root = {}
motion.MOT_DEFAULT = { keys = [{ length = 1 }], attach = [{ kind = "sprite", texture = "faces.png", cell = "hero" }] }

[portrait_shot.face]
motion = "MOT_STAND"
frame = 3
turn = 160
aim = "Root"
offset = [0, 0.1, 0]
height = 0.5
pitch = 4
fov = 20

[texture."faces.png"]
size = [16, 16]
fill = "#FF0000FF"
paint = [
    { portrait = "dat/Hero/hero.x", shot = "face", in = [2, 2, 10, 10], cell = "hero" },
    { portrait = "dat/Hero/hero.x", shot = { height = 3 }, in = [10, 2, 14, 6] },
]
)";

class SourcePortraitTest : public SourceTest {
protected:
    void SetUp() override {
        Write("dat/Hero/hero.toml", kHero);
        Write("dat/Sheet/sheet.toml", kSheet);
    }
};

} // namespace

TEST_F(SourcePortraitTest, PortraitsAreTakenOfTheBuiltModelsAsTheShotsSayAndRecorded) {
    NotingPainter painter;
    ASSERT_THAT(Build(&painter), IsEmpty());
    ASSERT_EQ(painter.calls.size(), 2u);
    const NotingPainter::Call& named = painter.calls[0];
    EXPECT_TRUE(named.modelWritten);
    EXPECT_EQ(named.shot.model, "dat\\Hero\\hero.x");
    EXPECT_EQ(named.shot.motion, "MOT_STAND");
    EXPECT_EQ(named.shot.frame, 3);
    EXPECT_EQ(named.shot.turn, 160);
    EXPECT_EQ(named.shot.aim, "Root");
    EXPECT_FLOAT_EQ(named.shot.offset.y, 0.1f);
    EXPECT_FLOAT_EQ(named.shot.height, 0.5f);
    EXPECT_EQ(named.shot.pitch, 4);
    EXPECT_EQ(named.shot.fov, 20);
    EXPECT_EQ(named.width, 8u);
    EXPECT_EQ(named.height, 8u);
    // A shot of its own: what it does not give is the default.
    const NotingPainter::Call& own = painter.calls[1];
    EXPECT_EQ(own.shot.model, "dat\\Hero\\hero.x");
    EXPECT_EQ(own.shot.height, 3);
    EXPECT_EQ(own.shot.turn, 180);
    EXPECT_EQ(own.shot.motion, "");
    EXPECT_EQ(own.width, 4u);
    EXPECT_EQ(own.height, 4u);

    // Half-covered red over opaque blue, inside the areas only.
    const std::string png = Read("dat\\Sheet\\faces.png");
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(DecodeImage(png.data(), png.size(), image, error)) << error;
    const auto at = [&](uint32_t x, uint32_t y) { return image.levels[0].pixels[y * 16 + x]; };
    EXPECT_EQ(at(0, 0), 0xFF0000FFu);
    EXPECT_EQ(at(14, 2), 0xFF0000FFu);
    for (const auto& [x, y] : {std::pair{2u, 2u}, {9u, 9u}, {13u, 5u}}) {
        const uint32_t texel = at(x, y);
        EXPECT_EQ(texel >> 24, 0xFFu);
        EXPECT_NEAR(double(texel >> 16 & 0xFF), 128, 1);
        EXPECT_NEAR(double(texel & 0xFF), 127, 1);
    }
    // The sheet's model found the portrait's cell.
    EXPECT_EQ(Load("dat\\Sheet\\sheet.x").motions.count("MOT_DEFAULT"), 1u);

    // Each portrait is recorded with the files it was made from as they are now.
    std::vector<PortraitSource> sources;
    ASSERT_TRUE(ReadPortraitSources("game", "dat\\Hero\\hero.x", sources, error)) << error;
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[1].path, "dat\\Hero\\hero.mot");
    EXPECT_EQ(sources[2].path, "dat\\Hero\\hero.bmp");
    std::vector<PortraitRecord> records;
    for (const std::string& text : ReadPngTexts(png, kPortraitKeyword)) {
        records.emplace_back();
        EXPECT_TRUE(ParsePortraitRecord(text, records.back())) << text;
    }
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ((std::vector<int32_t>{records[0].left, records[0].top, records[0].right,
                                    records[0].bottom}),
              (std::vector<int32_t>{2, 2, 10, 10}));
    EXPECT_EQ((std::vector<int32_t>{records[1].left, records[1].top, records[1].right,
                                    records[1].bottom}),
              (std::vector<int32_t>{10, 2, 14, 6}));
    for (const PortraitRecord& record : records) {
        EXPECT_EQ(record.model, "dat\\Hero\\hero.x");
        EXPECT_EQ(record.sources, sources);
    }
}

TEST_F(SourcePortraitTest, PortraitsThatCannotBeTakenOrKeptAreRefused) {
    NotingPainter painter;
    painter.failure = "no light";
    EXPECT_THAT(Build(&painter),
                ElementsAre(HasSubstr("src/dat/Sheet/sheet.toml:19: the portrait of "
                                      "dat\\Hero\\hero.x cannot be taken: no light")));
    EXPECT_THAT(Build(), ElementsAre(HasSubstr("src/dat/Sheet/sheet.toml:15: no painter takes "
                                               "portraits in this build")));
    painter.failure.clear();
    const struct {
        const char* name;
        std::string from, to;
        const char* error;
    } cases[] = {
        {"not a PNG file", "texture.\"faces.png\"", "texture.\"faces.bmp\"",
         "portraits are kept in PNG files only"},
        {"unknown shot", "shot = \"face\"", "shot = \"fase\"",
         "sheet.toml:19: no portrait shot is named \"fase\""},
        {"shot without height", "height = 3", "height = 0", "a portrait shot spans a height"},
        {"empty area", "in = [2, 2, 10, 10]", "in = [2, 2, 2, 10]",
         "a portrait is 1 texel or more a side"},
        {"missing model", "dat/Hero/hero.x", "dat/Hero/heroine.x", "heroine.x"},
    };
    for (const auto& c : cases) {
        Clear();
        Write("dat/Hero/hero.toml", kHero);
        std::string sheet = kSheet;
        const size_t at = sheet.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.name;
        Write("dat/Sheet/sheet.toml", sheet.replace(at, c.from.size(), c.to));
        EXPECT_THAT(Build(&painter), ::testing::Contains(HasSubstr(c.error))) << c.name;
    }
}
