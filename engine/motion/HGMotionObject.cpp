/*
 * Plays the motions of a shared model for each object. Higher layers install global function
 * pointers that supply the model holder and make attachments. A process-wide live set of serials
 * lets code that calls out to handlers check afterwards whether its object still exists and still
 * plays the same motion. ChangeMotion, SetFrame and AdvanceFrame each set m_nFrame and call
 * ShowFrame, which runs ComputePose and then ApplyPose into the shared model. Then they create due
 * attachments and announce, stopping once a serial has gone. Draw recomputes and applies the pose
 * again, because the model's frames are shared.
 */
#include "engine/motion/HGMotionObject.h"

#include "engine/core/HGDefaultMaterial.h"
#include "engine/core/HGLiveSet.h"
#include "engine/motion/HGAttachmentScope.h"
#include "engine/motion/HGMeshHolder.h"
#include "engine/motion/HGPostArgs.h"
#include "engine/motion/HGTextNumber.h"
#include "engine/render/HGRenderDevice.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace {

HGModelLookup g_pfnModelLookup = nullptr;
HGAttachmentMaker g_pfnAttachmentMaker = nullptr;

// The serials of every live object and of the motion each one plays now: an object takes a new
// motion serial at each motion change and gives both up when it is destroyed. Kept outside the
// objects, so that a step can tell whether its object was destroyed or changed its motion
// meanwhile without reading the object.
HGLiveSet& LiveSerials() {
    // The set is allocated once and never deleted, so objects destroyed late in the program can
    // still erase their serials.
    static auto* live = new HGLiveSet;
    return *live;
}

// One counter that only increments serves both objects and motions, so a life serial never equals
// a motion serial, and no serial is handed out twice.
uint64_t g_qwNextObjectSerial = 1;

// One entry per model frame, each at rest, lasting one frame, with the default material.
HGKeyFrame IdentityPose(const CD3DXObject& model) {
    HGKeyFrame pose;
    for (const auto& entry : model.GetFrameMap())
        pose.SetFrameTransform(entry.first);
    return pose;
}

} // namespace

void ApplyRenderStateClass(HGDrawable& drawable, int32_t renderStateClass) {
    if (renderStateClass == RSC_CLEAR ||
        (renderStateClass > RSC_DONOTHING && renderStateClass <= RSC_ALPHATEST))
        drawable.ClearRenderStates();
    switch (renderStateClass) {
    case RSC_ALPHANORM:
        drawable.SetAlphaBlend();
        break;
    case RSC_ALPHAADD:
        drawable.SetAddBlend();
        break;
    case RSC_ALPHABLACK:
        drawable.SetMultiplyBlend();
        break;
    case RSC_ALPHAWHITE:
        drawable.SetScreenBlend();
        break;
    case RSC_ALPHATEST:
        drawable.SetAlphaRefPreset();
        break;
    default:
        break;
    }
}

// Each object takes two consecutive serials, life first. Both are in the live set from
// construction on.
HGMotionObject::HGMotionObject()
    : m_pModel(nullptr), m_dwUseModelMaterials(1), m_nFrame(0), m_pReceiver(nullptr), m_dwEnded(0),
      m_pResourceMgr(nullptr), m_qwLifeSerial(g_qwNextObjectSerial++),
      m_qwMotionSerial(g_qwNextObjectSerial++) {
    InitDefaultMaterial(m_KeyMaterial);
    LiveSerials().Insert(m_qwLifeSerial);
    LiveSerials().Insert(m_qwMotionSerial);
}

HGMotionObject::~HGMotionObject() {
    // "Destroy" goes straight through the sender rather than through Announce. The serials are
    // erased afterwards, so a step further up the stack, whose handler destroyed this object,
    // finds them gone and stops.
    HGAttachmentScope scope;
    const CString destroy(HGMotionMessage::DESTROY);
    m_Sender.Send(&destroy, 0);
    LiveSerials().Erase(m_qwLifeSerial);
    LiveSerials().Erase(m_qwMotionSerial);
}

void HGMotionObject::LoadModel(HGResourceMgr* resourceMgr, const CString& fileName,
                               HGMessageListener* receiver, int preload) {
    m_pResourceMgr = resourceMgr;
    m_pReceiver = receiver;
    // Without a resource manager or an installed look-up, m_pModel keeps its earlier value, which
    // is NULL for a new object.
    if (resourceMgr && g_pfnModelLookup)
        m_pModel = g_pfnModelLookup(resourceMgr, fileName, preload);
}

void HGMotionObject::SetModelLookup(HGModelLookup lookup) {
    g_pfnModelLookup = lookup;
}

void HGMotionObject::SetAttachmentMaker(HGAttachmentMaker maker) {
    g_pfnAttachmentMaker = maker;
}

CD3DXObject* HGMotionObject::GetModel() const {
    // The holder can be set while its model is NULL, so both are checked.
    return m_pModel ? m_pModel->GetMesh() : nullptr;
}

CString HGMotionObject::CheckMotion(const CString& motionName) const {
    const CD3DXObject* model = GetModel();
    if (!model)
        return "no model is loaded";
    if (!model->GetRootFrame())
        return model->GetFileName() + " cannot be read";
    if (model->GetMotionMap().count(motionName) == 0)
        return model->GetFileName() + " has no motion \"" + motionName + "\" (" +
               model->GetMotionFileName() + ")";
    return "";
}

const HGMotionData* HGMotionObject::GetMotion() const {
    const CD3DXObject* model = GetModel();
    if (!model || m_strMotionName.IsEmpty())
        return nullptr;
    const auto found = model->GetMotionMap().find(m_strMotionName);
    return found == model->GetMotionMap().end() ? nullptr : &found->second;
}

void HGMotionObject::ChangeMotion(const CString& name) {
    const CD3DXObject* model = GetModel();
    // A non-empty name must exist in the model, or nothing changes, not even the serial. The empty
    // name always goes ahead, even without a model.
    if (!name.IsEmpty() && (!model || !model->GetMotionMap().count(name)))
        return;
    HGAttachmentScope scope;
    m_dwEnded = 0;
    // The new motion serial makes any step or send already running on this object see its motion
    // as changed, and stop.
    LiveSerials().Erase(m_qwMotionSerial);
    m_qwMotionSerial = g_qwNextObjectSerial++;
    LiveSerials().Insert(m_qwMotionSerial);
    if (name.IsEmpty()) {
        m_nFrame = 0;
        m_strMotionName.Empty();
        // An empty HGKeyFrame applies the rest pose. m_BlendPose is left as it was.
        ApplyPose(HGKeyFrame());
        return;
    }
    HGKeyFrame shown;
    // The pose on screen is computed from the old motion and frame before they change, and it
    // becomes the start of the blend.
    ComputePose(shown);
    m_BlendPose = shown;
    const HGMotionData& motion = model->GetMotionMap().at(name);
    // The first motion, with no name before it, starts at frame 0 with no blend. A later one
    // starts at -B. Example: B = 10 gives frame -10, and ComputePose then blends 0 of the 10
    // frames.
    m_nFrame = m_strMotionName.IsEmpty() ? 0 : -motion.m_nBlendFrames;
    m_strMotionName = name;
    m_BlendPose.m_nKeyFrameLength = motion.m_nBlendFrames;
    ShowFrame();
    // FRAME_CHANGE is sent only if neither the MotionChange send nor attachment creation found
    // this object destroyed or its motion changed.
    if (Announce(HGMotionMessage::MOTION_CHANGE, 0) && CreateDueAttachments())
        Announce(HGMotionMessage::FRAME_CHANGE, 0);
}

void HGMotionObject::SetFrame(int32_t frame) {
    HGAttachmentScope scope;
    m_nFrame = frame;
    ShowFrame();
    Announce(HGMotionMessage::FRAME_CHANGE, 0);
}

void HGMotionObject::AdvanceFrame() {
    const HGMotionData* motion = GetMotion();
    if (!motion) {
        // Without a motion, nothing is announced and no attachment is made.
        ApplyPose(HGKeyFrame());
        return;
    }
    HGAttachmentScope scope;
    if (IsMotionEnd()) {
        // A looping motion wraps to 0, and a non-looping one stays on its last frame. Both set
        // m_dwEnded, which only a motion change clears, so timings without "R" stop after the
        // first cycle.
        m_nFrame = motion->m_dwLoop ? 0 : m_nFrame;
        m_dwEnded = 1;
    } else {
        ++m_nFrame;
    }
    ShowFrame();
    if (CreateDueAttachments())
        Announce(HGMotionMessage::FRAME_CHANGE, 0);
}

bool HGMotionObject::IsMotionEnd() const {
    const HGMotionData* motion = GetMotion();
    // GetTotalLength is at most INT32_MAX, so T - 1 cannot overflow. With no key frames T - 1 is
    // -1, so every frame from -1 on counts as the end.
    return !motion || m_nFrame >= motion->GetTotalLength() - 1;
}

bool HGMotionObject::IsDue(const CString& timing, const HGMotionData& motion) const {
    // An optional leading "R" makes a block due on every cycle, and a following "#" counts frames
    // from the start of the blend-in. Example: "#5" with B = 10 is due at frame -5. "R20" is due
    // at frame 20 of each cycle.
    const bool everyCycle = !timing.IsEmpty() && timing[0] == 'R';
    if (!everyCycle && m_dwEnded)
        return false;
    const char* rest = timing.c_str() + (everyCycle ? 1 : 0);
    const int64_t due = rest[0] == '#' ? int64_t{TextToInt(rest + 1)} - motion.m_nBlendFrames
                                       : int64_t{TextToInt(rest)};
    return due == m_nFrame;
}

bool HGMotionObject::CreateDueAttachments() {
    const HGMotionData* motion = GetMotion();
    if (!motion)
        return true;
    // The serials are copied because the maker may destroy this object, and after that no member
    // may be read.
    const uint64_t life = m_qwLifeSerial;
    const uint64_t playing = m_qwMotionSerial;
    for (const HGAttachmentBlock& block : motion->m_vecAttachmentBlocks) {
        // Index 1 of a block's lines is its timing, so a block with fewer than two lines is never
        // due.
        if (block.m_vecLines.size() < 2 || !IsDue(block.m_vecLines[1], *motion) ||
            !g_pfnAttachmentMaker)
            continue;
        HGMessageListener* attachment = g_pfnAttachmentMaker(this, m_pReceiver, &block);
        if (!LiveSerials().Contains(life)) {
            // Destroyed while the attachment was made or announced: it ends with its owner, as
            // the owner's "Destroy" would have ended it.
            if (attachment) {
                const CString destroy(HGMotionMessage::DESTROY);
                attachment->OnMessage(&destroy, 0, nullptr);
            }
            return false;
        }
        const bool changed = !LiveSerials().Contains(playing);
        if (attachment) {
            m_Sender.AddListener(attachment);
            // A motion change made meanwhile was not announced to the new attachment.
            if (changed) {
                const CString motionChange(HGMotionMessage::MOTION_CHANGE);
                attachment->OnMessage(&motionChange, 0, &m_Sender);
            }
        }
        // After a motion change the old motion's other blocks are not due.
        if (changed)
            return false;
    }
    return true;
}

bool HGMotionObject::Announce(const char* message, uintptr_t arg) {
    // The playing serial is taken before any handler runs. A handler that changes the motion or
    // destroys this object removes that serial from the live set.
    const uint64_t playing = m_qwMotionSerial;
    if (!m_Sender.IsEnabled())
        return true;
    const CString name(message);
    // The listeners are taken as a snapshot, together with their life serials. Listeners added
    // during the send are not called in this round.
    std::vector<std::pair<HGMessageListener*, uint64_t>> listeners;
    listeners.reserve(m_Sender.GetListeners().size());
    for (HGMessageListener* listener : m_Sender.GetListeners())
        listeners.emplace_back(listener, listener->GetLifeSerial());
    for (const auto& [listener, serial] : listeners) {
        if (!LiveSerials().Contains(playing))
            return false;
        const std::vector<HGMessageListener*>& now = m_Sender.GetListeners();
        if (IsListenerAlive(serial) && std::find(now.begin(), now.end(), listener) != now.end())
            listener->OnMessage(&name, arg, &m_Sender);
    }
    // A change made by the last handler is also reported as false.
    return LiveSerials().Contains(playing);
}

int32_t HGMotionObject::Submit() {
    if (!HGDrawable::Submit())
        return 0;
    HGAttachmentScope scope;
    // Defaults: the drawable's material, no motion material, and RSC_DONOTHING. So without a
    // motion the render states are left as they are and the model materials are used.
    HGPostArgs args{m_Material, 0, RSC_DONOTHING};
    if (const HGMotionData* motion = GetMotion()) {
        args.m_nUseMaterial = static_cast<int32_t>(motion->m_dwEnableMaterialControl);
        args.m_nBlendMode = motion->m_nRSCClass;
    }
    ApplyRenderStateClass(*this, args.m_nBlendMode);
    if (args.m_nUseMaterial) {
        UseMotionMaterial();
        args.m_Material = m_KeyMaterial;
        SetMaterial(m_KeyMaterial);
    } else {
        UseModelMaterials();
    }
    // args lives on this stack frame, so handlers can read it only during the send.
    Announce(HGMotionMessage::POST, reinterpret_cast<uintptr_t>(&args));
    return 1;
}

void HGMotionObject::Draw() {
    CD3DXObject* model = GetModel();
    IDirect3DDevice9* device = GetRenderDevice();
    if (!model || !device)
        return;
    HGKeyFrame pose;
    // The pose is recomputed because other objects sharing the model may have applied their own
    // poses since this object's last step.
    ComputePose(pose);
    ApplyPose(pose);
    device->SetTransform(D3DTS_WORLD, &m_matWorld);
    ApplyStates();
    model->Draw(m_dwUseModelMaterials, &m_TextureTable);
    RestoreStates();
}

void HGMotionObject::ComputePose(HGKeyFrame& out) const {
    const HGMotionData* motion = GetMotion();
    if (!motion) {
        out = HGKeyFrame();
        return;
    }
    // NULL stands for the identity pose, which is made only when a blend needs it.
    const std::vector<HGKeyFrame>& keys = motion->m_vecKeyFrames;
    const HGKeyFrame* from = nullptr;
    const HGKeyFrame* to = nullptr;
    int64_t along = 0;
    // Negative frames are the blend-in: from m_BlendPose towards key frame 0, or towards the
    // identity pose when there are no key frames.
    if (m_nFrame < 0) {
        from = &m_BlendPose;
        to = keys.empty() ? nullptr : &keys.front();
        along = int64_t{motion->m_nBlendFrames} + m_nFrame;
    } else {
        // Each key frame's length is subtracted until the remainder falls inside one. Example:
        // with lengths 10 and 20 and frame 25, subtracting 10 leaves 15, which is less than 20. So
        // key frame 1 is blended 15 of 20 towards key frame 0, reached by the modulo wrap.
        along = m_nFrame;
        for (size_t k = 0; k < keys.size(); ++k) {
            if (along < keys[k].m_nKeyFrameLength) {
                from = &keys[k];
                to = &keys[(k + 1) % keys.size()];
                break;
            }
            along -= keys[k].m_nKeyFrameLength;
        }
    }
    HGKeyFrame identity;
    // A frame past every key frame leaves from NULL, so the identity pose is used there. GetMotion
    // returned a motion, so the model exists here.
    if (!from || !to)
        identity = IdentityPose(*GetModel());
    // out is the caller's own pose, never one of the two blended.
    (from ? *from : identity)
        .Blend(out, to ? *to : identity,
               static_cast<int32_t>(std::clamp<int64_t>(along, INT32_MIN, INT32_MAX)));
}

void HGMotionObject::ApplyPose(const HGKeyFrame& pose) {
    CD3DXObject* model = GetModel();
    if (!model)
        return;
    // This writes into the shared model, so the last object to apply a pose decides what the
    // model's frames hold.
    model->GetRootMatrix() = m_matWorld;
    model->UpdateFrames(pose);
}

void HGMotionObject::ShowFrame() {
    HGKeyFrame pose;
    ComputePose(pose);
    ApplyPose(pose);
    // Submit uses this material when the motion's material control is on.
    m_KeyMaterial = pose.m_Material;
}
