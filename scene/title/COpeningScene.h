// The opening: the first scene of the game, and the one it comes back to after a finished
// demonstration or an arcade ending. It plays the opening model ("dat\Opening\animvelk.x",
// motion "MOT_DEFAULT") once and then hands over to the title; button 2 of either player
// skips it.
#pragma once

#include "engine/motion/HGMotionObject.h"
#include "scene/CScene.h"

class COpeningScene : public CScene {
public:
    COpeningScene(HGRenderer* renderer, CGameSession* session);

    // The update event runs the step; the draw event submits the model.
    uint32_t HandleEvent(uint32_t id, uint32_t arg) override;

    const HGMotionObject& GetModel() const { return m_Model; }

private:
    // Hands over (returning 0) when the motion has ended or button 2 was newly pressed;
    // otherwise advances the model one frame.
    uint32_t Step();

    HGMotionObject m_Model;
};
