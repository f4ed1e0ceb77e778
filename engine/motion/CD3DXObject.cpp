/*
 * Loads a .x model from memory into a frame hierarchy through the hierarchy allocator. While it
 * builds, the allocator calls back to register named frames in the frame map and to grow the
 * shared bone workspace to the largest bone count. Load then reads the .mot file beside the model,
 * clones the D3DX animation controller with one track per set, and points each skinned container's
 * bones at frame combined matrices. For each use, UpdateFrames computes pose and combined matrices
 * from m_matRoot down before Draw walks the same hierarchy, skinning meshes on the processor.
 * Release undoes the hierarchy, controller, frame map and workspace, but not the motion map.
 */
#include "engine/motion/CD3DXObject.h"

#include "engine/core/HGFailureText.h"
#include "engine/core/HGFile.h"
#include "engine/motion/HGMeshHierarchyAllocator.h"
#include "engine/motion/HGMotionFile.h"
#include "engine/motion/HGSkinnedMeshContainer.h"
#include "engine/render/HGRenderDevice.h"
#include "platform/classlib/AfxMessageBox.h"

#include <algorithm>
#include <memory>

namespace {

// The model's name up to the first "." of its file name, followed by ".mot". A dot in a
// folder name does not count.
CString MotionFileName(const CString& fileName) {
    // Example: data\man.v2.x gives folderEnd 4 and nameStart 5, and the first dot after that is at
    // 8, so the result is data\man.mot. For a.b\man no dot follows the folder, find returns npos,
    // and the whole string is kept: a.b\man.mot.
    const size_t folderEnd = fileName.find_last_of("\\/");
    const size_t nameStart = folderEnd == CString::npos ? 0 : folderEnd + 1;
    return fileName.substr(0, fileName.find('.', nameStart)) + ".mot";
}

} // namespace

CD3DXObject::CD3DXObject()
    : m_pTextures(nullptr), m_pRootFrame(nullptr), m_pAnimController(nullptr) {
    D3DXMatrixIdentity(&m_matRoot);
}

CD3DXObject::~CD3DXObject() {
    Release();
}

bool CD3DXObject::Load(const char* fileName, HGTextureSource* textures) {
    m_pTextures = textures;
    m_strFileName = fileName;
    // The allocator must outlive the D3DX call below, which calls back into it to build frames and
    // containers for this object.
    HGMeshHierarchyAllocator allocator(this, m_strFileName);
    SetLastErrorText({});
    std::unique_ptr<CFile> file(HGFile::CreateFileObject(m_strFileName));
    if (!file) {
        AfxMessageBox(
            FileFailureText("C3DObject::Load failed. HGFile::CreateFileObject returned NULL.",
                            m_strFileName)
                .c_str());
        return false;
    }
    if (!HGFile::IsWithinLimit(*file, HGFile::MAX_FILE_SIZE)) {
        AfxMessageBox(FileFailureText("C3DObject::Load failed.", m_strFileName).c_str());
        return false;
    }
    // The buffer is cut down to what Read actually returned, so a short read leaves no zero bytes
    // at the end for the parser.
    std::vector<BYTE> buffer(static_cast<size_t>(file->GetLength()));
    buffer.resize(file->Read(buffer.data(), static_cast<UINT>(buffer.size())));
    file.reset();

    D3DXFRAME* root = nullptr;
    ID3DXAnimationController* loadedController = nullptr;
    // An empty file fails as invalid data with its own reason text, and D3DX is never called.
    SetLastErrorText(buffer.empty() ? "the file is empty" : "");
    const HRESULT hr = buffer.empty()
                           ? D3DXERR_INVALIDDATA
                           : D3DXLoadMeshHierarchyFromXInMemory(
                                 buffer.data(), static_cast<DWORD>(buffer.size()), D3DXMESH_MANAGED,
                                 GetRenderDevice(), &allocator, nullptr, &root, &loadedController);
    if (FAILED(hr)) {
        AfxMessageBox(
            FileFailureText("D3DXLoadMeshHierarchyFromXInMemory failed.", m_strFileName).c_str());
        // Clears the frame map and workspace the allocator may have filled during the failed
        // parse. It also drops any hierarchy or controller left from an earlier load.
        Release();
        return false;
    }
    m_pRootFrame = static_cast<HGMeshFrame*>(root);
    // Motions are read only after the hierarchy exists, because their frame names come from the
    // frame map. A failed motion read is only reported and does not fail the load.
    ReadMotionFile(MotionFileName(m_strFileName));
    if (loadedController) {
        // The loaded controller is released whether or not setup worked; only the clone in
        // m_pAnimController is kept.
        const char* failure = SetUpAnimController(loadedController);
        loadedController->Release();
        if (failure) {
            AfxMessageBox((CString("CD3DXObject::Load failed. ") + failure).c_str());
            Release();
            // Release leaves the motions in place, so they are cleared here to leave the object
            // empty.
            m_mapMotions.clear();
            return false;
        }
    }
    // Runs once every frame exists, because bones are looked up by name from the root.
    SetupBoneMatrixPointers(m_pRootFrame);
    return true;
}

const char* CD3DXObject::SetUpAnimController(ID3DXAnimationController* loaded) {
    const UINT sets = loaded->GetNumAnimationSets();
    // The track count is raised to at least the number of sets, so that set i can be put on track
    // i below. Example: 5 sets with a loaded maximum of 2 tracks gives a clone with 5 tracks.
    if (FAILED(loaded->CloneAnimationController(loaded->GetMaxNumAnimationOutputs(),
                                                loaded->GetMaxNumAnimationSets(),
                                                std::max(loaded->GetMaxNumTracks(), sets),
                                                loaded->GetMaxNumEvents(), &m_pAnimController)))
        return "pAnimControllerTmp->CloneAnimationController failed.";
    // Set 0 stays on track 0 where loading put it; every other set gets a track of its own,
    // disabled.
    for (UINT i = 1; i < sets; ++i) {
        ID3DXAnimationSet* set = nullptr;
        if (FAILED(m_pAnimController->GetAnimationSet(i, &set)))
            return "m_pAnimController->GetAnimationSet failed.";
        // GetAnimationSet added a reference, so the set is released here whether or not it was
        // placed.
        const HRESULT onTrack = m_pAnimController->SetTrackAnimationSet(i, set);
        set->Release();
        if (FAILED(onTrack))
            return "m_pAnimController->SetTrackAnimationSet failed.";
        // Low priority, speed 1, weight 1, position 0, not enabled.
        const D3DXTRACK_DESC desc = {D3DXPRIORITY_LOW, 1.0f, 1.0f, 0.0, FALSE};
        if (FAILED(m_pAnimController->SetTrackDesc(i, &desc)))
            return "m_pAnimController->SetTrackDesc failed.";
    }
    return nullptr;
}

CString CD3DXObject::GetMotionFileName() const {
    return MotionFileName(m_strFileName);
}

int CD3DXObject::ReadMotionFile(const CString& fileName) {
    std::vector<HGNameKey> frames;
    // The model's frame keys, in map order, are what the reader matches motion entries against.
    frames.reserve(m_mapFrames.size());
    for (const auto& entry : m_mapFrames)
        frames.push_back(entry.first);
    // A model may have no motion file; one that is there must be read and hold motions (a file
    // beyond the limit is not read, and says so).
    SetLastErrorText({});
    const bool opened = ::ReadMotionFile(fileName, frames, m_mapMotions);
    // Reported in two cases: an opened file gave no motions, or the open failed for a reason other
    // than the file being missing. The reader's error text is shown, or a default text when it
    // left none.
    if (opened ? m_mapMotions.empty() : !HGFile::WasMissing())
        AfxMessageBox(FileFailureText("CD3DXObject::ReadMotionFile failed.", fileName,
                                      GetLastErrorText().empty() ? "the file holds no motion"
                                                                 : GetLastErrorText())
                          .c_str());
    return 0;
}

void CD3DXObject::Release() {
    // The allocator is given this object so that DestroyFrame takes each frame out of the map as
    // it is freed.
    if (m_pRootFrame) {
        HGMeshHierarchyAllocator allocator(this, m_strFileName);
        D3DXFrameDestroy(m_pRootFrame, &allocator);
        m_pRootFrame = nullptr;
    }
    if (m_pAnimController)
        m_pAnimController->Release();
    m_pAnimController = nullptr;
    m_mapFrames.clear();
    m_vecBoneWorkspace = {};
}

void CD3DXObject::UpdateFrames(const HGKeyFrame& pose) {
    // Both maps are ordered by the same key, so one forward pass of the pose iterator pairs the
    // entries. A frame whose key the pose lacks gets an identity pose.
    auto entry = pose.m_mapFrames.begin();
    for (const auto& [key, frame] : m_mapFrames) {
        while (entry != pose.m_mapFrames.end() && entry->first < key)
            ++entry;
        if (entry == pose.m_mapFrames.end() || !(entry->first == key)) {
            D3DXMatrixIdentity(&frame->m_matPose);
            continue;
        }
        const HGFrameKey& transform = entry->second;
        D3DXMATRIX scaling, rotation, translation;
        D3DXMatrixScaling(&scaling, transform.m_vScale.x, transform.m_vScale.y,
                          transform.m_vScale.z);
        D3DXMatrixRotationQuaternion(&rotation, &transform.m_qRotation);
        D3DXMatrixTranslation(&translation, transform.m_vTranslation.x, transform.m_vTranslation.y,
                              transform.m_vTranslation.z);
        // D3DX uses row vectors, so this product applies scale first, then rotation, then
        // translation.
        frame->m_matPose = scaling * rotation * translation;
    }
    // Combined matrices must be redone after every pose change, because skinned bones read them
    // through pointers at draw time.
    CombineFrames(m_pRootFrame, m_matRoot);
}

void CD3DXObject::CombineFrames(HGMeshFrame* frame, const D3DXMATRIX& parent) {
    for (; frame; frame = static_cast<HGMeshFrame*>(frame->pFrameSibling)) {
        // The pose comes first, then the file's own transform, then the parent's combined matrix.
        // The children are then combined with this result as their parent.
        frame->m_matCombined =
            frame->m_matPose * static_cast<const D3DXMATRIX&>(frame->TransformationMatrix) * parent;
        CombineFrames(static_cast<HGMeshFrame*>(frame->pFrameFirstChild), frame->m_matCombined);
    }
}

void CD3DXObject::Draw(uint32_t useModelMaterials, const HGTextureTable* textureTable) {
    DrawFrames(m_pRootFrame, useModelMaterials, textureTable);
}

void CD3DXObject::DrawFrames(HGMeshFrame* frame, uint32_t useModelMaterials,
                             const HGTextureTable* textureTable) {
    for (; frame; frame = static_cast<HGMeshFrame*>(frame->pFrameSibling)) {
        for (D3DXMESHCONTAINER* c = frame->pMeshContainer; c; c = c->pNextMeshContainer)
            DrawContainer(frame, static_cast<HGSkinnedMeshContainer*>(c), useModelMaterials,
                          textureTable);
        DrawFrames(static_cast<HGMeshFrame*>(frame->pFrameFirstChild), useModelMaterials,
                   textureTable);
    }
}

void CD3DXObject::DrawContainer(HGMeshFrame* frame, HGSkinnedMeshContainer* container,
                                uint32_t useModelMaterials, const HGTextureTable* textureTable) {
    IDirect3DDevice9* device = GetRenderDevice();
    if (!device)
        return;
    // An unskinned mesh is drawn in its frame's world space, with one subset per material slot.
    if (!container->pSkinInfo) {
        device->SetTransform(D3DTS_WORLD, &frame->m_matCombined);
        for (DWORD i = 0; i < container->NumMaterials; ++i)
            DrawSubset(device, container, i, useModelMaterials, textureTable);
        return;
    }
    // Skipped when HasBoneMatrices is false. SetupBoneMatrixPointers empties the pointer list when
    // any bone names no frame.
    if (!container->HasBoneMatrices())
        return;
    // Each bone matrix is its offset times the bone frame's current combined matrix, written into
    // the shared workspace. ReserveBoneWorkspace sized that workspace to the largest bone count,
    // so any container fits.
    for (size_t bone = 0; bone < container->m_vecBoneMatrices.size(); ++bone)
        m_vecBoneWorkspace[bone] =
            container->m_vecBoneOffsets[bone] * *container->m_vecBoneMatrices[bone];
    D3DXMATRIX identity;
    // Skinned vertices are produced already in world space, so the world transform is identity.
    device->SetTransform(D3DTS_WORLD, D3DXMatrixIdentity(&identity));
    void* source = nullptr;
    void* drawn = nullptr;
    // Vertices are read from the source mesh and written into the drawn mesh. If the drawn mesh
    // cannot be locked, its previous vertices are drawn instead.
    if (FAILED(container->m_pSourceMesh->LockVertexBuffer(D3DLOCK_READONLY, &source)))
        return;
    if (SUCCEEDED(container->MeshData.pMesh->LockVertexBuffer(0, &drawn))) {
        container->pSkinInfo->UpdateSkinnedMesh(m_vecBoneWorkspace.data(), nullptr, source, drawn);
        container->MeshData.pMesh->UnlockVertexBuffer();
    }
    container->m_pSourceMesh->UnlockVertexBuffer();
    // Only the subsets named in the attribute table are drawn.
    for (const D3DXATTRIBUTERANGE& range : container->m_vecAttributeTable)
        DrawSubset(device, container, range.AttribId, useModelMaterials, textureTable);
}

void CD3DXObject::DrawSubset(IDirect3DDevice9* device, HGSkinnedMeshContainer* container,
                             DWORD subset, uint32_t useModelMaterials,
                             const HGTextureTable* textureTable) {
    // An attribute id at or past the material count is skipped, because it indexes both the
    // material array and the texture array.
    if (subset >= container->NumMaterials)
        return;
    // Without model materials, the device keeps whatever material was set before.
    if (useModelMaterials)
        device->SetMaterial(&container->pMaterials[subset].MatD3D);
    HGTexture* texture = container->m_vecTextures[subset];
    // A texture found in the table is swapped for its mapped replacement. With a null table, or a
    // texture not in it, the model's own texture is used.
    if (textureTable && texture) {
        const auto replacement = textureTable->find(texture);
        if (replacement != textureTable->end())
            texture = replacement->second;
    }
    // A slot with no texture unbinds stage 0, so the previous subset's texture does not carry
    // over.
    device->SetTexture(0, texture ? texture->m_pTexture : nullptr);
    container->MeshData.pMesh->DrawSubset(subset);
}

void CD3DXObject::SetupBoneMatrixPointers(HGMeshFrame* frame) {
    for (; frame; frame = static_cast<HGMeshFrame*>(frame->pFrameSibling)) {
        for (D3DXMESHCONTAINER* c = frame->pMeshContainer; c; c = c->pNextMeshContainer) {
            auto* container = static_cast<HGSkinnedMeshContainer*>(c);
            if (!container->pSkinInfo)
                continue;
            // Rebuilt from scratch so that a repeated call does not append duplicates.
            container->m_vecBoneMatrices.clear();
            for (DWORD bone = 0; bone < container->pSkinInfo->GetNumBones(); ++bone) {
                const LPCSTR name = container->pSkinInfo->GetBoneName(bone);
                // The search always starts at the root, so a bone may name any frame in the model.
                const auto* boneFrame =
                    static_cast<const HGMeshFrame*>(D3DXFrameFind(m_pRootFrame, name));
                if (!boneFrame) {
                    AfxMessageBox(("CD3DXObject::SetupBoneMatrixPointers failed. The bone \"" +
                                   CString(name) + "\" of \"" + CString(container->Name) +
                                   "\" names no frame. (" + m_strFileName + ")")
                                      .c_str());
                    // One unresolved bone empties the whole list, leaving the container with no
                    // bone pointers rather than with only some of them.
                    container->m_vecBoneMatrices.clear();
                    break;
                }
                // The pointer stays valid while the frame lives; Release destroys the frames and
                // their containers together.
                container->m_vecBoneMatrices.push_back(&boneFrame->m_matCombined);
            }
        }
        SetupBoneMatrixPointers(static_cast<HGMeshFrame*>(frame->pFrameFirstChild));
    }
}

HGMeshFrame* CD3DXObject::FindFrame(const HGNameKey& key) const {
    const auto found = m_mapFrames.find(key);
    return found == m_mapFrames.end() ? nullptr : found->second;
}

void CD3DXObject::AddFrame(HGMeshFrame* frame) {
    // Erase, then emplace, so that a later frame with the same key replaces the earlier one.
    // Emplace alone would keep the first.
    m_mapFrames.erase(frame->m_NameKey);
    m_mapFrames.emplace(frame->m_NameKey, frame);
}

void CD3DXObject::RemoveFrame(HGMeshFrame* frame) {
    const auto found = m_mapFrames.find(frame->m_NameKey);
    // The entry is erased only while it still points at this frame. Destroying a frame that was
    // replaced under the same key therefore leaves the newer frame mapped.
    if (found != m_mapFrames.end() && found->second == frame)
        m_mapFrames.erase(found);
}

void CD3DXObject::ReserveBoneWorkspace(DWORD bones) {
    // Only ever grows, so after every container is built it holds the largest bone count.
    if (m_vecBoneWorkspace.size() < bones)
        m_vecBoneWorkspace.resize(bones);
}
