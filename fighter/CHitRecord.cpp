/*
 * Keeps two process-wide lists of hit records. One is a set of every living record, originals and
 * copies, used to recognise a record's address among other arguments. The other is the judges'
 * registry, a vector of (order, record) pairs sorted by order. Each record takes the next order
 * number when built; only the default constructor enters the registry, and the destructor takes
 * the record out of both lists. Removing a record leaves a null hole. Holes are squeezed out when
 * they exceed half the entries or when the list is next read, so the pairs stay sorted for binary
 * search.
 */
#include "fighter/CHitRecord.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Starts at 1 and only grows, so entries appended as records are built are already sorted. Copies
// use up numbers too.
uint64_t g_qwNextOrder = 1;

// The registry's entries, holes included, and how many holes there are.
struct RegistryList {
    HitRecordRegistry::Records entries;
    size_t holes = 0;
};

RegistryList& Registry() {
    // Never freed, so records destroyed late in shutdown still find the registry.
    static auto* registry = new RegistryList;
    return *registry;
}

void CloseHoles() {
    RegistryList& registry = Registry();
    // erase_if keeps the order of what remains, so the list stays sorted.
    std::erase_if(registry.entries, [](const HitRecordRegistry::Records::value_type& entry) {
        return !entry.second;
    });
    registry.holes = 0;
}

// The first entry of that order or a later one, holes included.
HitRecordRegistry::Records::iterator FirstFrom(uint64_t order) {
    HitRecordRegistry::Records& entries = Registry().entries;
    // A binary search by order; holes keep their order numbers, so they are still found.
    return std::lower_bound(entries.begin(), entries.end(), order,
                            [](const HitRecordRegistry::Records::value_type& entry, uint64_t key) {
                                return entry.first < key;
                            });
}

// The entry of that record, when it is in.
bool IsEntryOf(HitRecordRegistry::Records::iterator at, const CHitRecord* record) {
    // Checks the address as well as the order, so a hole at that order does not count.
    return at != Registry().entries.end() && at->first == record->GetOrder() &&
           at->second == record;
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

// The copy takes a fresh order and joins Living, so FromArgument accepts it. It stays out of the
// registry, so the Erase in its destructor finds no entry and does nothing.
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
    // For example, a matrix that scales by 2 maps (0, 0, 0.5) one unit from the centre, giving
    // radius 1. Under a non-uniform scale, only the local z axis counts.
    const D3DXVECTOR3 rim(0, 0, 0.5f);
    D3DXVECTOR3 image;
    D3DXVec3TransformCoord(&image, &rim, &m_matWorld);
    const D3DXVECTOR3 radius = image - GetCentre();
    return D3DXVec3Length(&radius);
}

bool CHitRecord::Meets(const CHitRecord& other) const {
    return SpheresMeet(GetCentre(), GetRadius(), other.GetCentre(), other.GetRadius());
}

bool SpheresMeet(const D3DXVECTOR3& centreA, float radiusA, const D3DXVECTOR3& centreB,
                 float radiusB) {
    const D3DXVECTOR3 apart = centreA - centreB;
    return D3DXVec3Length(&apart) <= radiusA + radiusB;
}

const CHitRecord* CHitRecord::FromArgument(uintptr_t arg) {
    const auto* record = reinterpret_cast<const CHitRecord*>(arg);
    // The address is checked in the living set before it is treated as a record. Any other value,
    // such as the address of a text argument, yields null.
    return Living().count(record) ? record : nullptr;
}

void HitRecordRegistry::Insert(CHitRecord* record) {
    RegistryList& registry = Registry();
    Records& entries = registry.entries;
    // Records are entered as they are made, so the new one nearly always goes at the end.
    if (entries.empty() || entries.back().first < record->GetOrder()) {
        entries.emplace_back(record->GetOrder(), record);
        return;
    }
    const auto at = FirstFrom(record->GetOrder());
    // A new order is inserted in its place. An existing hole is refilled and the hole count drops.
    // A live entry is left as it is, whichever record it holds.
    if (at == entries.end() || at->first != record->GetOrder()) {
        entries.emplace(at, record->GetOrder(), record);
    } else if (!at->second) {
        at->second = record;
        --registry.holes;
    }
}

void HitRecordRegistry::Erase(const CHitRecord* record) {
    const auto at = FirstFrom(record->GetOrder());
    if (!IsEntryOf(at, record))
        return;
    at->second = nullptr;
    RegistryList& registry = Registry();
    // For example, with 10 entries the sixth hole triggers closing, since 6 > 5.
    if (++registry.holes > registry.entries.size() / 2)
        CloseHoles();
}

bool HitRecordRegistry::Contains(const CHitRecord* record) {
    return IsEntryOf(FirstFrom(record->GetOrder()), record);
}

const HitRecordRegistry::Records& HitRecordRegistry::GetRecords() {
    // Closing the holes first means the list handed out has no null entries, as long as nothing
    // leaves while it is walked.
    if (Registry().holes)
        CloseHoles();
    return Registry().entries;
}

// The record stays in Living, so FromArgument still recognises it.
void UnregisterHitRecord(CHitRecord* record) {
    HitRecordRegistry::Erase(record);
}
