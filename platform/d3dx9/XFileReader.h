// Reads a text .x model file ("xof 0303txt 0032" or "... 0064") from memory into XFileData.
// Frames, FrameTransformMatrix, Mesh, MeshNormals, MeshTextureCoords, MeshMaterialList,
// Material, TextureFilename, XSkinMeshHeader and SkinWeights are read, with references
// ("{ Name }") to named objects, and the names of the AnimationSets with the frames they
// animate (not their keys). Templates (restrictions included) are skipped; every other object
// is skipped and its template listed in XFileData::skipped. Template names and the keyword
// "template" are matched without regard to case, as the format's reserved words are; object
// names are matched exactly. Binary and compressed files are refused. Every count and index is
// checked, so a malformed file gives an error message, never a crash.
#pragma once

#include "platform/d3dx9/XFileData.h"

#include <cstddef>
#include <string>

// true with out filled; false with a message naming the fault (and its line where it has one).
bool ReadXFile(const void* data, size_t size, XFileData& out, std::string& error);
