#include "fighter/HitJudges.h"

#include "fighter/CHitRecord.h"

#include <deque>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

// Two records that met, copied when they were found: an attack (or alert) and what it met.
struct Meeting {
    Meeting(const CHitRecord& attack, const CHitRecord& target)
        : m_Attack(attack), m_Target(target) {}
    CHitRecord m_Attack;
    CHitRecord m_Target;
};

// A deque, so that the copies never move while their listeners know them.
using Meetings = std::deque<Meeting>;
using AttackIds = std::set<const HGMotionObject*>;
using RecordList = std::vector<CHitRecord*>;

constexpr size_t kFirstMessage = 0;
constexpr size_t kSecondMessage = 1;
constexpr size_t kNoMessage = 2;

// A record and its sphere, worked out once per judge: every sphere is tested against every
// sphere of another kind, and nothing moves while the meetings are found.
struct Sphere {
    explicit Sphere(CHitRecord* record)
        : m_pRecord(record), m_vCentre(record->GetCentre()), m_fRadius(record->GetRadius()) {}
    bool Meets(const Sphere& other) const {
        return SpheresMeet(m_vCentre, m_fRadius, other.m_vCentre, other.m_fRadius);
    }
    CHitRecord* m_pRecord;
    D3DXVECTOR3 m_vCentre;
    float m_fRadius;
};
using SphereList = std::vector<Sphere>;

// The registry's records by kind, each list in registry order.
struct Lists {
    SphereList byKind[4];
};

Lists Collect() {
    Lists lists;
    for (const auto& [order, record] : HitRecordRegistry::GetRecords()) {
        const int32_t kind = record->GetKind();
        if (kind >= CHitRecord::ATTACK && kind <= CHitRecord::ALERT)
            lists.byKind[kind].emplace_back(record);
    }
    return lists;
}

// Whether the attack (or alert) sphere can meet the other one at all in this call: not of one
// owner, still switched on, and the attack id looked up (id) not done yet.
bool MayMeet(const CHitRecord& attack, const CHitRecord& other, const AttackIds& done,
             const HGMotionObject* id) {
    return attack.GetOwner() != other.GetOwner() && attack.IsActive() && !done.count(id);
}

// Every attack sphere of the registry, by attack id.
using AttacksById = std::unordered_map<const HGMotionObject*, RecordList>;

AttacksById ById(const SphereList& attacks) {
    AttacksById byId;
    for (const Sphere& attack : attacks)
        byId[attack.m_pRecord->GetSource()].push_back(attack.m_pRecord);
    return byId;
}

// Attacks against targets: the first target each attack meets is its result; the attack is
// then done for this call and every sphere of it switched off for good. The attack spheres by
// id (byId) are gathered at the first result, as most frames have none.
void FindResults(const SphereList& attacks, AttacksById& byId, const SphereList& targets,
                 bool heightsMustMatch, AttackIds& done, Meetings& found) {
    for (const Sphere& attackSphere : attacks) {
        CHitRecord* attack = attackSphere.m_pRecord;
        for (const Sphere& targetSphere : targets) {
            CHitRecord* target = targetSphere.m_pRecord;
            if (!MayMeet(*attack, *target, done, attack->GetSource()) ||
                (heightsMustMatch && !(attack->GetHeightMask() & target->GetHeightMask())) ||
                !attackSphere.Meets(targetSphere))
                continue;
            found.emplace_back(*attack, *target);
            done.insert(attack->GetSource());
            if (byId.empty())
                byId = ById(attacks);
            for (CHitRecord* sphere : byId.at(attack->GetSource()))
                sphere->SwitchOff();
        }
    }
}

// For each meeting in finding order, one side's copy sends the message about the other's copy,
// then the custom message of that number, if any, with its text.
void SendAll(Meetings& meetings, CHitRecord Meeting::*from, const char* message, size_t custom) {
    const CString name(message);
    for (Meeting& meeting : meetings) {
        CHitRecord& sender = meeting.*from;
        const CHitRecord& partner =
            &sender == &meeting.m_Attack ? meeting.m_Target : meeting.m_Attack;
        sender.Send(&name, reinterpret_cast<uintptr_t>(&partner));
        if (custom != kNoMessage)
            sender.Send(&sender.GetMessageName(custom),
                        reinterpret_cast<uintptr_t>(&sender.GetMessageArgument(custom)));
    }
}

} // namespace

bool IsSphereEndingMessage(const CString& message) {
    return message == JudgeMessage::GUARDED || message == JudgeMessage::REJECTED ||
           message == JudgeMessage::ATTACKED || message == JudgeMessage::DAMAGED;
}

void JudgeAlert() {
    const Lists lists = Collect();
    AttackIds warned;
    Meetings found;
    for (const Sphere& alertSphere : lists.byKind[CHitRecord::ALERT]) {
        CHitRecord* alert = alertSphere.m_pRecord;
        for (const Sphere& damageSphere : lists.byKind[CHitRecord::DAMAGE]) {
            CHitRecord* damage = damageSphere.m_pRecord;
            const HGMotionObject* id =
                ALERT_ONCE_PER_ATTACK ? alert->GetSource() : damage->GetSource();
            if (!MayMeet(*alert, *damage, warned, id) || !alertSphere.Meets(damageSphere))
                continue;
            found.emplace_back(*alert, *damage);
            warned.insert(alert->GetSource());
        }
    }
    SendAll(found, &Meeting::m_Target, JudgeMessage::ALERTED, kNoMessage);
}

void JudgeHits() {
    const Lists lists = Collect();
    AttackIds done;
    Meetings guards, hits;
    const SphereList& attacks = lists.byKind[CHitRecord::ATTACK];
    AttacksById byId;
    FindResults(attacks, byId, lists.byKind[CHitRecord::GUARD], true, done, guards);
    FindResults(attacks, byId, lists.byKind[CHitRecord::DAMAGE], false, done, hits);

    SendAll(guards, &Meeting::m_Target, JudgeMessage::GUARDED, kFirstMessage);
    SendAll(guards, &Meeting::m_Attack, JudgeMessage::REJECTED, kSecondMessage);
    SendAll(hits, &Meeting::m_Attack, JudgeMessage::ATTACKED, kFirstMessage);
    SendAll(hits, &Meeting::m_Target, JudgeMessage::DAMAGED, kFirstMessage);
}
