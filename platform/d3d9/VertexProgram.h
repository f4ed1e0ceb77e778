// The device's vertex stage: OpenGL vertex programs that place vertices and light them as
// Direct3D 9's fixed-function pipeline does, so that the vertices never pass through the
// processor on their way to OpenGL. (OpenGL's own lights cannot stop at a range.) The texture
// stages, alpha test and blending stay with OpenGL's fixed-function fragment stage.
//
// Pre-transformed vertices (x, y, z, rhw) become the homogeneous (x, y, z, 1) / rhw in pixels of
// the viewport, so that OpenGL interpolates perspective-correctly as Direct3D does with rhw;
// they are never lit. Other vertices go through the world, view and projection transforms and,
// with lighting on, are lit in camera space:
//   colour   = emissive + ambient * (global ambient + sum of the lights' ambient)
//              + diffuse * sum of the lights' diffuse * N.L           (alpha: the diffuse alpha)
//   specular = specular * sum of the lights' specular * (N.H)^power  (with SPECULARENABLE)
// each clamped to 0..1, the specular colour added after the texture stages. Every light's share
// is scaled by its attenuation, 1 / (Attenuation0 + Attenuation1 * d + Attenuation2 * d^2) at
// distance d, and its spot factor; a vertex farther than the light's Range gets nothing from
// it, not even its ambient light. Direct3D holds a point or spot light whose three attenuation
// factors are all 0 to be invalid (it would divide by zero); such a light shines without
// falloff, as if Attenuation0 were 1. Vertices without a normal get only ambient and emissive
// light. Unlit vertices take their own diffuse colour, or white without one.
//
// A program is made for each combination of what a draw needs (the key below), the first time a
// draw needs it, so that it does only that work: the software renderer runs vertex programs on
// the drawing thread.
#pragma once

#include "platform/d3d9/DeviceState.h"
#include "platform/d3d9/GLHeaders.h"
#include "platform/d3d9/VertexLayout.h"

#include <array>
#include <cstdint>
#include <map>

struct VertexProgramKey {
    enum Mode : uint8_t { kPretransformed, kUnlit, kLit };
    Mode mode = kPretransformed;
    // Texture coordinates passed on: those of units 0 to coordinateSets - 1.
    uint8_t coordinateSets = 0;
    // Lit only: the enabled lights (the first eight by index) and their types, 2 bits each,
    // the first light in the lowest bits.
    uint8_t lightCount = 0;
    uint16_t lightTypes = 0;
    bool normalize = false, localViewer = false, specular = false;
    // The material colours the vertex colour stands in for: kFrom* bits.
    uint8_t fromVertex = 0;

    static constexpr uint8_t kFromDiffuse = 1, kFromAmbient = 2, kFromEmissive = 4,
                             kFromSpecular = 8;

    uint64_t Packed() const;
};

// The values the programs read. The device works them out when what they come from changes and
// counts each change, so that a program is given them again only when they changed since.
struct VertexUniforms {
    // Pre-transformed vertices: their homogeneous pixel position to OpenGL's clip space.
    D3DMATRIX screenToClip;
    unsigned screenVersion = 0;
    // Other vertices: to clip space, to camera space, and their normals to camera space (a
    // normal as a row vector times the rows).
    D3DMATRIX clipFromVertex, worldView;
    float normalMatrix[3][3];
    unsigned placementVersion = 0;
    // Seven vectors per light, in camera space: position, type | towards the light
    // (directional), range | axis (spot), falloff | attenuation 0, 1, 2, cos(theta / 2) |
    // ambient, cos(phi / 2) | diffuse | specular.
    std::array<float, kMaxActiveLights * 7 * 4> lights;
    unsigned lightsVersion = 0;
    // The material's diffuse, ambient, specular and emissive colours, its power (x), and the
    // global ambient light.
    float material[6][4];
    unsigned materialVersion = 0;
};

// Moves the enabled lights of the state into the camera space of its view: their values into
// the uniforms, their number and types into the key.
void GatherLights(const DeviceState& state, VertexUniforms* uniforms, VertexProgramKey* key);
// The material and the global ambient light of the state.
void GatherMaterial(const DeviceState& state, VertexUniforms* uniforms);
// Where pre-transformed vertices land in the viewport.
void GatherScreen(const D3DVIEWPORT9& viewport, VertexUniforms* uniforms);
// The world, view and projection transforms of the state, with Direct3D's pixel centres in the
// viewport.
void GatherPlacement(const DeviceState& state, const D3DVIEWPORT9& viewport,
                     VertexUniforms* uniforms);
// The lighting render states of the state, for vertices laid out as `layout`.
void GatherLightingOptions(const DeviceState& state, const VertexLayout& layout,
                           VertexProgramKey* key);

class VertexPrograms {
public:
    // Makes the program for pre-transformed vertices, which every device needs; false, with the
    // reason on standard error, when OpenGL refuses it.
    bool Create();
    void Destroy();

    // Makes the program of the key current, made the first time, and gives it the uniforms it
    // reads that changed since it last had them. False when OpenGL refused to make it.
    bool Use(const VertexProgramKey& key, const VertexUniforms& uniforms);

private:
    struct Program {
        GLuint name = 0;
        GLint clipFromVertex = -1, worldView = -1, normalMatrix = -1, material = -1, lights = -1;
        unsigned placementVersion = 0, lightsVersion = 0, materialVersion = 0;
    };
    Program Make(const VertexProgramKey& key);

    std::map<uint64_t, Program> m_programs;
};
