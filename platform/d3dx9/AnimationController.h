// Making the animation controller of a loaded .x file.
#pragma once

#include "platform/d3dx9/D3DXAnimation.h"
#include "platform/d3dx9/XFileData.h"

#include <vector>

// A controller holding the file's sets, with room for exactly those sets and the frames they
// animate, two tracks and 30 events, and the first set on track 0, enabled. The sets must
// not be empty.
ID3DXAnimationController* CreateAnimationController(const std::vector<XAnimationSet>& sets);
