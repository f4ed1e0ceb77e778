// Several pictures of a motion in one image, so that its course (a blow's wind-up, strike and
// recovery) can be judged at a glance: each picture at half its size, with its frame's number
// in its top left corner, in rows of five from left to right, on a dark ground that parts them.
#pragma once

#include "tools/gen/GenImage.h"

#include <cstdint>
#include <vector>

class ContactSheet {
public:
    static constexpr uint32_t kColumns = 5;
    static constexpr uint32_t kGap = 4;
    static constexpr uint32_t kGround = 0xFF202020;

    // Adds the picture, halved (each texel the average of four), labelled with the frame.
    // Every picture of a sheet has the same size.
    void Add(const GenImage& picture, int32_t frame);
    size_t Count() const { return m_vecTiles.size(); }
    // The pictures in the order added, kGap texels apart and from the edges; a 1 by 1 image
    // of the ground when there are none.
    GenImage Compose() const;

private:
    std::vector<GenImage> m_vecTiles;
};
