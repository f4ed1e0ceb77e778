// Writes models as text .x files ("xof 0303txt 0032") in the subset the game reads: one root
// Frame, FrameTransformMatrix, Mesh with MeshNormals, MeshTextureCoords, MeshMaterialList with
// Material and TextureFilename, and for skinned meshes XSkinMeshHeader and SkinWeights. A
// bone's offset matrix is the inverse of its frame's rest transform combined up to the root.
#pragma once

#include "tools/gen/GenModel.h"

#include <string>

// The file's text, CR LF line ends. False, with the reason in error and no text, for a model
// the game could not use as meant: a frame name that is no identifier, or two frame names with
// the same name hash (the game tells frames apart by it); a face index or material index out
// of range; a degenerate face or one whose corners run counter-clockwise seen from its
// normals' side; a normal that is not unit length; a texture name holding a quote or a
// control character; a bone naming no frame, listed twice or weighting no vertex; a vertex of
// a skinned mesh whose weights do not sum to 1; a bone frame whose rest transform cannot be
// inverted.
bool FormatXFile(const GenFrame& root, std::string& text, std::string& error);
