// The ending of a cleared arcade run: one of three ending pictures ("MOT_1" to "MOT_3", drawn at
// random), which button 2 of either player cuts short once it has shown for SKIP_FRAMES frames;
// then it fades ("MOT_HIDE"). The winning fighter then unlocks its next hip picture, kept in
// settings.ini, and the bonus scene shows it wearing it; a fighter with every picture unlocked
// goes straight on to the opening.
#pragma once

#include "engine/motion/HGMotionObject.h"
#include "scene/CScene.h"

class CAllClearScene : public CScene {
public:
    // The frames of the picture that no press cuts short.
    static constexpr int SKIP_FRAMES = 30;

    // Loads the picture and plays one of its three endings.
    CAllClearScene(HGRenderer* renderer, CGameSession* session);

    // One frame. 0 when the scene has handed over (it no longer exists).
    uint32_t Step() override;
    void SubmitModels() override { m_Picture.Submit(); }

    const HGMotionObject& GetPicture() const { return m_Picture; }

private:
    // The next picture of the winner unlocked, when one is left: the bonus scene; otherwise
    // the opening.
    uint32_t HandOver();

    HGMotionObject m_Picture;
};
