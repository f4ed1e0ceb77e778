// What makes one stage's landscape: its files, the size and tiling of its ground, the
// ground's material, and its music and ambience.
//
// The files follow from the stage word W: dat\Landscape\W\WBuilding.x, WSky.x and WRepeat.dds,
// and wav\w_bgm.wav and wav\w_amm.wav with the word in lower case.
#pragma once

#include "platform/classlib/CString.h"
#include "platform/d3d9/D3D9Types.h"

#include <cstdint>

// The stages by the session's stage id.
enum StageId : int32_t {
    STAGE_GION,
    STAGE_DOUJYOU,
    STAGE_FUROBA,
    STAGE_IKEDAYA,
    STAGE_KAMOGAWA,
    STAGE_COUNT
};

struct StageScenery {
    const char* word;
    // The ground: width (along x) by depth (along z) in world units, the texture repeated
    // tiles u by tiles v times over it.
    float width, depth;
    int32_t tilesU, tilesV;
    D3DMATERIAL9 groundMaterial;

    CString BuildingFile() const;
    CString SkyFile() const;
    CString GroundFile() const;
    CString MusicFile() const;
    CString AmbienceFile() const;
};

// The scenery of a stage id of 0 to STAGE_COUNT - 1.
const StageScenery& GetStageScenery(StageId id);
