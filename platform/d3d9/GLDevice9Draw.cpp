// Drawing: the shadow state is brought into OpenGL (only what changed since the last draw): the
// vertex program places and lights the vertices (VertexProgram.h), OpenGL's fixed-function
// fragment stage does the rest. Vertices and indices come from the buffers' OpenGL buffer
// objects, or from memory for DrawPrimitiveUP.
#include "platform/d3d9/D3D9Errors.h"
#include "platform/d3d9/FormatSupport.h"
#include "platform/d3d9/GLDevice9.h"
#include "platform/d3d9/GLTranslate.h"

#include <algorithm>
#include <bit>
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
    const DrawSource vertices{0, reinterpret_cast<uintptr_t>(pVertexStreamZeroData)};
    return Draw(layout, PrimitiveType, count, vertices, VertexStreamZeroStride, nullptr);
}

HRESULT GLDevice9::DrawIndexedPrimitive(D3DPRIMITIVETYPE Type, INT BaseVertexIndex, UINT, UINT,
                                        UINT startIndex, UINT primCount) {
    VertexLayout layout;
    const UINT count = VerticesForPrimitives(Type, primCount);
    if (count == 0 || !m_inScene || !m_stream || !m_indices ||
        !ParseVertexFormat(m_state.fvf, &layout) || m_streamStride < layout.size ||
        m_streamOffset > m_stream->Length())
        return D3DERR_INVALIDCALL;
    const UINT indexSize = m_indices->Wide() ? 4 : 2;
    const UINT indexCount = m_indices->Length() / indexSize;
    if (startIndex > indexCount || count > indexCount - startIndex)
        return D3DERR_INVALIDCALL;
    // The indices are checked against the buffer: Direct3D trusts MinVertexIndex and
    // NumVertices, which would let a wrong index read outside the buffer.
    IndexedRun run{};
    m_indices->Range(startIndex, count, &run.lowest, &run.highest);
    const long long vertices = (m_stream->Length() - m_streamOffset) / m_streamStride;
    const long long first = static_cast<long long>(BaseVertexIndex) + run.lowest;
    const long long last = static_cast<long long>(BaseVertexIndex) + run.highest;
    if (first < 0 || last >= vertices)
        return D3DERR_INVALIDCALL;
    // A run whose vertices all lie beyond one side of the view would show nothing.
    if (!layout.pretransformed &&
        OutsideView(m_stream->Bounds(m_streamOffset, m_streamStride, static_cast<UINT>(first),
                                     static_cast<UINT>(last + 1))))
        return D3D_OK;
    run.indices = {m_indices->Storage(), static_cast<uintptr_t>(startIndex) * indexSize};
    run.wide = m_indices->Wide();
    run.baseVertex = BaseVertexIndex;
    return Draw(layout, Type, count, DrawSource{m_stream->Storage(), m_streamOffset},
                m_streamStride, &run);
}

HRESULT GLDevice9::Draw(const VertexLayout& layout, D3DPRIMITIVETYPE type, UINT count,
                        const DrawSource& vertices, UINT stride, const IndexedRun* run) {
    MakeCurrent();
    ApplyTarget();
    ApplyViewport(layout.pretransformed);
    ApplyRenderStates();
    ApplyStages();
    ApplySamplers();
    if (!ApplyVertexProgram(layout))
        return D3DERR_INVALIDCALL;
    BindVertexArrays(layout, vertices, stride);
    const GLenum mode = GLPrimitiveMode(type);
    if (run) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, run->indices.buffer);
        glDrawRangeElementsBaseVertex(mode, run->lowest, run->highest, static_cast<GLsizei>(count),
                                      run->wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                                      run->indices.At(0), run->baseVertex);
    } else {
        glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    }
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

// Pre-transformed vertices are placed in pixels of the viewport; the others go through the
// world, view and projection transforms, and are lit with lighting on. Each draw's program
// passes on the texture coordinates of the enabled stages.
bool GLDevice9::ApplyVertexProgram(const VertexLayout& layout) {
    VertexProgramKey key;
    key.coordinateSets = static_cast<uint8_t>(m_activeStages);
    if (layout.pretransformed) {
        if (m_dirty & kDirtyScreen)
            GatherScreen(m_viewport, &m_vertexUniforms);
        m_dirty &= ~kDirtyScreen;
    } else {
        UpdatePlacement();
        key.mode =
            m_state.render[D3DRS_LIGHTING] ? VertexProgramKey::kLit : VertexProgramKey::kUnlit;
    }
    if (key.mode == VertexProgramKey::kLit) {
        if (m_dirty & kDirtyLights)
            GatherLights(m_state, &m_vertexUniforms, &m_lights);
        if (m_dirty & kDirtyMaterial)
            GatherMaterial(m_state, &m_vertexUniforms);
        m_dirty &= ~(kDirtyLights | kDirtyMaterial);
        key.lightCount = m_lights.lightCount;
        key.lightTypes = m_lights.lightTypes;
        GatherLightingOptions(m_state, layout, &key);
    }
    // The specular colour is added after the texture stages.
    if (key.specular != m_colorSum) {
        Enable(GL_COLOR_SUM, key.specular);
        m_colorSum = key.specular;
    }
    return m_vertexPrograms.Use(key, m_vertexUniforms);
}

void GLDevice9::UpdatePlacement() {
    if (m_dirty & kDirtyTransforms)
        GatherPlacement(m_state, m_viewport, &m_vertexUniforms);
    m_dirty &= ~kDirtyTransforms;
}

// In OpenGL's clip space (Direct3D's, depth 0..w), a point (x, y, z, w) lies within the view
// when -w <= x, y <= w and 0 <= z <= w.
bool GLDevice9::OutsideView(const GLVertexBuffer9::Box& box) {
    UpdatePlacement();
    const D3DMATRIX& m = m_vertexUniforms.clipFromVertex;
    unsigned beyond = 0x3F; // the sides every corner so far lies beyond
    for (int corner = 0; corner < 8 && beyond; ++corner) {
        const float x = box[corner & 1 ? 3 : 0], y = box[corner & 2 ? 4 : 1],
                    z = box[corner & 4 ? 5 : 2];
        const float cx = x * m._11 + y * m._21 + z * m._31 + m._41;
        const float cy = x * m._12 + y * m._22 + z * m._32 + m._42;
        const float cz = x * m._13 + y * m._23 + z * m._33 + m._43;
        const float cw = x * m._14 + y * m._24 + z * m._34 + m._44;
        beyond &= (cx < -cw ? 1u : 0u) | (cx > cw ? 2u : 0u) | (cy < -cw ? 4u : 0u) |
                  (cy > cw ? 8u : 0u) | (cz < 0 ? 16u : 0u) | (cz > cw ? 32u : 0u);
    }
    return beyond != 0;
}

// Each enabled stage is an OpenGL texture unit with a combiner; the first stage whose colour
// operation is DISABLE ends the chain. A stage without a texture reads white.
void GLDevice9::ApplyStages() {
    if (!(m_dirty & kDirtyStages))
        return;
    m_activeStages = 0;
    for (DWORD unit = 0; unit < kMaxStages; ++unit) {
        const auto& stage = m_state.stage[unit];
        AppliedStage wanted;
        wanted.known = true;
        if (m_activeStages == unit && stage[D3DTSS_COLOROP] != D3DTOP_DISABLE) {
            m_activeStages = unit + 1;
            wanted.enabled = true;
            wanted.texture = m_textures[unit] ? m_textures[unit]->GLName() : m_whiteTexture;
            wanted.combiner = {stage[D3DTSS_COLOROP],   stage[D3DTSS_COLORARG1],
                               stage[D3DTSS_COLORARG2], stage[D3DTSS_ALPHAOP],
                               stage[D3DTSS_ALPHAARG1], stage[D3DTSS_ALPHAARG2]};
        }
        if (m_appliedStages[unit] == wanted)
            continue;
        m_appliedStages[unit] = wanted;
        glActiveTexture(GL_TEXTURE0 + unit);
        if (!wanted.enabled) {
            glDisable(GL_TEXTURE_2D);
            continue;
        }
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, wanted.texture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        const auto& c = wanted.combiner;
        SetCombiner(false, c[0], c[1], c[2]);
        SetCombiner(true, c[3], c[4], c[5]);
    }
    glActiveTexture(GL_TEXTURE0);
    m_dirty &= ~kDirtyStages;
}

void GLDevice9::ForgetStage(DWORD unit) {
    m_appliedStages[unit].known = false;
    m_dirty |= kDirtyStages;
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

// Positions (x, y, z, rhw when pre-transformed), normals, diffuse colours and texture
// coordinates as the layout holds them; a vertex without a normal has none, and one without a
// colour is white. An array is switched on or off only when that changes; switched off, its
// attribute's current value is set again (a draw from the array leaves it undefined).
void GLDevice9::BindVertexArrays(const VertexLayout& layout, const DrawSource& vertices,
                                 UINT stride) {
    const auto gap = static_cast<GLsizei>(stride);
    glBindBuffer(GL_ARRAY_BUFFER, vertices.buffer);
    glVertexPointer(layout.pretransformed ? 4 : 3, GL_FLOAT, gap, vertices.At(0));
    if (SwitchArray(kNormalArray, layout.normal) && !layout.normal)
        glNormal3f(0.0f, 0.0f, 0.0f);
    if (layout.normal)
        glNormalPointer(GL_FLOAT, gap, vertices.At(layout.normalOffset));
    if (SwitchArray(kColorArray, layout.diffuse) && !layout.diffuse)
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (layout.diffuse)
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, gap, vertices.At(layout.diffuseOffset));
    // The vertex program reads the coordinates of the enabled stages only.
    for (DWORD unit = 0; unit < m_activeStages; ++unit) {
        const DWORD set = m_state.stage[unit][D3DTSS_TEXCOORDINDEX];
        const bool coordinates = set < layout.textureSets;
        const bool switched = SwitchArray(kCoordinateArray << unit, coordinates);
        if (switched && !coordinates)
            glMultiTexCoord4f(GL_TEXTURE0 + unit, 0.0f, 0.0f, 0.0f, 1.0f);
        if (coordinates) {
            glClientActiveTexture(GL_TEXTURE0 + unit);
            glTexCoordPointer(2, GL_FLOAT, gap, vertices.At(layout.textureOffset + set * 8));
        }
    }
    glClientActiveTexture(GL_TEXTURE0);
}

bool GLDevice9::SwitchArray(unsigned array, bool on) {
    if (((m_arrays & array) != 0) == on)
        return false;
    m_arrays ^= array;
    GLenum name = GL_TEXTURE_COORD_ARRAY;
    if (array == kNormalArray)
        name = GL_NORMAL_ARRAY;
    else if (array == kColorArray)
        name = GL_COLOR_ARRAY;
    else
        glClientActiveTexture(GL_TEXTURE0 +
                              static_cast<GLenum>(std::countr_zero(array / kCoordinateArray)));
    if (on)
        glEnableClientState(name);
    else
        glDisableClientState(name);
    return true;
}
