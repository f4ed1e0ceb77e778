/*
 * Checks a Direct3D 9 device's state table against fixed expectations. ExpectDirect3DDefaults
 * reads each render, texture-stage and sampler state in its tables back through the getters and
 * compares it with Direct3D's default. SetGameDefaults moves every state it touches off those
 * defaults, so a Reset that leaves any of them behind fails that comparison. Each test creates an
 * OffscreenDevice and checks CreateResult before using it. The last test feeds in states, values
 * and indices the device must refuse with D3DERR_INVALIDCALL, and checks that a refused set leaves
 * the stored value as it was.
 */
#include "platform/d3d9/testing/OffscreenDevice.h"

#include <gtest/gtest.h>

namespace {

// One render state and the value expected for it; used both for expected defaults and for values
// to set or to have refused.
struct RenderDefault {
    D3DRENDERSTATETYPE state;
    DWORD value;
};

// Direct3D 9's documented defaults, for a device with an automatic depth buffer.
const RenderDefault kRenderDefaults[] = {
    {D3DRS_ZENABLE, D3DZB_TRUE},
    {D3DRS_ZWRITEENABLE, TRUE},
    {D3DRS_ALPHATESTENABLE, FALSE},
    {D3DRS_SRCBLEND, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO},
    {D3DRS_CULLMODE, D3DCULL_CCW},
    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
    {D3DRS_ALPHAREF, 0},
    {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
    {D3DRS_DITHERENABLE, FALSE},
    {D3DRS_ALPHABLENDENABLE, FALSE},
    {D3DRS_SPECULARENABLE, FALSE},
    {D3DRS_LIGHTING, TRUE},
    {D3DRS_AMBIENT, 0},
    {D3DRS_COLORVERTEX, TRUE},
    {D3DRS_LOCALVIEWER, TRUE},
    {D3DRS_NORMALIZENORMALS, FALSE},
    {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
    {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2},
    {D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL},
    {D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL},
};

// Every failure is reported under a trace naming the render state or stage, so one broken default
// does not hide the others.
void ExpectDirect3DDefaults(IDirect3DDevice9* device) {
    for (const RenderDefault& d : kRenderDefaults) {
        SCOPED_TRACE(testing::Message() << "render state " << d.state);
        // Preset to a value far from every expected default, so a getter that returns D3D_OK
        // without writing still fails the comparison.
        DWORD value = 0xDEADBEEF;
        // ASSERT inside a void helper returns only from this helper on failure; the calling test
        // goes on running.
        ASSERT_EQ(device->GetRenderState(d.state, &value), D3D_OK);
        EXPECT_EQ(value, d.value);
    }
    // Stages 0 to 7; the refusal test expects index 8 to be rejected.
    for (DWORD stage = 0; stage < 8; ++stage) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        // Stage 0 defaults to modulating texture by current colour and selecting texture alpha,
        // while every later stage is disabled; TEXCOORDINDEX defaults to the stage's own number,
        // so stage 3 expects 3.
        const std::pair<D3DTEXTURESTAGESTATETYPE, DWORD> stageDefaults[] = {
            {D3DTSS_COLOROP, stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE},
            {D3DTSS_COLORARG1, D3DTA_TEXTURE},
            {D3DTSS_COLORARG2, D3DTA_CURRENT},
            {D3DTSS_ALPHAOP, stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE},
            {D3DTSS_ALPHAARG1, D3DTA_TEXTURE},
            {D3DTSS_ALPHAARG2, D3DTA_CURRENT},
            {D3DTSS_TEXCOORDINDEX, stage},
        };
        for (const auto& [type, expected] : stageDefaults) {
            DWORD value = 0xDEADBEEF;
            ASSERT_EQ(device->GetTextureStageState(stage, type, &value), D3D_OK);
            EXPECT_EQ(value, expected) << "type " << type;
        }
        // Sampler defaults are the same for every sampler, checked here for the same indices 0 to
        // 7 as the stages.
        const std::pair<D3DSAMPLERSTATETYPE, DWORD> samplerDefaults[] = {
            {D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP}, {D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP},
            {D3DSAMP_MAGFILTER, D3DTEXF_POINT},   {D3DSAMP_MINFILTER, D3DTEXF_POINT},
            {D3DSAMP_MIPFILTER, D3DTEXF_NONE},
        };
        for (const auto& [type, expected] : samplerDefaults) {
            DWORD value = 0xDEADBEEF;
            ASSERT_EQ(device->GetSamplerState(stage, type, &value), D3D_OK);
            EXPECT_EQ(value, expected) << "sampler state " << type;
        }
    }
}

// The device defaults the game itself sets after creating the device, and then some.
void SetGameDefaults(IDirect3DDevice9* device) {
    // Every value here differs from its entry in kRenderDefaults: for example AMBIENT goes from 0
    // to 0xFF505050 and CULLMODE from CCW to NONE. A Reset that kept any of them would show up as
    // a mismatch.
    const RenderDefault states[] = {
        {D3DRS_NORMALIZENORMALS, TRUE},
        {D3DRS_ALPHAREF, 1},
        {D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL},
        {D3DRS_ALPHATESTENABLE, TRUE},
        {D3DRS_ZENABLE, D3DZB_FALSE},
        {D3DRS_AMBIENT, 0xFF505050},
        {D3DRS_CULLMODE, D3DCULL_NONE},
        {D3DRS_LIGHTING, FALSE},
        {D3DRS_SRCBLEND, D3DBLEND_INVDESTCOLOR},
    };
    // A failed set aborts only this helper, not the test that calls it.
    for (const RenderDefault& s : states)
        ASSERT_EQ(device->SetRenderState(s.state, s.value), D3D_OK);
    // Stage 0's alpha op, stage 1's colour op, and MIPFILTER and ADDRESSU on samplers 0 to 3 are
    // also moved off their defaults, so the Reset test covers texture-stage and sampler state as
    // well.
    ASSERT_EQ(device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE), D3D_OK);
    ASSERT_EQ(device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG2), D3D_OK);
    for (DWORD sampler = 0; sampler < 4; ++sampler) {
        ASSERT_EQ(device->SetSamplerState(sampler, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR), D3D_OK);
        ASSERT_EQ(device->SetSamplerState(sampler, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP), D3D_OK);
    }
}

} // namespace

// Default options give the device an automatic depth buffer, which is why ZENABLE is expected to
// be D3DZB_TRUE.
TEST(StateDefaults, AFreshDeviceHasDirect3DsDefaults) {
    OffscreenDevice device;
    ASSERT_EQ(device.CreateResult(), D3D_OK);
    ExpectDirect3DDefaults(device.Device());
}

// Without an automatic depth buffer, depth testing starts off and the device reports that there is
// no depth-stencil surface.
TEST(StateDefaults, DepthIsOffByDefaultWithoutAnAutomaticDepthBuffer) {
    OffscreenDeviceOptions options;
    options.autoDepthStencil = FALSE;
    OffscreenDevice device(options);
    ASSERT_EQ(device.CreateResult(), D3D_OK);
    DWORD value = 0;
    ASSERT_EQ(device->GetRenderState(D3DRS_ZENABLE, &value), D3D_OK);
    EXPECT_EQ(value, static_cast<DWORD>(D3DZB_FALSE));
    // Preset to a non-null value; only the returned code is checked.
    IDirect3DSurface9* depth = reinterpret_cast<IDirect3DSurface9*>(1);
    EXPECT_EQ(device->GetDepthStencilSurface(&depth), D3DERR_NOTFOUND);
}

// AMBIENT is read back before Reset to show that the game's values were really applied, so the
// later defaults check proves Reset restored them.
TEST(StateDefaults, ResetRestoresTheDefaults) {
    OffscreenDevice device;
    ASSERT_EQ(device.CreateResult(), D3D_OK);
    SetGameDefaults(device.Device());
    DWORD value = 0;
    ASSERT_EQ(device->GetRenderState(D3DRS_AMBIENT, &value), D3D_OK);
    ASSERT_EQ(value, 0xFF505050u);
    // Reset takes a non-const pointer, so a local copy of the creation parameters is passed.
    D3DPRESENT_PARAMETERS params = device.Params();
    ASSERT_EQ(device->Reset(&params), D3D_OK);
    ExpectDirect3DDefaults(device.Device());
}

// Each refusal must come back as D3DERR_INVALIDCALL, and a refused set must not change the stored
// value.
TEST(StateDefaults, StatesAndValuesTheDeviceCannotDrawAreRefused) {
    OffscreenDevice device;
    ASSERT_EQ(device.CreateResult(), D3D_OK);
    // Each entry is either a state the device does not support or a value it will not draw with;
    // ALPHAREF 256 lies just past the 0 to 255 alpha range.
    const RenderDefault refusedRender[] = {
        {static_cast<D3DRENDERSTATETYPE>(28), TRUE}, // FOGENABLE
        {static_cast<D3DRENDERSTATETYPE>(52), TRUE}, // STENCILENABLE
        {D3DRS_CULLMODE, 4},
        {D3DRS_CULLMODE, 0},
        {D3DRS_SRCBLEND, 12},
        {D3DRS_ZENABLE, D3DZB_USEW},
        {D3DRS_ZFUNC, 9},
        {D3DRS_ALPHAREF, 256},
        {D3DRS_DIFFUSEMATERIALSOURCE, 3},
    };
    for (const RenderDefault& r : refusedRender) {
        SCOPED_TRACE(testing::Message() << r.state << " = " << r.value);
        EXPECT_EQ(device->SetRenderState(r.state, r.value), D3DERR_INVALIDCALL);
    }
    // An unsupported state is refused by the getter too, not just by the setter.
    DWORD value = 0;
    EXPECT_EQ(device->GetRenderState(static_cast<D3DRENDERSTATETYPE>(28), &value),
              D3DERR_INVALIDCALL);
    ASSERT_EQ(device->GetRenderState(D3DRS_CULLMODE, &value), D3D_OK);
    EXPECT_EQ(value, static_cast<DWORD>(D3DCULL_CCW)); // unchanged by the refused calls

    const std::pair<D3DTEXTURESTAGESTATETYPE, DWORD> refusedStage[] = {
        {D3DTSS_COLOROP, 5}, // MODULATE2X
        {D3DTSS_COLOROP, 0},
        {D3DTSS_COLORARG1, 3}, // TFACTOR
        {D3DTSS_ALPHAARG2, 0x12},
        {D3DTSS_TEXCOORDINDEX, 8},
        {static_cast<D3DTEXTURESTAGESTATETYPE>(24), 0}, // TEXTURETRANSFORMFLAGS
    };
    for (const auto& [type, v] : refusedStage)
        EXPECT_EQ(device->SetTextureStageState(0, type, v), D3DERR_INVALIDCALL)
            << type << " = " << v;
    // Stage 8 lies one past the eight stages that ExpectDirect3DDefaults checks, and both set and
    // get refuse it.
    EXPECT_EQ(device->SetTextureStageState(8, D3DTSS_COLOROP, D3DTOP_DISABLE), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->GetTextureStageState(8, D3DTSS_COLOROP, &value), D3DERR_INVALIDCALL);

    const std::pair<D3DSAMPLERSTATETYPE, DWORD> refusedSampler[] = {
        {D3DSAMP_MIPFILTER, 3}, // ANISOTROPIC
        {D3DSAMP_MAGFILTER, D3DTEXF_NONE},
        {D3DSAMP_ADDRESSU, 4},                                   // BORDER
        {static_cast<D3DSAMPLERSTATETYPE>(3), D3DTADDRESS_WRAP}, // ADDRESSW
    };
    for (const auto& [type, v] : refusedSampler)
        EXPECT_EQ(device->SetSamplerState(0, type, v), D3DERR_INVALIDCALL) << type << " = " << v;
    // Sampler 8 is refused just as stage 8 is.
    EXPECT_EQ(device->SetSamplerState(8, D3DSAMP_MINFILTER, D3DTEXF_POINT), D3DERR_INVALIDCALL);

    // A valid identity matrix, so refusing it for D3DTS_TEXTURE0 must come from the transform type
    // and not from the data.
    const D3DMATRIX identity{{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}};
    EXPECT_EQ(device->SetTransform(D3DTS_TEXTURE0, &identity), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->SetTransform(D3DTS_WORLD, nullptr), D3DERR_INVALIDCALL);
    // A format with specular colour is refused, which matches ParseVertexFormat rejecting specular
    // in VertexLayoutTest.
    EXPECT_EQ(device->SetFVF(D3DFVF_XYZ | D3DFVF_SPECULAR), D3DERR_INVALIDCALL);
    const float constants[8] = {};
    // Registers 2 and 3 are accepted; the run starting at 255 covers registers 255 and 256 and is
    // refused.
    EXPECT_EQ(device->SetVertexShaderConstantF(2, constants, 2), D3D_OK);
    EXPECT_EQ(device->SetVertexShaderConstantF(255, constants, 2), D3DERR_INVALIDCALL);
}
