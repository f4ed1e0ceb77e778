/*
 * Builds named frames; the name-only form passes the identity transform, and meshes and children
 * start empty.
 */
#include "tools/gen/GenModel.h"

#include "tools/gen/GenMath.h"

GenFrame MakeGenFrame(const std::string& name) {
    return MakeGenFrame(name, GenIdentity());
}

GenFrame MakeGenFrame(const std::string& name, const D3DXMATRIX& transform) {
    GenFrame frame;
    frame.name = name;
    frame.transform = transform;
    return frame;
}
