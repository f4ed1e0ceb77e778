// What the two judges know of one hit sphere: its kind, where it is, which fighter side it
// belongs to, which motion object made it (all spheres of one motion object are one attack), its
// heights, attack type, values and custom messages. The record is a message sender: the judges'
// messages about the sphere go out through it (in fact through copies of it) to its listeners,
// first the sphere attachment, then the attachment's receiver, then whoever claimed the sphere.
//
// Every record is entered in HitRecordRegistry when it is made and leaves it when it is
// destroyed, unless UnregisterHitRecord took it out earlier. A copy copies every field and every
// listener but is not entered in the registry.
#pragma once

#include "engine/core/HGMessageSender.h"
#include "platform/classlib/CString.h"
#include "platform/d3dx9/D3DXMath.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class HGMotionObject;

// What a sphere block says of its sphere.
struct CHitValues {
    int32_t m_nKind = 0;
    uint32_t m_dwHeights = 0;
    int32_t m_nType = 0;
    // On an attack: A is the pending damage dealt and the base of the attacker's gauge gain, B
    // the vital lost and the base of the attacker's score.
    int32_t m_nValueA = 0;
    int32_t m_nValueB = 0;
    int32_t m_nEffect = 0;
    // Stored, read by nothing.
    int32_t m_nFlag = 0;
    // The first and the second custom message: name and argument text.
    CString m_strMessages[2];
    CString m_strArguments[2];
};

class CHitRecord : public HGMessageSender {
public:
    enum Kind : int32_t { ATTACK = 0, DAMAGE = 1, GUARD = 2, ALERT = 3 };
    enum Height : uint32_t { LOW = 1, MID = 2, HIGH = 4 };
    enum Effect : int32_t { NORMAL = 0, BLOOD = 1 };

    // Empty and switched off until SetUp; entered in the registry.
    CHitRecord();
    // Every field and listener of the other record; not entered in the registry.
    CHitRecord(const CHitRecord& other);
    ~CHitRecord() override;

    // The attachment (when given) becomes the first listener; the receiver is the owner; the
    // source is the motion object that made the sphere. The record is switched on.
    void SetUp(HGMessageListener* attachment, HGMessageListener* receiver, HGMotionObject* source,
               const CHitValues& values);
    // A special-move object claims its spheres for its fighter with this.
    void SetOwner(HGMessageListener* owner) { m_pOwner = owner; }
    void SetMatrix(const D3DXMATRIX& matrix) { m_matWorld = matrix; }
    // The hit judge switches off every attack sphere of an attack that was guarded or hit; it
    // stays off for as long as the sphere lives.
    void SwitchOff() { m_dwActive = 0; }

    uint32_t IsActive() const { return m_dwActive; }
    HGMessageListener* GetOwner() const { return m_pOwner; }
    HGMotionObject* GetSource() const { return m_pSource; }
    const D3DXMATRIX& GetMatrix() const { return m_matWorld; }
    int32_t GetKind() const { return m_Values.m_nKind; }
    uint32_t GetHeightMask() const { return m_Values.m_dwHeights; }
    int32_t GetAttackType() const { return m_Values.m_nType; }
    int32_t GetValueA() const { return m_Values.m_nValueA; }
    int32_t GetValueB() const { return m_Values.m_nValueB; }
    int32_t GetEffect() const { return m_Values.m_nEffect; }
    int32_t GetFlag() const { return m_Values.m_nFlag; }
    // Custom message 0 (the first) or 1 (the second).
    const CString& GetMessageName(size_t which) const { return m_Values.m_strMessages[which]; }
    const CString& GetMessageArgument(size_t which) const { return m_Values.m_strArguments[which]; }

    // The sphere is the unit sphere of diameter 1 about the origin of its matrix: its centre is
    // the matrix's translation, its radius the distance from there to the image of the local
    // point (0, 0, 0.5).
    D3DXVECTOR3 GetCentre() const;
    float GetRadius() const;
    // Whether the two spheres touch or overlap (the distance of the centres is at most the sum
    // of the radii).
    bool Meets(const CHitRecord& other) const;

    // The record at that address, when one lives there (an original or a copy); else NULL. The
    // judges pass the partner record as the argument of their messages, and this tells it from
    // the text argument of a custom message that bears a judge message's name.
    static const CHitRecord* FromArgument(uintptr_t arg);
    // The place of the record in the registry's order: records made earlier come first.
    uint64_t GetOrder() const { return m_qwOrder; }

private:
    uint64_t m_qwOrder;
    uint32_t m_dwActive = 0;
    HGMessageListener* m_pOwner = nullptr;
    HGMotionObject* m_pSource = nullptr;
    D3DXMATRIX m_matWorld;
    CHitValues m_Values;
};

// Whether two spheres touch or overlap: the distance of the centres is at most the sum of the
// radii.
bool SpheresMeet(const D3DXVECTOR3& centreA, float radiusA, const D3DXVECTOR3& centreB,
                 float radiusB);

// The records the judges walk, in the order in which they were made: one fixed order, so that
// a fight plays out the same way every time.
//
// The judges walk every record twice a frame: the registry is a flat list sorted by order, so
// that the walk reads one block of memory. A record that leaves only leaves a hole in its place
// (its entry's record is NULL), and the holes are closed when the records are next asked for or
// when they are half the list: many records end in one frame, and each would otherwise move
// every entry after it. Records do not leave while GetRecords's list is walked.
class HitRecordRegistry {
public:
    using Records = std::vector<std::pair<uint64_t, CHitRecord*>>;

    // A record that is in already stays as it is.
    static void Insert(CHitRecord* record);
    static void Erase(const CHitRecord* record);
    static bool Contains(const CHitRecord* record);
    // Every record in, without holes.
    static const Records& GetRecords();
};

// Takes the record out of the registry: it lives on, following its frame, but is never judged.
void UnregisterHitRecord(CHitRecord* record);
