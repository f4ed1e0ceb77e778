// How a photograph is judged: by the share of its frame that the opponent's hip fills in the
// "JUDGE" view, where the hip is drawn pure blue and nothing else is.
#pragma once

#include "engine/render/HGTexture.h"

#include <cstdint>

// The judgement of the view's pixels inside the frame (a rectangle of the view, right and
// bottom just outside). The pixels are X8R8G8B8 words as a lock gives them: bytes blue, green,
// red and a fourth that is not read, the rows `pitch` bytes apart from the view's top row at
// `bits`. A pixel counts when its red and green are 0 and its blue is 255. By the counted
// share of the frame's area: more than 0.02 is CaptureRecord::GREAT (218 pixels or more of
// the judging view's 10,880), more than 0.0018 GOOD (20 or more), anything less BAD.
int32_t JudgePhotograph(const uint8_t* bits, int32_t pitch, const HGTextureCell& frame);
