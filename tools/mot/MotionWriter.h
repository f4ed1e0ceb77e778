// Writes motion files (".mot") from motion records, so that reading the file with the
// model's frames gives the same records back.
#pragma once

#include "engine/motion/HGMotionData.h"

#include <filesystem>
#include <string>

// The file's text, CR LF line ends, motions in name order. Every key frame's frame entries
// are written, and its material when it differs from the default. Attachment block lines
// carry their index as a label ("07$text"), so that lines holding "$" or looking like
// "EndAttachment" read back as they are.
//
// False, with the reason in error, for records a motion file cannot hold: a line break in a
// name or block line; a frame name that is empty, holds white space or is "Material" or
// "EndKeyFrame"; a KeyFrameLength outside 1..MAX_FRAMES, blend frames outside 0..MAX_FRAMES
// or an unknown render-state class; a material whose ambient, specular or emissive alpha
// differs from the default (the file stores no such alphas).
bool FormatMotionFile(const HGMotionMap& motions, std::string& text, std::string& error);
// FormatMotionFile written to a file on disk.
bool WriteMotionFile(const std::filesystem::path& path, const HGMotionMap& motions,
                     std::string& error);
