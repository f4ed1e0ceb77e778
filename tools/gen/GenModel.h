// A model as the generator describes it before writing it as a text .x file: a tree of named
// frames, each with its rest transform and its meshes.
//
// Meshes of frames without skin weights are in their frame's space. A skinned mesh (one with
// bones) is in the space of the model, the root frame's parent: the game draws it through its
// bones alone, so where its own frame sits does not matter; keep skinned meshes on the root.
#pragma once

#include "platform/d3dx9/D3DXMath.h"

#include <cstdint>
#include <string>
#include <vector>

struct GenVertex {
    D3DXVECTOR3 position;
    D3DXVECTOR3 normal; // unit length
    float u, v;         // v = 0 is the top row of the image
};

// A triangle; seen from the side its vertex normals point to, its corners run clockwise.
struct GenFace {
    uint32_t a, b, c;
    uint32_t material; // index into the mesh's materials; 0 when it has none
};

struct GenMaterial {
    D3DCOLORVALUE diffuse{1, 1, 1, 1};
    float power = 5;
    D3DCOLORVALUE specular{0, 0, 0, 1}; // alpha not written
    D3DCOLORVALUE emissive{0, 0, 0, 1}; // alpha not written
    // The image file, relative to the model's folder; empty for none.
    std::string texture;
};

// The vertices one frame moves, with their weights.
struct GenBoneWeights {
    std::string frame;
    std::vector<uint32_t> vertices;
    std::vector<float> weights;
};

struct GenMesh {
    std::string name;
    std::vector<GenVertex> vertices;
    std::vector<GenFace> faces;
    // None: the game draws the mesh with its default material.
    std::vector<GenMaterial> materials;
    // None: a rigid mesh. Otherwise every vertex is weighted, with weights summing to 1.
    std::vector<GenBoneWeights> bones;
};

struct GenFrame {
    std::string name;
    D3DXMATRIX transform; // the rest transform relative to the parent frame
    std::vector<GenMesh> meshes;
    std::vector<GenFrame> children;
};

// A frame with the identity transform, or the given one.
GenFrame MakeGenFrame(const std::string& name);
GenFrame MakeGenFrame(const std::string& name, const D3DXMATRIX& transform);
