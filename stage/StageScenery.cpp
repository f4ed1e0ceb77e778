#include "stage/StageScenery.h"

#include "engine/core/HGDefaultMaterial.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// White, glowing white whatever the light.
D3DMATERIAL9 GionGround() {
    D3DMATERIAL9 material;
    material.Diffuse = {1, 1, 1, 1};
    material.Ambient = {1, 1, 1, 1};
    material.Specular = {0, 0, 0, 1};
    material.Emissive = {1, 1, 1, 1};
    material.Power = 51.2f;
    return material;
}

// The default material in white, taking the scene's ambient light that many times.
D3DMATERIAL9 WhiteGround(float ambient) {
    D3DMATERIAL9 material;
    InitDefaultMaterial(material);
    material.Diffuse = {1, 1, 1, 1};
    material.Ambient = {ambient, ambient, ambient, 1};
    return material;
}

// White, glowing a warm dim red.
D3DMATERIAL9 IkedayaGround() {
    D3DMATERIAL9 material = WhiteGround(1);
    material.Emissive = {0.37f, 0.3f, 0.3f, 1.0f};
    return material;
}

// dat\Landscape\W\W followed by the part's name.
CString LandscapeFile(const char* word, const char* part) {
    return CString("dat\\Landscape\\") + word + "\\" + word + part;
}

// wav\w followed by the sound's name, the word in lower case.
CString SoundFile(const char* word, const char* sound) {
    CString name = CString("wav\\") + word + sound;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

} // namespace

CString StageScenery::BuildingFile() const {
    return LandscapeFile(word, "Building.x");
}

CString StageScenery::SkyFile() const {
    return LandscapeFile(word, "Sky.x");
}

CString StageScenery::GroundFile() const {
    return LandscapeFile(word, "Repeat.dds");
}

CString StageScenery::MusicFile() const {
    return SoundFile(word, "_bgm.wav");
}

CString StageScenery::AmbienceFile() const {
    return SoundFile(word, "_amm.wav");
}

const StageScenery& GetStageScenery(StageId id) {
    static const std::array<StageScenery, STAGE_COUNT> table = {{
        {"Gion", 12.0f, 20.0f, 2, 8, GionGround()},
        {"Doujyou", 22.0f, 15.0f, 10, 10, WhiteGround(10)},
        {"Furoba", 18.0f, 18.0f, 5, 5, WhiteGround(10)},
        {"Ikedaya", 15.0f, 15.0f, 7, 7, IkedayaGround()},
        {"Kamogawa", 15.0f, 15.0f, 1, 1, WhiteGround(10)},
    }};
    return table.at(id);
}
