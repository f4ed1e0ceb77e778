// The resource manager: the model, texture and sound caches. Scenes empty all three when they
// hand over to the next scene, so the caches hold what the current scene uses. It is the texture
// source of the drawers and models, and motion objects take their models from it.
#pragma once

#include "engine/resource/HGMeshContainer.h"
#include "engine/resource/HGTextureContainer.h"
#include "engine/sound/HGSoundContainer.h"

class HGResourceMgr : public HGTextureSource {
public:
    // The caches register with the device lifecycle sender and take the device provider's
    // lock, when there is a provider. Installs the motion objects' model look-up.
    HGResourceMgr();
    HGResourceMgr(const HGResourceMgr&) = delete;
    HGResourceMgr& operator=(const HGResourceMgr&) = delete;
    // ReleaseAll, then the caches go.
    virtual ~HGResourceMgr();

    HGMeshContainer* GetMeshContainer() { return &m_MeshContainer; }
    HGTextureContainer* GetTextureContainer() { return &m_TextureContainer; }
    HGSoundContainer* GetSoundContainer() { return &m_SoundContainer; }
    // From the texture cache.
    HGTexture* GetTexture(const CString& name) override;

    // Empties the model cache, then the texture cache (each: DeleteDeviceObjects, then
    // FinalCleanup), then the sound cache.
    void ReleaseAll();

private:
    HGMeshContainer m_MeshContainer;
    HGTextureContainer m_TextureContainer;
    HGSoundContainer m_SoundContainer;
};
