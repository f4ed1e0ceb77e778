// Direct3D 9's fixed-function vertex lighting, worked out on the processor. OpenGL's own lights
// have no range beyond which they stop, so the device lights the vertices of a lit draw itself
// and hands OpenGL the colours. Each vertex is lit in camera space:
//   colour   = emissive + ambient * (global ambient + sum of the lights' ambient)
//              + diffuse * sum of the lights' diffuse * N.L           (alpha: the diffuse alpha)
//   specular = specular * sum of the lights' specular * (N.H)^power  (with SPECULARENABLE)
// each clamped to 0..1. Every light's share is scaled by its attenuation,
// 1 / (Attenuation0 + Attenuation1 * d + Attenuation2 * d^2) at distance d, and its spot factor;
// a vertex farther than the light's Range gets nothing from it, not even its ambient light.
// Direct3D holds a point or spot light whose three attenuation factors are all 0 to be invalid
// (it would divide by zero); such a light shines without falloff, as if Attenuation0 were 1.
#pragma once

#include "platform/d3d9/DeviceState.h"
#include "platform/d3d9/VertexLayout.h"

class VertexLighting {
public:
    // The lights, the material and the transforms of `state`, for vertices laid out as `layout`.
    VertexLighting(const DeviceState& state, const VertexLayout& layout);

    // Whether the draw adds a specular colour after texturing.
    bool Specular() const { return m_specular; }

    // Lights the vertices `first` to `end` - 1 of `vertices` (`stride` bytes apart): their
    // colours as red, green, blue and alpha into `colors` from index 4 * i, and, with
    // Specular(), their specular colours as red, green and blue into `speculars` from 3 * i.
    void Light(const BYTE* vertices, UINT stride, UINT first, UINT end, float* colors,
               float* speculars) const;

private:
    // One enabled light, in camera space.
    struct CameraLight {
        D3DLIGHTTYPE type;
        D3DVECTOR position;
        D3DVECTOR towardsLight; // directional lights: the unit vector against the light's travel
        D3DVECTOR axis;         // spot lights: the unit direction the cone points in
        float range;
        float attenuation[3];
        float cosHalfTheta, cosHalfPhi, falloff;
        D3DCOLORVALUE ambient, diffuse, specular;
    };

    VertexLayout m_layout;
    D3DMATRIX m_worldView;
    float m_normalMatrix[3][3];
    bool m_normalize, m_localViewer, m_specular;
    // Which material colours the vertex colour stands in for.
    bool m_vertexDiffuse, m_vertexAmbient, m_vertexEmissive, m_vertexSpecular;
    D3DMATERIAL9 m_material;
    D3DCOLORVALUE m_globalAmbient;
    CameraLight m_lights[kMaxActiveLights];
    DWORD m_lightCount = 0;
};
