// The attachment kinds a motion's attachment blocks may name on line 0: the fourteen kinds of
// the attachment registry, each with the fields of its block as the data tools know them: the
// line (AttachmentLines.h), the field's name in the data sources, what the line holds, the
// text written when the sources leave the field out, and the words the kind understands.
#pragma once

#include "engine/attachment/AttachmentLines.h"

#include <cstddef>
#include <span>
#include <string_view>

enum class AttachmentKind {
    Mesh,
    Message,
    BoundingSphere,
    Sprite,
    BillBoard,
    CameraController,
    Sound,
    PropertySet,
    PosNote,
    Number,
    Shadow,
    Light,
    Clipper,
    Sun,
};

// Which base reads a kind's first lines: plain kinds only lines 0 to 4; frame kinds also the
// placement (FrameLine); drawable kinds also the draw lines (DrawableLine).
enum class AttachmentBase { Plain, Frame, Drawable };

// What a block line holds.
enum class BlockValue {
    Text,     // any text
    Word,     // one of the field's words
    Words,    // words separated by blanks
    Number,   // a decimal number
    Integer,  // a whole number
    Triple,   // three numbers "x y z"
    Colour,   // three numbers "r g b", each 0 to 1
    Angle,    // radians (degrees in the data sources)
    Angles,   // three angles about x, y and z
    Flag,     // "1" on, empty off
    Timing,   // when the block makes its attachment: "n", "Rn" or "#n"
    Lifetime, // "", "n", "M" or "Mn"
    Frame,    // a frame of the owner's model
    Texture,  // a texture file, named from the game's folder
    Model,    // a model file
    Wave,     // a wave file
    Cell,     // a cell of the kind's texture (a cell name in the data sources)
    Motion,   // a motion of the kind's model
    Priority, // a priority name, optionally followed by "+n"
};

struct BlockField {
    const char* name; // in the data sources
    size_t line;
    BlockValue value;
    const char* fallback = ""; // written when the sources leave the field out
    // Files: whether the line must name one. Others: whether the sources must give it.
    bool required = false;
    std::span<const char* const> words = {};
};

struct AttachmentKindInfo {
    const char* name;      // the registry's key, written on line 0
    const char* shortName; // the same kind in the data sources
    AttachmentBase base;
    std::span<const BlockField> fields; // the kind's own, after its bases'
    // How many cells from the one on its Cell line the kind shows.
    int cellCount;
};

namespace attachment_fields {

inline constexpr const char* kHorizontal[] = {"LEFT", "CENTER", "RIGHT"};
inline constexpr const char* kVertical[] = {"TOP", "CENTER", "BOTTOM"};
inline constexpr const char* kSphereKinds[] = {"ATTACK", "DAMAGE", "GUARD", "ALERT"};
inline constexpr const char* kHeights[] = {"LOW", "MID", "HIGH"};
inline constexpr const char* kAttackTypes[] = {"1", "2", "3", "SLASH", "THROW", "KNOCKUP"};
inline constexpr const char* kEffects[] = {"NORMAL", "BLOOD"};
inline constexpr const char* kLightTypes[] = {"DIRECTIONAL", "POINT", "SPOT"};

using enum BlockValue;

inline constexpr BlockField kAttachment[] = {
    {"at", AttachmentLine::Timing, Timing, "0"},
    {"name", AttachmentLine::Instance, Text},
    {"lifetime", AttachmentLine::Lifetime, Lifetime},
};
inline constexpr BlockField kFrame[] = {
    {"frame", FrameLine::Frame, Frame},
    {"follow", FrameLine::Weight, Number, "1"},
    {"scale", FrameLine::Scale, Triple, "1 1 1"},
    {"turn", FrameLine::Rotation, Angles, "0 0 0"},
    {"offset", FrameLine::Translation, Triple, "0 0 0"},
};
inline constexpr BlockField kDrawable[] = {
    {"priority", DrawableLine::Priority, Priority, "PR_NORMAL"},
    {"hidden_from", DrawableLine::ExcludedCameras, Words},
};

inline constexpr BlockField kMesh[] = {
    {"model", MeshLine::Model, Model, "", true},
    {"motion", MeshLine::Motion, Motion},
};
inline constexpr BlockField kMessage[] = {
    {"message", MessageLine::Message, Text, "", true},
    {"argument", MessageLine::Argument, Text},
};
inline constexpr BlockField kBoundingSphere[] = {
    {"sphere", BoundingSphereLine::Kind, Word, "ATTACK", false, kSphereKinds},
    {"heights", BoundingSphereLine::Heights, Words, "", false, kHeights},
    {"type", BoundingSphereLine::Type, Word, "1", false, kAttackTypes},
    {"value_a", BoundingSphereLine::ValueA, Integer, "0"},
    {"value_b", BoundingSphereLine::ValueB, Integer, "0"},
    {"effect", BoundingSphereLine::Effect, Word, "NORMAL", false, kEffects},
    {"flag", BoundingSphereLine::Flag, Flag},
    {"message1", BoundingSphereLine::Message1, Text},
    {"argument1", BoundingSphereLine::Argument1, Text},
    {"message2", BoundingSphereLine::Message2, Text},
    {"argument2", BoundingSphereLine::Argument2, Text},
};
inline constexpr BlockField kSprite[] = {
    {"texture", SpriteLine::Texture, Texture},
    {"cell", SpriteLine::Cell, Cell, "0"},
    {"halign", SpriteLine::Horizontal, Word, "LEFT", false, kHorizontal},
    {"valign", SpriteLine::Vertical, Word, "TOP", false, kVertical},
    {"flip", SpriteLine::Flip, Flag},
};
inline constexpr BlockField kBillBoard[] = {
    {"texture", BillBoardLine::Texture, Texture, "", true},
    {"cell", BillBoardLine::Cell, Cell, "0"},
    {"face_camera", BillBoardLine::FaceCamera, Flag, "1"},
    {"halign", BillBoardLine::Horizontal, Word, "LEFT", false, kHorizontal},
    {"valign", BillBoardLine::Vertical, Word, "TOP", false, kVertical},
    {"flip", BillBoardLine::Flip, Flag},
};
inline constexpr BlockField kSound[] = {
    {"wave", SoundLine::Wave, Wave, "", true},
    {"loop", SoundLine::Loop, Flag},
};
inline constexpr BlockField kPropertySet[] = {
    {"height_control", PropertySetLine::HeightControl, Text},
    {"gravity_control", PropertySetLine::GravityControl, Text},
    {"speed_control", PropertySetLine::SpeedControl, Text},
    {"follow_control", PropertySetLine::FollowControl, Text},
    {"refollow", PropertySetLine::Refollow, Flag},
};
inline constexpr BlockField kNumber[] = {
    {"texture", NumberLine::Texture, Texture, "", true},
    {"first_cell", NumberLine::FirstCell, Cell, "0"},
    {"spacing", NumberLine::Spacing, Integer, "0"},
    {"halign", NumberLine::Horizontal, Word, "LEFT", false, kHorizontal},
    {"valign", NumberLine::Vertical, Word, "TOP", false, kVertical},
};
inline constexpr BlockField kLight[] = {
    {"type", LightLine::Type, Word, "DIRECTIONAL", false, kLightTypes},
    {"diffuse", LightLine::Diffuse, Colour, "1 1 1"},
    {"specular", LightLine::Specular, Colour, "0 0 0"},
    {"ambient", LightLine::Ambient, Colour, "0 0 0"},
    {"range", LightLine::Range, Number, "0"},
    {"falloff", LightLine::Falloff, Number, "0"},
    {"attenuation0", LightLine::Attenuation0, Number, "1"},
    {"attenuation1", LightLine::Attenuation1, Number, "0"},
    {"attenuation2", LightLine::Attenuation2, Number, "0"},
    {"theta", LightLine::Theta, Angle, "0"},
    {"phi", LightLine::Phi, Angle, "0"},
    {"flag", LightLine::Flag, Flag},
};
inline constexpr BlockField kClipper[] = {
    {"texture", ClipperLine::Texture, Texture},
    {"cell", ClipperLine::Cell, Cell, "0"},
    {"halign", ClipperLine::Horizontal, Word, "LEFT", false, kHorizontal},
    {"valign", ClipperLine::Vertical, Word, "TOP", false, kVertical},
    {"flip", ClipperLine::Flip, Flag},
    {"low_priority", ClipperLine::LowPriority, Priority, "", true},
    {"high_priority", ClipperLine::HighPriority, Priority, "", true},
    {"point_filter", ClipperLine::Mode, Flag},
};
inline constexpr BlockField kSun[] = {
    {"pitch", SunLine::Pitch, Angle, "0"},
    {"yaw", SunLine::Yaw, Angle, "0"},
    {"intensity", SunLine::Intensity, Number, "1"},
};

} // namespace attachment_fields

inline constexpr size_t ATTACHMENT_KIND_COUNT = 14;

// Every kind, in the order of AttachmentKind.
inline constexpr AttachmentKindInfo ATTACHMENT_KINDS[ATTACHMENT_KIND_COUNT] = {
    {"HGMeshAttachment", "mesh", AttachmentBase::Drawable, attachment_fields::kMesh, 0},
    {"HGMessageAttachment", "message", AttachmentBase::Plain, attachment_fields::kMessage, 0},
    {"CBoundingSphereAttachment", "sphere", AttachmentBase::Frame,
     attachment_fields::kBoundingSphere, 0},
    {"HGSpriteAttachment", "sprite", AttachmentBase::Drawable, attachment_fields::kSprite, 1},
    {"HGBillBoardAttachment", "billboard", AttachmentBase::Drawable, attachment_fields::kBillBoard,
     1},
    {"HGCameraControllerAttachment", "camera", AttachmentBase::Frame, {}, 0},
    {"HGSoundAttachment", "sound", AttachmentBase::Plain, attachment_fields::kSound, 0},
    {"CPropertySetAttachment", "property_set", AttachmentBase::Plain,
     attachment_fields::kPropertySet, 0},
    {"CPosNoteAttachment", "position_note", AttachmentBase::Frame, {}, 0},
    {"HGNumberAttachment", "number", AttachmentBase::Drawable, attachment_fields::kNumber, 10},
    {"CShadowAttachment", "shadow", AttachmentBase::Frame, {}, 0},
    {"HGLightAttachment", "light", AttachmentBase::Frame, attachment_fields::kLight, 0},
    {"HGClipperAttachment", "clipper", AttachmentBase::Frame, attachment_fields::kClipper, 1},
    {"CSunAttachment", "sun", AttachmentBase::Plain, attachment_fields::kSun, 0},
};

inline const AttachmentKindInfo& GetAttachmentKind(AttachmentKind kind) {
    return ATTACHMENT_KINDS[static_cast<size_t>(kind)];
}

// The kind of that registry name (compared exactly, as the registry does), or nullptr.
inline const AttachmentKindInfo* FindAttachmentKind(std::string_view name) {
    for (const AttachmentKindInfo& kind : ATTACHMENT_KINDS)
        if (name == kind.name)
            return &kind;
    return nullptr;
}

// Calls visit with every field of the kind's blocks: its bases' fields, then its own.
template <class Visit>
void ForEachBlockField(const AttachmentKindInfo& kind, Visit visit) {
    for (const BlockField& field : attachment_fields::kAttachment)
        visit(field);
    if (kind.base != AttachmentBase::Plain)
        for (const BlockField& field : attachment_fields::kFrame)
            visit(field);
    if (kind.base == AttachmentBase::Drawable)
        for (const BlockField& field : attachment_fields::kDrawable)
            visit(field);
    for (const BlockField& field : kind.fields)
        visit(field);
}
