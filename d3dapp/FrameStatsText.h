// The statistics line of the running device: frame rate, back-buffer size and formats,
// and multisampling.
#pragma once

#include "platform/classlib/CString.h"
#include "platform/d3d9/D3D9Formats.h"

struct FrameStatsInfo {
    float framesPerSecond;
    UINT width, height; // of the back buffer
    D3DFORMAT backBufferFormat;
    D3DFORMAT adapterFormat;
    bool usesDepthBuffer;
    D3DFORMAT depthStencilFormat;
    UINT multisampleType;
};

// "60.00 fps (640x480), X8R8G8B8 (D16)": the back-buffer format, or "backbuf %s, adapter %s"
// when the adapter's differs; " (%s)" with the depth/stencil format when a depth buffer is
// used; " (Nonmaskable Multisample)" or " (Nx Multisample)" for multisample types 1 to 16.
// The text is as long as it needs to be.
CString FrameStatsText(const FrameStatsInfo& info);
