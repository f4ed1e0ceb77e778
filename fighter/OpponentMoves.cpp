#include "fighter/OpponentMoves.h"

#include "fighter/CFighter.h"

namespace {

// Closer than this on the ground, the fighters give no direction to face.
constexpr float kSameSpot = 1e-4f;

// The point on the ground below the position.
D3DXVECTOR3 Grounded(const D3DXVECTOR3& position) {
    return {position.x, 0, position.z};
}

} // namespace

CGastrovEX1::CGastrovEX1(CFighter* fighter)
    : CSpecialMove(fighter, MODEL, "PR_NORMAL"), m_qFacing(fighter->GetState().m_qRot) {
    LoadModel(m_Spear, SPEAR_MODEL, "PR_NORMAL");
    Start(OnFighter({0, 0, 0}), MOTION);
}

bool CGastrovEX1::Step() {
    if (EndsWithMotion())
        return false;
    if (HasSpear() && m_Spear.IsMotionEnd()) {
        delete this;
        return false;
    }
    PlaceSpear();
    m_Spear.AdvanceFrame();
    Shown().AdvanceFrame();
    return true;
}

void CGastrovEX1::OnMoveMessage(const CString& message, uintptr_t, HGMessageSender*) {
    if (message != "ToP2")
        return;
    // Placed at once: called at the trident's first frame, before any step placed it, the
    // spear would otherwise be drawn and judged at the world's origin.
    PlaceSpear();
    m_Spear.ChangeMotion(MOTION);
}

HGMotionObject& CGastrovEX1::Shown() {
    return HasSpear() ? m_Spear : m_Motion;
}

void CGastrovEX1::PlaceSpear() {
    m_Spear.SetWorldMatrix(TurnedAt(m_qFacing, GetFighter()->GetOpponentState().m_vPos));
}

CQuessaCMD3::CQuessaCMD3(CFighter* fighter) : CSpecialMove(fighter, MODEL, "PR_NORMAL") {
    Start(TurnedAt(fighter->GetState().m_qRot, Grounded(fighter->GetOpponentState().m_vPos)),
          MOTION);
}

CQuessaEX1::CQuessaEX1(CFighter* fighter) : CSpecialMove(fighter, MODEL, "PR_NORMAL") {
    m_Motion.ChangeMotion(MOTION);
}

void CQuessaEX1::OnMoveMessage(const CString& message, uintptr_t, HGMessageSender*) {
    if (message != "AdjustPos")
        return;
    const CFighterState& own = GetFighter()->GetState();
    const D3DXVECTOR3 eye = Grounded(own.m_vPos);
    const D3DXVECTOR3 at = Grounded(GetFighter()->GetOpponentState().m_vPos);
    D3DXQUATERNION facing = own.m_qRot;
    const D3DXVECTOR3 apart = at - eye;
    if (D3DXVec3Length(&apart) >= kSameSpot) {
        const D3DXVECTOR3 up(0, 1, 0);
        D3DXMATRIX view, world;
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixInverse(&world, nullptr, &view);
        D3DXQuaternionRotationMatrix(&facing, &world);
    }
    m_Motion.SetWorldMatrix(TurnedAt(facing, at));
}
