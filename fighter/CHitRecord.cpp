#include "fighter/CHitRecord.h"

#include <unordered_set>

namespace {

uint64_t g_qwNextOrder = 1;

HitRecordRegistry::Records& Registry() {
    static auto* records = new HitRecordRegistry::Records;
    return *records;
}

// Every record alive, originals and copies.
std::unordered_set<const CHitRecord*>& Living() {
    static auto* living = new std::unordered_set<const CHitRecord*>;
    return *living;
}

} // namespace

CHitRecord::CHitRecord() : m_qwOrder(g_qwNextOrder++) {
    D3DXMatrixIdentity(&m_matWorld);
    Living().insert(this);
    HitRecordRegistry::Insert(this);
}

CHitRecord::CHitRecord(const CHitRecord& other)
    : HGMessageSender(other), m_qwOrder(g_qwNextOrder++), m_dwActive(other.m_dwActive),
      m_pOwner(other.m_pOwner), m_pSource(other.m_pSource), m_matWorld(other.m_matWorld),
      m_Values(other.m_Values) {
    Living().insert(this);
}

CHitRecord::~CHitRecord() {
    HitRecordRegistry::Erase(this);
    Living().erase(this);
}

void CHitRecord::SetUp(HGMessageListener* attachment, HGMessageListener* receiver,
                       HGMotionObject* source, const CHitValues& values) {
    if (attachment)
        AddListener(attachment);
    m_pOwner = receiver;
    m_pSource = source;
    m_Values = values;
    m_dwActive = 1;
}

D3DXVECTOR3 CHitRecord::GetCentre() const {
    return {m_matWorld._41, m_matWorld._42, m_matWorld._43};
}

float CHitRecord::GetRadius() const {
    const D3DXVECTOR3 rim(0, 0, 0.5f);
    D3DXVECTOR3 image;
    D3DXVec3TransformCoord(&image, &rim, &m_matWorld);
    const D3DXVECTOR3 radius = image - GetCentre();
    return D3DXVec3Length(&radius);
}

bool CHitRecord::Meets(const CHitRecord& other) const {
    const D3DXVECTOR3 apart = GetCentre() - other.GetCentre();
    return D3DXVec3Length(&apart) <= GetRadius() + other.GetRadius();
}

const CHitRecord* CHitRecord::FromArgument(uintptr_t arg) {
    const auto* record = reinterpret_cast<const CHitRecord*>(arg);
    return Living().count(record) ? record : nullptr;
}

void HitRecordRegistry::Insert(CHitRecord* record) {
    Registry().emplace(record->GetOrder(), record);
}

void HitRecordRegistry::Erase(const CHitRecord* record) {
    const auto found = Registry().find(record->GetOrder());
    if (found != Registry().end() && found->second == record)
        Registry().erase(found);
}

bool HitRecordRegistry::Contains(const CHitRecord* record) {
    const auto found = Registry().find(record->GetOrder());
    return found != Registry().end() && found->second == record;
}

const HitRecordRegistry::Records& HitRecordRegistry::GetRecords() {
    return Registry();
}

void UnregisterHitRecord(CHitRecord* record) {
    HitRecordRegistry::Erase(record);
}
