// The data set the build wrote: the test model's contract that the engine's tests rely on,
// and the names the game's code looks up in the priority dictionary.
#include "engine/attachment/AttachmentKinds.h"
#include "engine/core/HGTextGrid.h"
#include "engine/sound/HGWaveReader.h"
#include "tests/data/DataSetReader.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// The priority dictionary's names by their rows.
std::map<CString, int32_t> PriorityRows() {
    const HGTextGrid grid(Read(kGame, "dat\\PriorityDictionary.txt"));
    std::map<CString, int32_t> rows;
    for (int32_t row = 0; row < grid.GetRowCount(); ++row)
        rows.emplace(grid.GetCell(row, 0), row);
    return rows;
}

} // namespace

// Rest transforms combined up to the root, by frame name.
void Combine(const XFrame& frame, const D3DXMATRIX& parent,
             std::map<std::string, D3DXMATRIX>& out) {
    out[frame.name] = frame.transform * parent;
    for (const XFrame& child : frame.children)
        Combine(child, out[frame.name], out);
}

void AddTextures(const XFrame& frame, std::set<std::string>& textures) {
    for (const XMesh& mesh : frame.meshes)
        for (const XMaterial& material : mesh.materials)
            if (!material.textureFilename.empty())
                textures.insert(material.textureFilename);
    for (const XFrame& child : frame.children)
        AddTextures(child, textures);
}

TEST(TestDataTest, TheRigIsASkinnedModelOnItsFrames) {
    const LoadedModel rig = Load(kTestData, "dat\\Test\\rig.x", "dat\\Test\\rig.mot");
    EXPECT_EQ(rig.frames, (std::vector<std::string>{"Rig", "Hip", "Spine", "Head", "Arm_L", "Arm_R",
                                                    "Leg_L", "Leg_R", "Prop"}));
    ASSERT_EQ(rig.data.frames.size(), 1u);
    const XFrame& root = rig.data.frames[0];
    std::set<std::string> textures;
    AddTextures(root, textures);
    EXPECT_EQ(textures, (std::set<std::string>{"body.png", "limb.dds", "rig.bmp"}));

    // The body: skinned to three bones, every vertex fully weighted, each bone's offset the
    // inverse of its frame's rest transform.
    ASSERT_EQ(root.meshes.size(), 1u);
    const XMesh& body = root.meshes[0];
    std::map<std::string, D3DXMATRIX> rest;
    D3DXMATRIX identity;
    Combine(root, *D3DXMatrixIdentity(&identity), rest);
    std::vector<float> sums(body.positions.size(), 0);
    std::set<std::string> bones;
    for (const XSkinWeights& bone : body.skinWeights) {
        bones.insert(bone.frameName);
        const D3DXMATRIX product = bone.offset * rest.at(bone.frameName);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(product.m[i / 4][i % 4], identity.m[i / 4][i % 4], 1e-5f) << bone.frameName;
        for (size_t i = 0; i < bone.vertexIndices.size(); ++i)
            sums.at(bone.vertexIndices[i]) += bone.weights[i];
    }
    EXPECT_EQ(bones, (std::set<std::string>{"Hip", "Spine", "Head"}));
    for (float sum : sums)
        EXPECT_NEAR(sum, 1, 1e-5f);
}

TEST(TestDataTest, TheSoundsReadThroughTheWaveReader) {
    const struct {
        const char* file;
        DWORD rate;
        DWORD bytes;
    } sounds[] = {
        {"wav\\test_tone.wav", 22050, 22050},   // half a second
        {"wav\\test_noise.wav", 44100, 26460},  // 0.3 seconds
        {"wav\\test_music.wav", 22050, 187440}, // 15 notes of 5513 samples, one of 11025
    };
    for (const auto& s : sounds) {
        HGWaveReader wave;
        ASSERT_EQ(wave.Open((kTestData.string() + "\\" + s.file).c_str(), nullptr, WAVEFILE_READ),
                  S_OK)
            << s.file;
        const WAVEFORMATEX* format = wave.GetFormat();
        EXPECT_EQ(format->wFormatTag, WAVE_FORMAT_PCM);
        EXPECT_EQ(format->nChannels, 1);
        EXPECT_EQ(format->wBitsPerSample, 16);
        EXPECT_EQ(format->nSamplesPerSec, s.rate) << s.file;
        EXPECT_EQ(wave.GetSize(), s.bytes) << s.file;
    }
}

TEST(TestDataTest, TheRigsMotionsCoverEveryMotionFeature) {
    const LoadedModel rig = Load(kTestData, "dat\\Test\\rig.x", "dat\\Test\\rig.mot");
    const struct {
        const char* name;
        uint32_t loop;
        int32_t blend;
        uint32_t materialControl;
        int32_t rsc;
    } motions[] = {
        {"MOT_DEFAULT", 1, 0, 0, RSC_CLEAR},
        {"MOT_BLEND", 1, 4, 0, RSC_CLEAR},
        {"MOT_HOLD", 0, 2, 0, RSC_CLEAR},
        {"MOT_MATERIAL", 1, 0, 1, RSC_CLEAR},
        {"MOT_RSC_CLEAR", 1, 0, 0, RSC_CLEAR},
        {"MOT_RSC_DONOTHING", 1, 0, 0, RSC_DONOTHING},
        {"MOT_RSC_ALPHANORM", 1, 0, 0, RSC_ALPHANORM},
        {"MOT_RSC_ALPHAADD", 1, 0, 0, RSC_ALPHAADD},
        {"MOT_RSC_ALPHABLACK", 1, 0, 0, RSC_ALPHABLACK},
        {"MOT_RSC_ALPHAWHITE", 1, 0, 0, RSC_ALPHAWHITE},
        {"MOT_RSC_ALPHATEST", 1, 0, 0, RSC_ALPHATEST},
        {"MOT_ATTACH_TIMING", 1, 6, 0, RSC_CLEAR},
    };
    for (const auto& m : motions) {
        SCOPED_TRACE(m.name);
        ASSERT_EQ(rig.motions.count(m.name), 1u);
        const HGMotionData& motion = rig.motions.at(m.name);
        EXPECT_EQ(motion.m_dwLoop, m.loop);
        EXPECT_EQ(motion.m_nBlendFrames, m.blend);
        EXPECT_EQ(motion.m_dwEnableMaterialControl, m.materialControl);
        EXPECT_EQ(motion.m_nRSCClass, m.rsc);
        // Several frames past the blend-in, so that the tests see the motion play.
        EXPECT_GT(motion.GetTotalLength(), m.blend + 2);
    }
    // The held motion ends on a key frame of length 1, shown exactly; the material motion
    // changes its material.
    EXPECT_EQ(rig.motions.at("MOT_HOLD").m_vecKeyFrames.back().m_nKeyFrameLength, 1);
    const auto& material = rig.motions.at("MOT_MATERIAL").m_vecKeyFrames;
    EXPECT_NE(material[0].m_Material.Diffuse.r, material[1].m_Material.Diffuse.r);

    // One motion per kind, named after it, holding one block of it.
    for (const AttachmentKindInfo& kind : ATTACHMENT_KINDS) {
        const auto motion = rig.motions.find(std::string("MOT_ATTACH_") + kind.name);
        ASSERT_NE(motion, rig.motions.end()) << kind.name;
        ASSERT_EQ(motion->second.m_vecAttachmentBlocks.size(), 1u);
        EXPECT_EQ(motion->second.m_vecAttachmentBlocks[0].GetLine(AttachmentLine::Kind), kind.name);
    }
    std::vector<std::string> timings;
    for (const HGAttachmentBlock& block : rig.motions.at("MOT_ATTACH_TIMING").m_vecAttachmentBlocks)
        timings.push_back(block.GetLine(AttachmentLine::Timing) + " " +
                          block.GetLine(AttachmentLine::Instance) + " " +
                          block.GetLine(AttachmentLine::Lifetime));
    EXPECT_EQ(timings, (std::vector<std::string>{"3 First3 1", "R3 Every3 1", "#0 BlendStart M",
                                                 "#6 AtZero M3"}));
}

TEST(TestDataTest, ThePropIsReadFromItsArchiveOnly) {
    EXPECT_TRUE(fs::is_regular_file(kTestData / "dat/Test/Packed.pak"));
    EXPECT_FALSE(fs::exists(kTestData / "dat/Test/Packed"));
    const LoadedModel prop =
        Load(kTestData, "dat\\Test\\Packed\\prop.x", "dat\\Test\\Packed\\prop.mot");
    EXPECT_EQ(prop.frames, (std::vector<std::string>{"Top", "Spinner"}));
    ASSERT_EQ(prop.motions.count("MOT_SPIN"), 1u);
    EXPECT_GT(prop.motions.at("MOT_SPIN").GetTotalLength(), 2);
    EXPECT_EQ(Read(kTestData, "dat\\Test\\Packed\\prop.tdf"),
              "0\r\n0\r\n16\r\n32\r\n16\r\n0\r\n32\r\n32\r\n");
}

TEST(TestDataTest, ThePriorityDictionaryListsEveryNameTheCodeLooksUp) {
    const std::map<CString, int32_t> names = PriorityRows();
    for (const char* name :
         {"PR_NORMAL", "PR_NROMAL", "PR_ALPHA", "PR_BUILDING", "PR_SKYBOX", "PR_REPEAT",
          "PR_CHARASEL_FACE", "PR_CHARASEL_FACEBACK", "PR_CHARASEL_FACESHADOW",
          "PR_CHARASEL_FACEFOCUS", "PR_CHARASEL_FACESELBACK", "PR_COMBO", "PR_HIT", "PR_LENSFLARE",
          "PR_SUNTEST", "PR_SUNTESTSPRITE", "PR_SHADOW"})
        EXPECT_EQ(names.count(name), 1u) << name;
}

TEST(TestDataTest, ThePriorityDictionaryDrawsInTheOrderTheEffectsNeed) {
    const std::map<CString, int32_t> rows = PriorityRows();
    // The sun's test square after the sky and before all that can hide the sun, the flare's
    // own draw after all of that and its elements after it; the blob shadow (drawn without a
    // depth test) after the ground and before the buildings and fighters it must not darken.
    const std::pair<const char*, const char*> before[] = {
        {"PR_SKYBOX", "PR_SUNTESTSPRITE"},   {"PR_SUNTESTSPRITE", "PR_REPEAT"},
        {"PR_SUNTESTSPRITE", "PR_BUILDING"}, {"PR_HIT", "PR_SUNTEST"},
        {"PR_ALPHA", "PR_SUNTEST"},          {"PR_NROMAL", "PR_SUNTEST"},
        {"PR_SUNTEST", "PR_LENSFLARE"},      {"PR_REPEAT", "PR_SHADOW"},
        {"PR_SHADOW", "PR_BUILDING"},        {"PR_SHADOW", "PR_NORMAL"},
    };
    for (const auto& [first, second] : before)
        EXPECT_LT(rows.at(first), rows.at(second)) << first << " before " << second;
}
