/*
 * Builds a stage's landscape from its row of the stage table. The public constructor fetches the
 * row and delegates to the private one, which hands the row's files and ground size to CLandscape,
 * sets the ground's material and keeps the row for the sound names. CreateLandscape maps a session
 * stage id to its landscape class.
 */
#include "stage/StageLandscapes.h"

#include "stage/CIkedayaLandscape.h"

CStageLandscape::CStageLandscape(HGResourceMgr* resources, HGEventObject* parent, StageId stage)
    : CStageLandscape(resources, parent, GetStageScenery(stage)) {}

CStageLandscape::CStageLandscape(HGResourceMgr* resources, HGEventObject* parent,
                                 const StageScenery& scenery)
    : CLandscape(resources, parent, scenery.BuildingFile(), scenery.SkyFile(), scenery.GroundFile(),
                 scenery.width, scenery.depth, scenery.tilesU, scenery.tilesV),
      m_Scenery(scenery) {
    // The ground file name built from a row is never empty, so the ground exists here.
    GetGround()->SetMaterial(scenery.groundMaterial);
}

void CStageLandscape::GetSoundNames(CString& music, CString& ambience) const {
    music = m_Scenery.MusicFile();
    ambience = m_Scenery.AmbienceFile();
}

std::unique_ptr<CLandscape> CreateLandscape(int32_t stageId, HGResourceMgr* resources,
                                            HGEventObject* parent) {
    switch (stageId) {
    case STAGE_GION:
        return std::make_unique<CGionLandscape>(resources, parent);
    case STAGE_DOUJYOU:
        return std::make_unique<CDoujyouLandscape>(resources, parent);
    case STAGE_FUROBA:
        return std::make_unique<CFurobaLandscape>(resources, parent);
    case STAGE_IKEDAYA:
        return std::make_unique<CIkedayaLandscape>(resources, parent);
    case STAGE_KAMOGAWA:
        return std::make_unique<CKamogawaLandscape>(resources, parent);
    // An id outside the table gives NULL.
    default:
        return nullptr;
    }
}
