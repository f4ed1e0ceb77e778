// A hit sphere: a blow, a body part, a guard or a warning zone that a motion places on a frame
// of its model. It rides on the frame like every frame attachment and keeps one hit record,
// which the judges read: the record's matrix follows the attachment's world matrix on every
// "FrameChange". The sphere is the unit sphere of diameter 1 about the attachment's origin, so
// the block's scale sets its size.
//
// Block lines after the frame attachment's:
//   10 kind: "ATTACK", "DAMAGE", "GUARD" or "ALERT"; any other text is an attack
//   11 heights: words "LOW", "MID", "HIGH" separated by blanks, each added in; others add nothing
//   12 attack type: "1", "2", "3", "SLASH", "THROW" or "KNOCKUP"; any other text is the first
//   13 value A, 14 value B: numbers as atoi reads them
//   15 effect: "BLOOD" for the bloody hit, anything else the plain one
//   16 flag: "1" or not
//   17, 18 the first custom message and its argument; 19, 20 the second
// Words are compared exactly; lines missing from a short block read as empty.
//
// The sphere ends by the frame attachment's rules, or at once when a judge names it in
// "Guarded", "Rejected", "Attacked" or "Damaged".
#pragma once

#include "engine/attachment/HGFrameAttachment.h"
#include "fighter/CHitRecord.h"

class CBoundingSphereAttachment : public HGFrameAttachment {
public:
    // The record is entered in the registry, set up from the block with this attachment as its
    // first listener and the receiver as its owner, and the receiver listens to it as well.
    CBoundingSphereAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                              const HGAttachmentBlock* block);

    static CString GetKindName();
    // What the block's lines 10 to 20 say.
    static CHitValues ReadValues(const HGAttachmentBlock& block);

    uint32_t HandleMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    CHitRecord* GetHitRecord() { return &m_Record; }

private:
    CHitRecord m_Record;
};
