// Loading a .x file into a frame hierarchy: the file is read into XFileData, then every frame
// and mesh is handed to the allocator, the meshes put into vertex and index buffers.
#include "platform/d3d9/VertexLayout.h"
#include "platform/d3dx9/AnimationController.h"
#include "platform/d3dx9/D3DXHierarchy.h"
#include "platform/d3dx9/MeshObject.h"
#include "platform/d3dx9/SkinInfoObject.h"
#include "platform/d3dx9/XFileReader.h"
#include "platform/win32/LastError.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Puts a file mesh into a mesh object of the format its parts call for.
HRESULT MakeMesh(const XMesh& source, DWORD options, IDirect3DDevice9* device, ID3DXMesh** mesh) {
    // Position always, a normal when the file has normals and one 2D texture coordinate set when
    // it has them; non-empty normals and texCoords need one entry per position.
    DWORD fvf = D3DFVF_XYZ;
    if (!source.normals.empty())
        fvf |= D3DFVF_NORMAL;
    if (!source.texCoords.empty())
        fvf |= D3DFVF_TEX1;
    const DWORD vertexCount = static_cast<DWORD>(source.positions.size());
    // 16-bit indices reach 0 to 65535, so up to 0x10000 (65536) vertices fit; one more needs
    // 32-bit indices.
    if (vertexCount > 0x10000)
        options |= D3DXMESH_32BIT;
    HRESULT hr = CreateMeshObject(device, options, fvf, vertexCount, source.faces,
                                  source.faceMaterials, mesh);
    void* data = nullptr;
    if (FAILED(hr))
        return hr;
    // On a failed lock the new mesh is released and *mesh set to null, so the caller never gets a
    // half-filled mesh.
    if (FAILED(hr = (*mesh)->LockVertexBuffer(0, &data))) {
        (*mesh)->Release();
        *mesh = nullptr;
        return hr;
    }
    VertexLayout layout;
    ParseVertexFormat(fvf, &layout);
    for (DWORD v = 0; v < vertexCount; ++v) {
        BYTE* out = static_cast<BYTE*>(data) + size_t{v} * layout.size;
        // The position goes first in each vertex; normal and texture coordinate go to the offsets
        // ParseVertexFormat found for this format.
        std::memcpy(out, &source.positions[v], 12);
        if (layout.normal)
            std::memcpy(out + layout.normalOffset, &source.normals[v], 12);
        if (layout.textureSets)
            std::memcpy(out + layout.textureOffset, &source.texCoords[v], 8);
    }
    (*mesh)->UnlockVertexBuffer();
    return D3D_OK;
}

class HierarchyLoader {
public:
    HierarchyLoader(DWORD options, IDirect3DDevice9* device, ID3DXAllocateHierarchy* alloc)
        : m_options(options), m_device(device), m_alloc(alloc) {}

    // Makes a frame into slot (linked at once, so that a failure later destroys it too) with
    // the given meshes and children.
    HRESULT Frame(const std::string& name, const D3DXMATRIX& transform,
                  const std::vector<XMesh>& meshes, const std::vector<XFrame>& children,
                  D3DXFRAME*& slot) {
        D3DXFRAME* frame = nullptr;
        HRESULT hr = m_alloc->CreateFrame(name.c_str(), &frame);
        if (FAILED(hr))
            return hr;
        // An allocator that reports success without a frame still counts as a failure.
        if (!frame)
            return E_FAIL;
        // The links start null so that D3DXFrameDestroy, reached after a later failure, walks only
        // what was built.
        frame->TransformationMatrix = transform;
        frame->pMeshContainer = nullptr;
        frame->pFrameSibling = nullptr;
        frame->pFrameFirstChild = nullptr;
        slot = frame;
        D3DXMESHCONTAINER** container = &frame->pMeshContainer;
        for (const XMesh& mesh : meshes) {
            if (FAILED(hr = Container(mesh, *container)))
                return hr;
            // A mesh without triangles leaves the slot empty, so the next container goes into the
            // same slot.
            if (*container)
                container = &(*container)->pNextMeshContainer;
        }
        D3DXFRAME** child = &frame->pFrameFirstChild;
        for (const XFrame& c : children) {
            if (FAILED(hr = Frame(c.name, c.transform, c.meshes, c.children, *child)))
                return hr;
            // *child is set here, since Frame fails on a null frame, so the next sibling link is
            // valid.
            child = &(*child)->pFrameSibling;
        }
        return D3D_OK;
    }

private:
    // A mesh without triangles makes no container.
    HRESULT Container(const XMesh& source, D3DXMESHCONTAINER*& slot) {
        if (source.faces.empty())
            return D3D_OK;
        ID3DXMesh* mesh = nullptr;
        HRESULT hr = MakeMesh(source, m_options, m_device, &mesh);
        if (FAILED(hr))
            return hr;
        // Three adjacency entries per triangle, as GenerateAdjacency writes them.
        std::vector<DWORD> adjacency(size_t{mesh->GetNumFaces()} * 3);
        ID3DXSkinInfo* skin = nullptr;
        hr = mesh->GenerateAdjacency(0, adjacency.data());
        // Skin info is made only when adjacency succeeded and the file gives skin weights, for the
        // mesh's own vertex count and format.
        if (SUCCEEDED(hr) && !source.skinWeights.empty())
            hr = CreateSkinInfoObject(mesh->GetNumVertices(), mesh->GetFVF(), source.skinWeights,
                                      &skin);
        if (SUCCEEDED(hr)) {
            std::vector<std::string> names;
            std::vector<D3DXMATERIAL> materials;
            // Reserving keeps names from reallocating, so the data() pointers stored in materials
            // stay valid as more names are added; an empty file name becomes a null texture name.
            names.reserve(source.materials.size());
            for (const XMaterial& m : source.materials) {
                names.push_back(m.textureFilename);
                materials.push_back(
                    {m.material, names.back().empty() ? nullptr : names.back().data()});
            }
            const D3DXMESHDATA data{D3DXMESHTYPE_MESH, mesh};
            D3DXMESHCONTAINER* container = nullptr;
            // The allocator gets null effect instances and the adjacency just built; success with
            // a null container links nothing.
            hr = m_alloc->CreateMeshContainer(
                source.name.c_str(), &data, materials.empty() ? nullptr : materials.data(), nullptr,
                static_cast<DWORD>(materials.size()), adjacency.data(), skin, &container);
            if (SUCCEEDED(hr) && container) {
                container->pNextMeshContainer = nullptr;
                slot = container;
            }
        }
        // These drop only this function's references, so an allocator that keeps the mesh or skin
        // must hold its own.
        if (skin)
            skin->Release();
        mesh->Release();
        return hr;
    }

    DWORD m_options;
    IDirect3DDevice9* m_device;
    ID3DXAllocateHierarchy* m_alloc;
};

// Reports the reason on standard error and as the last error text, then fails with
// D3DXERR_INVALIDDATA.
HRESULT Refuse(const std::string& reason) {
    std::fprintf(stderr, "D3DXLoadMeshHierarchyFromXInMemory: %s\n", reason.c_str());
    SetLastErrorText(reason);
    return D3DXERR_INVALIDDATA;
}

} // namespace

HRESULT D3DXLoadMeshHierarchyFromXInMemory(LPCVOID Memory, DWORD SizeOfMemory, DWORD MeshOptions,
                                           IDirect3DDevice9* pDevice,
                                           ID3DXAllocateHierarchy* pAlloc,
                                           ID3DXLoadUserData* pUserDataLoader,
                                           D3DXFRAME** ppFrameHierarchy,
                                           ID3DXAnimationController** ppAnimController) {
    // The out pointers are cleared first, so they are null on every failure below.
    if (!ppFrameHierarchy)
        return D3DERR_INVALIDCALL;
    *ppFrameHierarchy = nullptr;
    if (ppAnimController)
        *ppAnimController = nullptr;
    // A user data loader is not supported and is refused along with missing arguments.
    if (!Memory || !pDevice || !pAlloc || pUserDataLoader)
        return D3DERR_INVALIDCALL;
    XFileData file;
    std::string error;
    if (!ReadXFile(Memory, SizeOfMemory, file, error))
        return Refuse(error);
    if (file.frames.empty() && file.meshes.empty())
        return Refuse("the file holds no frame and no mesh");
    // Skipped object types are only listed on standard error; loading goes on without them.
    if (!file.skipped.empty()) {
        std::string types;
        for (const std::string& type : file.skipped)
            types += (types.empty() ? "" : ", ") + type;
        std::fprintf(stderr, "D3DXLoadMeshHierarchyFromXInMemory: objects not read: %s\n",
                     types.c_str());
    }
    HierarchyLoader loader(MeshOptions, pDevice, pAlloc);
    D3DXFRAME* root = nullptr;
    HRESULT hr;
    // A lone top frame with no loose meshes becomes the root itself; otherwise an unnamed identity
    // root holds the file's top meshes and frames, so two top frames become two children of that
    // root.
    if (file.frames.size() == 1 && file.meshes.empty()) {
        const XFrame& top = file.frames.front();
        hr = loader.Frame(top.name, top.transform, top.meshes, top.children, root);
    } else {
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        hr = loader.Frame("", identity, file.meshes, file.frames, root);
    }
    if (FAILED(hr)) {
        // Frame links each new frame and container as it goes, so destroying root frees the
        // partial tree through the allocator.
        if (root)
            D3DXFrameDestroy(root, pAlloc);
        return hr;
    }
    *ppFrameHierarchy = root;
    // Without animation sets *ppAnimController stays null.
    if (ppAnimController && !file.animationSets.empty())
        *ppAnimController = CreateAnimationController(file.animationSets);
    return D3D_OK;
}

// Depth-first, a frame before its children and its children before its later siblings; the first
// match wins, and a null Name matches only a frame whose Name is null.
D3DXFRAME* D3DXFrameFind(const D3DXFRAME* pFrameRoot, LPCSTR Name) {
    for (const D3DXFRAME* frame = pFrameRoot; frame; frame = frame->pFrameSibling) {
        if (frame->Name && Name ? std::strcmp(frame->Name, Name) == 0 : frame->Name == Name)
            return const_cast<D3DXFRAME*>(frame);
        if (D3DXFRAME* found = D3DXFrameFind(frame->pFrameFirstChild, Name))
            return found;
    }
    return nullptr;
}

// Siblings are walked in a loop and children by recursion, so the recursion depth follows the
// depth of the tree.
HRESULT D3DXFrameDestroy(D3DXFRAME* pFrameRoot, ID3DXAllocateHierarchy* pAlloc) {
    if (!pFrameRoot || !pAlloc)
        return D3DERR_INVALIDCALL;
    for (D3DXFRAME* frame = pFrameRoot; frame;) {
        // The sibling is read before DestroyFrame frees this frame.
        D3DXFRAME* const sibling = frame->pFrameSibling;
        // Children and mesh containers go before their frame, since they are reached through its
        // links.
        if (frame->pFrameFirstChild)
            D3DXFrameDestroy(frame->pFrameFirstChild, pAlloc);
        for (D3DXMESHCONTAINER* container = frame->pMeshContainer; container;) {
            D3DXMESHCONTAINER* const next = container->pNextMeshContainer;
            pAlloc->DestroyMeshContainer(container);
            container = next;
        }
        pAlloc->DestroyFrame(frame);
        frame = sibling;
    }
    return D3D_OK;
}
