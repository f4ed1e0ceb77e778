// The motion file (".mot") beside every model: text lines, each keyword a whole line.
//
//   Motion                      begins a motion; a name read before continues that motion
//   <motion name>               the whole line
//   <blend frames>
//   Loop | EnableMaterialControl | RSC_...      flags, in any order
//   KeyFrame
//   KeyFrameLength <n>          the number is read from the 16th character on
//   <frame> sx sy sz qx qy qz qw tx ty tz       frames the model lacks are ignored
//   Material                    the next line: diffuse r g b a, ambient r g b,
//   <14 numbers>                  specular r g b, emissive r g b, power
//   EndKeyFrame
//   Attachment                  every line up to EndAttachment is a block line; a line
//   <label>$<line>                holding "$" keeps only what follows its first "$"
//   EndAttachment
//   EndMotion
//
// Lines outside a motion and unknown lines in its body are ignored; numbers are read as
// atoi and atof read them, and missing numbers read as 0.
#pragma once

#include "engine/motion/HGMotionData.h"
#include "engine/motion/HGNameKey.h"
#include "platform/classlib/CFile.h"
#include "platform/classlib/CString.h"

#include <vector>

namespace HGMotionKeyword {
inline constexpr char MOTION[] = "Motion";
inline constexpr char END_MOTION[] = "EndMotion";
inline constexpr char LOOP[] = "Loop";
inline constexpr char ENABLE_MATERIAL_CONTROL[] = "EnableMaterialControl";
inline constexpr char KEY_FRAME[] = "KeyFrame";
// The first 15 characters of the line after "KeyFrame".
inline constexpr char KEY_FRAME_LENGTH[] = "KeyFrameLength ";
inline constexpr char MATERIAL[] = "Material";
inline constexpr char END_KEY_FRAME[] = "EndKeyFrame";
inline constexpr char ATTACHMENT[] = "Attachment";
inline constexpr char END_ATTACHMENT[] = "EndAttachment";
// The render-state classes by value.
inline constexpr const char* RSC[] = {"RSC_CLEAR",    "RSC_DONOTHING",  "RSC_ALPHANORM",
                                      "RSC_ALPHAADD", "RSC_ALPHABLACK", "RSC_ALPHAWHITE",
                                      "RSC_ALPHATEST"};
} // namespace HGMotionKeyword

// Reads a motion file, opened through the file layer (so it may lie in a .pak archive), into
// motions. modelFrames are the model's frames: every key frame holds one transform for each.
// False when the file cannot be opened (the model then has no motions). A file larger than
// HGFile::MAX_TEXT_SIZE is not read (no motions; the last error text says why). A UTF-8 byte
// order mark before the first line is skipped.
//
// A damaged file is read as far as it goes and the problems found are reported as
// "<file>(<line>): <what>", appended to problems or, without it, written to standard error:
// a file ending inside a motion or section, a KeyFrameLength line shorter than 15
// characters, a KeyFrameLength outside 1..MAX_FRAMES or blend frames outside 0..MAX_FRAMES
// (clamped into the range), frame and material lines with the wrong count of numbers.
bool ReadMotionFile(const CString& fileName, const std::vector<HGNameKey>& modelFrames,
                    HGMotionMap& motions, std::vector<CString>* problems = nullptr);
// The same over a file object already open, read from its position on; fileName only names
// the file in the problems.
void ReadMotionLines(CFile* file, const CString& fileName,
                     const std::vector<HGNameKey>& modelFrames, HGMotionMap& motions,
                     std::vector<CString>* problems = nullptr);
