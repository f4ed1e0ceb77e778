// One loaded model file: the frame hierarchy and meshes of a .x file, a map from frame names to
// frames, the motions of the .mot file beside it, and the matrices a pose turns into. The mesh
// cache makes one per file; every motion object that plays the file shares it and writes its
// own pose into the frame matrices before each use.
#pragma once

#include "engine/motion/HGMeshFrame.h"
#include "engine/motion/HGMotionData.h"
#include "engine/render/HGTextureSource.h"
#include "platform/d3dx9/D3DXAnimation.h"

#include <map>
#include <vector>

class HGSkinnedMeshContainer;

// Per motion object: a material whose texture is a key is drawn with the mapped texture.
typedef std::map<HGTexture*, HGTexture*> HGTextureTable;

class CD3DXObject {
public:
    // Empty maps, no hierarchy, an empty bone workspace.
    CD3DXObject();
    CD3DXObject(const CD3DXObject&) = delete;
    CD3DXObject& operator=(const CD3DXObject&) = delete;
    ~CD3DXObject();

    // Loads the model file (through the file layer) with its motion file, named like the model
    // file up to the first "." of its file name followed by ".mot". The textures come from the
    // texture source (the resource manager's texture cache; none when NULL). The animation
    // controller D3DX makes for the file's animation sets is cloned with a track for every set,
    // sets 1 on each on its own track, disabled. Problems are shown in a message box, with the
    // file and why it cannot be used (missing, empty, not a model, ...). A model that
    // fails to load (its hierarchy, or a step of its animation controller) is left empty (no
    // frames, no motions, no controller) and false is returned; a bone that names no frame is
    // reported and its mesh is not drawn.
    bool Load(const char* fileName, HGTextureSource* textures);
    // Reads the motions of the file for the model's frames; a missing file gives no motions, one
    // that cannot be read (a folder, a named pipe) or holds none is reported in a message box.
    // Returns 0.
    int ReadMotionFile(const CString& fileName);
    // Destroys the hierarchy, releases the animation controller and empties the frame map and
    // the bone workspace.
    void Release();

    // The parent matrix of the root frame; an object writes its world matrix here before it
    // applies a pose.
    D3DXMATRIX& GetRootMatrix() { return m_matRoot; }
    // Every named frame's pose matrix from the pose's entry of the same name key (identity
    // without one), then every frame's combined matrix from the root down.
    void UpdateFrames(const HGKeyFrame& pose);
    // Draws every mesh container with the frames' current matrices: with the model's
    // materials when useModelMaterials is set, textures replaced through textureTable (may be
    // NULL). Skinned meshes are skinned on the processor first.
    void Draw(uint32_t useModelMaterials, const HGTextureTable* textureTable);
    // Points the bones of every skinned container under frame (and its siblings) at the
    // combined matrices of their frames.
    void SetupBoneMatrixPointers(HGMeshFrame* frame);

    HGTextureSource* GetTextureSource() const { return m_pTextures; }
    // The model file as given to Load, and the motion file beside it.
    const CString& GetFileName() const { return m_strFileName; }
    CString GetMotionFileName() const;
    HGMeshFrame* GetRootFrame() const { return m_pRootFrame; }
    // The animation controller of a file with animation sets, else NULL.
    ID3DXAnimationController* GetAnimController() const { return m_pAnimController; }
    // The frame of that name key, or NULL.
    HGMeshFrame* FindFrame(const HGNameKey& key) const;
    const std::map<HGNameKey, HGMeshFrame*>& GetFrameMap() const { return m_mapFrames; }
    const HGMotionMap& GetMotionMap() const { return m_mapMotions; }

    // For the hierarchy allocator: frames entering and leaving the frame map (a later frame
    // whose name has the same hash replaces the earlier one), and the workspace growing to
    // the largest bone count.
    void AddFrame(HGMeshFrame* frame);
    void RemoveFrame(HGMeshFrame* frame);
    void ReserveBoneWorkspace(DWORD bones);

private:
    // Clones the controller D3DX loaded into m_pAnimController and puts every set on its
    // track; the text of the step that failed, or NULL.
    const char* SetUpAnimController(ID3DXAnimationController* loaded);
    void CombineFrames(HGMeshFrame* frame, const D3DXMATRIX& parent);
    void DrawFrames(HGMeshFrame* frame, uint32_t useModelMaterials,
                    const HGTextureTable* textureTable);
    void DrawContainer(HGMeshFrame* frame, HGSkinnedMeshContainer* container,
                       uint32_t useModelMaterials, const HGTextureTable* textureTable);
    void DrawSubset(IDirect3DDevice9* device, HGSkinnedMeshContainer* container, DWORD subset,
                    uint32_t useModelMaterials, const HGTextureTable* textureTable);

    HGTextureSource* m_pTextures;
    CString m_strFileName;
    std::vector<D3DXMATRIX> m_vecBoneWorkspace;
    HGMeshFrame* m_pRootFrame;
    // The clone of the controller D3DX made for the file's animation sets, or NULL. It is
    // never advanced: poses come from the motion file.
    ID3DXAnimationController* m_pAnimController;
    D3DXMATRIX m_matRoot;
    std::map<HGNameKey, HGMeshFrame*> m_mapFrames;
    HGMotionMap m_mapMotions;
};
