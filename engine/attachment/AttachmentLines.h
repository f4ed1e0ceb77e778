// The line layout of every attachment kind's block: each line a kind reads, by name. The
// kinds' readers, the data tools and the tests address block lines through these names only.
//
// Lines 0 to 4 belong to every kind; frame kinds read their placement on lines 5 to 9;
// drawable kinds their draw priority and excluded cameras on lines 10 and 11. A kind's own
// lines follow its base's: from 5 (plain kinds), 10 (frame kinds) or 12 (drawable kinds).
#pragma once

#include <cstddef>

// Every kind: 0 the kind name, 1 when it is made (its frame timing), 2 the instance name, 3 the
// lifetime, 4 free; a plain kind's own lines start at Own.
struct AttachmentLine {
    enum : size_t { Kind, Timing, Instance, Lifetime, Free, Own };
};

// Frame kinds: the frame followed, the follow weight, and the offset from the frame as scale,
// rotation (radians about x, y and z) and translation, each "x y z".
struct FrameLine {
    enum : size_t { Frame = AttachmentLine::Own, Weight, Scale, Rotation, Translation, Own };
};

// Drawable kinds: the draw priority ("PR_ALPHA +1") and the cameras that must not draw it.
struct DrawableLine {
    enum : size_t { Priority = FrameLine::Own, ExcludedCameras, Own };
};

// The run of lines that describe a texture cell a drawer shows, relative to its first line.
struct CellLookLine {
    enum : size_t { Texture, Cell, Horizontal, Vertical, Flip, Count };
};

struct MeshLine {
    enum : size_t { Model = DrawableLine::Own, Motion };
};

struct MessageLine {
    enum : size_t { Message = AttachmentLine::Own, Argument };
};

struct BoundingSphereLine {
    enum : size_t {
        Kind = FrameLine::Own,
        Heights,
        Type,
        ValueA,
        ValueB,
        Effect,
        Flag,
        Message1,
        Argument1,
        Message2,
        Argument2,
    };
};

struct SpriteLine {
    enum : size_t {
        Texture = DrawableLine::Own,
        Cell = Texture + CellLookLine::Cell,
        Horizontal = Texture + CellLookLine::Horizontal,
        Vertical = Texture + CellLookLine::Vertical,
        Flip = Texture + CellLookLine::Flip,
    };
};

struct BillBoardLine {
    enum : size_t { Texture = DrawableLine::Own, Cell, FaceCamera, Horizontal, Vertical, Flip };
};

struct SoundLine {
    enum : size_t { Wave = AttachmentLine::Own, Loop };
};

// Each control line is sent, when not empty, as the message of its name; a non-empty
// Refollow line sends "Refollow".
struct PropertySetLine {
    enum : size_t {
        HeightControl = AttachmentLine::Own,
        GravityControl,
        SpeedControl,
        FollowControl,
        Refollow
    };
};

struct NumberLine {
    enum : size_t { Texture = DrawableLine::Own, FirstCell, Spacing, Horizontal, Vertical };
};

struct LightLine {
    enum : size_t {
        Type = FrameLine::Own,
        Diffuse,
        Specular,
        Ambient,
        Range,
        Falloff,
        Attenuation0,
        Attenuation1,
        Attenuation2,
        Theta,
        Phi,
        Flag,
    };
};

// A frame kind without the drawable lines: its mask's cell look, a line it does not read,
// the range of priorities it masks and its filter mode.
struct ClipperLine {
    enum : size_t {
        Texture = FrameLine::Own,
        Cell = Texture + CellLookLine::Cell,
        Horizontal = Texture + CellLookLine::Horizontal,
        Vertical = Texture + CellLookLine::Vertical,
        Flip = Texture + CellLookLine::Flip,
        Unread,
        LowPriority,
        HighPriority,
        Mode,
    };
};

// Pitch and yaw in radians.
struct SunLine {
    enum : size_t { Pitch = AttachmentLine::Own, Yaw, Intensity };
};
