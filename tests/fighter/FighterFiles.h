// Data files the fighter's tests write into their scratch folder: text models, motion files
// with labelled attachment blocks, and copies of the test data set's model under the names the
// game loads.
#pragma once

#include "FighterFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::string Matrix(float x, float y, float z) {
    return "FrameTransformMatrix {\n1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0," +
           std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + ",1.0;;\n}\n";
}

inline std::string EmptyModel() {
    return "xof 0303txt 0032\nFrame Root {\n" + Matrix(0, 0, 0) + "}\n";
}

// An 8 x 8 picture of one colour (0xRRGGBB), 24 bits a pixel, rows bottom up.
inline std::string SolidBmp(uint32_t rgb) {
    std::string bmp;
    const auto put = [&bmp](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            bmp += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const uint32_t pixels = 8 * 8 * 3;
    bmp += "BM";
    for (uint32_t value : {54 + pixels, 0u, 54u, 40u, 8u, 8u})
        put(value, 4);
    put(1, 2);
    put(24, 2);
    for (uint32_t value : {0u, pixels, 2835u, 2835u, 0u, 0u})
        put(value, 4);
    for (int i = 0; i < 64; ++i)
        put(rgb, 3);
    return bmp;
}

// One attachment block of a motion file, its lines labelled by index.
inline std::string Block(const std::vector<std::string>& lines) {
    std::string text = "Attachment\n";
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i < 10 ? "0" : "") + std::to_string(i) + "$" + lines[i] + "\n";
    return text + "EndAttachment\n";
}

// A motion of one key frame of that many frames at rest, not looping.
inline std::string Motion(const std::string& name, int blend, const std::string& blocks,
                          int length = 10) {
    return "Motion\n" + name + "\n" + std::to_string(blend) + "\nKeyFrame\nKeyFrameLength " +
           std::to_string(length) + "\nEndKeyFrame\n" + blocks + "EndMotion\n";
}

inline std::string Message(const char* when, const char* name, const char* argument) {
    return Block({"HGMessageAttachment", when, "Message", "1", "", name, argument});
}

// A file of the test data set (a path under its folder, "/" separated) copied to the game path.
inline void CopyTestFile(const std::string& from, std::string gamePath) {
    namespace fs = std::filesystem;
    std::replace(gamePath.begin(), gamePath.end(), '\\', '/');
    const fs::path to(gamePath);
    if (to.has_parent_path())
        fs::create_directories(to.parent_path());
    fs::copy_file(fs::path(HG_TEST_DATA_DIR) / from, to, fs::copy_options::overwrite_existing);
}

// The test data set's model (a figure with the frames Rig, Hip, Spine, Head, Arm_L, Arm_R,
// Leg_L, Leg_R and Prop) under the game path, with its textures beside it and the motions. Its
// body (the torso, two cylinders on Hip and Spine from 0.95 to 1.95 up) shows body.png, or the
// picture of another name, which the caller then writes.
inline void InstallTestModel(const std::string& gamePath, const std::string& motions,
                             const std::string& bodyTexture = "body.png") {
    const std::string folder = gamePath.substr(0, gamePath.find_last_of('\\') + 1);
    for (const char* texture : {"body.png", "limb.dds", "rig.bmp"})
        CopyTestFile(std::string("dat/Test/") + texture, folder + texture);
    std::ifstream model(std::filesystem::path(HG_TEST_DATA_DIR) / "dat/Test/rig.x",
                        std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(model)), std::istreambuf_iterator<char>());
    const std::string body = "\"body.png\"";
    for (size_t at = text.find(body); at != std::string::npos; at = text.find(body, at + 1))
        text.replace(at, body.size(), "\"" + bodyTexture + "\"");
    WriteGameFile(gamePath, text);
    WriteGameFile(gamePath.substr(0, gamePath.rfind('.')) + ".mot", motions);
}
