// An attachment placed on a frame (bone) of its owner's model, with a local offset, following
// the frame on every "FrameChange" by a weight: 1 rigidly, 0 not at all (it stays where the
// frame was at its creation), in between the given fraction of the remaining way each time.
//
// Block lines: 5 the frame name; 6 the follow weight; 7 the scale, 8 the rotation in radians
// about x, y and z, 9 the translation, each three numbers "x y z" (missing ones read as 0).
#pragma once

#include "engine/attachment/HGAttachment.h"
#include "engine/motion/HGNameKey.h"
#include "platform/d3dx9/D3DXMath.h"

class HGFrameAttachment : public HGAttachment {
public:
    // Starts at the frame's current world matrix in the owner's model; at the identity when
    // the model lacks the frame.
    HGFrameAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                      const HGAttachmentBlock* block);

    // The base's lifetime rules, then on "FrameChange" the follow step.
    uint32_t HandleMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    // Where the attachment is: the local matrix x the follow matrix.
    D3DXMATRIX GetWorldMatrix() const;
    // Replaces the offset from the frame (scenes move attachments with it).
    void SetLocalMatrix(const D3DXMATRIX& matrix) { m_matLocal = matrix; }
    // Jumps to where the frame was last seen.
    void SnapToFrame();
    // The offset from the frame that a block's lines 7 to 9 give: scaled, then turned, then
    // moved.
    static D3DXMATRIX LocalMatrix(const HGAttachmentBlock& block);

    const HGNameKey& GetFrameKey() const { return m_FrameKey; }
    float GetFollowWeight() const { return m_fFollowWeight; }
    const D3DXMATRIX& GetLocalMatrix() const { return m_matLocal; }
    const D3DXMATRIX& GetFollowMatrix() const { return m_matFollow; }

private:
    // The frame's world matrix in the owner's model, or NULL.
    const D3DXMATRIX* FindFrameMatrix() const;
    void Follow();
    // The follow matrix only ever takes finite values: a frame whose matrix holds an
    // infinity or NaN leaves it where it was.
    void SetFollowMatrix(const D3DXMATRIX& matrix);

    HGNameKey m_FrameKey;
    float m_fFollowWeight;
    D3DXMATRIX m_matLocal;
    D3DXMATRIX m_matFollow;
    D3DXMATRIX m_matFrame;
};
