// The test model dat\Test\rig.x: a skinned figure on a small frame tree, with motions that
// between them use every motion feature and every attachment kind, its textures in all three
// image formats, an archived prop model and a few sounds.
//
// Frames: Rig (root) > Hip > Spine > Head, Arm_L, Arm_R; Hip > Leg_L, Leg_R; Rig > Prop.
// The skinned mesh "Body" (on Rig) is weighted to Hip, Spine and Head; the arms, legs and the
// prop are rigid meshes of their frames.
#include "engine/motion/HGMotionFile.h"
#include "tools/gen/GenBlocks.h"
#include "tools/gen/GenMath.h"
#include "tools/gen/GenSolids.h"
#include "tools/gen/content/GameData.h"

#include <algorithm>
#include <numbers>
#include <tuple>

namespace {

constexpr char kFolder[] = "dat\\Test\\";

GenMaterial Textured(const std::string& texture) {
    GenMaterial material;
    material.texture = texture;
    return material;
}

GenMaterial Plain(float r, float g, float b) {
    GenMaterial material;
    material.diffuse = {r, g, b, 1};
    material.specular = {0.3f, 0.3f, 0.3f, 1};
    material.power = 20;
    return material;
}

GenFrame RigFrames() {
    GenFrame rig = MakeGenFrame("Rig");

    GenMeshBuilder body("Body");
    const uint32_t cloth = body.AddMaterial(Textured("body.png"));
    const uint32_t skin = body.AddMaterial(Plain(0.9f, 0.75f, 0.6f));
    // Two stacked cylinders: the ring where they meet bends half with the hip, half with the
    // spine.
    body.SetWeights([](const D3DXVECTOR3& p) {
        const float hip = std::clamp((1.7f - p.y) / 0.5f, 0.0f, 1.0f);
        GenWeights weights;
        if (hip > 0)
            weights.push_back({"Hip", hip});
        if (hip < 1)
            weights.push_back({"Spine", 1 - hip});
        return weights;
    });
    body.AddCylinder(GenTranslation(0, 0.95f, 0), 0.2f, 0.5f, 12, cloth);
    body.AddCylinder(GenTranslation(0, 1.45f, 0), 0.2f, 0.5f, 12, cloth);
    body.SetBone("Head");
    body.AddSphere(GenTranslation(0, 2.15f, 0), 0.18f, 8, 12, skin);
    rig.meshes.push_back(body.Finish());

    GenFrame hip = MakeGenFrame("Hip", GenTranslation(0, 1.0f, 0));
    GenFrame spine = MakeGenFrame("Spine", GenTranslation(0, 0.45f, 0));
    spine.children.push_back(MakeGenFrame("Head", GenTranslation(0, 0.55f, 0)));
    for (const auto& [name, x] : {std::pair{"Arm_L", -0.3f}, std::pair{"Arm_R", 0.3f}}) {
        GenFrame arm = MakeGenFrame(name, GenTranslation(x, 0.4f, 0));
        GenMeshBuilder limb(std::string(name) + "_Mesh");
        limb.AddCylinder(GenTranslation(0, -0.5f, 0), 0.07f, 0.5f, 8,
                         limb.AddMaterial(Textured("limb.dds")));
        arm.meshes.push_back(limb.Finish());
        spine.children.push_back(arm);
    }
    hip.children.push_back(spine);
    for (const auto& [name, x] : {std::pair{"Leg_L", -0.12f}, std::pair{"Leg_R", 0.12f}}) {
        GenFrame leg = MakeGenFrame(name, GenTranslation(x, -0.05f, 0));
        GenMeshBuilder limb(std::string(name) + "_Mesh");
        limb.AddCylinder(GenTranslation(0, -0.95f, 0), 0.09f, 0.95f, 8,
                         limb.AddMaterial(Plain(0.2f, 0.25f, 0.6f)));
        leg.meshes.push_back(limb.Finish());
        hip.children.push_back(leg);
    }
    rig.children.push_back(hip);

    // A box showing rig.bmp with an untextured ball on it: one mesh, two materials.
    GenFrame prop = MakeGenFrame("Prop", GenTranslation(0.9f, 0.25f, 0));
    GenMeshBuilder box("Prop_Mesh");
    box.AddBox(GenIdentity(), {0.5f, 0.5f, 0.5f}, box.AddMaterial(Textured("rig.bmp")));
    box.AddSphere(GenTranslation(0, 0.4f, 0), 0.15f, 6, 10, box.AddMaterial(Plain(1, 0.1f, 0.1f)));
    prop.meshes.push_back(box.Finish());
    rig.children.push_back(prop);
    return rig;
}

HGKeyFrame Key(int32_t length) {
    HGKeyFrame key;
    key.m_nKeyFrameLength = length;
    return key;
}

void Turn(HGKeyFrame& key, const char* frame, const D3DXQUATERNION& rotation) {
    key.SetFrameTransform(HGNameKey(frame)).m_qRotation = rotation;
}

// Turns about one axis.
D3DXQUATERNION AboutX(float angle) {
    return GenTurn(0, angle, 0);
}
D3DXQUATERNION AboutY(float angle) {
    return GenTurn(angle, 0, 0);
}
D3DXQUATERNION AboutZ(float angle) {
    return GenTurn(0, 0, angle);
}

// A looping motion of two key frames of ten: the rest pose, then the spine turned.
HGMotionData Sway(int32_t blendFrames) {
    HGMotionData motion;
    motion.m_nBlendFrames = blendFrames;
    motion.m_vecKeyFrames = {Key(10), Key(10)};
    Turn(motion.m_vecKeyFrames[1], "Spine", AboutY(0.5f));
    return motion;
}

// One motion per attachment kind, "MOT_ATTACH_" and the kind's name, each with one block at
// frame 0, and MOT_ATTACH_TIMING with message blocks at the different kinds of frame timing.
void AddAttachmentMotions(HGMotionMap& motions) {
    const GenDrawing normal{"PR_NORMAL", ""};
    const std::vector<HGAttachmentBlock> blocks = {
        GenMeshBlock({"0", "PropMesh", ""}, {"Arm_R", 1, {1, 1, 1}, {0, 0, 0}, {0, -0.6f, 0}},
                     normal, "dat\\Test\\Packed\\prop.x", "MOT_SPIN"),
        GenMessageBlock({"0", "Message", "1"}, "TestMessage", "1 2 3"),
        GenSphereBlock({"0", "HeadSphere", "M"}, {"Head", 1, {0.5f, 0.5f, 0.5f}},
                       {"ATTACK", "MID HIGH", "SLASH", 12, 40, "BLOOD", true, "TestHit", "hit",
                        "TestMiss", "miss"}),
        GenSpriteBlock({"0", "Sprite", ""}, {"Head", 1, {1, 1, 1}, {0, 0, 0}, {0, 0.4f, 0}},
                       {"PR_ALPHA", "USER JUDGE"},
                       {"dat\\Test\\sprites.png", 2, "CENTER", "CENTER", true}),
        GenBillBoardBlock({"0", "Glow", ""}, {"Arm_L", 0.5f}, {"PR_ALPHA +1", "JUDGE"},
                          {"dat\\Test\\glow.dds", 0, "CENTER", "BOTTOM", false}, true),
        GenCameraControllerBlock({"0", "Camera", ""},
                                 {"Head", 0.5f, {1, 1, 1}, {0, 0, 0}, {0, 0.2f, -2.5f}}),
        GenSoundBlock({"0", "Sound", "M"}, "wav\\test_tone.wav", true),
        GenPropertySetBlock({"0", "Property", "1"}, {"0.9 0", "TRUE", "0 0.03 0", "TRUE", true}),
        GenPosNoteBlock({"0", "Pants", ""}, {"Hip"}),
        GenNumberBlock({"0", "Number", ""}, {"Spine", 1, {1, 1, 1}, {0, 0, 0}, {0, 0.3f, -0.3f}},
                       {"PR_NORMAL +2", "USER JUDGE"},
                       {"dat\\Test\\digits.png", 0, 2, "RIGHT", "BOTTOM"}),
        GenShadowBlock({"0", "Shadow", ""}, {"Hip"}),
        GenLightBlock(
            {"0", "Light", ""}, {"Head", 1, {1, 1, 1}, {0.5f, 0, 0}},
            {"SPOT", {1, 0.5f, 0}, {1, 1, 1}, {0.2f, 0.2f, 0.2f}, 10, 1, 1, 0, 0, 0.5f, 1, true}),
        GenClipperBlock({"0", "Clipper", ""}, {"Spine"},
                        {{"dat\\Test\\sprites.png", 3, "CENTER", "CENTER", false},
                         "PR_NORMAL",
                         "PR_ALPHA",
                         true}),
        GenSunBlock({"0", "Sun", ""}, -0.3f, 0.8f, 1.5f),
    };
    for (const HGAttachmentBlock& block : blocks) {
        HGMotionData& motion = motions["MOT_ATTACH_" + block.m_vecLines[0]];
        motion = Sway(3);
        motion.m_vecAttachmentBlocks = {block};
    }

    // Ten frames after six of blend-in: "3" fires in the first cycle only, "R3" in every
    // cycle, "#0" at the motion change and "#6" at frame 0.
    HGMotionData& timing = motions["MOT_ATTACH_TIMING"];
    timing.m_nBlendFrames = 6;
    timing.m_vecKeyFrames = {Key(5), Key(5)};
    for (const auto& [when, instance, lifetime] :
         {std::tuple{"3", "First3", "1"}, std::tuple{"R3", "Every3", "1"},
          std::tuple{"#0", "BlendStart", "M"}, std::tuple{"#6", "AtZero", "M3"}})
        timing.m_vecAttachmentBlocks.push_back(
            GenMessageBlock({when, instance, lifetime}, "TimingMessage", instance));
}

HGMotionMap RigMotions() {
    HGMotionMap motions;

    HGMotionData& idle = motions["MOT_DEFAULT"];
    idle.m_vecKeyFrames = {Key(10), Key(10), Key(10)};
    Turn(idle.m_vecKeyFrames[0], "Spine", AboutZ(0.15f));
    Turn(idle.m_vecKeyFrames[0], "Head", AboutY(0.3f));
    Turn(idle.m_vecKeyFrames[1], "Spine", AboutZ(-0.15f));
    Turn(idle.m_vecKeyFrames[1], "Head", AboutY(-0.3f));

    HGMotionData& blend = motions["MOT_BLEND"];
    blend.m_nBlendFrames = 4;
    blend.m_vecKeyFrames = {Key(8), Key(8)};
    Turn(blend.m_vecKeyFrames[0], "Arm_L", AboutZ(-1.2f));
    Turn(blend.m_vecKeyFrames[0], "Arm_R", AboutZ(1.2f));

    // Stops on its last key frame, which lasts one frame and so shows exactly.
    HGMotionData& hold = motions["MOT_HOLD"];
    hold.m_dwLoop = 0;
    hold.m_nBlendFrames = 2;
    hold.m_vecKeyFrames = {Key(10), Key(1)};
    hold.m_vecKeyFrames[1].SetFrameTransform(HGNameKey("Hip")).m_vTranslation = {0, -0.3f, 0};
    Turn(hold.m_vecKeyFrames[1], "Leg_L", AboutX(-0.6f));
    Turn(hold.m_vecKeyFrames[1], "Leg_R", AboutX(-0.6f));

    HGMotionData& material = motions["MOT_MATERIAL"];
    material.m_dwEnableMaterialControl = 1;
    material.m_vecKeyFrames = {Key(10), Key(10)};
    material.m_vecKeyFrames[0].m_Material.Diffuse = {1, 0.2f, 0.2f, 1};
    material.m_vecKeyFrames[1].m_Material.Diffuse = {0.2f, 0.2f, 1, 0.5f};
    material.m_vecKeyFrames[1].m_Material.Emissive = {0, 0, 0.5f, 0.25f};

    // "MOT_" and the render-state class's keyword, for every class.
    for (int32_t rsc = RSC_CLEAR; rsc <= RSC_ALPHATEST; ++rsc) {
        HGMotionData& motion = motions[std::string("MOT_") + HGMotionKeyword::RSC[rsc]];
        motion = Sway(0);
        motion.m_nRSCClass = rsc;
    }

    AddAttachmentMotions(motions);
    return motions;
}

void AddTextures(GenDataSet& set) {
    GenImage checker(64, 64, 0);
    FillChecker(checker, 8, 0xFFFFFFFF, 0xFF4060A0);
    set.Texture(std::string(kFolder) + "rig.bmp", checker);

    GenImage cloth(64, 64, 0xFF30A050);
    FillRect(cloth, {0, 24, 64, 40}, 0xC0F0E040);
    set.Texture(std::string(kFolder) + "body.png", cloth);

    GenImage limb(32, 32, 0xFFE08020);
    FillRect(limb, {0, 12, 32, 20}, 0xFF803010);
    set.Texture(std::string(kFolder) + "limb.dds", limb);

    // Four cells of 32 by 32; cell 3, a white disc, serves as a clipping mask.
    GenImage sprites(64, 64, 0);
    FillDisc(sprites, 16, 16, 14, 0xFFFF3030);
    FillRect(sprites, {36, 4, 60, 28}, 0xFF30FF30);
    PaintRadial(sprites, 16, 48, 15, 0xFF3060FF, 0x003060FF);
    FillDisc(sprites, 48, 48, 15, 0xFFFFFFFF);
    set.Texture(std::string(kFolder) + "sprites.png", sprites,
                {{0, 0, 32, 32}, {32, 0, 64, 32}, {0, 32, 32, 64}, {32, 32, 64, 64}});

    // Digits 0 to 9 in cells 0 to 9, 24 by 32 each.
    GenImage digits(256, 32, 0);
    std::vector<GenCell> cells;
    for (int d = 0; d < 10; ++d) {
        cells.push_back({d * 24, 0, d * 24 + 24, 32});
        DrawDigit(digits, d, {d * 24 + 3, 3, d * 24 + 21, 29}, 0xFFFFFFFF);
    }
    set.Texture(std::string(kFolder) + "digits.png", digits, cells);

    GenImage glow(64, 64, 0);
    PaintRadial(glow, 32, 32, 32, 0xFFFFF080, 0x00FFF080);
    set.Texture(std::string(kFolder) + "glow.dds", glow);
}

// The prop a mesh attachment of the rig loads; its folder ships only as an archive.
void AddPackedProp(GenDataSet& set) {
    const std::string folder = std::string(kFolder) + "Packed";
    GenFrame top = MakeGenFrame("Top");
    GenFrame spinner = MakeGenFrame("Spinner");
    GenMeshBuilder ball("Ball");
    ball.AddSphere(GenIdentity(), 0.15f, 6, 10, ball.AddMaterial(Textured("prop.bmp")));
    spinner.meshes.push_back(ball.Finish());
    top.children.push_back(spinner);

    HGMotionMap motions;
    HGMotionData& spin = motions["MOT_SPIN"];
    spin.m_vecKeyFrames = {Key(10), Key(10), Key(10)};
    for (int i = 0; i < 3; ++i)
        Turn(spin.m_vecKeyFrames[i], "Spinner", AboutY(2 * std::numbers::pi_v<float> * i / 3));
    set.Model(folder + "\\prop.x", top, motions);

    GenImage checker(32, 32, 0);
    FillChecker(checker, 4, 0xFFFFFF00, 0xFF000080);
    set.Texture(folder + "\\prop.bmp", checker, {{0, 0, 16, 32}, {16, 0, 32, 32}});
    set.PackFolder(folder);
}

void AddSounds(GenDataSet& set) {
    set.Sound("wav\\test_tone.wav", GenTone(22050, 440, 0.5f, 0.5f, GenWaveShape::Sine));
    set.Sound("wav\\test_noise.wav", GenNoiseBurst(44100, 0.3f, 0.6f, 12));
    // A short tune, as music would be: C major up and down.
    std::vector<GenNote> notes;
    for (int key : {60, 62, 64, 65, 67, 69, 71, 72, 72, 71, 69, 67, 65, 64, 62, 60})
        notes.push_back({GenKeyFrequency(key), 1});
    notes.back().beats = 2;
    set.Sound("wav\\test_music.wav", GenMelody(22050, notes, 0.25f, 0.4f, GenWaveShape::Triangle));
}

} // namespace

void BuildTestData(GenDataSet& set) {
    set.Model(std::string(kFolder) + "rig.x", RigFrames(), RigMotions());
    AddTextures(set);
    AddPackedProp(set);
    AddSounds(set);
}
