/*
 * Owns the model, texture and sound caches and hands out pointers to them. It installs LookUpModel
 * as the motion objects' model look-up and releases the three caches in a fixed order.
 */
#include "engine/resource/HGResourceMgr.h"

#include "engine/core/HGDeviceProvider.h"
#include "engine/motion/HGMotionObject.h"

namespace {

CCriticalSection* ApplicationLock() {
    HGDeviceProvider* provider = HGDeviceProvider::Get();
    // Without a provider the caches get NULL and run without a lock.
    return provider ? provider->GetLock() : nullptr;
}

HGMeshHolder* LookUpModel(HGResourceMgr* resourceMgr, const CString& fileName, int preload) {
    HGMeshContainer* meshes = resourceMgr->GetMeshContainer();
    HGMeshHolder* holder = meshes->GetMesh(fileName);
    // A nonzero preload also loads the textures, sounds and nested models that the model's
    // attachments name.
    if (preload)
        meshes->PreloadAttachmentResources(holder->GetMesh());
    return holder;
}

} // namespace

HGResourceMgr::HGResourceMgr()
    : m_MeshContainer(this), m_TextureContainer(this, ApplicationLock()),
      m_SoundContainer(this, ApplicationLock()) {
    HGMotionObject::SetModelLookup(&LookUpModel);
}

HGTexture* HGResourceMgr::GetTexture(const CString& name) {
    return m_TextureContainer.GetTexture(name);
}

HGResourceMgr::~HGResourceMgr() {
    ReleaseAll();
}

void HGResourceMgr::ReleaseAll() {
    m_MeshContainer.ReleaseAll();
    m_TextureContainer.ReleaseAll();
    m_SoundContainer.ReleaseAll();
}
