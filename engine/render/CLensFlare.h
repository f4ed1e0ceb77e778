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
// farthest depth, which everything that hides the sun then replaces. The flare's draw, after
// all of that, has the device count the sampled pixels where the mark is still there (points
// at the farthest depth that change no colour). The count arrives behind the drawing; the
// camera's next frame takes it once it is there (the last count holds until then). The
// brightness therefore follows the sun's visibility one frame late (the elements' places do
// not), and what hides the sun is what writes depth over it.
//
// The draw order comes from the priority dictionary: the test square (PR_SUNTESTSPRITE) after
// the sky and before whatever can hide the sun, the flare (PR_SUNTEST) after those, the elements
// (PR_LENSFLARE) after the flare. The flare lays itself out on a 640 x 480 screen. It is meant
// for one camera with a depth buffer (the screen's): its marks and its count are its own.
#pragma once

#include "engine/render/HGOcclusionQuery.h"
#include "engine/render/HGSpriteDrawer.h"

#include <cstdint>

class HGTextureSource;

// The test square. In the frame it marks the square with the farthest depth and leaves the
// picture as it is; DrawSamples draws the samples of an area that lie where that mark is still
// there, changing nothing.
class CSunTestSquare : public HGSpriteDrawer {
public:
    CSunTestSquare();

    // Marks the square and remembers that it did.
    void Draw() override;
    // Whether the square was drawn (marked) since the last call.
    bool TakeMark();
    // Every second pixel of every second row of the area (pixels of the current render
    // surface, from its top-left corner), where the square's mark is still there: over
    // nothing drawn since. They change neither colour nor depth; an occlusion query counts them.
    void DrawSamples(const RECT& area);

private:
    // The states the samples are drawn with.
    HGDrawable m_Samples;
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
    // the camera is excluded). Returns whether the flare was submitted. First takes the count
    // that the last draw asked for, when it has arrived.
    int32_t Submit() override;
    // Asks for the count of the samples around the sun's point where the square marked them
    // (unless the last count is still on its way), then hides the elements (none counted, or
    // the sun off the screen now) or shows them along the line through the screen centre with
    // the brightness (the last count that arrived) x intensity / 1024.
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
    void PlaceElements(float x, float y, float brightness);

    float m_fPitch = 0;
    float m_fYaw = 0;
    float m_fIntensity = 0;
    HGSpriteDrawer m_Elements[ELEMENT_COUNT];
    CSunTestSquare m_TestSprite;
    HGOcclusionQuery m_Query;
    int32_t m_nCount = 0;
    float m_fBrightness = 0;
};
