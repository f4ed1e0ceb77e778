// Skinning on the processor, over plain vertex arrays: the work of
// ID3DXSkinInfo::UpdateSkinnedMesh.
#pragma once

#include "platform/d3dx9/XFileData.h"

#include <span>

// Writes into dst the positions (and normals) of src's vertices moved by the bones: each vertex
// becomes the sum over the bones that weight it of weight x (vertex x the bone's matrix).
// Normals use normalTransforms (one per bone) when given, else the bone matrices, without their
// translation, and are not normalised. A vertex no bone weights keeps its source position and
// normal; everything else in dst (texture coordinates) is left as it is, and bone entries
// naming a vertex beyond vertexCount are ignored.
// Vertices lie stride bytes apart: the position (3 floats) first, then, when hasNormals, the
// normal (3 floats). boneTransforms holds one matrix per bone; src and dst must not overlap.
// false when the stride cannot hold these.
bool SkinVertices(std::span<const XSkinWeights> bones, const D3DXMATRIX* boneTransforms,
                  const D3DXMATRIX* normalTransforms, const void* src, void* dst, DWORD vertexCount,
                  DWORD stride, bool hasNormals);
