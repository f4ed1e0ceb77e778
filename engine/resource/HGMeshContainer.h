// The model cache: one model per file name (compared byte by byte, case-sensitive), handed out
// through its holder. Models follow the device: deleted with the device's objects and loaded
// again into their holders when the objects are made again.
#pragma once

#include "engine/core/HGDeviceObject.h"
#include "engine/motion/HGMeshHolder.h"
#include "platform/classlib/CString.h"

#include <map>
#include <memory>
#include <set>

class HGResourceMgr;

class HGMeshContainer : public HGDeviceObject {
public:
    explicit HGMeshContainer(HGResourceMgr* owner);
    ~HGMeshContainer() override;

    // The holder of the file's model, loading it first when the holder is empty or there is
    // none. A model that cannot be loaded is reported ("newMesh->Load failed. (<name>)") and
    // kept, empty, so that it is not tried again.
    HGMeshHolder* GetMesh(const CString& name);
    // Loads what the attachments of the model's motions will need: the textures of sprites,
    // billboards and numbers, the sounds, and the models of mesh attachments with what their
    // own attachments need. Each model is visited once, so models attaching each other end.
    void PreloadAttachmentResources(CD3DXObject* model);

    // Loads every entry's model again into its holder.
    uint32_t InitDeviceObjects() override;
    // Deletes every model; the holders stay, holding NULL.
    uint32_t DeleteDeviceObjects() override;
    // Frees every holder and empties the cache.
    uint32_t FinalCleanup() override;

private:
    std::unique_ptr<CD3DXObject> LoadModel(const CString& name);
    void Preload(CD3DXObject* model, std::set<const CD3DXObject*>& visited);

    HGResourceMgr* m_pResourceMgr;
    std::map<CString, std::unique_ptr<HGMeshHolder>> m_mapMeshes;
};
