// Drawing: the shadow state is brought into OpenGL's fixed-function pipeline (only what changed
// since the last draw), and the vertices are drawn from memory with client-side arrays.
#include "platform/d3d9/ClipSpace.h"
#include "platform/d3d9/D3D9Errors.h"
#include "platform/d3d9/FormatSupport.h"
#include "platform/d3d9/GLDevice9.h"
#include "platform/d3d9/GLTranslate.h"
#include "platform/d3d9/Matrix4.h"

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

void ColorOf(D3DCOLOR color, float out[4]) {
    out[0] = static_cast<float>((color >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((color >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(color & 0xFF) / 255.0f;
    out[3] = static_cast<float>((color >> 24) & 0xFF) / 255.0f;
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

// Which material colour the vertex diffuse colour stands in for, as OpenGL's colour material
// can express it (one colour, or ambient and diffuse together); 0 for none.
GLenum ColorMaterialTracking(const DeviceState& state, const VertexLayout& layout) {
    const auto& rs = state.render;
    if (!layout.diffuse || !rs[D3DRS_COLORVERTEX])
        return 0;
    const bool diffuse = rs[D3DRS_DIFFUSEMATERIALSOURCE] == D3DMCS_COLOR1;
    const bool ambient = rs[D3DRS_AMBIENTMATERIALSOURCE] == D3DMCS_COLOR1;
    if (diffuse && ambient)
        return GL_AMBIENT_AND_DIFFUSE;
    if (diffuse)
        return GL_DIFFUSE;
    if (ambient)
        return GL_AMBIENT;
    if (rs[D3DRS_EMISSIVEMATERIALSOURCE] == D3DMCS_COLOR1)
        return GL_EMISSION;
    if (rs[D3DRS_SPECULARENABLE] && rs[D3DRS_SPECULARMATERIALSOURCE] == D3DMCS_COLOR1)
        return GL_SPECULAR;
    return 0;
}

void Normalized(const D3DVECTOR& v, float out[3]) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    out[0] = v.x / length;
    out[1] = v.y / length;
    out[2] = v.z / length;
}

// One Direct3D light as an OpenGL light, given while the modelview holds the view so that the
// light's world-space position and direction end up in eye space. Direct3D's Range has no
// OpenGL counterpart and is ignored; a spot light's soft edge between Theta and Phi is
// approximated by a spot exponent that halves the light midway.
void SetGLLight(GLenum id, const D3DLIGHT9& light) {
    glEnable(id);
    glLightfv(id, GL_DIFFUSE, &light.Diffuse.r);
    glLightfv(id, GL_SPECULAR, &light.Specular.r);
    glLightfv(id, GL_AMBIENT, &light.Ambient.r);
    float direction[3] = {0.0f, 0.0f, 1.0f};
    if (light.Type != D3DLIGHT_POINT)
        Normalized(light.Direction, direction);
    if (light.Type == D3DLIGHT_DIRECTIONAL) {
        // OpenGL wants the direction towards the light; Direct3D gives the one it shines in.
        const float toLight[4] = {-direction[0], -direction[1], -direction[2], 0.0f};
        glLightfv(id, GL_POSITION, toLight);
        glLightf(id, GL_SPOT_CUTOFF, 180.0f);
        glLightf(id, GL_CONSTANT_ATTENUATION, 1.0f);
        glLightf(id, GL_LINEAR_ATTENUATION, 0.0f);
        glLightf(id, GL_QUADRATIC_ATTENUATION, 0.0f);
        return;
    }
    const float position[4] = {light.Position.x, light.Position.y, light.Position.z, 1.0f};
    glLightfv(id, GL_POSITION, position);
    glLightf(id, GL_CONSTANT_ATTENUATION, light.Attenuation0);
    glLightf(id, GL_LINEAR_ATTENUATION, light.Attenuation1);
    glLightf(id, GL_QUADRATIC_ATTENUATION, light.Attenuation2);
    if (light.Type != D3DLIGHT_SPOT) {
        glLightf(id, GL_SPOT_CUTOFF, 180.0f);
        return;
    }
    constexpr float kDegrees = 57.29577951308232f;
    glLightfv(id, GL_SPOT_DIRECTION, direction);
    glLightf(id, GL_SPOT_CUTOFF, std::min(light.Phi * 0.5f * kDegrees, 90.0f));
    const float middle = std::cos((light.Theta + light.Phi) * 0.25f);
    const float exponent = middle < 1.0f ? std::log(0.5f) / std::log(middle) : 0.0f;
    glLightf(id, GL_SPOT_EXPONENT, std::clamp(exponent, 0.0f, 128.0f));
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
                VertexStreamZeroStride, count, nullptr, false, 0);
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
                static_cast<UINT>(last + 1), indices, wide, BaseVertexIndex);
}

HRESULT GLDevice9::Draw(const VertexLayout& layout, D3DPRIMITIVETYPE type, UINT count,
                        const BYTE* vertices, UINT stride, UINT addressableVertices,
                        const void* indices, bool indices32, INT baseVertex) {
    MakeCurrent();
    ApplyTarget();
    ApplyViewport(layout.pretransformed);
    ApplyRenderStates();
    ApplyVertexProcessing(layout);
    ApplyStages();
    ApplySamplers();
    BindVertexArrays(layout, vertices, stride, addressableVertices);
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
    float ambient[4];
    ColorOf(rs[D3DRS_AMBIENT], ambient);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, rs[D3DRS_LOCALVIEWER] ? GL_TRUE : GL_FALSE);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL,
                  rs[D3DRS_SPECULARENABLE] ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
    m_dirty &= ~kDirtyRender;
}

// Pre-transformed vertices are never lit and are placed in pixels. Other vertices are lit when
// LIGHTING is on; those without a normal get a zero normal, so that only the ambient and
// emissive terms reach them, as in Direct3D.
void GLDevice9::ApplyVertexProcessing(const VertexLayout& layout) {
    const auto& rs = m_state.render;
    const bool lit = !layout.pretransformed && rs[D3DRS_LIGHTING];
    if (lit && (m_dirty & kDirtyLights))
        ApplyLights();
    const bool reload = (m_dirty & kDirtyTransforms) != 0;
    if (layout.pretransformed && (reload || m_loadedMatrices != LoadedMatrices::Pretransformed)) {
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(ScreenPixelsToClip(m_viewport).m[0]);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        m_loadedMatrices = LoadedMatrices::Pretransformed;
        m_dirty &= ~kDirtyTransforms;
    } else if (!layout.pretransformed &&
               (reload || m_loadedMatrices != LoadedMatrices::Transformed)) {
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
    Enable(GL_LIGHTING, lit);
    Enable(GL_NORMALIZE, lit && layout.normal && rs[D3DRS_NORMALIZENORMALS]);
    glDisable(GL_COLOR_MATERIAL);
    if (!lit)
        return;
    if (m_dirty & kDirtyMaterial)
        ApplyMaterial();
    if (const GLenum tracking = ColorMaterialTracking(m_state, layout)) {
        glColorMaterial(GL_FRONT_AND_BACK, tracking);
        glEnable(GL_COLOR_MATERIAL);
        m_dirty |= kDirtyMaterial; // the vertex colours overwrite OpenGL's material
    }
}

void GLDevice9::ApplyLights() {
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(m_state.view.m[0]);
    DWORD used = 0;
    for (const auto& [index, slot] : m_state.lights)
        if (slot.enabled && used < kMaxActiveLights)
            SetGLLight(GL_LIGHT0 + used++, slot.light);
    for (; used < kMaxActiveLights; ++used)
        glDisable(GL_LIGHT0 + used);
    m_loadedMatrices = LoadedMatrices::None;
    m_dirty &= ~kDirtyLights;
}

void GLDevice9::ApplyMaterial() {
    const D3DMATERIAL9& material = m_state.material;
    static const float kBlack[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &material.Diffuse.r);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &material.Ambient.r);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &material.Emissive.r);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR,
                 m_state.render[D3DRS_SPECULARENABLE] ? &material.Specular.r : kBlack);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(material.Power, 0.0f, 128.0f));
    m_dirty &= ~kDirtyMaterial;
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
                                 UINT addressableVertices) {
    glEnableClientState(GL_VERTEX_ARRAY);
    if (layout.pretransformed) {
        // (x, y, z, rhw) becomes the homogeneous (x, y, z, 1) / rhw, so that OpenGL
        // interpolates perspective-correctly as Direct3D does with rhw.
        m_positions.resize(static_cast<size_t>(addressableVertices) * 4);
        for (UINT i = 0; i < addressableVertices; ++i) {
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
    if (layout.normal) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, static_cast<GLsizei>(stride), vertices + layout.normalOffset);
    } else {
        glDisableClientState(GL_NORMAL_ARRAY);
        glNormal3f(0.0f, 0.0f, 0.0f);
    }
    if (layout.diffuse) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(stride),
                       vertices + layout.diffuseOffset);
    } else {
        // Without vertex colours Direct3D uses white (the material, when lit).
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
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
