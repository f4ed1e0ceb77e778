/*
 * Implements the animation sets and controller that a loaded .x file gets. Each set is a
 * reference-counted object. It is held through SetHolder, a unique_ptr whose deleter releases one
 * reference instead of deleting. A controller keeps a holder for every set it was given, plus one
 * more for each track that has a set, so a set outlives every controller and track using it.
 * CreateAnimationController derives the limits from the sets and puts set 0 on track 0. A single
 * process-wide method name lets a test make the next call of that method fail once, on whichever
 * controller makes it.
 */
#include "platform/d3dx9/AnimationController.h"

#include "platform/win32/RefCounted.h"

#include <algorithm>
#include <memory>
#include <set>

namespace {

constexpr UINT kLoadedTracks = 2;
constexpr UINT kLoadedEvents = 30;

// A function-local static, so the name exists before any controller uses it and is shared by all
// of them; empty means no call fails.
std::string& FailingMethod() {
    static std::string method;
    return method;
}

// Whether this call is the one a test asked to fail.
bool FailsNow(const char* method) {
    // The name is cleared on a match, so only the first matching call fails and later calls behave
    // normally.
    if (FailingMethod() != method)
        return false;
    FailingMethod().clear();
    return true;
}

class AnimationSet : public RefCounted<ID3DXAnimationSet> {
public:
    explicit AnimationSet(XAnimationSet set) : m_set(std::move(set)) {}

    LPCSTR GetName() override { return m_set.name.c_str(); }
    UINT GetNumAnimations() override { return UINT(m_set.frames.size()); }
    HRESULT GetAnimationNameByIndex(UINT index, LPCSTR* name) override {
        if (!name || index >= m_set.frames.size())
            return D3DERR_INVALIDCALL;
        *name = m_set.frames[index].c_str();
        return D3D_OK;
    }
    const std::vector<std::string>& Frames() const { return m_set.frames; }

private:
    XAnimationSet m_set;
};

// Holds a reference on a set.
struct SetReference {
    void operator()(AnimationSet* set) const { set->Release(); }
};
using SetHolder = std::unique_ptr<AnimationSet, SetReference>;

// Adds a reference so the returned holder owns one of its own; a null set gives an empty holder.
// Calling release() on the result hands that reference to a caller.
SetHolder Hold(AnimationSet* set) {
    if (set)
        set->AddRef();
    return SetHolder(set);
}

// The number of different frames the sets animate.
UINT CountFrames(const std::vector<SetHolder>& sets) {
    // Frame names are deduplicated across sets: sets animating {A, B} and {B, C} count 3 frames.
    std::set<std::string> frames;
    for (const SetHolder& set : sets)
        frames.insert(set->Frames().begin(), set->Frames().end());
    return UINT(frames.size());
}

struct Track {
    SetHolder set;
    // A new track has low priority, weight 1, speed 1 and position 0, and is disabled.
    D3DXTRACK_DESC desc{D3DXPRIORITY_LOW, 1.0f, 1.0f, 0.0, FALSE};
};

struct Limits {
    UINT outputs, sets, tracks, events;
};

class AnimationController : public RefCounted<ID3DXAnimationController> {
public:
    AnimationController(const Limits& limits, std::vector<SetHolder> sets)
        : m_limits(limits), m_sets(std::move(sets)), m_tracks(limits.tracks) {}

    UINT GetMaxNumAnimationOutputs() override { return m_limits.outputs; }
    UINT GetMaxNumAnimationSets() override { return m_limits.sets; }
    UINT GetMaxNumTracks() override { return m_limits.tracks; }
    UINT GetMaxNumEvents() override { return m_limits.events; }
    UINT GetNumAnimationSets() override { return UINT(m_sets.size()); }

    // The injected failure is checked before the arguments, so it fires even on a call that would
    // otherwise be invalid.
    HRESULT GetAnimationSet(UINT index, ID3DXAnimationSet** set) override {
        if (FailsNow("GetAnimationSet"))
            return E_OUTOFMEMORY;
        if (!set || index >= m_sets.size())
            return D3DERR_INVALIDCALL;
        *set = Hold(m_sets[index].get()).release();
        return D3D_OK;
    }

    HRESULT SetTrackAnimationSet(UINT track, ID3DXAnimationSet* set) override {
        if (FailsNow("SetTrackAnimationSet"))
            return E_OUTOFMEMORY;
        // Sets are matched by pointer, so only a set this controller holds is accepted; a null set
        // matches no holder and gives D3DERR_INVALIDCALL.
        const auto held = std::find_if(m_sets.begin(), m_sets.end(),
                                       [set](const SetHolder& own) { return own.get() == set; });
        if (track >= m_tracks.size() || held == m_sets.end())
            return D3DERR_INVALIDCALL;
        // Assigning releases the reference on the track's previous set, if it had one.
        m_tracks[track].set = Hold(held->get());
        return D3D_OK;
    }

    HRESULT GetTrackAnimationSet(UINT track, ID3DXAnimationSet** set) override {
        if (!set || track >= m_tracks.size())
            return D3DERR_INVALIDCALL;
        *set = Hold(m_tracks[track].set.get()).release();
        return D3D_OK;
    }

    HRESULT SetTrackDesc(UINT track, const D3DXTRACK_DESC* desc) override {
        if (FailsNow("SetTrackDesc"))
            return E_OUTOFMEMORY;
        if (!desc || track >= m_tracks.size())
            return D3DERR_INVALIDCALL;
        m_tracks[track].desc = *desc;
        return D3D_OK;
    }

    HRESULT GetTrackDesc(UINT track, D3DXTRACK_DESC* desc) override {
        if (!desc || track >= m_tracks.size())
            return D3DERR_INVALIDCALL;
        *desc = m_tracks[track].desc;
        return D3D_OK;
    }

    HRESULT CloneAnimationController(UINT outputs, UINT sets, UINT tracks, UINT events,
                                     ID3DXAnimationController** clone) override {
        if (FailsNow("CloneAnimationController"))
            return E_OUTOFMEMORY;
        // Only the set and output limits are checked against what is held; the track count may
        // shrink, even to zero.
        if (!clone || sets < m_sets.size() || outputs < CountFrames(m_sets))
            return D3DERR_INVALIDCALL;
        std::vector<SetHolder> held;
        for (const SetHolder& set : m_sets)
            held.push_back(Hold(set.get()));
        auto* copy = new AnimationController({outputs, sets, tracks, events}, std::move(held));
        // Copies only the tracks both controllers have: cloning 2 tracks to 5 copies tracks 0 and
        // 1, and tracks 2 to 4 keep the defaults; cloning to 1 copies track 0 only.
        for (UINT track = 0; track < std::min<size_t>(tracks, m_tracks.size()); ++track) {
            copy->m_tracks[track].set = Hold(m_tracks[track].set.get());
            copy->m_tracks[track].desc = m_tracks[track].desc;
        }
        *clone = copy;
        return D3D_OK;
    }

    // No bounds checks: both the track and the set index must already be valid.
    void PutOnTrack(UINT track, UINT set) {
        m_tracks[track].set = Hold(m_sets[set].get());
        m_tracks[track].desc.Enable = TRUE;
    }

private:
    Limits m_limits;
    std::vector<SetHolder> m_sets;
    std::vector<Track> m_tracks;
};

} // namespace

ID3DXAnimationController* CreateAnimationController(const std::vector<XAnimationSet>& sets) {
    std::vector<SetHolder> held;
    for (const XAnimationSet& set : sets)
        held.emplace_back(new AnimationSet(set));
    // Outputs are the distinct frames, sets the count given, then fixed track and event limits;
    // PutOnTrack(0, 0) below needs at least one set.
    const Limits limits{CountFrames(held), UINT(held.size()), kLoadedTracks, kLoadedEvents};
    auto* controller = new AnimationController(limits, std::move(held));
    controller->PutOnTrack(0, 0);
    return controller;
}

void D3DXFailNextAnimationCall(const std::string& method) {
    FailingMethod() = method;
}
