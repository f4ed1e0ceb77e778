// The lens flare of a sun: eleven sprites added onto the picture along the line from the sun's
// point on screen through the screen centre, as bright as the sun is visible.
//
// The sun sits one unit from the camera in a fixed direction (turned by the pitch about x, then
// by the yaw about y), so it keeps its place in the sky wherever the camera goes. How much of it
// is visible is measured on the picture itself: a pure red test square is drawn on the sun's
// point before anything that can hide the sun, and the flare's own draw, after all of that,
// counts the red pixels still showing in the 64 x 64 pixel area around the point (every second
// pixel of every second row: at most 1024).
//
// The count is read without waiting for the drawing: the flare's draw copies the area on the
// device's side and counts the copy it made at its previous draw. The brightness therefore
// follows the sun's visibility one frame late (the elements' places do not). Then the flare puts
// back what the test square covered wherever nothing was drawn over it since, so that the
// square never shows: the square keeps a copy of what it covers and marks its pixels with the
// farthest depth, which everything that hides the sun replaces.
//
// The draw order comes from the priority dictionary: the test square (PR_SUNTESTSPRITE) after
// the sky and before whatever can hide the sun, the flare (PR_SUNTEST) after those, the elements
// (PR_LENSFLARE) after the flare. The flare lays itself out on a 640 x 480 screen. It is meant
// for one camera (the screen's): its copies are its own.
#pragma once

#include "engine/render/HGSpriteDrawer.h"
#include "engine/render/HGSurfaceCopy.h"

#include <cstdint>

class HGTextureSource;

// The red test square. Before it draws itself it copies what it will cover (the area set by the
// flare), and it writes the farthest depth where it is drawn; PutBack draws the copy back
// wherever that depth is still there.
class CSunTestSquare : public HGSpriteDrawer {
public:
    CSunTestSquare();

    void SetArea(const RECT& area) { m_Area = area; }
    void Draw() override;
    // Puts back what the square covered this frame where nothing was drawn over it, once.
    void PutBack();

private:
    RECT m_Area{};
    HGSurfaceCopy m_Backdrop;
    HGSpriteDrawer m_Restorer;
};

class CLensFlare : public HGDrawable {
public:
    static constexpr int ELEMENT_COUNT = 11;

    // Keeps the sun's direction (radians) and the brightness of the flare when the sun is fully
    // visible; takes the elements' textures and the test square's from the source.
    void Init(HGTextureSource* textures, float pitch, float yaw, float intensity);

    // Submits the flare, its elements and, when the sun lies in front of the camera, the test
    // square on the sun's point; nothing at all when the flare itself is refused (hidden, or
    // the camera is excluded). Returns whether the flare was submitted.
    int32_t Submit() override;
    // Counts the red pixels in the copy of the area around the sun's point that the previous
    // draw made, copies the area of the current camera's render surface for the next draw,
    // puts back what the test square covered, then hides the elements (none counted, or the sun
    // off the screen now) or shows them along the line through the screen centre with the
    // brightness count x intensity / 1024.
    void Draw() override;

    // The sun's point on the current camera's screen, in pixels, and its depth. False, leaving
    // the outputs alone, when there is no camera or the sun lies behind it.
    bool ProjectSun(float* x, float* y, float* depth) const;

    // Element i of the flare (0 to ELEMENT_COUNT - 1) and the red test square.
    HGSpriteDrawer* GetElement(int index) { return &m_Elements[index]; }
    CSunTestSquare* GetTestSprite() { return &m_TestSprite; }

    float GetPitch() const { return m_fPitch; }
    float GetYaw() const { return m_fYaw; }
    float GetIntensity() const { return m_fIntensity; }
    // The brightness the last draw gave the elements; 0 when it hid them.
    float GetBrightness() const { return m_fBrightness; }

private:
    // Copies the area around the point on the current camera's render surface; false when the
    // area lies off the screen or the surface cannot be read.
    bool CopyArea(float x, float y);
    // The red samples of the last copy; 0 when there is none.
    int32_t CountCopiedSamples();
    void PlaceElements(float x, float y, float brightness);

    float m_fPitch = 0;
    float m_fYaw = 0;
    float m_fIntensity = 0;
    HGSpriteDrawer m_Elements[ELEMENT_COUNT];
    CSunTestSquare m_TestSprite;
    HGSurfaceCopy m_Sample{64, 64, true};
    float m_fBrightness = 0;
};
