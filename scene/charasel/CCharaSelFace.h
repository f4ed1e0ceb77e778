// One of the nine faces of the character select: the fighter's face over a plate, with a
// shadow a little below, at its home place on the panel. Left idle long enough, the faces
// drift about the screen: each now and then flies off in a random direction, bouncing off the
// screen's edges, and now and then rests where it is, until they are called home; then each
// flies straight back, one axis at a time.
//
// The face is subscribed below its scene: the update event moves it, the draw event submits
// its three sprites.
#pragma once

#include "engine/core/HGEventObject.h"
#include "engine/core/HGMessageSender.h"
#include "engine/render/HGSpriteDrawer.h"

#include <cstdint>

class HGResourceMgr;

class CCharaSelFace : public HGEventObject, public HGMessageListener {
public:
    enum State { AT_HOME = 0, RESTING = 1, FLYING = 2, RETURNING = 3 };
    // The most a returning face moves along its axis in a frame, in pixels.
    static constexpr float RETURN_SPEED = 30.0f;
    // Each frame a resting face flies off, and a flying one rests, with a chance of one in
    // this many.
    static constexpr int CHANGE_CHANCE = 120;
    // The shadow lies this many pixels below the face.
    static constexpr int SHADOW_DROP = 5;

    CCharaSelFace() = default;

    // Takes the fighter's face and the plate and shadow from the select's sheet, each centred
    // on the face's place, and puts the face at home (x, y), in screen pixels.
    void Init(HGResourceMgr* resources, int fighterId, float homeX, float homeY);

    // Update: Update. Draw: Submit. Always 1.
    uint32_t HandleEvent(uint32_t id, uint32_t arg) override;

    // One frame of the face's state; then its sprites take its place, in whole pixels.
    void Update();
    // The plate, the shadow and the face, to the camera being filled.
    void Submit();

    // Idle: the face may start flying.
    void StartDrift() { m_nState = RESTING; }
    // Home, along one axis and then the other, which first chosen at random; a face already
    // returning keeps its way.
    void ReturnHome();

    int GetState() const { return m_nState; }
    float GetX() const { return m_fX; }
    float GetY() const { return m_fY; }
    float GetHomeX() const { return m_fHomeX; }
    float GetHomeY() const { return m_fHomeY; }
    float GetVelocityX() const { return m_fVelocityX; }
    float GetVelocityY() const { return m_fVelocityY; }
    HGSpriteDrawer& GetFaceSprite() { return m_Face; }

private:
    // Moves one coordinate towards home by at most RETURN_SPEED.
    static void StepHome(float& value, float home);
    void PlaceSprites();

    HGSpriteDrawer m_Face;
    HGSpriteDrawer m_Shadow;
    HGSpriteDrawer m_Back;
    int m_nState = AT_HOME;
    float m_fHomeX = 0, m_fHomeY = 0;
    float m_fX = 0, m_fY = 0;
    float m_fVelocityX = 0, m_fVelocityY = 0;
    // While returning: 0 moves y home first, 1 x first.
    int m_nAxisOrder = 0;
};
