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
// The count is made where the player never sees it, and read without waiting for the drawing.
// In the frame, the test square writes nothing of its colour: it marks its pixels with the
// farthest depth, which everything that hides the sun then replaces. The flare's draw colours
// the area in a picture of its own, never shown, drawn with the camera's depth: red wherever the
// mark is still there. The camera's next frame starts with a copy of that area on the device's
// side, and the flare's draw in it counts the copy once it is done (the last count holds until
// then). The brightness therefore follows the sun's visibility one frame late (the elements'
// places do not), and what hides the sun is what writes depth over it.
//
// The draw order comes from the priority dictionary: the test square (PR_SUNTESTSPRITE) after
// the sky and before whatever can hide the sun, the flare (PR_SUNTEST) after those, the elements
// (PR_LENSFLARE) after the flare. The flare lays itself out on a 640 x 480 screen. It is meant
// for one camera with a depth buffer (the screen's): its marks and copies are its own.
#pragma once

#include "engine/render/HGSpriteDrawer.h"
#include "engine/render/HGSurfaceCopy.h"

#include <cstdint>

class HGTextureSource;

// The test square. In the frame it marks the square with the farthest depth and leaves the
// picture as it is; ColorWhereVisible gives an area its colour wherever that mark is still there.
class CSunTestSquare : public HGSpriteDrawer {
public:
    CSunTestSquare();

    // Marks the square and remembers that it did.
    void Draw() override;
    // Whether the square was drawn (marked) since the last call.
    bool TakeMark();
    // The square's colour over the area (pixels of the current render surface) where its mark
    // is still there: over nothing drawn since.
    void ColorWhereVisible(const RECT& area);

private:
    HGSpriteDrawer m_Colored;
    bool m_bMarked = false;
};

class CLensFlare : public HGDrawable {
public:
    static constexpr int ELEMENT_COUNT = 11;

    // Keeps the sun's direction (radians) and the brightness of the flare when the sun is fully
    // visible; takes the elements' textures and the test square's from the source.
    void Init(HGTextureSource* textures, float pitch, float yaw, float intensity);

    // Submits the flare, its elements and, when the sun lies in front of the camera, the test
    // square on the sun's point; nothing at all when the flare itself is refused (hidden, or
    // the camera is excluded). Returns whether the flare was submitted. First copies the area
    // that the last draw coloured in its own picture.
    int32_t Submit() override;
    // Counts the red pixels in that copy (while it is not done yet, the last count holds),
    // colours the area around the sun's point in its own picture when the square marked it,
    // then hides the elements (none counted, or the sun off the
    // screen now) or shows them along the line through the screen centre with the brightness
    // count x intensity / 1024.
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
    // Copies the area that the last draw coloured in the marks, for counting.
    void CopyMarks();
    // Colours the area of the marks where the square's mark is still there (black elsewhere),
    // then draws on the surface again.
    void ColorMarks(IDirect3DSurface9* surface, const RECT& area);
    // The red samples of the last copy, once; 0 when there is none, the last count while the
    // copy is not done.
    int32_t CountCopiedSamples();
    void PlaceElements(float x, float y, float brightness);

    float m_fPitch = 0;
    float m_fYaw = 0;
    float m_fIntensity = 0;
    HGSpriteDrawer m_Elements[ELEMENT_COUNT];
    CSunTestSquare m_TestSprite;
    // A picture of the screen's size that the square is coloured in, never shown, and the area
    // coloured in it and not copied yet.
    HGSurfaceCopy m_Marks{640, 480, false};
    RECT m_Marked{};
    HGSurfaceCopy m_Sample{64, 64, true};
    int32_t m_nCount = 0;
    float m_fBrightness = 0;
};
