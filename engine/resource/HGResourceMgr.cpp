#include "engine/resource/HGResourceMgr.h"

#include "d3dapp/HGD3DApp.h"

namespace {

CCriticalSection* ApplicationLock() {
    return g_pD3DApp ? &g_pD3DApp->m_Lock : nullptr;
}

} // namespace

HGResourceMgr::HGResourceMgr()
    : m_MeshContainer(this), m_TextureContainer(this, ApplicationLock()),
      m_SoundContainer(this, ApplicationLock()) {}

HGResourceMgr::~HGResourceMgr() {
    ReleaseAll();
}

void HGResourceMgr::ReleaseAll() {
    m_MeshContainer.ReleaseAll();
    m_TextureContainer.ReleaseAll();
    m_SoundContainer.ReleaseAll();
}
