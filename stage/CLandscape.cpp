/*
 * Loads the landscape's optional parts, each given its named draw priority and hidden from the
 * judge camera, and drives them from the parent's events. Update steps only the building's motion.
 * Draw submits whichever parts exist and moves the sky to the eye of the camera being filled just
 * before the sky is submitted.
 */
#include "stage/CLandscape.h"

#include "engine/render/HGCamera.h"
#include "engine/render/HGPriorityDictionary.h"
#include "engine/resource/HGResourceMgr.h"

namespace {

// The photograph judge's camera: it must see the fighters only.
constexpr char kJudgeCamera[] = "JUDGE";

// A model of the landscape at the priority of that name, reporting its attachments to the
// receiver; NULL for an empty file name.
std::unique_ptr<HGMotionObject> LoadPart(HGResourceMgr* resources, const CString& file,
                                         HGMessageListener* receiver, const char* priority) {
    // A part left out stays NULL, and every use in this file checks for it.
    if (file.IsEmpty())
        return nullptr;
    auto part = std::make_unique<HGMotionObject>();
    part->LoadModel(resources, file, receiver, 1);
    part->m_nPriority = HGPriorityDictionary::Lookup(priority);
    part->ExcludeCamera(kJudgeCamera);
    return part;
}

} // namespace

CLandscape::CLandscape(HGResourceMgr* resources, HGEventObject* parent, const CString& buildingFile,
                       const CString& skyFile, const CString& groundFile, float width, float depth,
                       int32_t tilesU, int32_t tilesV) {
    // Both events are subscribed with the same value, and each goes to HandleEvent, which tells
    // them apart by id.
    parent->Subscribe(this, EVT_UPDATE, 1);
    parent->Subscribe(this, EVT_DRAW, 1);
    m_pBuilding = LoadPart(resources, buildingFile, this, "PR_BUILDING");
    m_pSky = LoadPart(resources, skyFile, this, "PR_SKYBOX");
    if (!groundFile.IsEmpty()) {
        m_pGround = std::make_unique<HGRepeatDrawer>();
        m_pGround->Init(resources, groundFile, width, depth, tilesU, tilesV);
        m_pGround->m_nPriority = HGPriorityDictionary::Lookup("PR_REPEAT");
        m_pGround->ExcludeCamera(kJudgeCamera);
    }
}

CLandscape::~CLandscape() = default;

uint32_t CLandscape::HandleEvent(uint32_t id, uint32_t) {
    if (id == EVT_UPDATE) {
        if (m_pBuilding)
            m_pBuilding->AdvanceFrame();
    } else if (id == EVT_DRAW) {
        if (m_pGround)
            m_pGround->Submit();
        if (m_pBuilding)
            m_pBuilding->Submit();
        if (m_pSky) {
            // The sky is re-centred on every draw, so each camera that draws it sees it around its
            // own eye.
            CenterSkyOnEye();
            m_pSky->Submit();
        }
    }
    return 1;
}

void CLandscape::CenterSkyOnEye() {
    // With no current camera, or a view matrix that cannot be inverted, the sky keeps the world
    // matrix it last had.
    D3DXMATRIX* view = g_pCurrentCamera ? g_pCurrentCamera->GetMatrix(D3DTS_VIEW) : nullptr;
    D3DXMATRIX eyeToWorld;
    if (!view || !D3DXMatrixInverse(&eyeToWorld, nullptr, view))
        return;
    const D3DXVECTOR3 origin(0, 0, 0);
    D3DXVECTOR3 eye;
    // The view's inverse maps the eye-space origin to the camera's position in the world.
    D3DXVec3TransformCoord(&eye, &origin, &eyeToWorld);
    D3DXMATRIX world;
    m_pSky->SetWorldMatrix(*D3DXMatrixTranslation(&world, eye.x, eye.y, eye.z));
}

void CLandscape::CreateAmbience() {
    if (m_pBuilding)
        m_pBuilding->ChangeMotion("MOT_CREATEAMBIENCE");
}

void CLandscape::SetCenter(float x, float z) {
    if (m_pBuilding) {
        D3DXMATRIX world;
        // Only the building is translated; the sky is moved on its own at draw time.
        m_pBuilding->SetWorldMatrix(*D3DXMatrixTranslation(&world, x, 0, z));
    }
    if (m_pGround)
        m_pGround->SetPosition(x, z);
}

// The base landscape has no sounds, so both names come back empty.
void CLandscape::GetSoundNames(CString& music, CString& ambience) const {
    music.Empty();
    ambience.Empty();
}
