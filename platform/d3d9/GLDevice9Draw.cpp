// Drawing: the shadow state is brought into OpenGL's fixed-function pipeline (only what changed
// since the last draw), lit vertices are lit by the device itself (VertexLighting.h), and the
// vertices are drawn from memory with client-side arrays.
#include "platform/d3d9/ClipSpace.h"
#include "platform/d3d9/D3D9Errors.h"
#include "platform/d3d9/FormatSupport.h"
#include "platform/d3d9/GLDevice9.h"
#include "platform/d3d9/GLTranslate.h"
#include "platform/d3d9/Matrix4.h"
#include "platform/d3d9/VertexLighting.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

void Enable(GLenum capability, bool on) {
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

// Sets one half (colour or alpha) of a stage's combiner. A disabled alpha operation passes the
// current alpha on.
void SetCombiner(bool alpha, DWORD op, DWORD arg1, DWORD arg2) {
    const GLenum combine = alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
    const GLenum source0 = alpha ? GL_SRC0_ALPHA : GL_SRC0_RGB;
    const GLenum source1 = alpha ? GL_SRC1_ALPHA : GL_SRC1_RGB;
    const GLint operand = alpha ? GL_SRC_ALPHA : GL_SRC_COLOR;
    glTexEnvi(GL_TEXTURE_ENV, alpha ? GL_OPERAND0_ALPHA : GL_OPERAND0_RGB, operand);
    glTexEnvi(GL_TEXTURE_ENV, alpha ? GL_OPERAND1_ALPHA : GL_OPERAND1_RGB, operand);
    switch (op) {
    case D3DTOP_MODULATE:
        glTexEnvi(GL_TEXTURE_ENV, combine, GL_MODULATE);
        glTexEnvi(GL_TEXTURE_ENV, source0, static_cast<GLint>(GLCombinerSource(arg1)));
        glTexEnvi(GL_TEXTURE_ENV, source1, static_cast<GLint>(GLCombinerSource(arg2)));
        return;
    case D3DTOP_SELECTARG1:
    case D3DTOP_SELECTARG2:
        glTexEnvi(GL_TEXTURE_ENV, combine, GL_REPLACE);
        glTexEnvi(GL_TEXTURE_ENV, source0,
                  static_cast<GLint>(GLCombinerSource(op == D3DTOP_SELECTARG1 ? arg1 : arg2)));
        return;
    default:
        glTexEnvi(GL_TEXTURE_ENV, combine, GL_REPLACE);
        glTexEnvi(GL_TEXTURE_ENV, source0, GL_PREVIOUS);
        return;
    }
}

} // namespace

HRESULT GLDevice9::DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount,
                                   const void* pVertexStreamZeroData, UINT VertexStreamZeroStride) {
    VertexLayout layout;
    const UINT count = VerticesForPrimitives(PrimitiveType, PrimitiveCount);
    if (!pVertexStreamZeroData || count == 0 || !m_inScene ||
        !ParseVertexFormat(m_state.fvf, &layout) || VertexStreamZeroStride < layout.size)
        return D3DERR_INVALIDCALL;
    // Drawing from memory leaves stream 0 unset, as in Direct3D.
    Bind(m_stream, static_cast<GLVertexBuffer9*>(nullptr));
    m_streamOffset = m_streamStride = 0;
    return Draw(layout, PrimitiveType, count, static_cast<const BYTE*>(pVertexStreamZeroData),
                VertexStreamZeroStride, 0, count, nullptr, false, 0);
}

HRESULT GLDevice9::DrawIndexedPrimitive(D3DPRIMITIVETYPE Type, INT BaseVertexIndex, UINT, UINT,
                                        UINT startIndex, UINT primCount) {
    VertexLayout layout;
    const UINT count = VerticesForPrimitives(Type, primCount);
    if (count == 0 || !m_inScene || !m_stream || !m_indices ||
        !ParseVertexFormat(m_state.fvf, &layout) || m_streamStride < layout.size ||
        m_streamOffset > m_stream->Length())
        return D3DERR_INVALIDCALL;
    const bool wide = m_indices->Format() == D3DFMT_INDEX32;
    const UINT indexSize = wide ? 4 : 2;
    const UINT indexCount = m_indices->Length() / indexSize;
    if (startIndex > indexCount || count > indexCount - startIndex)
        return D3DERR_INVALIDCALL;
    // The indices are checked against the buffer: Direct3D trusts MinVertexIndex and
    // NumVertices, which would let a wrong index read outside the buffer.
    const BYTE* indices = m_indices->Data() + static_cast<size_t>(startIndex) * indexSize;
    UINT lowest = 0xFFFFFFFF, highest = 0;
    for (UINT i = 0; i < count; ++i) {
        UINT index;
        if (wide) {
            std::memcpy(&index, indices + 4 * static_cast<size_t>(i), 4);
        } else {
            uint16_t narrow;
            std::memcpy(&narrow, indices + 2 * static_cast<size_t>(i), 2);
            index = narrow;
        }
        lowest = std::min(lowest, index);
        highest = std::max(highest, index);
    }
    const long long vertices = (m_stream->Length() - m_streamOffset) / m_streamStride;
    const long long first = static_cast<long long>(BaseVertexIndex) + lowest;
    const long long last = static_cast<long long>(BaseVertexIndex) + highest;
    if (first < 0 || last >= vertices)
        return D3DERR_INVALIDCALL;
    return Draw(layout, Type, count, m_stream->Data() + m_streamOffset, m_streamStride,
                static_cast<UINT>(first), static_cast<UINT>(last + 1), indices, wide,
                BaseVertexIndex);
}

HRESULT GLDevice9::Draw(const VertexLayout& layout, D3DPRIMITIVETYPE type, UINT count,
                        const BYTE* vertices, UINT stride, UINT firstVertex, UINT endVertex,
                        const void* indices, bool indices32, INT baseVertex) {
    MakeCurrent();
    ApplyTarget();
    ApplyViewport(layout.pretransformed);
    ApplyRenderStates();
    ApplyTransforms(layout.pretransformed);
    ApplyStages();
    ApplySamplers();
    BindVertexArrays(layout, vertices, stride, firstVertex, endVertex);
    const GLenum mode = GLPrimitiveMode(type);
    if (indices)
        glDrawElementsBaseVertex(mode, static_cast<GLsizei>(count),
                                 indices32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, indices,
                                 baseVertex);
    else
        glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    return D3D_OK;
}

void GLDevice9::ApplyTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, m_drawFramebuffer);
    if (!(m_dirty & kDirtyTarget))
        return;
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           m_renderTarget->GLName(), static_cast<GLint>(m_renderTarget->Level()));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    if (m_depthStencil)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                                  HasStencil(m_depthStencil->Desc().Format)
                                      ? GL_DEPTH_STENCIL_ATTACHMENT
                                      : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, m_depthStencil->GLName());
    m_dirty &= ~kDirtyTarget;
}

void GLDevice9::ApplyViewport(bool pretransformed) {
    if (m_dirty & kDirtyViewport) {
        glViewport(static_cast<GLint>(m_viewport.X), static_cast<GLint>(m_viewport.Y),
                   static_cast<GLsizei>(m_viewport.Width), static_cast<GLsizei>(m_viewport.Height));
        m_dirty &= ~kDirtyViewport;
    }
    // Pre-transformed vertices carry their depth itself.
    if (pretransformed)
        glDepthRange(0.0, 1.0);
    else
        glDepthRange(m_viewport.MinZ, m_viewport.MaxZ);
}

void GLDevice9::ApplyRenderStates() {
    if (!(m_dirty & kDirtyRender))
        return;
    const auto& rs = m_state.render;
    Enable(GL_DEPTH_TEST, rs[D3DRS_ZENABLE] != D3DZB_FALSE);
    glDepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
    glDepthFunc(GLCompareFunction(rs[D3DRS_ZFUNC]));
    Enable(GL_ALPHA_TEST, rs[D3DRS_ALPHATESTENABLE] != FALSE);
    glAlphaFunc(GLCompareFunction(rs[D3DRS_ALPHAFUNC]),
                static_cast<float>(rs[D3DRS_ALPHAREF]) / 255.0f);
    Enable(GL_BLEND, rs[D3DRS_ALPHABLENDENABLE] != FALSE);
    glBlendFunc(GLBlendFactor(rs[D3DRS_SRCBLEND]), GLBlendFactor(rs[D3DRS_DESTBLEND]));
    // Direct3D culls the faces whose vertices run in the given direction on screen; clip
    // control keeps OpenGL's facing in the same screen orientation.
    Enable(GL_CULL_FACE, rs[D3DRS_CULLMODE] != D3DCULL_NONE);
    glCullFace(GL_BACK);
    glFrontFace(rs[D3DRS_CULLMODE] == D3DCULL_CCW ? GL_CW : GL_CCW);
    Enable(GL_DITHER, rs[D3DRS_DITHERENABLE] != FALSE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    m_dirty &= ~kDirtyRender;
}

// Pre-transformed vertices are placed in pixels; the others go through the world, view and
// projection transforms.
void GLDevice9::ApplyTransforms(bool pretransformed) {
    const bool reload = (m_dirty & kDirtyTransforms) != 0;
    if (pretransformed && (reload || m_loadedMatrices != LoadedMatrices::Pretransformed)) {
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(ScreenPixelsToClip(m_viewport).m[0]);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        m_loadedMatrices = LoadedMatrices::Pretransformed;
        m_dirty &= ~kDirtyTransforms;
    } else if (!pretransformed && (reload || m_loadedMatrices != LoadedMatrices::Transformed)) {
        // Direct3D's row-vector matrices have OpenGL's column-major memory layout already.
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(
            ProjectionWithPixelCentres(m_state.projection, m_viewport.Width, m_viewport.Height)
                .m[0]);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(MultiplyMatrices(m_state.world, m_state.view).m[0]);
        m_loadedMatrices = LoadedMatrices::Transformed;
        m_dirty &= ~kDirtyTransforms;
    }
}

// Each enabled stage is an OpenGL texture unit with a combiner; the first stage whose colour
// operation is DISABLE ends the chain. A stage without a texture reads white.
void GLDevice9::ApplyStages() {
    if (!(m_dirty & kDirtyStages))
        return;
    m_activeStages = 0;
    for (DWORD unit = 0; unit < kMaxStages; ++unit) {
        const auto& stage = m_state.stage[unit];
        glActiveTexture(GL_TEXTURE0 + unit);
        if (m_activeStages < unit || stage[D3DTSS_COLOROP] == D3DTOP_DISABLE) {
            glDisable(GL_TEXTURE_2D);
            continue;
        }
        m_activeStages = unit + 1;
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D,
                      m_textures[unit] ? m_textures[unit]->GLName() : m_whiteTexture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        SetCombiner(false, stage[D3DTSS_COLOROP], stage[D3DTSS_COLORARG1], stage[D3DTSS_COLORARG2]);
        SetCombiner(true, stage[D3DTSS_ALPHAOP], stage[D3DTSS_ALPHAARG1], stage[D3DTSS_ALPHAARG2]);
    }
    glActiveTexture(GL_TEXTURE0);
    m_dirty &= ~kDirtyStages;
}

void GLDevice9::ApplySamplers() {
    if (!(m_dirty & kDirtySamplers))
        return;
    for (DWORD unit = 0; unit < kMaxSamplers; ++unit) {
        const auto& sampler = m_state.sampler[unit];
        const GLuint name = m_samplers[unit];
        glBindSampler(unit, name);
        glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER,
                            static_cast<GLint>(GLMinFilter(sampler[D3DSAMP_MINFILTER],
                                                           sampler[D3DSAMP_MIPFILTER])));
        glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER,
                            static_cast<GLint>(GLMagFilter(sampler[D3DSAMP_MAGFILTER])));
        glSamplerParameteri(name, GL_TEXTURE_WRAP_S,
                            static_cast<GLint>(GLWrapMode(sampler[D3DSAMP_ADDRESSU])));
        glSamplerParameteri(name, GL_TEXTURE_WRAP_T,
                            static_cast<GLint>(GLWrapMode(sampler[D3DSAMP_ADDRESSV])));
    }
    m_dirty &= ~kDirtySamplers;
}

void GLDevice9::BindVertexArrays(const VertexLayout& layout, const BYTE* vertices, UINT stride,
                                 UINT firstVertex, UINT endVertex) {
    glEnableClientState(GL_VERTEX_ARRAY);
    if (layout.pretransformed) {
        // (x, y, z, rhw) becomes the homogeneous (x, y, z, 1) / rhw, so that OpenGL
        // interpolates perspective-correctly as Direct3D does with rhw.
        m_positions.resize(static_cast<size_t>(endVertex) * 4);
        for (UINT i = firstVertex; i < endVertex; ++i) {
            float v[4];
            std::memcpy(v, vertices + static_cast<size_t>(i) * stride, sizeof v);
            const float w = v[3] != 0.0f ? 1.0f / v[3] : 1.0f;
            float* out = &m_positions[static_cast<size_t>(i) * 4];
            out[0] = v[0] * w;
            out[1] = v[1] * w;
            out[2] = v[2] * w;
            out[3] = w;
        }
        glVertexPointer(4, GL_FLOAT, 0, m_positions.data());
    } else {
        glVertexPointer(3, GL_FLOAT, static_cast<GLsizei>(stride), vertices);
    }
    BindColorArrays(layout, vertices, stride, firstVertex, endVertex);
    for (DWORD unit = 0; unit < kMaxStages; ++unit) {
        const DWORD set = m_state.stage[unit][D3DTSS_TEXCOORDINDEX];
        glClientActiveTexture(GL_TEXTURE0 + unit);
        if (unit < m_activeStages && set < layout.textureSets) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, static_cast<GLsizei>(stride),
                              vertices + layout.textureOffset + set * 8);
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            glMultiTexCoord4f(GL_TEXTURE0 + unit, 0.0f, 0.0f, 0.0f, 1.0f);
        }
    }
    glClientActiveTexture(GL_TEXTURE0);
}

// Lit vertices take the colours the device lit them with, and their specular colours are added
// after the texture stages; unlit ones take their own diffuse colour, or white without one.
void GLDevice9::BindColorArrays(const VertexLayout& layout, const BYTE* vertices, UINT stride,
                                UINT firstVertex, UINT endVertex) {
    bool specular = false;
    glEnableClientState(GL_COLOR_ARRAY);
    if (!layout.pretransformed && m_state.render[D3DRS_LIGHTING]) {
        const VertexLighting lighting(m_state, layout);
        specular = lighting.Specular();
        m_litColors.resize(static_cast<size_t>(endVertex) * 4);
        m_litSpeculars.resize(specular ? static_cast<size_t>(endVertex) * 3 : 0);
        lighting.Light(vertices, stride, firstVertex, endVertex, m_litColors.data(),
                       m_litSpeculars.data());
        glColorPointer(4, GL_FLOAT, 0, m_litColors.data());
    } else if (layout.diffuse) {
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(stride),
                       vertices + layout.diffuseOffset);
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    Enable(GL_COLOR_SUM, specular);
    if (specular) {
        glEnableClientState(GL_SECONDARY_COLOR_ARRAY);
        glSecondaryColorPointer(3, GL_FLOAT, 0, m_litSpeculars.data());
    } else {
        glDisableClientState(GL_SECONDARY_COLOR_ARRAY);
    }
}
