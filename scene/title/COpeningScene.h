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

    // Hands over (returning 0) when the motion has ended or button 2 was newly pressed;
    // otherwise advances the model one frame.
    uint32_t Step() override;
    void SubmitModels() override { m_Model.Submit(); }

    const HGMotionObject& GetModel() const { return m_Model; }

private:
    HGMotionObject m_Model;
};
