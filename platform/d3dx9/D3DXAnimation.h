// D3DX animation controllers as a loaded .x file gives them: the file's animation sets, each
// on a track that mixes it into the frames' matrices. The stand-in keeps the sets, the tracks
// and their settings; it does not play them (nothing here moves a frame), so time, events and
// the sets' key frames are left out.
#pragma once

#include "platform/d3d9/D3D9Errors.h"
#include "platform/win32/Unknown.h"

#include <string>

enum D3DXPRIORITY_TYPE {
    D3DXPRIORITY_LOW = 0,
    D3DXPRIORITY_HIGH = 1,
};

struct D3DXTRACK_DESC {
    D3DXPRIORITY_TYPE Priority;
    FLOAT Weight;
    FLOAT Speed;
    double Position;
    BOOL Enable;
};

// One AnimationSet of a .x file: its name and the frames it animates.
struct ID3DXAnimationSet : IUnknown {
    virtual LPCSTR GetName() = 0;
    virtual UINT GetNumAnimations() = 0;
    // The name of the frame the animation at that index moves; D3DERR_INVALIDCALL for an
    // index beyond the count.
    virtual HRESULT GetAnimationNameByIndex(UINT Index, LPCSTR* ppName) = 0;
};

// The controller of a loaded model. Its limits: outputs (frames it may animate), animation
// sets it may hold, tracks and events. A new track has no set, weight 1, speed 1, position
// 0, low priority, and is disabled, except that loading puts the first set on track 0,
// enabled.
struct ID3DXAnimationController : IUnknown {
    virtual UINT GetMaxNumAnimationOutputs() = 0;
    virtual UINT GetMaxNumAnimationSets() = 0;
    virtual UINT GetMaxNumTracks() = 0;
    virtual UINT GetMaxNumEvents() = 0;
    virtual UINT GetNumAnimationSets() = 0;
    // The set at that index (with a reference for the caller); D3DERR_INVALIDCALL beyond the
    // count.
    virtual HRESULT GetAnimationSet(UINT Index, ID3DXAnimationSet** ppAnimationSet) = 0;
    // D3DERR_INVALIDCALL for a track beyond the limit or a set the controller does not hold.
    virtual HRESULT SetTrackAnimationSet(UINT Track, ID3DXAnimationSet* pAnimSet) = 0;
    // The set on the track (with a reference for the caller), NULL when it has none;
    // D3DERR_INVALIDCALL for a track beyond the limit.
    virtual HRESULT GetTrackAnimationSet(UINT Track, ID3DXAnimationSet** ppAnimSet) = 0;
    virtual HRESULT SetTrackDesc(UINT Track, const D3DXTRACK_DESC* pDesc) = 0;
    virtual HRESULT GetTrackDesc(UINT Track, D3DXTRACK_DESC* pDesc) = 0;
    // A new controller with the given limits holding the same sets, and the same sets and
    // settings on the tracks both have. D3DERR_INVALIDCALL when the limits cannot hold the
    // sets or the frames they animate.
    virtual HRESULT CloneAnimationController(UINT MaxNumAnimationOutputs, UINT MaxNumAnimationSets,
                                             UINT MaxNumTracks, UINT MaxNumEvents,
                                             ID3DXAnimationController** ppAnimController) = 0;
};

// For tests: the next call of the named controller method ("CloneAnimationController",
// "GetAnimationSet", "SetTrackAnimationSet" or "SetTrackDesc") on any controller fails with
// E_OUTOFMEMORY, as when memory runs out; an empty name fails nothing.
void D3DXFailNextAnimationCall(const std::string& method);
