#include "fighter/SelfMovingMoves.h"

#include "engine/core/HGRandom.h"
#include "fighter/CExplosionEffect.h"

namespace {

constexpr float kBulletSpeed = 0.07f;
constexpr float kGrenadeSpeed = 0.07f;
constexpr float kGrenadeGravity = 0.0015f;
constexpr D3DXVECTOR3 kGrenadeStart(0, 0.83f, 0.23f);
constexpr float kCatSpeed = 0.06f;
constexpr float kCatGravity = 0.01f;
constexpr float kCatRise = 0.08f;
constexpr D3DXVECTOR3 kCatStart(-0.07f, 1.27f, 0.37f);
// The cat's motion plays this many frames a game frame while it flies.
constexpr int32_t kCatMotionRate = 2;
// A flight that has not come down in this many steps never will.
constexpr int32_t kLongestFlight = 10000;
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

// How much a step raises the object (a fall lowers it), from its vertical speed, which it
// changes for the next step: the grenade falls faster before it moves, the cat after.
float GrenadeRise(float& speed) {
    speed -= kGrenadeGravity;
    return speed;
}

float CatRise(float& speed) {
    const float rise = speed;
    speed -= kCatGravity;
    return rise;
}

// The frames a motion must last for an object starting at the height to come down to the
// ground by the rises of its steps, its motion playing that many frames a step in the air. Its
// update ends it before the step once its motion shows the last frame, so the step that lands
// must begin before then.
template <class Rise>
int32_t FramesToComeDown(float height, Rise rise, int32_t rate) {
    int32_t steps = 0;
    do {
        height += rise();
        ++steps;
    } while (height > 0 && steps < kLongestFlight);
    return (steps - 1) * rate + 2;
}

} // namespace

CBarrec9milli::CBarrec9milli(CFighter* fighter, int shot) : CSpecialMove(fighter, MODEL, nullptr) {
    Start(OnFighter(ShotOffset(shot), ShotPitch(shot)), MOTION);
}

bool CBarrec9milli::Step() {
    return Fly(0, 0, kBulletSpeed) && !EndsOnGround();
}

int32_t CBarrec9milli::MotionFramesToLand(float height) {
    // Its step along its own axes, pitched down.
    const D3DXVECTOR3 ahead(0, 0, kBulletSpeed);
    const D3DXMATRIX pitch = ShotPitch(DOWNWARD);
    D3DXVECTOR3 step;
    D3DXVec3TransformNormal(&step, &ahead, &pitch);
    return FramesToComeDown(
        height + ShotOffset(DOWNWARD).y, [&] { return step.y; }, 1);
}

CBarrecGrenade::CBarrecGrenade(CFighter* fighter) : CSpecialMove(fighter, MODEL, nullptr) {
    Start(OnFighter(kGrenadeStart), MOTION);
}

int32_t CBarrecGrenade::MotionFramesToLand(float height) {
    float speed = 0;
    return FramesToComeDown(
        height + kGrenadeStart.y, [&] { return GrenadeRise(speed); }, 1);
}

bool CBarrecGrenade::Step() {
    if (!Fly(0, GrenadeRise(m_fSpeedY), kGrenadeSpeed))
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

CFendralCMD2::CFendralCMD2(CFighter* fighter)
    : CSpecialMove(fighter, MODEL, "PR_NROMAL"), m_fSpeedY(kCatRise) {
    Start(OnFighter(kCatStart), MOTION);
}

int32_t CFendralCMD2::MotionFramesToLand(float height) {
    float speed = kCatRise;
    return FramesToComeDown(
        height + kCatStart.y, [&] { return CatRise(speed); }, kCatMotionRate);
}

bool CFendralCMD2::Step() {
    if (!Fly(0, CatRise(m_fSpeedY), kCatSpeed) || EndsOnGround())
        return false;
    for (int32_t frame = 1; frame < kCatMotionRate; ++frame)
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
