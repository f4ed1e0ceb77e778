// Builds the attachment blocks of motions, one function per kind, each putting its values on
// the block lines where that kind reads them. Text values (alignment words, sphere kinds,
// light types, priority names) are written as given, so data can use every word the kinds
// know, and empty strings leave a line empty.
#pragma once

#include "engine/motion/HGAttachmentBlock.h"
#include "platform/d3d9/D3D9Types.h"

#include <string>

// Lines 0 to 3 of every block (line 0, the kind, is set by the function).
struct GenBlockHead {
    std::string timing = "0"; // when: "n" frame n, "Rn" in every loop, "#n" counted from blend-in
    std::string instance;     // the name receivers know the attachment by
    std::string lifetime;     // "" unlimited, "n" frames, "M" until the motion changes, "Mn"
};

// Lines 5 to 9 of frame attachments: the frame followed and the offset from it.
struct GenPlacement {
    std::string frame;
    float weight = 1; // 1 rigid, 0 stays where created, between: trails the frame
    D3DVECTOR scale{1, 1, 1};
    D3DVECTOR rotation{0, 0, 0}; // radians about x, y and z
    D3DVECTOR translation{0, 0, 0};
};

// Lines 10 and 11 of drawable attachments.
struct GenDrawing {
    std::string priority = "PR_NORMAL"; // a priority name, optionally followed by " +n"
    std::string excludedCameras;        // camera names separated by blanks, e.g. "USER JUDGE"
};

// What a sprite, billboard or clipper shows: a texture cell, aligned ("RIGHT", "CENTER", or
// anything else for left; "BOTTOM", "CENTER", or anything else for top), maybe flipped.
struct GenCellLook {
    std::string texture;
    int cell = 0;
    std::string horizontal, vertical;
    bool flip = false;
};

struct GenSphere {
    std::string kind = "ATTACK"; // ATTACK, DAMAGE, GUARD, ALERT
    std::string heights;         // blank-separated LOW, MID, HIGH
    std::string type = "1";      // 1, 2, 3, SLASH, THROW, KNOCKUP
    int valueA = 0, valueB = 0;
    std::string effect = "NORMAL"; // NORMAL, BLOOD
    bool flag = false;
    std::string message1, argument1, message2, argument2;
};

// Empty members send nothing.
struct GenPropertySet {
    std::string height, gravity, speed, follow;
    bool refollow = false;
};

struct GenNumberLook {
    std::string texture;
    int firstCell = 0; // the cell of digit 0; digits 1 to 9 follow it
    int spacing = 0;   // pixels from one digit to the next
    std::string horizontal, vertical;
};

struct GenLight {
    std::string type = "DIRECTIONAL"; // DIRECTIONAL, POINT, SPOT
    D3DVECTOR diffuse{1, 1, 1}, specular{0, 0, 0}, ambient{0, 0, 0};
    float range = 0, falloff = 0;
    float attenuation0 = 1, attenuation1 = 0, attenuation2 = 0;
    float theta = 0, phi = 0;
    bool flag = false;
};

struct GenClipperLook {
    GenCellLook mask;
    std::string lowPriority, highPriority; // the range of priorities it masks
    bool pointFiltered = false;
};

HGAttachmentBlock GenMeshBlock(const GenBlockHead& head, const GenPlacement& place,
                               const GenDrawing& drawing, const std::string& model,
                               const std::string& motion);
HGAttachmentBlock GenMessageBlock(const GenBlockHead& head, const std::string& message,
                                  const std::string& argument);
HGAttachmentBlock GenSphereBlock(const GenBlockHead& head, const GenPlacement& place,
                                 const GenSphere& sphere);
HGAttachmentBlock GenSpriteBlock(const GenBlockHead& head, const GenPlacement& place,
                                 const GenDrawing& drawing, const GenCellLook& look);
HGAttachmentBlock GenBillBoardBlock(const GenBlockHead& head, const GenPlacement& place,
                                    const GenDrawing& drawing, const GenCellLook& look,
                                    bool faceCamera);
HGAttachmentBlock GenCameraControllerBlock(const GenBlockHead& head, const GenPlacement& place);
HGAttachmentBlock GenSoundBlock(const GenBlockHead& head, const std::string& wave, bool loop);
HGAttachmentBlock GenPropertySetBlock(const GenBlockHead& head, const GenPropertySet& set);
HGAttachmentBlock GenPosNoteBlock(const GenBlockHead& head, const GenPlacement& place);
HGAttachmentBlock GenNumberBlock(const GenBlockHead& head, const GenPlacement& place,
                                 const GenDrawing& drawing, const GenNumberLook& look);
HGAttachmentBlock GenShadowBlock(const GenBlockHead& head, const GenPlacement& place);
HGAttachmentBlock GenLightBlock(const GenBlockHead& head, const GenPlacement& place,
                                const GenLight& light);
HGAttachmentBlock GenClipperBlock(const GenBlockHead& head, const GenPlacement& place,
                                  const GenClipperLook& look);
HGAttachmentBlock GenSunBlock(const GenBlockHead& head, float pitch, float yaw, float intensity);
