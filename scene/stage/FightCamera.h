// The stage's camera during a fight. Each fight frame the point the camera looks at (the
// centre) moves 30 % of the way towards the point 1.0 above the middle of the two fighters.
// The computed camera then stands beside the line between the fighters, looking at the
// centre: it turns slowly towards the side of that line it is on, keeps its distance a little
// more than the fighters' spread (at least 3.0), and sinks to the centre's height while a
// fighter is on the ground. Fighters closer than 0.2 give the line no direction: the camera
// then keeps its bearing on the centre.
#pragma once

#include "platform/d3dx9/D3DXMath.h"

namespace FightCamera {

// The height of the centre above the middle of the fighters.
inline constexpr float CENTRE_HEIGHT = 1.0f;
// The share of the way the centre moves in a frame.
inline constexpr float CENTRE_FOLLOW = 0.3f;
// The least distance of the camera from the centre.
inline constexpr float LEAST_DISTANCE = 3.0f;
// Closer fighters give the camera no bearing of their own.
inline constexpr float LEAST_SPREAD = 0.2f;

// Whether fighter 0 (at p0) stands to the right of fighter 1 (at p1) in the view.
bool IsSwapped(const D3DXMATRIX& view, const D3DXVECTOR3& p0, const D3DXVECTOR3& p1);
// The centre moved on by one frame.
D3DXVECTOR3 FollowCentre(const D3DXVECTOR3& centre, const D3DXVECTOR3& p0, const D3DXVECTOR3& p1);
// The computed camera's view for the next frame, from its view now, the centre (already moved
// on) and the fighters; swapped as IsSwapped gives it.
D3DXMATRIX NextView(const D3DXMATRIX& view, const D3DXVECTOR3& centre, const D3DXVECTOR3& p0,
                    const D3DXVECTOR3& p1, bool swapped);

// The farthest the computed camera stands from the centre along the floor while the fighters
// stand at most `spread` apart, one at most `rise` above the other, and move at most `speed`
// a frame: what the camera does, played on a pair at those limits that runs straight away from
// it (the centre then draws ahead of the camera, which lags the most behind it). The camera
// turns any way round the centre with the fighters' line, so it may stand that far towards
// any side.
float Reach(float spread, float rise, float speed);

} // namespace FightCamera
