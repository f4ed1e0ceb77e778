// The landscapes of the five stages. Each is the landscape of its row of the stage table
// (StageScenery.h) with the ground's material and the stage's sound names; the Ikedaya
// landscape adds its lights (CIkedayaLandscape.h).
#pragma once

#include "stage/CLandscape.h"
#include "stage/StageScenery.h"

#include <memory>

class CStageLandscape : public CLandscape {
public:
    CStageLandscape(HGResourceMgr* resources, HGEventObject* parent, StageId stage);

    // The stage's music and ambience files.
    void GetSoundNames(CString& music, CString& ambience) const override;

private:
    CStageLandscape(HGResourceMgr* resources, HGEventObject* parent, const StageScenery& scenery);

    const StageScenery& m_Scenery;
};

// The landscape of one stage, made of its row alone.
template <StageId Stage>
class CPlainStageLandscape : public CStageLandscape {
public:
    CPlainStageLandscape(HGResourceMgr* resources, HGEventObject* parent)
        : CStageLandscape(resources, parent, Stage) {}
};

using CGionLandscape = CPlainStageLandscape<STAGE_GION>;
using CDoujyouLandscape = CPlainStageLandscape<STAGE_DOUJYOU>;
using CFurobaLandscape = CPlainStageLandscape<STAGE_FUROBA>;
using CKamogawaLandscape = CPlainStageLandscape<STAGE_KAMOGAWA>;

// The landscape of a stage id under the parent, not yet playing its ambience; NULL for an id
// outside 0 to STAGE_COUNT - 1.
std::unique_ptr<CLandscape> CreateLandscape(int32_t stageId, HGResourceMgr* resources,
                                            HGEventObject* parent);
