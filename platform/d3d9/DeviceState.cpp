/*
 * Holds tables of the render, stage and sampler states the device keeps, each with a default and
 * an accepted range of values, and builds the default DeviceState from them. The IsKept functions
 * report whether a state type appears in its table. The Accepts functions check a value against
 * its rule's inclusive range. IsValidLight checks a light description according to its type.
 */
#include "platform/d3d9/DeviceState.h"

#include "platform/d3d9/Matrix4.h"

namespace {

// As a lowest bound, this turns off the range check; rules that use it set highest to 0, which is
// then ignored.
constexpr DWORD kAnyValue = 0xFFFFFFFF;

struct StateRule {
    DWORD type;
    DWORD defaultValue;
    DWORD lowest;  // kAnyValue: any value is accepted
    DWORD highest; // inclusive
};

// Render states, their defaults and the values the device can draw with. ZENABLE's default
// depends on the automatic depth buffer and is filled in by DefaultDeviceState.
constexpr StateRule kRenderRules[] = {
    {D3DRS_ZENABLE, D3DZB_FALSE, D3DZB_FALSE, D3DZB_TRUE},
    {D3DRS_ZWRITEENABLE, TRUE, kAnyValue, 0},
    {D3DRS_ALPHATESTENABLE, FALSE, kAnyValue, 0},
    {D3DRS_SRCBLEND, D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLEND_SRCALPHASAT},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO, D3DBLEND_ZERO, D3DBLEND_INVDESTCOLOR},
    {D3DRS_CULLMODE, D3DCULL_CCW, D3DCULL_NONE, D3DCULL_CCW},
    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL, D3DCMP_NEVER, D3DCMP_ALWAYS},
    {D3DRS_ALPHAREF, 0, 0, 255},
    {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS, D3DCMP_NEVER, D3DCMP_ALWAYS},
    {D3DRS_DITHERENABLE, FALSE, kAnyValue, 0},
    {D3DRS_ALPHABLENDENABLE, FALSE, kAnyValue, 0},
    {D3DRS_SPECULARENABLE, FALSE, kAnyValue, 0},
    {D3DRS_LIGHTING, TRUE, kAnyValue, 0},
    {D3DRS_AMBIENT, 0, kAnyValue, 0},
    {D3DRS_COLORVERTEX, TRUE, kAnyValue, 0},
    {D3DRS_LOCALVIEWER, TRUE, kAnyValue, 0},
    {D3DRS_NORMALIZENORMALS, FALSE, kAnyValue, 0},
    {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1, D3DMCS_MATERIAL, D3DMCS_COLOR2},
    {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2, D3DMCS_MATERIAL, D3DMCS_COLOR2},
    {D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL, D3DMCS_MATERIAL, D3DMCS_COLOR2},
    {D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL, D3DMCS_MATERIAL, D3DMCS_COLOR2},
};

// Stage states; the defaults given are stage 0's, and later stages differ where noted in
// DefaultDeviceState.
constexpr StateRule kStageRules[] = {
    {D3DTSS_COLOROP, D3DTOP_MODULATE, D3DTOP_DISABLE, D3DTOP_MODULATE},
    {D3DTSS_COLORARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTA_TEXTURE},
    {D3DTSS_COLORARG2, D3DTA_CURRENT, D3DTA_DIFFUSE, D3DTA_TEXTURE},
    {D3DTSS_ALPHAOP, D3DTOP_SELECTARG1, D3DTOP_DISABLE, D3DTOP_MODULATE},
    {D3DTSS_ALPHAARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTA_TEXTURE},
    {D3DTSS_ALPHAARG2, D3DTA_CURRENT, D3DTA_DIFFUSE, D3DTA_TEXTURE},
    {D3DTSS_TEXCOORDINDEX, 0, 0, kMaxStages - 1},
};

constexpr StateRule kSamplerRules[] = {
    {D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP, D3DTADDRESS_CLAMP},
    {D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP, D3DTADDRESS_CLAMP},
    {D3DSAMP_MAGFILTER, D3DTEXF_POINT, D3DTEXF_POINT, D3DTEXF_LINEAR},
    {D3DSAMP_MINFILTER, D3DTEXF_POINT, D3DTEXF_POINT, D3DTEXF_LINEAR},
    {D3DSAMP_MIPFILTER, D3DTEXF_NONE, D3DTEXF_NONE, D3DTEXF_LINEAR},
};

// A linear scan that returns the first rule with the type, or null when the type is not in the
// table.
template <size_t N>
const StateRule* FindRule(const StateRule (&rules)[N], DWORD type) {
    for (const StateRule& rule : rules)
        if (rule.type == type)
            return &rule;
    return nullptr;
}

template <size_t N>
bool Accepts(const StateRule (&rules)[N], DWORD type, DWORD value) {
    const StateRule* rule = FindRule(rules, type);
    // An unknown type is rejected. D3DRS_ALPHAREF with 256 fails because highest is 255, while
    // ZWRITEENABLE accepts any value, even 2.
    return rule && (rule->lowest == kAnyValue || (value >= rule->lowest && value <= rule->highest));
}

// Exact comparison, so a very small nonzero component still counts as a direction.
bool IsZero(const D3DVECTOR& v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

} // namespace

DeviceState DefaultDeviceState(bool autoDepthStencil) {
    DeviceState state{};
    for (const StateRule& rule : kRenderRules)
        state.render[rule.type] = rule.defaultValue;
    // Replaces the table's ZENABLE default with one that follows the automatic depth buffer
    // setting.
    state.render[D3DRS_ZENABLE] = autoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
    for (DWORD stage = 0; stage < kMaxStages; ++stage) {
        for (const StateRule& rule : kStageRules)
            state.stage[stage][rule.type] = rule.defaultValue;
        // Each stage reads its own coordinate set by default: stage 3 gets index 3.
        state.stage[stage][D3DTSS_TEXCOORDINDEX] = stage;
        // Only stage 0 keeps its colour and alpha operations, and later stages start disabled, so
        // by default only stage 0 combines anything.
        if (stage > 0) {
            state.stage[stage][D3DTSS_COLOROP] = D3DTOP_DISABLE;
            state.stage[stage][D3DTSS_ALPHAOP] = D3DTOP_DISABLE;
        }
    }
    // Every sampler gets the same defaults.
    for (auto& sampler : state.sampler)
        for (const StateRule& rule : kSamplerRules)
            sampler[rule.type] = rule.defaultValue;
    // The material, fvf and shader constants stay zero and lights stays empty, from the
    // value-initialisation of state above.
    state.world = state.view = state.projection = IdentityMatrix();
    return state;
}

D3DLIGHT9 DefaultLight() {
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    // Diffuse alpha is 0; specular, ambient, position and the attenuation factors all stay zero.
    light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
    light.Direction = {0.0f, 0.0f, 1.0f};
    return light;
}

bool IsKeptRenderState(D3DRENDERSTATETYPE state) {
    return FindRule(kRenderRules, state) != nullptr;
}

bool AcceptsRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    return Accepts(kRenderRules, state, value);
}

bool IsKeptStageState(D3DTEXTURESTAGESTATETYPE type) {
    return FindRule(kStageRules, type) != nullptr;
}

bool AcceptsStageState(D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    return Accepts(kStageRules, type, value);
}

bool IsKeptSamplerState(D3DSAMPLERSTATETYPE type) {
    return FindRule(kSamplerRules, type) != nullptr;
}

bool AcceptsSamplerState(D3DSAMPLERSTATETYPE type, DWORD value) {
    return Accepts(kSamplerRules, type, value);
}

bool IsValidLight(const D3DLIGHT9& light) {
    // Lights that fall off with distance reach a range and have factors from 0 upwards; all
    // three factors 0 is taken (VertexLighting.h).
    const bool fallsOff = light.Range >= 0.0f && light.Attenuation0 >= 0.0f &&
                          light.Attenuation1 >= 0.0f && light.Attenuation2 >= 0.0f;
    // fallsOff is computed for every light type but is used only for point and spot lights.
    switch (light.Type) {
    case D3DLIGHT_DIRECTIONAL:
        return !IsZero(light.Direction);
    case D3DLIGHT_POINT:
        return fallsOff;
    case D3DLIGHT_SPOT:
        // Phi must be at least Theta: Theta 0.5 with Phi 0.4 is rejected, while Theta and Phi both
        // 0 pass.
        return !IsZero(light.Direction) && fallsOff && light.Theta >= 0.0f &&
               light.Phi >= light.Theta;
    }
    // A type other than the three handled above is rejected.
    return false;
}
