// Direct3D state values turned into their OpenGL counterparts. Every value passed here has been
// accepted by the rules in DeviceState.h.
#pragma once

#include "platform/d3d9/D3D9Enums.h"
#include "platform/d3d9/D3D9Formats.h"
#include "platform/d3d9/GLHeaders.h"

GLenum GLBlendFactor(DWORD blend);
GLenum GLCompareFunction(DWORD compare);
GLenum GLMinFilter(DWORD minFilter, DWORD mipFilter);
GLenum GLMagFilter(DWORD magFilter);
GLenum GLWrapMode(DWORD address);
GLenum GLPrimitiveMode(D3DPRIMITIVETYPE type);

// A texture-stage argument as a combiner source.
GLenum GLCombinerSource(DWORD argument);

// Storage for colour surfaces: X8 formats have no alpha, so that they sample and blend with
// alpha 1 as Direct3D's do.
GLenum GLColorInternalFormat(D3DFORMAT format);
GLenum GLDepthInternalFormat(D3DFORMAT format);
