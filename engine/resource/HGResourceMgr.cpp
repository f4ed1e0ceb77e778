#include "engine/resource/HGResourceMgr.h"

#include "engine/core/HGDeviceProvider.h"

namespace {

CCriticalSection* ApplicationLock() {
    HGDeviceProvider* provider = HGDeviceProvider::Get();
    return provider ? provider->GetLock() : nullptr;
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
