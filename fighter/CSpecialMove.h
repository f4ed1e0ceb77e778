// What a special move throws, shoots, plants or summons: a short-lived animated model that a
// fighter's create command makes (new, kept nowhere). Like an effect it hangs under its fighter
// in the event tree, so it is updated and drawn right after the fighter (first drawn in the
// frame that made it, first updated in the next) and stops while the fighter's updates are held
// back; it deletes itself at the end of its motion, when the fighter is destroyed, and by the
// rules of its class when one of its spheres hits or is guarded.
//
// The object is the receiver of its model's attachments. It claims every hit sphere its model
// makes for the fighter: the judges then never pair it with the fighter's own spheres, and the
// fighter hears what they say of it and reacts as to a blow of its own (spark, score, gauge),
// while the object hears the same and ends by its rules.
//
// Each class starts its model at the end of its own constructor (Start), so that the messages
// of the motion's first frame reach the class's own handlers.
#pragma once

#include "engine/motion/HGMotionObject.h"
#include "fighter/CFighterEffect.h"

class CSpecialMove : public CFighterEffect {
public:
    // Update: the class's step (StepProjectile unless it has its own). Draw: the model shown
    // (Shown). Returns 0 when the object deleted itself.
    uint32_t HandleEvent(uint32_t id, uint32_t arg) final;
    // "AttachmentCreated" of a hit sphere claims it; "Attacked" and "Rejected" from the judges
    // (the argument is the partner's record) go to OnStruck; "DestroyFighter" from the fighter
    // deletes the object; any other message goes to OnMoveMessage.
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) final;

    // The kind name under which hit spheres are registered.
    static CString GetBoundingSphereKindName();

    HGMotionObject& GetMotion() { return m_Motion; }

protected:
    // Listens to the fighter, loads the model with this object as its receiver and gives it the
    // priority of the name (none: 0). Nothing is placed or played yet.
    CSpecialMove(CFighter* fighter, const char* modelFile, const char* priority);

    // Loads a model of the object: the object is its receiver, so its spheres are claimed too.
    void LoadModel(HGMotionObject& model, const char* modelFile, const char* priority);
    // Places the model and plays its first motion.
    void Start(const D3DXMATRIX& world, const char* motion);

    // Deletes the object when its motion has shown its last frame.
    bool EndsWithMotion();
    // The per-frame update; false when the object deleted itself.
    virtual bool Step() { return StepProjectile(); }
    // The motion played once: the update after its last frame deletes the object.
    bool StepProjectile();
    // A sphere of the object hit or was guarded; false when the object deleted itself. Unless a
    // class says otherwise, the object ends.
    virtual bool OnStruck();
    // The messages of the class's own models.
    virtual void OnMoveMessage(const CString& message, uintptr_t arg, HGMessageSender* sender);
    // The model drawn.
    virtual HGMotionObject& Shown() { return m_Motion; }

    // The fighter's frame: the pre-transform, then the offset (y up, z ahead, x to the right),
    // then the fighter's orientation and position, as they are now.
    D3DXMATRIX OnFighter(const D3DXVECTOR3& offset, const D3DXMATRIX& pre) const;
    D3DXMATRIX OnFighter(const D3DXVECTOR3& offset) const;
    // One frame of a model that moves itself: at the end of its motion the object deletes
    // itself (false); otherwise the model moves by the step along its own axes and shows its
    // next frame.
    bool Fly(float x, float y, float z);
    // Whether the model's origin is on the ground or below it.
    bool HasLanded();
    // Deletes the object when it has landed.
    bool EndsOnGround();
    // Where the model's origin is in the world.
    D3DXVECTOR3 GetPosition();

    HGMotionObject m_Motion;
};

// A turn of the fighter's orientation followed by a move to the point.
D3DXMATRIX TurnedAt(const D3DXQUATERNION& orientation, const D3DXVECTOR3& point);
