// Angle helpers shared by the fighters and the computer opponents.
#pragma once

// With mode 1 an angle outside -pi..pi is moved into that range by whole turns; any other
// mode, or an angle already in range, leaves it unchanged. Radians.
float WrapAngle(float angle, int mode);
