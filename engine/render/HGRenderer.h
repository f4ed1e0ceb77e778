// Turns the frame's one draw event into one draw pass per enabled camera: for each camera of
// its list in order it makes the camera current (g_pCurrentCamera), sends the draw event down
// its own subtree, so that every drawable below submits itself to that camera, and has the
// camera draw. The game registers it under "Renderer" directly below Root.
#pragma once

#include "engine/core/HGEventObject.h"

#include <cstdint>
#include <vector>

class HGCamera;

class HGRenderer : public HGEventObject {
public:
    // The index InsertCamera takes to append.
    static constexpr uint32_t APPEND = 0xFFFFFFFF;

    explicit HGRenderer(uint32_t drawEvent);

    void SetDrawEvent(uint32_t drawEvent) { m_dwDrawEvent = drawEvent; }
    // Inserts before the position index; APPEND, or any index past the end, appends. The
    // cameras are not owned.
    void InsertCamera(HGCamera* camera, uint32_t index);
    // Removes the first occurrence; nothing when the camera is not listed.
    void RemoveCamera(HGCamera* camera);

    // Whether the cameras draw (the default). Without drawing the passes still run, so every
    // drawable submits itself and the frame's game work is the same, but each camera's list
    // is emptied undrawn: tests run long stretches of the game so, drawing only the frames
    // they look at.
    void SetDrawing(bool drawing) { m_bDrawing = drawing; }
    bool IsDrawing() const { return m_bDrawing; }

    // Other events pass on to the subscribers (returns 1). The draw event runs the draw passes
    // and returns 0, having dispatched it itself. Cameras inserted meanwhile draw from the next
    // frame on; cameras removed meanwhile are not drawn.
    uint32_t HandleEvent(uint32_t id, uint32_t arg) override;

private:
    bool IsListed(const HGCamera* camera) const;

    uint32_t m_dwDrawEvent;
    std::vector<HGCamera*> m_vecCameras;
    bool m_bDrawing = true;
};
