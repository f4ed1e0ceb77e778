#include "scene/stage/FightCamera.h"

#include <algorithm>
#include <cmath>

namespace FightCamera {

namespace {

// The camera turns this much of the way towards its bearing on the centre, and the rest
// towards the side of the fighters' line.
constexpr float kBearingHold = 0.95f;
// The distance keeps this share of its difference from the wanted distance.
constexpr float kDistanceHold = 0.8f;
// The share of the way to the centre's height the eye moves while a fighter is on the ground,
// and while both are in the air.
constexpr float kGroundRise = 0.9f;
constexpr float kAirRise = 0.05f;
constexpr float kQuarterTurn = 1.5707963705062866f;
// Frames in which the camera's distance has long settled: it keeps 0.8 of its difference a
// frame.
constexpr int kSettleFrames = 600;

D3DXVECTOR3 EyeOf(const D3DXMATRIX& view) {
    D3DXMATRIX world;
    if (!D3DXMatrixInverse(&world, nullptr, &view))
        D3DXMatrixIdentity(&world);
    return {world._41, world._42, world._43};
}

D3DXQUATERNION Yaw(float angle) {
    D3DXQUATERNION turn;
    D3DXQuaternionRotationYawPitchRoll(&turn, angle, 0, 0);
    return turn;
}

float Horizontal(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

} // namespace

bool IsSwapped(const D3DXMATRIX& view, const D3DXVECTOR3& p0, const D3DXVECTOR3& p1) {
    D3DXVECTOR3 v0, v1;
    D3DXVec3TransformCoord(&v0, &p0, &view);
    D3DXVec3TransformCoord(&v1, &p1, &view);
    return v0.x > v1.x;
}

D3DXVECTOR3 FollowCentre(const D3DXVECTOR3& centre, const D3DXVECTOR3& p0, const D3DXVECTOR3& p1) {
    const D3DXVECTOR3 target = (p0 + p1) * 0.5f + D3DXVECTOR3(0, CENTRE_HEIGHT, 0);
    return centre + (target - centre) * CENTRE_FOLLOW;
}

D3DXMATRIX NextView(const D3DXMATRIX& view, const D3DXVECTOR3& centre, const D3DXVECTOR3& p0,
                    const D3DXVECTOR3& p1, bool swapped) {
    const D3DXVECTOR3 eye = EyeOf(view);
    // Square to the fighters' line, fighter 0 on the left; and the bearing on the centre now.
    const D3DXVECTOR3 across = swapped ? p1 - p0 : p0 - p1;
    const D3DXQUATERNION square = Yaw(std::atan2(across.x, across.z) + kQuarterTurn);
    const D3DXQUATERNION bearing = Yaw(std::atan2(centre.x - eye.x, centre.z - eye.z));
    D3DXQUATERNION turn;
    D3DXQuaternionSlerp(&turn, &square, &bearing, kBearingHold);

    const float spread = Horizontal(p0, p1);
    const float wanted =
        std::max({1.3f * spread, 1.2f * std::fabs(p0.y - p1.y) + LEAST_DISTANCE, LEAST_DISTANCE});
    const float distance = wanted + (Horizontal(eye, centre) - wanted) * kDistanceHold;

    D3DXMATRIX rotation;
    D3DXMatrixRotationQuaternion(&rotation, spread >= LEAST_SPREAD ? &turn : &bearing);
    const D3DXVECTOR3 back(0, 0, -distance);
    D3DXVECTOR3 offset;
    D3DXVec3TransformCoord(&offset, &back, &rotation);

    const float rise = p0.y == 0.0f || p1.y == 0.0f ? kGroundRise : kAirRise;
    const D3DXVECTOR3 next(centre.x + offset.x, eye.y + (centre.y - eye.y) * rise,
                           centre.z + offset.z);
    const D3DXVECTOR3 up(0, 1, 0);
    D3DXMATRIX result;
    D3DXMatrixLookAtLH(&result, &next, &centre, &up);
    return result;
}

float Reach(float spread, float rise, float speed) {
    D3DXVECTOR3 p0(-spread / 2, 0, 0), p1(spread / 2, rise, 0);
    D3DXVECTOR3 centre = (p0 + p1) * 0.5f + D3DXVECTOR3(0, CENTRE_HEIGHT, 0);
    const D3DXVECTOR3 eye = centre - D3DXVECTOR3(0, 0, LEAST_DISTANCE), up(0, 1, 0);
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &eye, &centre, &up);
    float farthest = 0;
    for (int frame = 0; frame < kSettleFrames; ++frame) {
        p0.z += speed;
        p1.z += speed;
        const bool swapped = IsSwapped(view, p0, p1);
        centre = FollowCentre(centre, p0, p1);
        view = NextView(view, centre, p0, p1, swapped);
        farthest = std::max(farthest, Horizontal(EyeOf(view), centre));
    }
    return farthest;
}

} // namespace FightCamera
