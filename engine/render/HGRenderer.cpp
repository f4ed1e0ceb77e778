/*
 * Keeps an ordered list of cameras it does not own, which InsertCamera and RemoveCamera edit. It
 * runs one pass per listed, enabled camera for the draw event.
 */
#include "engine/render/HGRenderer.h"

#include "engine/render/HGCamera.h"

#include <algorithm>

HGRenderer::HGRenderer(uint32_t drawEvent) : m_dwDrawEvent(drawEvent) {}

void HGRenderer::InsertCamera(HGCamera* camera, uint32_t index) {
    // Clamping turns APPEND, or any index past the end, into an append: with 3 cameras, index 7
    // gives position 3.
    const size_t at = std::min<size_t>(index, m_vecCameras.size());
    m_vecCameras.insert(m_vecCameras.begin() + static_cast<std::ptrdiff_t>(at), camera);
}

void HGRenderer::RemoveCamera(HGCamera* camera) {
    auto at = std::find(m_vecCameras.begin(), m_vecCameras.end(), camera);
    if (at != m_vecCameras.end())
        m_vecCameras.erase(at);
}

bool HGRenderer::IsListed(const HGCamera* camera) const {
    return std::find(m_vecCameras.begin(), m_vecCameras.end(), camera) != m_vecCameras.end();
}

uint32_t HGRenderer::HandleEvent(uint32_t id, uint32_t arg) {
    if (id != m_dwDrawEvent)
        return 1;
    // The current camera from before the passes is put back afterwards, so code after the event
    // sees the camera it had.
    HGCamera* const previous = g_pCurrentCamera;
    // Draw handlers may insert and remove cameras (fighters make and drop their targets).
    const std::vector<HGCamera*> cameras = m_vecCameras;
    for (HGCamera* camera : cameras) {
        if (!IsListed(camera) || !camera->IsEnabled())
            continue;
        g_pCurrentCamera = camera;
        Dispatch(id, arg);
        // A draw handler may have removed this very camera; it is then neither drawn nor cleared.
        if (!IsListed(camera))
            continue;
        if (m_bDrawing)
            camera->Render();
        else
            camera->ClearDrawList();
    }
    g_pCurrentCamera = previous;
    return 0;
}
