// What a text .x model file holds, as plain data that does not depend on the device: the
// frame tree with its transformation matrices, and meshes ready to be put into vertex and index
// buffers (triangles, one normal and one texture coordinate per vertex), with their materials
// and skin weights.
#pragma once

#include "platform/d3dx9/D3DXMath.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// One Material object: diffuse = the file's face colour (with its alpha), power, specular and
// emissive colours (alpha 1); ambient is black. The texture name is as written in the file,
// empty when the material has none.
struct XMaterial {
    std::string name;
    D3DMATERIAL9 material;
    std::string textureFilename;
};

// The XSkinMeshHeader object of a skinned mesh.
struct XSkinMeshHeader {
    WORD maxSkinWeightsPerVertex = 0;
    WORD maxSkinWeightsPerFace = 0;
    WORD bones = 0;
};

// One SkinWeights object: the frame that moves these vertices, the vertices with their weights
// (indices into XMesh::positions) and the offset matrix from mesh space into the frame's space.
struct XSkinWeights {
    std::string frameName;
    std::vector<DWORD> vertexIndices;
    std::vector<float> weights;
    D3DXMATRIX offset;
};

// A mesh. positions, normals and texCoords are per vertex; normals and texCoords are empty when
// the file has no MeshNormals or MeshTextureCoords. Where the normal faces give one position
// different normals, the position is repeated: the first use keeps the file's vertex index, the
// others are added after the file's vertices (sourceVertex names the file vertex of each).
// Polygons are split into triangle fans; faceMaterials gives each triangle its material index
// (all 0 when the mesh has no materials).
struct XMesh {
    std::string name;
    std::vector<D3DXVECTOR3> positions;
    std::vector<D3DXVECTOR3> normals;
    std::vector<D3DXVECTOR2> texCoords;
    std::vector<DWORD> sourceVertex;
    std::vector<std::array<DWORD, 3>> faces;
    std::vector<DWORD> faceMaterials;
    std::vector<XMaterial> materials;
    std::optional<XSkinMeshHeader> skinHeader;
    std::vector<XSkinWeights> skinWeights; // vertex indices already follow the repeated vertices
};

// A Frame: its transformation matrix (identity without a FrameTransformMatrix), its meshes and
// its child frames, in file order.
struct XFrame {
    std::string name;
    D3DXMATRIX transform;
    std::vector<XMesh> meshes;
    std::vector<XFrame> children;
};

// An AnimationSet: its name and, for each of its Animation objects, the frame it moves.
struct XAnimationSet {
    std::string name;
    std::vector<std::string> frames;
};

// The whole file: the top-level frames, the meshes that stand outside any frame and the
// animation sets; and the templates of the objects that were not read, each once, as first
// spelt in the file.
struct XFileData {
    std::vector<XFrame> frames;
    std::vector<XMesh> meshes;
    std::vector<XAnimationSet> animationSets;
    std::vector<std::string> skipped;
};
