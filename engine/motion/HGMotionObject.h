// One animated instance of a model: a drawable that plays the motions of a shared model frame by
// frame, blends from the pose it was showing into each new motion, creates the attachments that
// the motion's attachment blocks schedule and tells them what it does through its own sender.
//
// Frames of a motion with blend frames B and key frames of lengths L0 .. Ln-1 (total T):
// frames -B .. -1 blend from the pose shown at the change towards key frame 0, at (B + frame) / B
// of the way; frame f in S(k) .. S(k) + Lk - 1 (S(k) = L0 + .. + Lk-1) shows key frame k blended
// (f - S(k)) / Lk of the way towards key frame k + 1 (key frame 0 after the last).
//
// Messages to the attachments, in this order within a step: "MotionChange" (a motion change
// only), the new attachments' "AttachmentCreated" to the receiver, then "FrameChange"; "Post"
// after the object was submitted for drawing; "Destroy" when it is destroyed.
//
// Handlers may change the motion, or destroy this object, while it sends. A send stops when
// this object was destroyed or its motion changed during it (that change has sent its own
// messages), and so does the step that sent it; listeners destroyed or taken off the sender
// during a send are not called.
#pragma once

#include "engine/core/HGMessageSender.h"
#include "engine/motion/CD3DXObject.h"
#include "engine/motion/HGKeyFrame.h"
#include "engine/render/HGDrawable.h"
#include "platform/classlib/CString.h"

#include <cstdint>

class HGMeshHolder;
class HGMotionObject;
class HGResourceMgr;

// How motion objects reach the model cache of the resource manager they are given: the holder of
// the file's model, loaded when needed; preload != 0 also loads what the model's attachments
// will need. The resource manager lies above the motion objects (its cache makes models) and
// installs its look-up when it is made.
typedef HGMeshHolder* (*HGModelLookup)(HGResourceMgr* resourceMgr, const CString& fileName,
                                       int preload);
// How motion objects make the attachment of a due block: an attachment of the kind the block
// names on line 0, announced to the receiver ("AttachmentCreated"), as the listener the owner
// then adds to its sender; NULL when the kind makes none or the attachment ended during its
// announcement. The attachment registry lies above the motion objects (attachments hold motion
// objects) and installs its maker when a kind is registered.
typedef HGMessageListener* (*HGAttachmentMaker)(HGMotionObject* owner, HGMessageListener* receiver,
                                                const HGAttachmentBlock* block);

namespace HGMotionMessage {
inline constexpr char MOTION_CHANGE[] = "MotionChange";
inline constexpr char FRAME_CHANGE[] = "FrameChange";
// Argument: the address of an HGPostArgs.
inline constexpr char POST[] = "Post";
inline constexpr char DESTROY[] = "Destroy";
// Sent by a new attachment to its receiver; argument: the address of its HGAttachmentBlock.
inline constexpr char ATTACHMENT_CREATED[] = "AttachmentCreated";
} // namespace HGMotionMessage

// Records the render states of a motion's render-state class (HGRenderStateClass) on the
// drawable: RSC_CLEAR clears them, RSC_ALPHANORM to RSC_ALPHATEST clear them and record their
// preset; RSC_DONOTHING and any other value leave them.
void ApplyRenderStateClass(HGDrawable& drawable, int32_t renderStateClass);

class HGMotionObject : public HGDrawable {
public:
    HGMotionObject();
    // Sends "Destroy" first: every attachment it created ends.
    ~HGMotionObject() override;

    // Binds the model of the file from the manager's model cache (loaded when needed) and the
    // receiver every attachment of this object reports to. preload != 0: also loads what the
    // model's attachments will need.
    void LoadModel(HGResourceMgr* resourceMgr, const CString& fileName, HGMessageListener* receiver,
                   int preload);

    // Plays the motion of that name from its start: the first motion from frame 0, every later
    // one from its blend-in, also when it is the playing one. A name the model lacks changes
    // nothing; the empty name stops playing and shows the rest pose.
    void ChangeMotion(const CString& name);
    const CString& GetMotionName() const { return m_strMotionName; }
    int32_t GetFrame() const { return m_nFrame; }
    // Shows that frame and sends "FrameChange"; creates no attachments.
    void SetFrame(int32_t frame);
    // One step: the next frame (at the end: frame 0 of a looping motion, else the last frame
    // again, and the motion counts as ended), its due attachments, "FrameChange". Without a
    // motion only the rest pose is applied.
    void AdvanceFrame();
    // Whether the frame is the motion's last (T - 1) or beyond; true without a motion.
    bool IsMotionEnd() const;

    void UseModelMaterials() { m_dwUseModelMaterials = 1; }
    void UseMotionMaterial() { m_dwUseModelMaterials = 0; }
    // Textures of the model's materials and the textures drawn in their place.
    void SetTextureTable(const HGTextureTable& table) { m_TextureTable = table; }
    const HGTextureTable& GetTextureTable() const { return m_TextureTable; }

    // The drawable's submit; when it succeeds, records the motion's render-state class and
    // material and sends "Post" to the attachments.
    int32_t Submit() override;
    // Applies this object's pose to the shared model again and draws it under the world
    // matrix with the recorded states. Nothing without a model.
    void Draw() override;

    // The pose of the current frame; the empty pose (every frame at rest) without a motion.
    void ComputePose(HGKeyFrame& out) const;
    // Puts the pose into the model's frames under this object's world matrix.
    void ApplyPose(const HGKeyFrame& pose);

    // The model look-up and the attachment maker of every motion object; until they are set,
    // LoadModel binds no model and due blocks make no attachment.
    static void SetModelLookup(HGModelLookup lookup);
    static void SetAttachmentMaker(HGAttachmentMaker maker);

    HGMessageSender* GetSender() { return &m_Sender; }
    // The model cache's holder of the model (NULL before LoadModel) and the model in it
    // (NULL while the device's objects are deleted).
    HGMeshHolder* GetObjectContext() const { return m_pModel; }
    CD3DXObject* GetModel() const;
    // What keeps the object from playing the motion, for a message: "" when its model is loaded
    // and has it; else the model's file and why ("dat\Title\title.x cannot be read", or
    // "dat\Title\title.x has no motion "MOT_START" (dat\Title\title.mot)").
    CString CheckMotion(const CString& motionName) const;
    HGResourceMgr* GetResourceMgr() const { return m_pResourceMgr; }
    HGMessageListener* GetReceiver() const { return m_pReceiver; }
    // The material of the pose last computed by a step.
    const D3DMATERIAL9& GetKeyMaterial() const { return m_KeyMaterial; }
    uint32_t IsUsingModelMaterials() const { return m_dwUseModelMaterials; }

private:
    const HGMotionData* GetMotion() const;
    // Computes the pose of the frame, applies it and keeps its material.
    void ShowFrame();
    // Whether a block with this frame timing is due at the current frame.
    bool IsDue(const CString& timing, const HGMotionData& motion) const;
    // Both return false when this object was destroyed or its motion changed meanwhile: the
    // step that called them then ends.
    bool CreateDueAttachments();
    bool Announce(const char* message, uintptr_t arg);

    HGMessageSender m_Sender;
    HGMeshHolder* m_pModel;
    uint32_t m_dwUseModelMaterials;
    D3DMATERIAL9 m_KeyMaterial;
    HGTextureTable m_TextureTable;
    CString m_strMotionName;
    int32_t m_nFrame;
    // The pose shown when the motion last changed; its length is the motion's blend frames.
    HGKeyFrame m_BlendPose;
    HGMessageListener* m_pReceiver;
    uint32_t m_dwEnded;
    HGResourceMgr* m_pResourceMgr;
    // Name the object, and the motion it plays now, among all motion objects and motions ever
    // played; a motion change takes a new motion serial.
    uint64_t m_qwLifeSerial;
    uint64_t m_qwMotionSerial;
};
