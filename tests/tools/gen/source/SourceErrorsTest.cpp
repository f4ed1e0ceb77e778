// Malformed descriptions: each is refused with the file and the line of what is wrong.
#include "tests/tools/gen/source/SourceFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A model of two frames, to which the cases add lines.
constexpr char kModel[] = R"(model = "m.x"
frame.Root = {}
frame.Arm = {}
)";

// One malformed build: a name to report a failing case by, the files to write, and the text its
// error must contain.
struct Case {
    const char* name;
    // Each file's name is relative to "src" and uses "/". Several files let a case set up bases
    // that extend one another, or two sources that write the same file.
    std::vector<std::pair<std::string, std::string>> files;
    // This is matched as a substring of the error. A case can pin the file, the line and the whole
    // message, or only part of it, where the line or the exact wording is not what the case
    // checks, as with the sets that name each other.
    const char* error;
};

const Case kCases[] = {
    {"syntax", {{"dat/a.toml", "model = \"m.x\"\nframe = [1,,2]\n"}}, "src/dat/a.toml:2: "},
    {"unknown top-level field",
     {{"dat/a.toml", "\n\nmodels = \"m.x\"\n"}},
     "src/dat/a.toml:3: unknown field \"models\""},
    {"misspelt attachment field",
     {{"dat/a.toml", std::string(kModel) + R"([motion.M]
keys = [{ length = 1 }]
[[motion.M.attach]]
kind = "sprite"
texure = "t.png"
)"}},
     "src/dat/a.toml:8: unknown field \"texure\""},
    {"unknown kind",
     {{"dat/a.toml", std::string(kModel) + "motion.M = { keys = [{ length = 1 }], attach = "
                                           "[{ kind = \"sprit\" }] }\n"}},
     "src/dat/a.toml:4: \"sprit\" is no attachment kind: mesh, message, sphere, sprite"},
    {"word the kind does not know",
     {{"dat/a.toml", std::string(kModel) + "motion.M = { keys = [{ length = 1 }], attach = "
                                           "[{ kind = \"sprite\", halign = \"right\" }] }\n"}},
     "src/dat/a.toml:4: halign: \"right\" is not one of LEFT, CENTER, RIGHT"},
    {"attachment on a frame the model lacks",
     {{"dat/a.toml", std::string(kModel) + "motion.M = { keys = [{ length = 1 }], attach = "
                                           "[{ kind = \"shadow\", frame = \"Leg\" }] }\n"}},
     "src/dat/a.toml:4: the model has no frame \"Leg\""},
    {"timing",
     {{"dat/a.toml", std::string(kModel) + "motion.M = { keys = [{ length = 1 }], attach = "
                                           "[{ kind = \"message\", message = \"A\", at = "
                                           "\"X3\" }] }\n"}},
     "src/dat/a.toml:4: \"X3\" is not a frame number"},
    {"required field",
     {{"dat/a.toml", std::string(kModel) + "motion.M = { keys = [{ length = 1 }], attach = "
                                           "[{ kind = \"billboard\" }] }\n"}},
     "src/dat/a.toml:4: a billboard attachment needs \"texture\""},
    {"cell name",
     {{"dat/a.toml",
       std::string(kModel) +
           R"(motion.M = { keys = [{ length = 1 }], attach = [{ kind = "sprite", texture = "t.png", cell = "nose" }] }
[texture."t.png"]
size = [8, 8]
paint = [{ area = [0, 0, 4, 4], cell = "eye" }]
)"}},
     "src/dat/a.toml:4: \"dat\\t.png\" has no cell \"nose\""},
    {"attachment set",
     {{"dat/a.toml", std::string(kModel) + "motion.M = { keys = [{ length = 1 }], attach = "
                                           "[\"body\"] }\n"}},
     "src/dat/a.toml:4: no attachment set is named \"body\""},
    {"attachment sets naming each other",
     {{"dat/a.toml", std::string(kModel) + "attach_set.a = [\"b\"]\nattach_set.b = [\"a\"]\n"}},
     "attachment sets name each other without end"},
    {"pose of a frame the model lacks",
     {{"dat/a.toml", std::string(kModel) + "\n[pose.up]\nLeg.turn = [0, 0, 90]\n"}},
     "src/dat/a.toml:6: the model has no frame \"Leg\""},
    {"keys and a timeline",
     {{"dat/a.toml", std::string(kModel) + "motion.M = { keys = [{ length = 1 }], length = 4 "
                                           "}\n"}},
     "src/dat/a.toml:4: a motion has keys or a timeline"},
    {"parent",
     {{"dat/a.toml", "model = \"m.x\"\nframe.Root = {}\nframe.Arm = { parent = \"Torso\" }\n"}},
     "src/dat/a.toml:3: the model has no frame \"Torso\""},
    {"weighted mesh off the root",
     {{"dat/a.toml",
       std::string(kModel) +
           R"(mesh.Skin = { frame = "Arm", bone = "Arm", solids = [{ shape = "box", size = [1, 1, 1] }] }
)"}},
     "src/dat/a.toml:4: a mesh weighted to bones hangs on the root frame"},
    {"colour",
     {{"dat/a.toml", "texture.\"t.png\" = { size = [8, 8], fill = \"#12345\" }\n"}},
     "src/dat/a.toml:1: \"#12345\" is no colour"},
    {"two painting steps in one",
     {{"dat/a.toml", "[texture.\"t.png\"]\nsize = [8, 8]\npaint = [\n  { rect = [0, 0, 1, 1], "
                     "disc = [1, 1, 1], colour = \"#FFFFFF\" },\n]\n"}},
     "src/dat/a.toml:4: a painting step has one of"},
    {"tiles without colours",
     {{"dat/a.toml", "[texture.\"t.png\"]\nsize = [8, 8]\npaint = [\n  { tiles = [0, 0, 8, 8], "
                     "size = [4, 4], grout = \"#000000\", colours = [] },\n]\n"}},
     "src/dat/a.toml:4: tiles have one colour or more"},
    {"texture the game cannot use",
     {{"dat/a.toml", "\n[texture.\"t.png\"]\nsize = [8, 6]\n"}},
     "src/dat/a.toml:2: dat\\t.png: the sides 8x6 are not powers of two"},
    {"cone upside in",
     {{"dat/a.toml",
       std::string(kModel) +
           "mesh.M = { solids = [{ shape = \"cylinder\", radius = 1, top_radius = -1, "
           "height = 1 }] }\n"}},
     "src/dat/a.toml:4: top_radius lies at or above 0"},
    {"wave shape",
     {{"wav/a.toml",
       "[sound.\"a.wav\"]\ntone = { frequency = 1, seconds = 1, shape = \"saw\" }\n"}},
     "src/wav/a.toml:2: \"saw\" is no wave shape: sine, square, triangle or noise"},
    {"swell deeper than silence",
     {{"wav/a.toml", "[sound.\"a.wav\"]\n\n[sound.\"a.wav\".noise]\nseconds = 1\nswell = 2\n"
                     "swell_depth = 1.5\n"}},
     "src/wav/a.toml:6: swell_depth lies from 0 to 1"},
    {"note",
     {{"wav/a.toml", "[sound.\"a.wav\"]\nmelody = { notes = \"C4 H4\", beat = 1 }\n"}},
     "src/wav/a.toml:2: \"H4\" is no note, frequency, rest or phrase"},
    {"level of a track",
     {{"wav/a.toml",
       "[sound.\"a_bgm.wav\"]\nlevel = \"loud\"\ntone = { frequency = 1, seconds = 1 }\n"}},
     "src/wav/a.toml:2: only an effect has a level; music is mastered to its class's level"},
    {"level",
     {{"wav/a.toml",
       "[sound.\"a.wav\"]\nlevel = \"deafening\"\ntone = { frequency = 1, seconds = 1 }\n"}},
     "src/wav/a.toml:2: \"deafening\" is no level: loud, normal or soft"},
    {"missing base",
     {{"dat/a.toml", "\n\nextends = \"nope.base.toml\"\n"}},
     "src/dat/a.toml:3: in \"nope.base.toml\": src/dat/nope.base.toml: no such file"},
    {"bases that extend each other",
     {{"dat/a.toml", "extends = \"b.base.toml\"\n"},
      {"dat/b.base.toml", "extends = \"c.base.toml\"\n"},
      {"dat/c.base.toml", "extends = \"b.base.toml\"\n"}},
     "extends itself through its bases"},
    {"error in a base names the base",
     {{"dat/a.toml", "extends = \"b.base.toml\"\nmodel = \"m.x\"\n"},
      {"dat/b.base.toml", "frame.Root = {}\n\nmotion.M = { keys = [{ length = 0 }] }\n"}},
     "src/dat/b.base.toml:3: expected 1 to 1000000 frames"},
    {"two sources of one file",
     {{"dat/a.toml", "[texture.\"t.png\"]\nsize = [8, 8]\n"}, {"dat/t.png", "loose"}},
     "written twice"},
};

} // namespace

// ElementsAre with a single matcher requires exactly one error: a case that is accepted, or that
// raises more than one error, fails.
TEST_F(SourceTest, MalformedDescriptionsAreRefusedWithTheirFileAndLine) {
    for (const Case& c : kCases) {
        // Removing both "src" and "game" keeps a file from an earlier case, such as a base or a
        // loose texture, out of this case's build.
        Clear();
        for (const auto& [name, text] : c.files)
            Write(name, text);
        // The case's name is streamed with the failure, so the failing case can be told apart from
        // the others in the loop.
        EXPECT_THAT(Build(), ElementsAre(HasSubstr(c.error))) << c.name;
    }
}
