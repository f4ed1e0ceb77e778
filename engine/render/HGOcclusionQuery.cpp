/*
 * Drives one occlusion query with two flags: counting between Begin and End, pending between End
 * and the arrival of the result. Release clears both, so a device reset drops a count in progress.
 */
#include "engine/render/HGOcclusionQuery.h"

#include "engine/render/HGRenderDevice.h"

HGOcclusionQuery::HGOcclusionQuery() : HGDeviceObject(this) {
    Create();
}

HGOcclusionQuery::~HGOcclusionQuery() {
    Release();
}

void HGOcclusionQuery::Create() {
    Release();
    IDirect3DDevice9* device = GetRenderDevice();
    // Without a device no query is made, and Begin returns false until RestoreDeviceObjects
    // creates one.
    if (device && FAILED(device->CreateQuery(D3DQUERYTYPE_OCCLUSION, &m_pQuery)))
        m_pQuery = nullptr;
}

void HGOcclusionQuery::Release() {
    if (m_pQuery)
        m_pQuery->Release();
    m_pQuery = nullptr;
    m_bCounting = m_bPending = false;
}

bool HGOcclusionQuery::Begin() {
    if (!m_pQuery || m_bPending || FAILED(m_pQuery->Issue(D3DISSUE_BEGIN)))
        return false;
    m_bCounting = true;
    return true;
}

void HGOcclusionQuery::End() {
    if (!m_bCounting)
        return;
    m_bCounting = false;
    // If issuing the end fails, nothing is pending and TakeCount returns false.
    m_bPending = SUCCEEDED(m_pQuery->Issue(D3DISSUE_END));
}

bool HGOcclusionQuery::TakeCount(DWORD* count) {
    if (!m_bPending)
        return false;
    // Sent on its way by the frame's presentation: asking does not flush the drawing since.
    const HRESULT hr = m_pQuery->GetData(count, sizeof *count, 0);
    if (hr == S_FALSE)
        return false;
    m_bPending = false;
    // A failure other than S_FALSE also clears pending, so the count is given up instead of asked
    // for forever.
    return hr == S_OK;
}

uint32_t HGOcclusionQuery::InvalidateDeviceObjects() {
    Release();
    return 0;
}

uint32_t HGOcclusionQuery::RestoreDeviceObjects() {
    Create();
    return 0;
}
