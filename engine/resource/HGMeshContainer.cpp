/*
 * Keeps one holder per model file name and fills it by loading the model through the resource
 * manager. GetMesh creates the holder before loading, so the map gets an entry for every name ever
 * asked for. PreloadAttachmentResources walks the motions' attachment blocks and loads, through
 * the manager's other caches, the textures, sounds and nested models they name. Holders outlive
 * the device: DeleteDeviceObjects empties them and InitDeviceObjects reloads every entry by its
 * map key.
 */
#include "engine/resource/HGMeshContainer.h"

#include "engine/resource/HGResourceMgr.h"
#include "platform/classlib/AfxMessageBox.h"

namespace {

// The block lines that name what an attachment kind loads.
constexpr size_t kFileLine = 12;
constexpr size_t kSoundLine = 5;

} // namespace

HGMeshContainer::HGMeshContainer(HGResourceMgr* owner)
    : HGDeviceObject(owner), m_pResourceMgr(owner) {}

HGMeshContainer::~HGMeshContainer() {
    FinalCleanup();
}

std::unique_ptr<CD3DXObject> HGMeshContainer::LoadModel(const CString& name) {
    auto model = std::make_unique<CD3DXObject>();
    // The object is returned even when Load fails, so the holder keeps that model and GetMesh does
    // not try the file again.
    if (!model->Load(name.c_str(), m_pResourceMgr))
        AfxMessageBox(("newMesh->Load failed. (" + name + ")").c_str());
    return model;
}

HGMeshHolder* HGMeshContainer::GetMesh(const CString& name) {
    // For a new name, operator[] inserts an empty pointer, which the next line replaces with a
    // fresh holder.
    std::unique_ptr<HGMeshHolder>& holder = m_mapMeshes[name];
    if (!holder)
        holder = std::make_unique<HGMeshHolder>();
    // A holder emptied by DeleteDeviceObjects is loaded again here on first use.
    if (!holder->m_pMesh)
        holder->m_pMesh = LoadModel(name);
    return holder.get();
}

void HGMeshContainer::PreloadAttachmentResources(CD3DXObject* model) {
    std::set<const CD3DXObject*> visited;
    Preload(model, visited);
}

void HGMeshContainer::Preload(CD3DXObject* model, std::set<const CD3DXObject*>& visited) {
    // insert reports false for a model already seen, so a chain such as A attaching B attaching A
    // ends at the second visit of A.
    if (!model || !visited.insert(model).second)
        return;
    for (const auto& motion : model->GetMotionMap()) {
        for (const HGAttachmentBlock& block : motion.second.m_vecAttachmentBlocks) {
            const CString& kind = block.GetLine(0);
            if (kind == "HGSpriteAttachment" || kind == "HGBillBoardAttachment" ||
                kind == "HGNumberAttachment") {
                if (!block.GetLine(kFileLine).empty())
                    m_pResourceMgr->GetTextureContainer()->GetTexture(block.GetLine(kFileLine));
            } else if (kind == "HGSoundAttachment") {
                if (!block.GetLine(kSoundLine).empty())
                    m_pResourceMgr->GetSoundContainer()->LoadSound(block.GetLine(kSoundLine));
            } else if (kind == "HGMeshAttachment") {
                if (!block.GetLine(kFileLine).empty())
                    Preload(GetMesh(block.GetLine(kFileLine))->GetMesh(), visited);
            }
        }
    }
}

uint32_t HGMeshContainer::InitDeviceObjects() {
    for (auto& [name, holder] : m_mapMeshes)
        holder->m_pMesh = LoadModel(name);
    return 0;
}

uint32_t HGMeshContainer::DeleteDeviceObjects() {
    for (auto& entry : m_mapMeshes)
        entry.second->m_pMesh.reset();
    return 0;
}

uint32_t HGMeshContainer::FinalCleanup() {
    m_mapMeshes.clear();
    return 0;
}
