/*
 * Runs the fighter's status machine from requests. A request name is looked up in the current
 * status's request table, and the entry's kind decides what happens: REALTIME switches status at
 * once, POOL or EXECUTE waits in the one-slot buffer, and REJECT refuses it. ExecuteRequest makes
 * a switch by loading the destination status's motion and request table, so every later lookup
 * reads the new table. OnStatusChange handles requested changes and then rewrites the guard entry
 * to match the direction held and whether the fighter is airborne. UpdateGuard and Rewrite edit
 * entries of the live table in place, until the next switch reassigns it.
 */
#include "fighter/CFighter.h"
#include "fighter/StatusNames.h"

#include <cmath>

namespace {

constexpr float kHalfPi = D3DX_PI / 2;

// Compares by CString equality against each C string; an empty list gives false.
bool IsOneOf(const CString& name, std::initializer_list<const char*> names) {
    for (const char* candidate : names)
        if (name == candidate)
            return true;
    return false;
}

} // namespace

// Only EXECUTE and REALTIME entries switch status. A request that is missing from the table, or of
// another kind, leaves everything as it was, the buffer included.
void CFighter::ExecuteRequest(const CString& request) {
    const auto found = m_Requests.find(request);
    if (found == m_Requests.end())
        return;
    const CRequestRecord& record = found->second;
    if (record.m_Kind != RequestKind::EXECUTE && record.m_Kind != RequestKind::REALTIME)
        return;
    // Copied out because record refers into m_Requests, which this switch reassigns.
    const CString destination = record.m_strDestination;
    // The buffer is emptied even when the destination status is unknown. Otherwise a buffered
    // request naming a missing status would be retried every frame.
    m_Buffered.Empty();
    const auto status = m_StatusTable.find(destination);
    if (status == m_StatusTable.end())
        return;
    m_CurrentMotion = status->second.m_strMotion;
    m_Requests = status->second.m_Requests;
    m_State.m_Status = destination;
    // Step adds one before anything reads the count, so the first stepped frame of a status
    // reports 1.
    m_State.m_nStatusFrames = 0;
    m_Model.ChangeMotion(m_CurrentMotion);
}

// A request that the table lacks or refuses cannot run. Otherwise the stage is asked for the
// gauge's bars through a "GetExgage" message.
bool CFighter::CanExecute(const CString& request) {
    const auto found = m_Requests.find(request);
    if (found == m_Requests.end() || found->second.m_Kind == RequestKind::REJECT)
        return false;
    const int32_t cost = found->second.m_nCost;
    // The stage writes the gauge in whole bars; nobody answering leaves none.
    uint32_t bars = 0;
    const CString message("GetExgage");
    Send(&message, reinterpret_cast<uintptr_t>(&bars));
    // A gauge driven below zero has no bars; a negative cost is never met.
    if (static_cast<int32_t>(bars) < 0)
        bars = 0;
    // For example, 2 bars meet a cost of 0, 1 or 2 but not 3.
    return bars >= static_cast<uint32_t>(cost);
}

// A shot request is first narrowed by the aim to one of the shot levels. A POOL or EXECUTE entry
// fills the buffer only when it is empty, so the first buffered request wins until Step runs it.
// The guard entry is rewritten for every request, whether it is known or not.
void CFighter::OnStatusChange(const CString& requested) {
    const CString request = requested == RequestName::SHOT ? ShotRequest() : requested;
    const auto found = m_Requests.find(request);
    if (found != m_Requests.end()) {
        const RequestKind kind = found->second.m_Kind;
        if (kind == RequestKind::REALTIME)
            ExecuteRequest(request);
        else if ((kind == RequestKind::POOL || kind == RequestKind::EXECUTE) && m_Buffered.empty())
            m_Buffered = request;
    }
    ArmGuard(request);
}

// An opponent at or beyond a quarter turn to either side gets the middle shot. Otherwise, with
// RelativeFacing 0 the elevation is about 1.571, which first fits under 1.885 (fifth 2) and
// returns SHOTS[2]. An elevation of 0.5 fits under the first limit and returns SHOTS[4].
CString CFighter::ShotRequest() const {
    constexpr int kLevel = 2;
    if (std::fabs(AngleToOpponent()) >= kHalfPi)
        return RequestName::SHOTS[kLevel];
    // The elevation from straight down (0) to straight up (pi), in fifths: a low hip point
    // is the fifth shot, a high one the first.
    const float elevation = RelativeFacing() + kHalfPi;
    const float limits[] = {0.62831855f, 1.2566371f, 1.8849556f, 2.5132742f, 3.1415927f};
    for (int fifth = 0; fifth < 5; ++fifth)
        if (elevation <= limits[fifth])
            return RequestName::SHOTS[4 - fifth];
    // Reached when the elevation lies above the last limit or is NaN.
    return RequestName::SHOTS[kLevel];
}

// Later checks override earlier ones, so their order matters. The last check refuses guarding for
// an opponent more than a quarter turn away, whatever came before it.
void CFighter::ArmGuard(const CString& request) {
    using namespace RequestName;
    const CFighterState& state = m_State;
    const float y = state.m_vPos.y, vy = state.m_vVelocity.y;
    if (IsOneOf(request, {NEUTRAL, FORWARD, SQUAT, JUMP, JUMPFORWARD}))
        Rewrite(GUARD, RequestKind::REJECT);
    if ((y > 0 || vy != 0) && IsOneOf(request, {BACKWARD, JUMPBACKWARD, SQUATBACKWARD}))
        Rewrite(GUARD, RequestKind::REALTIME, StatusName::GUARDJUMP);
    if (y == 0 && vy == 0 && IsOneOf(request, {BACKWARD, JUMPBACKWARD}))
        Rewrite(GUARD, RequestKind::REALTIME, StatusName::GUARD);
    // This checks only the height, so a fighter at y 0 that has vertical speed gets GUARDSQUAT
    // over the GUARDJUMP set just above.
    if (y == 0 && request == SQUATBACKWARD)
        Rewrite(GUARD, RequestKind::REALTIME, StatusName::GUARDSQUAT);
    if (std::fabs(AngleToOpponent()) > kHalfPi)
        Rewrite(GUARD, RequestKind::REJECT);
}

// GUARDEND becomes immediate. In FUNBARI or FUNBARISQUAT, the back request of the other posture is
// refused. The alert heights gathered this frame are cleared.
void CFighter::UpdateGuard() {
    Rewrite(RequestName::GUARDEND, RequestKind::REALTIME);
    if (m_State.m_Status == StatusName::FUNBARI)
        Rewrite(RequestName::SQUATBACKWARD, RequestKind::REJECT);
    if (m_State.m_Status == StatusName::FUNBARISQUAT)
        Rewrite(RequestName::BACKWARD, RequestKind::REJECT);
    m_State.m_nAlertHeights = 0;
}

// Only changes an entry of the current table: a request the status does not list is ignored, and a
// null destination keeps the old one.
void CFighter::Rewrite(const char* request, RequestKind kind, const char* destination) {
    const auto found = m_Requests.find(request);
    if (found == m_Requests.end())
        return;
    found->second.m_Kind = kind;
    if (destination)
        found->second.m_strDestination = destination;
}

// Feeds the event back through the fighter's own "StatusChange" handling, with the name's address
// as the argument, so the name must outlive the call.
void CFighter::RaiseEvent(const CString& name) {
    const CString message("StatusChange");
    OnMessage(&message, reinterpret_cast<uintptr_t>(&name), nullptr);
}
