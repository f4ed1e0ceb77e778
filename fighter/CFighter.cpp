/*
 * Sets up and tears down a fighter. The constructor loads the four models, places the viewfinder
 * and the combo counter by side, and inserts the two photo cameras, disabled, into the renderer.
 * It then makes the read-back and finish textures, reads and checks the status script and enters
 * the start status. HandleEvent routes the update and draw events to Step and Draw. Textures are
 * made only where missing and are released back to NULL, so the create and release pair can run
 * again as the device's objects go and come back.
 */
#include "fighter/CFighter.h"

#include "engine/core/HGDeviceObject.h"
#include "engine/render/HGPriorityDictionary.h"
#include "engine/render/HGRenderDevice.h"
#include "engine/render/HGRenderer.h"
#include "fighter/ScriptReader.h"
#include "fighter/StatusNames.h"

namespace {

constexpr char kFinderModel[] = "dat\\Fighter\\Kyotsu\\finder.x";
constexpr char kComboModel[] = "dat\\Fighter\\Kyotsu\\combo.x";
constexpr char kFinishModel[] = "dat\\Fighter\\Kyotsu\\finish.x";
constexpr char kStartMotion[] = "MOT_START";

// Screen places of the viewfinder (and the combo counter above it) by side.
constexpr float kFinderX[2] = {120, 520};
constexpr float kFinderY = 370;
constexpr float kComboY = 200;

HGRenderer* FindRenderer() {
    return dynamic_cast<HGRenderer*>(HGEventObject::FindObject("Renderer"));
}

void Place(HGMotionObject& model, float x, float y) {
    D3DXMATRIX translation;
    model.SetWorldMatrix(*D3DXMatrixTranslation(&translation, x, y, 0));
}

void Release(IDirect3DTexture9*& texture) {
    if (texture)
        texture->Release();
    texture = nullptr;
}

} // namespace

CFighter::CFighter(HGResourceMgr* parent, const CString& modelPath, const CString& statusScriptPath,
                   HGMessageListener* stage, int16_t side, int32_t hipIndex, int32_t fighterId)
    : m_pParent(parent), m_pStage(stage), m_nSide(side), m_nHipIndex(hipIndex),
      m_nFighterId(fighterId) {
    if (HGMessageSender* device = HGDeviceObject::GetLifecycleSender())
        device->AddListener(this);

    // Any side other than 0 takes the right-hand place, so side 1 puts the viewfinder at x 520.
    const float finderX = kFinderX[side == 0 ? 0 : 1];
    m_FinderModel.LoadModel(parent, kFinderModel, this, 1);
    Place(m_FinderModel, finderX, kFinderY);

    m_pUserCamera = std::make_unique<CUserRenderTarget>();
    m_pJudgeCamera = std::make_unique<CJudgeRenderTarget>();
    const std::pair<HGRenderTarget*, int32_t> cameras[] = {{m_pUserCamera.get(), USER_SIZE},
                                                           {m_pJudgeCamera.get(), JUDGE_SIZE}};
    for (const auto& [camera, size] : cameras) {
        camera->GetTexture()->m_vecCells = {PhotoFrame(size)};
        // Disabled so that the renderer does not fill them until a photograph is asked for.
        camera->SetEnabled(0);
        if (HGRenderer* renderer = FindRenderer())
            renderer->InsertCamera(camera, HGRenderer::APPEND);
    }
    m_PhotoSlot.m_vecCells = {PhotoFrame(USER_SIZE)};
    m_FinishSlot.m_vecCells = {PhotoFrame(USER_SIZE)};
    CreateDeviceTextures();

    m_Model.LoadModel(parent, modelPath, this, 1);
    m_Model.m_nPriority = HGPriorityDictionary::Lookup("PR_NORMAL");

    m_ComboModel.LoadModel(parent, kComboModel, this, 1);
    Place(m_ComboModel, finderX, kComboY);
    m_ComboModel.m_nPriority = HGPriorityDictionary::Lookup("PR_COMBO");
    // Excluded from both photo views, so the counter never shows in a photograph.
    m_ComboModel.ExcludeCamera("USER");
    m_ComboModel.ExcludeCamera("JUDGE");

    m_FinishModel.LoadModel(parent, kFinishModel, this, 1);

    // A yaw of +pi/2 for side 0 and -pi/2 for side 1 turns each fighter from its start x toward
    // the centre.
    m_State.m_vPos = {side == 0 ? -1.0f : 1.0f, 0, 0};
    D3DXQuaternionRotationYawPitchRoll(&m_State.m_qRot, side == 0 ? D3DX_PI / 2 : -D3DX_PI / 2, 0,
                                       0);

    CInsertionLists insertions;
    std::vector<CString> problems;
    // The read result is kept for GetLoadProblem. The table is checked and its insertions resolved
    // even when reading failed, and all problems are reported together.
    const bool read = LoadStatusScript(statusScriptPath, m_StatusTable, insertions, problems);
    m_strStatusScript = statusScriptPath;
    m_bStatusScriptRead = read;
    CheckStatusTable(m_StatusTable, problems);
    ResolveInsertions(m_StatusTable, insertions);
    ReportScriptProblems(statusScriptPath, read, problems);

    if (stage)
        AddListener(stage);

    // The start status is taken silently: its motion and a copy of its requests are copied without
    // ExecuteRequest, so no status name is set. The model plays MOT_START even when the table has
    // no start status.
    const auto start = m_StatusTable.find(StatusName::START);
    if (start != m_StatusTable.end()) {
        m_CurrentMotion = start->second.m_strMotion;
        m_Requests = start->second.m_Requests;
    }
    m_Model.ChangeMotion(kStartMotion);
}

CString CFighter::GetLoadProblem() const {
    // The checks run in order: model motion, script read, start status. The first problem found is
    // the one returned.
    const CString model = m_Model.CheckMotion(kStartMotion);
    if (!model.IsEmpty())
        return model;
    if (!m_bStatusScriptRead)
        return m_strStatusScript + " cannot be read";
    if (m_StatusTable.count(StatusName::START) == 0)
        return m_strStatusScript + " has no status \"" + CString(StatusName::START) + "\"";
    return "";
}

CFighter::~CFighter() {
    const CString destroy("DestroyFighter");
    // Sent before the cameras and textures go, so listeners hear it while the fighter is still
    // whole.
    Send(&destroy, 0);
    if (HGRenderer* renderer = FindRenderer()) {
        // Taken out of the renderer before the unique_ptrs free them, so the renderer is left
        // holding no freed camera.
        renderer->RemoveCamera(m_pUserCamera.get());
        renderer->RemoveCamera(m_pJudgeCamera.get());
    }
    m_pUserCamera.reset();
    m_pJudgeCamera.reset();
    ReleaseDeviceTextures();
}

uint32_t CFighter::HandleEvent(uint32_t id, uint32_t) {
    if (id == EVT_UPDATE)
        Step();
    else if (id == EVT_DRAW)
        Draw();
    return 1;
}

HGTextureCell CFighter::PhotoFrame(int32_t size) {
    // For 512: height 512 x 135 / 201 = 343.88, margin (512 - 343.88) / 2 = 84, cell (0, 84, 512,
    // 427). For 128 the cell is (0, 21, 128, 106).
    const float height = static_cast<float>(size) * 135.0f / 201.0f;
    const auto margin = static_cast<int32_t>((static_cast<float>(size) - height) / 2);
    return {0, margin, size, margin + static_cast<int32_t>(height)};
}

IDirect3DTexture9* CFighter::CreateSquareTexture(int32_t size, D3DPOOL pool) {
    IDirect3DDevice9* device = GetRenderDevice();
    IDirect3DTexture9* texture = nullptr;
    // With no device no call is made and NULL comes back; a failed CreateTexture also yields NULL.
    if (device &&
        FAILED(device->CreateTexture(size, size, 1, 0, D3DFMT_X8R8G8B8, pool, &texture, nullptr)))
        texture = nullptr;
    return texture;
}

void CFighter::CreateDeviceTextures() {
    // Each texture is made only while its pointer is NULL, so a later call retries just the ones
    // that are missing.
    if (!m_pJudgeCopy)
        m_pJudgeCopy = CreateSquareTexture(JUDGE_SIZE, D3DPOOL_SYSTEMMEM);
    if (!m_pUserCopy)
        m_pUserCopy = CreateSquareTexture(USER_SIZE, D3DPOOL_SYSTEMMEM);
    if (!m_FinishSlot.m_pTexture)
        m_FinishSlot.m_pTexture = CreateSquareTexture(USER_SIZE, D3DPOOL_MANAGED);
}

// Every texture of the device the fighter holds: the drawers holding the photographs' records
// show nothing until they are made again.
void CFighter::ReleaseDeviceTextures() {
    // Release also clears each pointer, so the getters return NULL and CreateDeviceTextures will
    // make the textures again.
    Release(m_pUserCopy);
    Release(m_pJudgeCopy);
    Release(m_FinishSlot.m_pTexture);
    Release(m_PhotoSlot.m_pTexture);
}
