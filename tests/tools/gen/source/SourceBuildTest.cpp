// Descriptions built into the data set and read back through the game's own readers.
#include "tests/tools/gen/source/SourceFixture.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/sound/HGWaveReader.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A fighter's common base: a skeleton, a material, poses and motions.
constexpr char kBase[] = R"(
[frame]
Root = {}
Body = { at = [0, 1, 0] }
Arm = { parent = "Body", at = [0.3, 0.4, 0] }

[material.skin]
diffuse = [0.9, 0.7, 0.6]

[mesh.Torso]
frame = "Body"
solids = [{ shape = "box", size = [0.4, 0.6, 0.2], material = "skin" }]

[pose.raise]
Arm.turn = [0, 0, 90]

[attach_set]
notes = [{ kind = "position_note", name = "Pants", frame = "Body" }]
body = ["notes", { kind = "shadow", frame = "Body" }]

[motion.MOT_STAND]
loop = true
keys = [{ length = 10 }, { length = 10, pose = "raise" }]
attach = ["body", { kind = "message", message = "Stand" }]

[motion.MOT_WAVE]
like = "MOT_STAND"
blend = 4
attach = [{ kind = "message", message = "Base" }]
)";

// One fighter: its own proportions, colour, hand, texture and wave.
constexpr char kHero[] = R"(extends = "../Kyotsu/fighter.base.toml"
model = "hero.x"

frame.Body.at = [0, 1.2, 0]
frame.Hand = { parent = "Arm", at = [0, -0.5, 0] }
material.skin.diffuse = "#FF8000"
mesh.Torso.scale = [1.5, 1, 2]
attach_set.notes = [{ kind = "position_note", name = "Eye", frame = "Hand" }]

[[motion.MOT_WAVE.attach]]
kind = "sprite"
name = "Badge"
frame = "Hand"
turn = [0, 90, 0]
hidden_from = ["USER", "JUDGE"]
texture = "hero.png"
cell = "star"

[[motion.MOT_WAVE.attach]]
kind = "light"
at = "R2"
lifetime = "M3"
frame = "Hand"
type = "SPOT"
diffuse = "#FF0000"
theta = 30

[texture."hero.png"]
size = [16, 8]
paint = [
    { rect = [0, 0, 8, 8], colour = "#FF0000", cell = "dot" },
    { disc = [12, 4, 3], colour = "#FFFF00" },
    { area = [8, 0, 16, 8], cell = "star" },
]

[sound."wav/hero.wav"]
rate = 8000
phrase.call = "A4 rest:2"
melody = { notes = "call 880:0.5", beat = 0.5 }
)";

// D3DX matrices keep the translation in their fourth row, so _42 is the y translation.
float Lengthwise(const D3DXMATRIX& m) {
    return m._42;
}

} // namespace

// The fighter names its base by a path relative to its own folder, so hero.toml reaches into the
// sibling Kyotsu folder.
TEST_F(SourceTest, AFighterExtendsItsBaseAndReadsBackAsTheGameReadsIt) {
    Write("dat/Fighter/Kyotsu/fighter.base.toml", kBase);
    Write("dat/Fighter/Hero/hero.toml", kHero);
    Write("dat/Fighter/Hero/notes.txt", "copied as it is");
    // Build returns the data set's errors; an empty list means every description was built.
    ASSERT_THAT(Build(), IsEmpty());

    // The base builds nothing of its own; plain files are copied.
    EXPECT_FALSE(std::filesystem::exists("game/dat/Fighter/Kyotsu"));
    // Data set paths are read back with backslashes, as the game names its files.
    EXPECT_EQ(Read("dat\\Fighter\\Hero\\notes.txt"), "copied as it is");

    // Frames in the order written, the base's first; the fighter's proportions and colour.
    const Model hero = Load("dat\\Fighter\\Hero\\hero.x");
    // The base's frames come first in the order it writes them, and then Hand, which only the
    // fighter adds.
    EXPECT_THAT(hero.frames, ElementsAre("Root", "Body", "Arm", "Hand"));
    const XFrame& body = hero.data.frames.at(0).children.at(0);
    // The fighter's frame.Body.at replaces the base's [0, 1, 0].
    EXPECT_FLOAT_EQ(Lengthwise(body.transform), 1.2f);
    const D3DMATERIAL9& skin = body.meshes.at(0).materials.at(0).material;
    EXPECT_FLOAT_EQ(skin.Diffuse.r, 1);
    // "#FF8000" gives red 0xFF = 1 and green 0x80, which is 128/255.
    EXPECT_NEAR(skin.Diffuse.g, 128 / 255.0f, 1e-6f);
    // The base's torso, 0.4 by 0.6 by 0.2, reshaped about its frame's origin.
    D3DXVECTOR3 extent(0, 0, 0);
    // The largest coordinate on each axis; starting from 0 works because the box is centred on the
    // frame's origin.
    for (const D3DXVECTOR3& p : body.meshes.at(0).positions)
        extent = {std::max(extent.x, p.x), std::max(extent.y, p.y), std::max(extent.z, p.z)};
    // The base box's half sizes are 0.2, 0.3 and 0.1; the fighter's scale [1.5, 1, 2] makes them
    // 0.3, 0.3 and 0.2.
    EXPECT_FLOAT_EQ(extent.x, 0.3f);
    EXPECT_FLOAT_EQ(extent.y, 0.3f);
    EXPECT_FLOAT_EQ(extent.z, 0.2f);

    // Turns in degrees: a quarter turn about z.
    const HGMotionData& stand = hero.motions.at("MOT_STAND");
    EXPECT_EQ(stand.m_dwLoop, 1u);
    const D3DXQUATERNION raised =
        stand.m_vecKeyFrames.at(1).m_mapFrames.at(HGNameKey("Arm")).m_qRotation;
    // A 90 degree turn about z is the quaternion (0, 0, sin 45°, cos 45°), and both of those equal
    // √0.5.
    EXPECT_NEAR(raised.z, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(raised.w, std::sqrt(0.5f), 1e-6f);

    // Named sets of blocks go where a motion names them; the fighter's own set replaces the
    // base's.
    std::vector<std::string> standBlocks;
    // Each block is reduced to its kind and instance name, joined by a space.
    for (const HGAttachmentBlock& block : stand.m_vecAttachmentBlocks)
        standBlocks.push_back(block.GetLine(AttachmentLine::Kind) + " " +
                              block.GetLine(AttachmentLine::Instance));
    // MOT_STAND attaches the body set and then a message. The body set expands in place to the
    // notes set and a shadow, and the fighter's notes set, a single Eye note, replaces the base's
    // Pants note. The shadow and the message have no instance name, which leaves a trailing space.
    EXPECT_THAT(standBlocks, ElementsAre("CPosNoteAttachment Eye", "CShadowAttachment ",
                                         "HGMessageAttachment "));
    // The Eye note hangs on Hand, as the fighter's set says.
    EXPECT_EQ(stand.m_vecAttachmentBlocks[0].GetLine(FrameLine::Frame), "Hand");

    // A motion like another keeps its fields and replaces the attachments.
    const HGMotionData& wave = hero.motions.at("MOT_WAVE");
    EXPECT_EQ(wave.m_dwLoop, 1u);
    EXPECT_EQ(wave.m_nBlendFrames, 4);
    // MOT_WAVE takes the loop flag and the two keys of 10 frames each from MOT_STAND, and sets its
    // own blend.
    EXPECT_EQ(wave.GetTotalLength(), 20);
    // The fighter's two attachment tables replace the base's whole list, so the base's "Base"
    // message is gone.
    ASSERT_EQ(wave.m_vecAttachmentBlocks.size(), 2u);
    const HGAttachmentBlock& badge = wave.m_vecAttachmentBlocks[0];
    EXPECT_EQ(badge.GetLine(AttachmentLine::Kind), "HGSpriteAttachment");
    // With no "at", an attachment starts at frame 0.
    EXPECT_EQ(badge.GetLine(AttachmentLine::Timing), "0");
    EXPECT_EQ(badge.GetLine(AttachmentLine::Instance), "Badge");
    // Weight, scale and priority were not given, so these are the values written for fields a
    // block leaves out.
    EXPECT_EQ(badge.GetLine(FrameLine::Weight), "1");
    EXPECT_EQ(badge.GetLine(FrameLine::Scale), "1 1 1");
    // turn is in degrees: 90 becomes 1.570796 radians.
    EXPECT_EQ(badge.GetLine(FrameLine::Rotation), "0 1.570796 0");
    EXPECT_EQ(badge.GetLine(DrawableLine::Priority), "PR_NORMAL");
    // The names in hidden_from are written on one line, separated by spaces.
    EXPECT_EQ(badge.GetLine(DrawableLine::ExcludedCameras), "USER JUDGE");
    // The texture name is taken relative to the description's folder and written as a data set
    // path.
    EXPECT_EQ(badge.GetLine(SpriteLine::Texture), "dat\\Fighter\\Hero\\hero.png");
    // Cells are numbered in the order the paint steps name them: "dot" is 0 and "star" is 1.
    EXPECT_EQ(badge.GetLine(SpriteLine::Cell), "1");
    const HGAttachmentBlock& light = wave.m_vecAttachmentBlocks[1];
    EXPECT_EQ(light.GetLine(AttachmentLine::Timing), "R2");
    EXPECT_EQ(light.GetLine(AttachmentLine::Lifetime), "M3");
    EXPECT_EQ(light.GetLine(LightLine::Type), "SPOT");
    // "#FF0000" is written as three channels from 0 to 1.
    EXPECT_EQ(light.GetLine(LightLine::Diffuse), "1 0 0");
    // theta is in degrees: 30 becomes 0.5235988 radians.
    EXPECT_EQ(light.GetLine(LightLine::Theta), "0.5235988");
    EXPECT_EQ(light.GetLine(LightLine::Attenuation0), "1");
    // Every line of the light kind, up to and including Flag, is written, even those the
    // description left out.
    EXPECT_EQ(light.m_vecLines.size(), LightLine::Flag + 1);

    // The texture's cells in the order the steps name them; the wave as long as its notes.
    EXPECT_EQ(Read("dat\\Fighter\\Hero\\hero.tdf"), "0\r\n0\r\n8\r\n8\r\n8\r\n0\r\n16\r\n8\r\n");
    HGWaveReader sound;
    ASSERT_EQ(sound.Open("game\\wav\\hero.wav", nullptr, WAVEFILE_READ), S_OK);
    EXPECT_EQ(sound.GetFormat()->nSamplesPerSec, 8000u);
    // At a beat of 0.5 s and 8000 samples a second, the call phrase is A4 for one beat (4000
    // samples) and a rest of two beats (8000 samples), and 880:0.5 is half a beat (2000 samples).
    // The factor 2 counts the bytes per sample.
    EXPECT_EQ(sound.GetSize(), 2u * (4000 + 8000 + 2000));
}

TEST_F(SourceTest, EveryFieldOfEveryKindIsWrittenOnItsLine) {
    // A block of each kind naming every field of the kind, each with a value of its sort.
    std::string text = std::string("model = \"m.x\"\nframe.Root = {}\n"
                                   "texture.\"t.png\" = { size = [4, 4] }\n"
                                   "[motion.M]\nkeys = [{ length = 1 }]\n");
    // One attachment block per kind, in ATTACHMENT_KINDS order, so block i below matches kind i.
    for (const AttachmentKindInfo& kind : ATTACHMENT_KINDS) {
        text += "[[motion.M.attach]]\nkind = \"" + std::string(kind.name) + "\"\n";
        ForEachBlockField(kind, [&](const BlockField& field) {
            std::string value;
            switch (field.value) {
            case BlockValue::Word:
                // A word field is given the last word it accepts.
                value = "\"" + std::string(field.words.back()) + "\"";
                break;
            case BlockValue::Number:
            case BlockValue::Integer:
            case BlockValue::Cell:
            case BlockValue::Timing:
            case BlockValue::Lifetime:
                // Numbers, cells and timings are all given 7.
                value = "7";
                break;
            case BlockValue::Angle:
                // 180 degrees reads back as π radians, 3.141593.
                value = "180";
                break;
            case BlockValue::Triple:
            case BlockValue::Colour:
            case BlockValue::Angles:
                // As angles, [1, 0, 0.5] degrees reads back as 0.01745329 0 0.008726646 radians.
                value = "[1, 0, 0.5]";
                break;
            case BlockValue::Flag:
                value = "true";
                break;
            case BlockValue::Frame:
                // Root is the only frame the model has, and t.png is the only texture it paints.
                value = "\"Root\"";
                break;
            case BlockValue::Texture:
                value = "\"t.png\"";
                break;
            default:
                // Any other sort of value is given the field's own name as a string.
                value = "\"" + std::string(field.name) + "\"";
            }
            text += std::string(field.name) + " = " + value + "\n";
        });
    }
    Write("dat/m.toml", text);
    ASSERT_THAT(Build(), IsEmpty());
    const Model model = Load("dat\\m.x");
    const std::vector<HGAttachmentBlock>& blocks = model.motions.at("M").m_vecAttachmentBlocks;
    ASSERT_EQ(blocks.size(), ATTACHMENT_KIND_COUNT);
    for (size_t i = 0; i < ATTACHMENT_KIND_COUNT; ++i) {
        const AttachmentKindInfo& kind = ATTACHMENT_KINDS[i];
        EXPECT_EQ(blocks[i].GetLine(AttachmentLine::Kind), kind.name);
        ForEachBlockField(kind, [&](const BlockField& field) {
            const CString& line = blocks[i].GetLine(field.line);
            switch (field.value) {
            case BlockValue::Word:
                EXPECT_EQ(line, field.words.back()) << kind.name << " " << field.name;
                break;
            case BlockValue::Angle:
                EXPECT_EQ(line, "3.141593") << kind.name << " " << field.name;
                break;
            case BlockValue::Angles:
                EXPECT_EQ(line, "0.01745329 0 0.008726646") << kind.name << " " << field.name;
                break;
            case BlockValue::Flag:
                EXPECT_EQ(line, "1") << kind.name << " " << field.name;
                break;
            case BlockValue::Texture:
                EXPECT_EQ(line, "dat\\t.png") << kind.name << " " << field.name;
                break;
            default:
                // For the remaining sorts, the test only checks that the line was written.
                EXPECT_FALSE(line.empty()) << kind.name << " " << field.name;
            }
        });
    }
}
