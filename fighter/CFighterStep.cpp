/*
 * Advances one fighter by one fight frame in a fixed order. First the counters and per-frame flags
 * reset and the velocity moves the fighter. Then the horizontal distance to the opponent is
 * measured once and reused for pushing apart, tethering, the throw window and turning. Landing is
 * detected, and the models are placed and advanced. Events, the buffered request, the damage drain
 * and the photograph work come last. The opponent is read only from m_OpponentState, and this code
 * never writes it.
 */
#include "engine/core/HGAngle.h"
#include "fighter/CFighter.h"
#include "fighter/StatusNames.h"

#include <algorithm>
#include <cmath>

namespace {

// Taken from the vertical velocity each frame the fighter is off the floor with gravity on.
constexpr float kGravity = 0.01f;
// Fighters closer than this push each other apart, each by a third of the overlap.
constexpr float kPushDistance = 0.7f;
constexpr float kPushShare = 3.0f;
// Both fighters must stand on the floor and be at most this far apart horizontally for the throw
// and behind requests to be offered.
constexpr float kThrowDistance = 1.2f;
// A fighter keeps facing an opponent in front of it unless the opponent is this close.
constexpr float kFollowMinDistance = 0.2f;
// The slerp fraction: each frame closes 40% of the turn left toward the opponent.
constexpr float kFollowFactor = 0.4f;
// A pending damage of 1 drains to zero in about five frames.
constexpr float kPendingDamageDrain = 0.2f;
constexpr float kHalfPi = D3DX_PI / 2;

// Drops the height, so directions between fighters lie in the floor plane.
D3DXVECTOR3 Horizontal(const D3DXVECTOR3& v) {
    return {v.x, 0, v.z};
}

} // namespace

void CFighter::Step() {
    CFighterState& state = m_State;
    ++state.m_nStatusFrames;
    state.m_bMuboubi = 0;
    state.m_bShutterChance = 0;

    // d is measured after moving. Pushing and tethering then change the position without
    // remeasuring, so the throw window and turning see the distance before those corrections.
    Move(state);
    const float d = HorizontalDistance();
    PushApart(d);
    Tether(d);
    const bool landed = Land(state);

    D3DXMATRIX rotation, translation;
    D3DXMatrixRotationQuaternion(&rotation, &state.m_qRot);
    D3DXMatrixTranslation(&translation, state.m_vPos.x, state.m_vPos.y, state.m_vPos.z);
    // Only the main model gets the world matrix; the other three only advance.
    m_Model.SetWorldMatrix(rotation * translation);
    for (HGMotionObject* model : {&m_Model, &m_ComboModel, &m_FinderModel, &m_FinishModel})
        model->AdvanceFrame();

    if (landed)
        RaiseEvent(RequestName::LAND);
    UpdateThrowWindow(d);
    Follow(d);
    // While refollowing, the fighter is never marked behind, even with the opponent at its back.
    state.m_bBehind = std::fabs(AngleToOpponent()) <= kHalfPi || state.m_bRefollow ? 0 : 1;
    CountDownGetup();
    // ExecuteRequest returns before emptying the buffer for a POOL entry. Such a request stays
    // buffered and is retried every frame, until a switch or a rewrite of its entry.
    if (!m_Buffered.empty())
        ExecuteRequest(CString(m_Buffered));
    state.m_fPendingDamage = std::max(0.0f, state.m_fPendingDamage - kPendingDamageDrain);
    if (m_nShotState == 1)
        AimPhoto();
    else if (m_nShotState == 2)
        JudgePhoto();
}

// Height is ignored, so a fighter directly above the other is at distance 0.
float CFighter::HorizontalDistance() const {
    const D3DXVECTOR3 apart = m_State.m_vPos - m_OpponentState.m_vPos;
    return std::hypot(apart.x, apart.z);
}

// Acts only within the push distance and when the vertical body spans overlap. It moves only this
// fighter, away from the opponent; for example, d 0.4 moves it (0.7 - 0.4) / 3 = 0.1.
void CFighter::PushApart(float d) {
    const CFighterState& other = m_OpponentState;
    D3DXVECTOR3& pos = m_State.m_vPos;
    if (d > kPushDistance || pos.y + m_State.m_fBodyBottom > other.m_vPos.y + other.m_fBodyTop ||
        other.m_vPos.y + other.m_fBodyBottom > pos.y + m_State.m_fBodyTop)
        return;
    // Fighters on one spot have no direction between them: each goes back toward its own
    // starting side, so that the two part.
    D3DXVECTOR3 away(m_nSide == 0 ? -1.0f : 1.0f, 0, 0);
    if (d > 0)
        away = Horizontal(pos - other.m_vPos) / d;
    pos += away * ((kPushDistance - d) / kPushShare);
}

// Pulls the fighter straight toward the opponent so that the horizontal gap equals the tether,
// leaving the height alone. For example, with a tether of 5 and the opponent at the origin, a
// fighter at x 6 goes to x 5.
void CFighter::Tether(float d) {
    if (d < TETHER_DISTANCE)
        return;
    D3DXVECTOR3& pos = m_State.m_vPos;
    const D3DXVECTOR3& other = m_OpponentState.m_vPos;
    pos.x = other.x + (pos.x - other.x) * TETHER_DISTANCE / d;
    pos.z = other.z + (pos.z - other.z) * TETHER_DISTANCE / d;
}

// Gravity acts only while y is not 0, so a fighter standing with gravity on keeps zero vertical
// speed. The orientation turns the velocity into world space, so a +z velocity moves the fighter
// where it faces.
void CFighter::Move(CFighterState& state) {
    if (state.m_bGravity && state.m_vPos.y != 0)
        state.m_vVelocity.y -= kGravity;
    D3DXMATRIX rotation;
    D3DXMatrixRotationQuaternion(&rotation, &state.m_qRot);
    D3DXVECTOR3 move;
    state.m_vPos += *D3DXVec3TransformNormal(&move, &state.m_vVelocity, &rotation);
}

// Snaps to the floor only when at or below it and moving down. A fighter resting at y 0 without
// vertical speed does not land again, so LAND fires once per descent.
bool CFighter::Land(CFighterState& state) {
    if (state.m_vPos.y > 0 || state.m_vVelocity.y >= 0)
        return false;
    state.m_vPos.y = 0;
    state.m_vVelocity.y = 0;
    return true;
}

// The throw and behind requests are opened or refused every frame. A refused one is also dropped
// from the buffer, so it cannot run after the fighters part.
void CFighter::UpdateThrowWindow(float d) {
    const bool inReach =
        m_State.m_vPos.y == 0 && m_OpponentState.m_vPos.y == 0 && d <= kThrowDistance;
    for (const char* request : {RequestName::BEHIND, RequestName::THROW}) {
        Rewrite(request, inReach ? RequestKind::EXECUTE : RequestKind::REJECT);
        if (!inReach && m_Buffered == request)
            m_Buffered.Empty();
    }
}

// Turns while following with the opponent in front and not too close, or at any time while
// refollowing. Refollowing clears once this frame's turn has brought the opponent in front.
void CFighter::Follow(float d) {
    CFighterState& state = m_State;
    const bool inFront = std::fabs(AngleToOpponent()) <= kHalfPi;
    if (!((state.m_bFollow && inFront && d >= kFollowMinDistance) || state.m_bRefollow))
        return;
    // On the opponent's own spot there is no direction to turn to.
    if (d > 0) {
        const D3DXQUATERNION target = Facing(m_OpponentState.m_vPos - state.m_vPos);
        D3DXQuaternionSlerp(&state.m_qRot, &state.m_qRot, &target, kFollowFactor);
    }
    if (state.m_bRefollow && std::fabs(AngleToOpponent()) <= kHalfPi)
        state.m_bRefollow = 0;
}

// A knocked-out fighter gets no get-up. The counter stops at zero, so GETUP is raised every frame
// it stays there; starting from 3, it first fires on the third frame.
void CFighter::CountDownGetup() {
    CFighterState& state = m_State;
    if (state.m_nVital <= 0)
        return;
    if (state.m_nGetupCounter > 0)
        --state.m_nGetupCounter;
    if (state.m_nGetupCounter == 0)
        RaiseEvent(RequestName::GETUP);
}

// A yaw of atan2(x, z) maps +z to angle 0, matching a fighter that looks along local +z; height is
// ignored.
D3DXQUATERNION CFighter::Facing(const D3DXVECTOR3& direction) {
    D3DXQUATERNION facing;
    return *D3DXQuaternionRotationYawPitchRoll(&facing, std::atan2(direction.x, direction.z), 0, 0);
}

// Rotating by the inverse orientation gives the vector in the fighter's own frame, where +z is
// ahead.
D3DXVECTOR3 CFighter::ToLocal(const D3DXVECTOR3& vector) const {
    D3DXQUATERNION inverse;
    D3DXQuaternionInverse(&inverse, &m_State.m_qRot);
    D3DXMATRIX rotation;
    D3DXMatrixRotationQuaternion(&rotation, &inverse);
    D3DXVECTOR3 local;
    return *D3DXVec3TransformNormal(&local, &vector, &rotation);
}

// The angle between straight ahead and the opponent, from the local x and z only. Callers treat a
// magnitude above a quarter turn as behind.
float CFighter::AngleToOpponent() const {
    const D3DXVECTOR3 local = ToLocal(m_OpponentState.m_vPos - m_State.m_vPos);
    return WrapAngle(std::atan2(local.x, local.z), 1);
}

// The pitch from the eye to the opponent's hip in the fighter's frame; ShotRequest adds a quarter
// turn to it.
float CFighter::RelativeFacing() const {
    const D3DXVECTOR3 local = ToLocal(m_OpponentState.m_vHip - m_vEye);
    return WrapAngle(std::atan2(local.y, local.z), 1);
}
