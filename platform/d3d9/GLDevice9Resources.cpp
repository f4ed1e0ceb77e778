// Creating the device's resources, and copying render targets.
#include "platform/d3d9/D3D9Errors.h"
#include "platform/d3d9/FormatSupport.h"
#include "platform/d3d9/GLDevice9.h"
#include "platform/d3d9/GLQuery9.h"
#include "platform/d3d9/GLTexture9.h"

#include <algorithm>
#include <bit>

namespace {

// Textures that are drawn with are given power-of-two sizes, as the device's capabilities
// (D3DPTEXTURECAPS_POW2) promise; memory-only textures keep their sizes.
UINT TextureSize(UINT size, D3DPOOL pool) {
    // std::bit_ceil rounds up to the next power of two: 100 becomes 128, 128 stays 128 and 1 stays
    // 1.
    return pool == D3DPOOL_DEFAULT || pool == D3DPOOL_MANAGED ? std::bit_ceil(size) : size;
}

} // namespace

HRESULT GLDevice9::CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage,
                                 D3DFORMAT Format, D3DPOOL Pool, IDirect3DTexture9** ppTexture,
                                 HANDLE* pSharedHandle) {
    // A shared handle is refused, and the output is cleared first so that every later failure
    // returns null.
    if (!ppTexture || pSharedHandle)
        return D3DERR_INVALIDCALL;
    *ppTexture = nullptr;
    // Sizes are checked before rounding. Only colour formats are accepted, along with any of the
    // four pools. RENDERTARGET is the only usage allowed, and only in the DEFAULT pool.
    if (Width == 0 || Height == 0 || Width > kMaxTextureSize || Height > kMaxTextureSize ||
        !IsColorFormat(Format) || Pool > D3DPOOL_SCRATCH || (Usage & ~D3DUSAGE_RENDERTARGET) != 0 ||
        ((Usage & D3DUSAGE_RENDERTARGET) && Pool != D3DPOOL_DEFAULT))
        return D3DERR_INVALIDCALL;
    const UINT width = TextureSize(Width, Pool);
    const UINT height = TextureSize(Height, Pool);
    // The full chain halves the larger side down to 1. A 128 by 32 texture gets bit_width(128) = 8
    // levels; a 100 by 60 SYSTEMMEM texture gets bit_width(100) = 7; a DEFAULT one is rounded to
    // 128 by 64 and gets 8.
    const UINT fullChain = static_cast<UINT>(std::bit_width(std::max(width, height)));
    if (Levels > fullChain)
        return D3DERR_INVALIDCALL;
    // Zero levels asks for the full chain; more than the full chain was already refused.
    const UINT levels = Levels == 0 ? fullChain : Levels;
    GLuint name = 0;
    // Only the drawable pools get OpenGL storage. Memory pools keep name 0, and a failed
    // allocation reports out of video memory with no texture made.
    if (Pool == D3DPOOL_DEFAULT || Pool == D3DPOOL_MANAGED) {
        name = CreateColorStorage(Format, width, height, levels);
        if (!name)
            return D3DERR_OUTOFVIDEOMEMORY;
    }
    *ppTexture = new GLTexture9(this, width, height, levels, Usage, Format, Pool, name);
    return D3D_OK;
}

HRESULT GLDevice9::CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                                      IDirect3DVertexBuffer9** ppVertexBuffer,
                                      HANDLE* pSharedHandle) {
    if (!ppVertexBuffer || pSharedHandle)
        return D3DERR_INVALIDCALL;
    *ppVertexBuffer = nullptr;
    // Pools above SYSTEMMEM (SCRATCH) are refused. The FVF is stored as given, without checks.
    if (Length == 0 || (Usage & ~(D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC)) != 0 ||
        Pool > D3DPOOL_SYSTEMMEM)
        return D3DERR_INVALIDCALL;
    *ppVertexBuffer = new GLVertexBuffer9(this, Length, Pool, FVF);
    return D3D_OK;
}

HRESULT GLDevice9::CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                     IDirect3DIndexBuffer9** ppIndexBuffer, HANDLE* pSharedHandle) {
    if (!ppIndexBuffer || pSharedHandle)
        return D3DERR_INVALIDCALL;
    *ppIndexBuffer = nullptr;
    // The format must be 16-bit or 32-bit indices; it decides the index width used when drawing.
    if (Length == 0 || (Usage & ~(D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC)) != 0 ||
        Pool > D3DPOOL_SYSTEMMEM || (Format != D3DFMT_INDEX16 && Format != D3DFMT_INDEX32))
        return D3DERR_INVALIDCALL;
    *ppIndexBuffer = new GLIndexBuffer9(this, Length, Pool, Format);
    return D3D_OK;
}

HRESULT GLDevice9::CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format,
                                             D3DMULTISAMPLE_TYPE MultiSample, DWORD, BOOL,
                                             IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) {
    if (!ppSurface || pSharedHandle)
        return D3DERR_INVALIDCALL;
    *ppSurface = nullptr;
    // Depth surfaces keep their exact size, with no power-of-two rounding, and cannot be
    // multisampled. The quality and discard arguments are ignored.
    if (Width == 0 || Height == 0 || Width > kMaxTextureSize || Height > kMaxTextureSize ||
        !IsDepthFormat(Format) || MultiSample != D3DMULTISAMPLE_NONE)
        return D3DERR_INVALIDCALL;
    const GLuint name = CreateDepthStorage(Format, Width, Height);
    if (!name)
        return D3DERR_OUTOFVIDEOMEMORY;
    // The fields follow D3DSURFACE_DESC's order: format, type, usage, pool, multisample type,
    // quality 0, width, height.
    const D3DSURFACE_DESC desc{Format,
                               D3DRTYPE_SURFACE,
                               D3DUSAGE_DEPTHSTENCIL,
                               D3DPOOL_DEFAULT,
                               D3DMULTISAMPLE_NONE,
                               0,
                               Width,
                               Height};
    *ppSurface = new GLSurface9(this, desc, name);
    return D3D_OK;
}

HRESULT GLDevice9::GetRenderTargetData(IDirect3DSurface9* pRenderTarget,
                                       IDirect3DSurface9* pDestSurface) {
    GLSurface9* source = OwnSurface(pRenderTarget);
    GLSurface9* destination = OwnSurface(pDestSurface);
    GLTexture9* memory = destination ? destination->SystemMemoryTexture() : nullptr;
    // The destination must belong to a system-memory texture, and the source must be a render
    // target.
    if (!source || !memory || !source->IsRenderTarget())
        return D3DERR_INVALIDCALL;
    const D3DSURFACE_DESC& from = source->Desc();
    const D3DSURFACE_DESC& to = destination->Desc();
    // Width, height and format must match exactly, since no scaling or conversion happens.
    if (from.Width != to.Width || from.Height != to.Height || from.Format != to.Format)
        return D3DERR_INVALIDCALL;
    // The copy is handed to the memory texture together with the destination's mip level; no
    // pixels are read here.
    memory->QueueCopy(destination->Level(), *source);
    return D3D_OK;
}

HRESULT GLDevice9::StretchRect(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                               IDirect3DSurface9* pDestSurface, const RECT* pDestRect,
                               D3DTEXTUREFILTERTYPE Filter) {
    GLSurface9* source = OwnSurface(pSourceSurface);
    GLSurface9* destination = OwnSurface(pDestSurface);
    RECT from, to;
    // Both surfaces must be distinct render targets. Only NONE, POINT and LINEAR filters pass, and
    // each rectangle is resolved against its own surface's size.
    if (!source || !destination || source == destination || !source->IsRenderTarget() ||
        !destination->IsRenderTarget() || Filter > D3DTEXF_LINEAR ||
        !ResolveLockRect(pSourceRect, source->Desc().Width, source->Desc().Height, &from) ||
        !ResolveLockRect(pDestRect, destination->Desc().Width, destination->Desc().Height, &to))
        return D3DERR_INVALIDCALL;
    // Only LINEAR asks for filtered scaling; NONE and POINT copy without it.
    CopyColor(source->GLName(), source->Level(), from, destination->GLName(), destination->Level(),
              to, Filter == D3DTEXF_LINEAR);
    return D3D_OK;
}

HRESULT GLDevice9::CreateQuery(D3DQUERYTYPE Type, IDirect3DQuery9** ppQuery) {
    if (Type != D3DQUERYTYPE_OCCLUSION)
        return D3DERR_NOTAVAILABLE;
    // With a null ppQuery, an occlusion query still returns D3D_OK without creating anything, so
    // callers can check support.
    if (ppQuery)
        *ppQuery = new GLQuery9(this);
    return D3D_OK;
}
