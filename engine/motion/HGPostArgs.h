// The argument of "Post": how the owner motion object is drawn this frame, so that its drawable
// attachments are drawn the same way.
#pragma once

#include "platform/d3d9/D3D9Types.h"

#include <cstdint>

struct HGPostArgs {
    // The owner's material; under material control, the material of its key-frame pose.
    D3DMATERIAL9 m_Material;
    // Nonzero when the motion's key-frame materials are used (EnableMaterialControl).
    int32_t m_nUseMaterial;
    // The motion's render-state class (HGRenderStateClass).
    int32_t m_nBlendMode;
};
