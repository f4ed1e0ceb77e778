// The attachment kinds a motion's attachment blocks may name on line 0: the fourteen kinds of
// the attachment registry, with the facts about each kind's block lines that the data tools
// rely on (which lines name files, cells and draw priorities).
#pragma once

#include <cstddef>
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

// Which block lines a kind's bases read: plain kinds read their own lines from 5 on; frame
// kinds read the frame placement on lines 5 to 9; drawable kinds also a draw priority on line
// 10 and the cameras that must not draw them on line 11.
enum class AttachmentBase { Plain, Frame, Drawable };

enum class BlockFileType { None, Texture, Model, Wave };

struct AttachmentKindInfo {
    const char* name;
    AttachmentBase base;
    // The line naming a file the kind loads, or -1; whether an empty line is allowed.
    int fileLine;
    BlockFileType fileType;
    bool fileOptional;
    // The line with the first cell of the texture the kind shows, or -1, and how many cells
    // from it on the kind uses.
    int cellLine;
    int cellCount;
    // The line naming a motion of the model on fileLine (empty: none), or -1.
    int motionLine;
    // Lines naming draw priorities beyond the drawable base's line 10, or -1.
    int priorityLines[2];
};

inline constexpr size_t ATTACHMENT_KIND_COUNT = 14;

// Every kind, in the order of AttachmentKind.
inline constexpr AttachmentKindInfo ATTACHMENT_KINDS[ATTACHMENT_KIND_COUNT] = {
    {"HGMeshAttachment",
     AttachmentBase::Drawable,
     12,
     BlockFileType::Model,
     false,
     -1,
     0,
     13,
     {-1, -1}},
    {"HGMessageAttachment",
     AttachmentBase::Plain,
     -1,
     BlockFileType::None,
     false,
     -1,
     0,
     -1,
     {-1, -1}},
    {"CBoundingSphereAttachment",
     AttachmentBase::Frame,
     -1,
     BlockFileType::None,
     false,
     -1,
     0,
     -1,
     {-1, -1}},
    {"HGSpriteAttachment",
     AttachmentBase::Drawable,
     12,
     BlockFileType::Texture,
     true,
     13,
     1,
     -1,
     {-1, -1}},
    {"HGBillBoardAttachment",
     AttachmentBase::Drawable,
     12,
     BlockFileType::Texture,
     false,
     13,
     1,
     -1,
     {-1, -1}},
    {"HGCameraControllerAttachment",
     AttachmentBase::Frame,
     -1,
     BlockFileType::None,
     false,
     -1,
     0,
     -1,
     {-1, -1}},
    {"HGSoundAttachment",
     AttachmentBase::Plain,
     5,
     BlockFileType::Wave,
     false,
     -1,
     0,
     -1,
     {-1, -1}},
    {"CPropertySetAttachment",
     AttachmentBase::Plain,
     -1,
     BlockFileType::None,
     false,
     -1,
     0,
     -1,
     {-1, -1}},
    {"CPosNoteAttachment",
     AttachmentBase::Frame,
     -1,
     BlockFileType::None,
     false,
     -1,
     0,
     -1,
     {-1, -1}},
    {"HGNumberAttachment",
     AttachmentBase::Drawable,
     12,
     BlockFileType::Texture,
     false,
     13,
     10,
     -1,
     {-1, -1}},
    {"CShadowAttachment",
     AttachmentBase::Frame,
     -1,
     BlockFileType::None,
     false,
     -1,
     0,
     -1,
     {-1, -1}},
    {"HGLightAttachment",
     AttachmentBase::Frame,
     -1,
     BlockFileType::None,
     false,
     -1,
     0,
     -1,
     {-1, -1}},
    {"HGClipperAttachment",
     AttachmentBase::Frame,
     10,
     BlockFileType::Texture,
     true,
     11,
     1,
     -1,
     {16, 17}},
    {"CSunAttachment", AttachmentBase::Plain, -1, BlockFileType::None, false, -1, 0, -1, {-1, -1}},
};

inline const AttachmentKindInfo& GetAttachmentKind(AttachmentKind kind) {
    return ATTACHMENT_KINDS[static_cast<size_t>(kind)];
}

// The kind of that name (compared exactly, as the registry does), or nullptr.
inline const AttachmentKindInfo* FindAttachmentKind(std::string_view name) {
    for (const AttachmentKindInfo& kind : ATTACHMENT_KINDS)
        if (name == kind.name)
            return &kind;
    return nullptr;
}
