#include "fighter/SelfMovingMoves.h"

#include "engine/core/HGRandom.h"
#include "fighter/CExplosionEffect.h"

namespace {

constexpr float kBulletSpeed = 0.07f;
constexpr float kGrenadeSpeed = 0.07f;
constexpr float kGrenadeGravity = 0.0015f;
constexpr float kCatSpeed = 0.06f;
constexpr float kCatGravity = 0.01f;
constexpr float kFigureSpeed = 0.2f;
// The figure's height: the centre, give or take the spread.
constexpr float kFigureHeight = 1.5f;
constexpr float kFigureSpread = 1.2f;

D3DXMATRIX ShotPitch(int shot) {
    D3DXMATRIX pitch;
    if (shot == CBarrec9milli::DOWNWARD)
        return *D3DXMatrixRotationX(&pitch, D3DX_PI / 4);
    return *D3DXMatrixIdentity(&pitch);
}

D3DXVECTOR3 ShotOffset(int shot) {
    if (shot == CBarrec9milli::DOWNWARD)
        return {0, 0.47f, 0.75f};
    return {0, 0.95f, 0.82f};
}

} // namespace

CBarrec9milli::CBarrec9milli(CFighter* fighter, int shot) : CSpecialMove(fighter, MODEL, nullptr) {
    Start(OnFighter(ShotOffset(shot), ShotPitch(shot)), MOTION);
}

bool CBarrec9milli::Step() {
    return Fly(0, 0, kBulletSpeed) && !EndsOnGround();
}

CBarrecGrenade::CBarrecGrenade(CFighter* fighter) : CSpecialMove(fighter, MODEL, nullptr) {
    Start(OnFighter({0, 0.83f, 0.23f}), MOTION);
}

bool CBarrecGrenade::Step() {
    m_fSpeedY -= kGrenadeGravity;
    if (!Fly(0, m_fSpeedY, kGrenadeSpeed))
        return false;
    if (HasLanded()) {
        Explode();
        return false;
    }
    return true;
}

bool CBarrecGrenade::OnStruck() {
    Explode();
    return false;
}

void CBarrecGrenade::Explode() {
    new CExplosionEffect(GetFighter(), GetPosition());
    delete this;
}

CFendralCMD2::CFendralCMD2(CFighter* fighter) : CSpecialMove(fighter, MODEL, "PR_NROMAL") {
    Start(OnFighter({-0.07f, 1.27f, 0.37f}), MOTION);
}

bool CFendralCMD2::Step() {
    const float rise = m_fSpeedY;
    m_fSpeedY -= kCatGravity;
    if (!Fly(0, rise, kCatSpeed) || EndsOnGround())
        return false;
    m_Motion.AdvanceFrame();
    return true;
}

CCorvaneEX1::CCorvaneEX1(CFighter* fighter) : CSpecialMove(fighter, MODEL, "PR_NORMAL") {
    const float height = kFigureHeight - kFigureSpread + RandomFloat(2 * kFigureSpread);
    Start(OnFighter({0, height, -1.0f}), MOTION);
}

bool CCorvaneEX1::Step() {
    return Fly(0, 0, kFigureSpeed);
}

bool CCorvaneEX1::OnStruck() {
    m_Motion.ChangeMotion(HIDDEN_MOTION);
    return true;
}
