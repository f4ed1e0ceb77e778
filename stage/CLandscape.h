// The scenery of a stage: a building model, a sky model that travels with whichever camera
// draws it, and a ground whose texture repeats over a flat quad and stays fixed in the world
// while the quad follows the fight. No part of it is drawn by the "JUDGE" camera, so that
// photographs are judged on the fighters alone.
//
// The landscape subscribes to its parent for the update event (the building's motion steps)
// and the draw event (ground, building and sky are submitted, in that order, to the camera
// being filled). The models report their attachments to the landscape's listener part.
#pragma once

#include "engine/core/HGEventObject.h"
#include "engine/core/HGMessageSender.h"
#include "engine/motion/HGMotionObject.h"
#include "engine/render/HGRepeatDrawer.h"

#include <cstdint>
#include <memory>

class HGResourceMgr;

class CLandscape : public HGEventObject, public HGMessageListener {
public:
    // An empty file name leaves that part out. The ground is width by depth world units with
    // its texture repeated tiles u by tiles v times. The building plays nothing until
    // CreateAmbience.
    CLandscape(HGResourceMgr* resources, HGEventObject* parent, const CString& buildingFile,
               const CString& skyFile, const CString& groundFile, float width, float depth,
               int32_t tilesU, int32_t tilesV);
    ~CLandscape() override;

    // Update: one step of the building's motion. Draw: ground, building, then the sky moved
    // to the current camera's eye. Always 1.
    uint32_t HandleEvent(uint32_t id, uint32_t arg) override;

    // Plays "MOT_CREATEAMBIENCE" on the building: its attachments make the stage's props,
    // lights and ambient sound.
    void CreateAmbience();
    // Puts the building at (x, 0, z) and the ground's centre there; the ground's pattern
    // stays where it is in the world.
    void SetCenter(float x, float z);
    // The stage's music and ambience files; empty here.
    virtual void GetSoundNames(CString& music, CString& ambience) const;

    // NULL for a part the landscape was made without.
    HGMotionObject* GetBuilding() const { return m_pBuilding.get(); }
    HGMotionObject* GetSky() const { return m_pSky.get(); }
    HGRepeatDrawer* GetGround() const { return m_pGround.get(); }

private:
    // The sky's world matrix becomes the translation to the current camera's eye.
    void CenterSkyOnEye();

    // Destroyed sky first, ground last.
    std::unique_ptr<HGRepeatDrawer> m_pGround;
    std::unique_ptr<HGMotionObject> m_pBuilding;
    std::unique_ptr<HGMotionObject> m_pSky;
};
