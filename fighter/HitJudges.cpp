#include "fighter/HitJudges.h"

#include "fighter/CHitRecord.h"

#include <deque>
#include <set>
#include <vector>

namespace {

// Two records that met, copied when they were found.
struct Meeting {
    Meeting(const CHitRecord& first, const CHitRecord& second) : m_First(first), m_Second(second) {}
    CHitRecord m_First;
    CHitRecord m_Second;
};

// A deque, so that the copies never move while their listeners know them.
using Meetings = std::deque<Meeting>;
using AttackIds = std::set<const HGMotionObject*>;
using RecordList = std::vector<CHitRecord*>;

constexpr size_t kFirstMessage = 0;
constexpr size_t kSecondMessage = 1;

// The registry's records by kind, each list in registry order.
struct Lists {
    RecordList byKind[4];
};

Lists Collect() {
    Lists lists;
    for (const auto& [order, record] : HitRecordRegistry::GetRecords()) {
        const int32_t kind = record->GetKind();
        if (kind >= CHitRecord::ATTACK && kind <= CHitRecord::ALERT)
            lists.byKind[kind].push_back(record);
    }
    return lists;
}

// Whether the attack (or alert) sphere can meet the other one at all in this call.
bool MayMeet(const CHitRecord& attack, const CHitRecord& other, const AttackIds& done,
             const HGMotionObject* id) {
    return attack.GetOwner() != other.GetOwner() && attack.IsActive() && !done.count(id);
}

void SwitchOffAttack(const HGMotionObject* id) {
    for (const auto& [order, record] : HitRecordRegistry::GetRecords())
        if (record->GetKind() == CHitRecord::ATTACK && record->GetSource() == id)
            record->SwitchOff();
}

// Attacks against targets: the first target each attack meets is its result; the attack is
// then done for this call and switched off for good.
void FindResults(const RecordList& attacks, const RecordList& targets, bool heightsMustMatch,
                 AttackIds& done, Meetings& found) {
    for (CHitRecord* attack : attacks) {
        for (CHitRecord* target : targets) {
            if (!MayMeet(*attack, *target, done, attack->GetSource()) ||
                (heightsMustMatch && !(attack->GetHeightMask() & target->GetHeightMask())) ||
                !attack->Meets(*target))
                continue;
            found.emplace_back(*attack, *target);
            done.insert(attack->GetSource());
            SwitchOffAttack(attack->GetSource());
        }
    }
}

void Send(CHitRecord& from, const char* message, const CHitRecord& partner) {
    const CString name(message);
    from.Send(&name, reinterpret_cast<uintptr_t>(&partner));
}

void SendCustom(CHitRecord& from, size_t which) {
    from.Send(&from.GetMessageName(which),
              reinterpret_cast<uintptr_t>(&from.GetMessageArgument(which)));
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
    for (CHitRecord* alert : lists.byKind[CHitRecord::ALERT]) {
        for (CHitRecord* damage : lists.byKind[CHitRecord::DAMAGE]) {
            const HGMotionObject* id =
                ALERT_ONCE_PER_ATTACK ? alert->GetSource() : damage->GetSource();
            if (!MayMeet(*alert, *damage, warned, id) || !alert->Meets(*damage))
                continue;
            found.emplace_back(*alert, *damage);
            warned.insert(alert->GetSource());
        }
    }
    for (Meeting& meeting : found)
        Send(meeting.m_Second, JudgeMessage::ALERTED, meeting.m_First);
}

void JudgeHits() {
    const Lists lists = Collect();
    AttackIds done;
    Meetings guards, hits;
    const RecordList& attacks = lists.byKind[CHitRecord::ATTACK];
    FindResults(attacks, lists.byKind[CHitRecord::GUARD], true, done, guards);
    FindResults(attacks, lists.byKind[CHitRecord::DAMAGE], false, done, hits);

    for (Meeting& guard : guards) {
        Send(guard.m_Second, JudgeMessage::GUARDED, guard.m_First);
        SendCustom(guard.m_Second, kFirstMessage);
    }
    for (Meeting& guard : guards) {
        Send(guard.m_First, JudgeMessage::REJECTED, guard.m_Second);
        SendCustom(guard.m_First, kSecondMessage);
    }
    for (Meeting& hit : hits) {
        Send(hit.m_First, JudgeMessage::ATTACKED, hit.m_Second);
        SendCustom(hit.m_First, kFirstMessage);
    }
    for (Meeting& hit : hits) {
        Send(hit.m_Second, JudgeMessage::DAMAGED, hit.m_First);
        SendCustom(hit.m_Second, kFirstMessage);
    }
}
