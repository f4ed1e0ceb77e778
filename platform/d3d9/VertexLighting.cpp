#include "platform/d3d9/VertexLighting.h"

#include "platform/d3d9/Matrix4.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

D3DVECTOR Add(const D3DVECTOR& a, const D3DVECTOR& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

D3DVECTOR Subtract(const D3DVECTOR& a, const D3DVECTOR& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

D3DVECTOR Scale(const D3DVECTOR& v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}

float Dot(const D3DVECTOR& a, const D3DVECTOR& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

float Length(const D3DVECTOR& v) {
    return std::sqrt(Dot(v, v));
}

// The unit vector along `v`; the zero vector stays zero.
D3DVECTOR Normalized(const D3DVECTOR& v) {
    const float length = Length(v);
    return length > 0.0f ? Scale(v, 1.0f / length) : v;
}

// A point (w = 1) or a direction (w = 0) times a row-vector matrix.
D3DVECTOR Transform(const D3DVECTOR& v, float w, const D3DMATRIX& m) {
    return {v.x * m._11 + v.y * m._21 + v.z * m._31 + w * m._41,
            v.x * m._12 + v.y * m._22 + v.z * m._32 + w * m._42,
            v.x * m._13 + v.y * m._23 + v.z * m._33 + w * m._43};
}

D3DVECTOR ReadVector(const BYTE* at) {
    D3DVECTOR v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

D3DCOLORVALUE ColorOf(D3DCOLOR color) {
    return {static_cast<float>((color >> 16) & 0xFF) / 255.0f,
            static_cast<float>((color >> 8) & 0xFF) / 255.0f,
            static_cast<float>(color & 0xFF) / 255.0f,
            static_cast<float>((color >> 24) & 0xFF) / 255.0f};
}

D3DCOLORVALUE ReadColor(const BYTE* at) {
    D3DCOLOR color;
    std::memcpy(&color, at, sizeof color);
    return ColorOf(color);
}

// sum += light * factor, red, green and blue.
void Accumulate(D3DCOLORVALUE& sum, const D3DCOLORVALUE& light, float factor) {
    sum.r += light.r * factor;
    sum.g += light.g * factor;
    sum.b += light.b * factor;
}

float Saturate(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// The spot factor of a vertex whose direction from the light makes cos = rho with the axis:
// full inside the inner cone (Theta), none outside the outer one (Phi), and between them
// rising from the outer edge to the power of Falloff.
float SpotFactor(float rho, float cosHalfTheta, float cosHalfPhi, float falloff) {
    if (rho > cosHalfTheta)
        return 1.0f;
    if (rho <= cosHalfPhi)
        return 0.0f;
    return std::pow((rho - cosHalfPhi) / (cosHalfTheta - cosHalfPhi), falloff);
}

} // namespace

VertexLighting::VertexLighting(const DeviceState& state, const VertexLayout& layout)
    : m_layout(layout), m_worldView(MultiplyMatrices(state.world, state.view)),
      m_material(state.material) {
    const auto& rs = state.render;
    m_normalize = rs[D3DRS_NORMALIZENORMALS] != FALSE;
    m_localViewer = rs[D3DRS_LOCALVIEWER] != FALSE;
    m_specular = rs[D3DRS_SPECULARENABLE] != FALSE;
    // The vertex colour is the first vertex colour; a material colour taken from the second,
    // which this device's vertices never carry, or from a colour the vertex lacks, is the
    // material's own.
    const bool vertexColor = layout.diffuse && rs[D3DRS_COLORVERTEX];
    m_vertexDiffuse = vertexColor && rs[D3DRS_DIFFUSEMATERIALSOURCE] == D3DMCS_COLOR1;
    m_vertexAmbient = vertexColor && rs[D3DRS_AMBIENTMATERIALSOURCE] == D3DMCS_COLOR1;
    m_vertexEmissive = vertexColor && rs[D3DRS_EMISSIVEMATERIALSOURCE] == D3DMCS_COLOR1;
    m_vertexSpecular = vertexColor && rs[D3DRS_SPECULARMATERIALSOURCE] == D3DMCS_COLOR1;
    m_globalAmbient = ColorOf(rs[D3DRS_AMBIENT]);

    // Normals go through the inverse transpose of the world-view matrix (the cofactors over
    // the determinant); a matrix that flattens space leaves no normals.
    const auto& m = m_worldView.m;
    float cofactor[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            cofactor[i][j] = m[(i + 1) % 3][(j + 1) % 3] * m[(i + 2) % 3][(j + 2) % 3] -
                             m[(i + 1) % 3][(j + 2) % 3] * m[(i + 2) % 3][(j + 1) % 3];
    const float determinant =
        m[0][0] * cofactor[0][0] + m[0][1] * cofactor[0][1] + m[0][2] * cofactor[0][2];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m_normalMatrix[i][j] = determinant != 0.0f ? cofactor[i][j] / determinant : 0.0f;

    // The first eight enabled lights by index, moved from world space into camera space.
    for (const auto& [index, slot] : state.lights) {
        if (!slot.enabled || m_lightCount == kMaxActiveLights)
            continue;
        const D3DLIGHT9& light = slot.light;
        CameraLight& out = m_lights[m_lightCount++];
        out.type = light.Type;
        out.position = Transform(light.Position, 1.0f, state.view);
        const D3DVECTOR direction = Normalized(Transform(light.Direction, 0.0f, state.view));
        out.towardsLight = Scale(direction, -1.0f);
        out.axis = direction;
        out.range = light.Range;
        const bool noFactor =
            light.Attenuation0 == 0.0f && light.Attenuation1 == 0.0f && light.Attenuation2 == 0.0f;
        out.attenuation[0] = noFactor ? 1.0f : light.Attenuation0;
        out.attenuation[1] = light.Attenuation1;
        out.attenuation[2] = light.Attenuation2;
        out.cosHalfTheta = std::cos(light.Theta * 0.5f);
        out.cosHalfPhi = std::cos(light.Phi * 0.5f);
        out.falloff = light.Falloff;
        out.ambient = light.Ambient;
        out.diffuse = light.Diffuse;
        out.specular = light.Specular;
    }
}

void VertexLighting::Light(const BYTE* vertices, UINT stride, UINT first, UINT end, float* colors,
                           float* speculars) const {
    for (UINT i = first; i < end; ++i) {
        const BYTE* vertex = vertices + static_cast<size_t>(i) * stride;
        const D3DVECTOR position = Transform(ReadVector(vertex), 1.0f, m_worldView);
        D3DVECTOR normal{};
        if (m_layout.normal) {
            const D3DVECTOR n = ReadVector(vertex + m_layout.normalOffset);
            normal = {n.x * m_normalMatrix[0][0] + n.y * m_normalMatrix[1][0] +
                          n.z * m_normalMatrix[2][0],
                      n.x * m_normalMatrix[0][1] + n.y * m_normalMatrix[1][1] +
                          n.z * m_normalMatrix[2][1],
                      n.x * m_normalMatrix[0][2] + n.y * m_normalMatrix[1][2] +
                          n.z * m_normalMatrix[2][2]};
            if (m_normalize)
                normal = Normalized(normal);
        }
        const D3DCOLORVALUE vertexColor =
            m_layout.diffuse ? ReadColor(vertex + m_layout.diffuseOffset) : D3DCOLORVALUE{};
        // Towards the viewer: the camera at the origin, or straight back along the view axis.
        const D3DVECTOR towardsViewer =
            m_localViewer ? Normalized(Scale(position, -1.0f)) : D3DVECTOR{0.0f, 0.0f, -1.0f};

        D3DCOLORVALUE ambient = m_globalAmbient, diffuse{}, specular{};
        for (DWORD l = 0; l < m_lightCount; ++l) {
            const CameraLight& light = m_lights[l];
            D3DVECTOR towardsLight = light.towardsLight;
            float share = 1.0f;
            if (light.type != D3DLIGHT_DIRECTIONAL) {
                const D3DVECTOR offset = Subtract(light.position, position);
                const float distance = Length(offset);
                if (distance > light.range)
                    continue;
                towardsLight = Normalized(offset);
                // A vertex on the light itself (no constant factor) gets an unbounded share,
                // clamped like any other, instead of a division by zero.
                const float denominator = light.attenuation[0] + light.attenuation[1] * distance +
                                          light.attenuation[2] * distance * distance;
                share = 1.0f / std::max(denominator, FLT_MIN);
                if (light.type == D3DLIGHT_SPOT)
                    share *= SpotFactor(-Dot(light.axis, towardsLight), light.cosHalfTheta,
                                        light.cosHalfPhi, light.falloff);
            }
            Accumulate(ambient, light.ambient, share);
            const float facing = Dot(normal, towardsLight);
            if (facing <= 0.0f)
                continue;
            Accumulate(diffuse, light.diffuse, share * facing);
            if (!m_specular)
                continue;
            const float highlight = Dot(normal, Normalized(Add(towardsViewer, towardsLight)));
            if (highlight > 0.0f)
                Accumulate(specular, light.specular, share * std::pow(highlight, m_material.Power));
        }

        const D3DCOLORVALUE& cd = m_vertexDiffuse ? vertexColor : m_material.Diffuse;
        const D3DCOLORVALUE& ca = m_vertexAmbient ? vertexColor : m_material.Ambient;
        const D3DCOLORVALUE& ce = m_vertexEmissive ? vertexColor : m_material.Emissive;
        float* color = colors + 4 * static_cast<size_t>(i);
        color[0] = Saturate(ce.r + ca.r * ambient.r + cd.r * diffuse.r);
        color[1] = Saturate(ce.g + ca.g * ambient.g + cd.g * diffuse.g);
        color[2] = Saturate(ce.b + ca.b * ambient.b + cd.b * diffuse.b);
        color[3] = Saturate(cd.a);
        if (m_specular) {
            const D3DCOLORVALUE& cs = m_vertexSpecular ? vertexColor : m_material.Specular;
            float* out = speculars + 3 * static_cast<size_t>(i);
            out[0] = Saturate(cs.r * specular.r);
            out[1] = Saturate(cs.g * specular.g);
            out[2] = Saturate(cs.b * specular.b);
        }
    }
}
