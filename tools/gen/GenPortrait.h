// Portraits: pictures of a model of the data set, rendered by the game's engine from the model
// the generator has just written, for textures that show a fighter (its standing picture, its
// face). The generator asks a painter for them; the hggen program's painter is the model
// viewer's (tools/viewer/PortraitPainter.h).
#pragma once

#include "platform/d3dx9/D3DXMath.h"
#include "tools/gen/GenImage.h"

#include <cstdint>
#include <string>

// How a portrait is taken: the model in one frame of a motion, turned about its vertical, seen
// by a camera that looks at a point of it (a frame's place, moved by the offset) from straight
// ahead, raised by the pitch, so that the picture's height spans `height` world units at that
// point.
struct GenPortraitShot {
    std::string model;  // game path
    std::string motion; // empty: the rest pose
    int32_t frame = 0;  // of the motion, counted as the viewer counts them
    float turn = 180;   // degrees about y; fighters look along +z, so 180 faces the camera
    std::string aim;    // the frame looked at; empty: the model's origin
    D3DXVECTOR3 offset{0, 0, 0};
    float height = 2;
    float pitch = 0; // degrees
    float fov = 30;  // degrees, of the picture's height
};

class GenPortraitPainter {
public:
    virtual ~GenPortraitPainter() = default;
    // The shot as a picture of width by height texels whose alpha is 0 where nothing of the
    // model is; false with the reason when it cannot be taken.
    virtual bool Paint(const GenPortraitShot& shot, uint32_t width, uint32_t height,
                       GenImage& picture, std::string& error) = 0;
};
