// Display modes compared and printed in test expectations.
#pragma once

#include "platform/d3d9/D3D9Structs.h"

#include <ostream>
#include <tuple>

// Two modes are equal when width, height, refresh rate and format all match. This lets EXPECT_EQ
// compare single modes and vectors of modes.
inline bool operator==(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b) {
    return std::tie(a.Width, a.Height, a.RefreshRate, a.Format) ==
           std::tie(b.Width, b.Height, b.RefreshRate, b.Format);
}

// Prints width x height @ rate and the numeric format, so failure messages show which mode
// differed.
inline std::ostream& operator<<(std::ostream& out, const D3DDISPLAYMODE& m) {
    return out << m.Width << "x" << m.Height << "@" << m.RefreshRate << " format " << m.Format;
}
