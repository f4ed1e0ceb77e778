// The title: the title model ("dat\Title\title.x") shows the game's name and waits for
// button 2, then opens a menu of four items that both players steer with up and down and
// choose with button 2: arcade, versus, the configuration program and quit. Left alone until
// its music has ended and 2000 frames have passed, it starts a demonstration fight between two
// computer fighters.
//
// The title model's motion is the scene's state: "MOT_START" (to its end, or button 2) ->
// "MOT_PUSHBUTTON" (button 2) -> "MOT_SHOW_COMBO", the menu, read once that motion has ended
// -> "MOT_HIDE_COMBO", at whose end the chosen item is carried out. The motion makes the
// menu's pointer: "Finger", a frame attachment, and after it "FingerMove", a mesh attachment
// whose inner model plays "MOT_1" to "MOT_4" to point at items 0 to 3.
#pragma once

#include "engine/attachment/AttachmentRef.h"
#include "engine/attachment/HGFrameAttachment.h"
#include "engine/attachment/HGMeshAttachment.h"
#include "engine/motion/HGMotionObject.h"
#include "scene/CScene.h"

class CTitleScene : public CScene {
public:
    enum MenuItem { ITEM_ARCADE, ITEM_VERSUS, ITEM_CONFIG, ITEM_QUIT, ITEM_COUNT };
    // Frames the title waits, once its music has ended, before the demonstration.
    static constexpr int DEMO_WAIT_FRAMES = 2000;

    // Loads both models, starts "MOT_START" and plays the title music once into the
    // session's music handle.
    CTitleScene(HGRenderer* renderer, CGameSession* session);

    // "AttachmentCreated" of the title model's attachments: remembers "Finger" and
    // "FingerMove" (when they are of those kinds) and gives camera controllers the
    // back-buffer camera.
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    // One frame: advances both models and counts the frame, then acts on the title model's
    // motion. 0 when the scene has handed over (it no longer exists) and, once the program
    // was asked to close, in every frame until it closes.
    uint32_t Step() override;
    // Both models.
    void SubmitModels() override { SubmitTwoModels(m_TitleModel, m_SecondModel); }

    const HGMotionObject& GetTitleModel() const { return m_TitleModel; }
    // The pointer's inner model; NULL until the motion has made it, or once it has ended.
    HGMotionObject* GetPointerModel() const;
    int GetCursor() const { return m_nCursor; }
    int GetFrameCount() const { return m_nFrameCount; }
    // The frame counter, which the demonstration waits on.
    void FastForward(int frames) override { m_nFrameCount += frames; }

private:
    // Up and down of player 0 and then player 1 move the cursor round the four items, and
    // the pointer with it; button 2 makes that player's number the play mode and closes the
    // menu.
    void ReadMenu();
    uint32_t CarryOutItem();
    uint32_t StartDemonstration();
    // Asks the program to close (once); the scene stays until it has. Returns 0.
    uint32_t Close();

    HGMotionObject m_TitleModel;
    AttachmentRef<HGMeshAttachment> m_FingerMove;
    AttachmentRef<HGFrameAttachment> m_Finger;
    int m_nCursor = ITEM_ARCADE;
    int m_nFrameCount = 0;
    // "dat\Title\notimplemented.x", shown in its rest pose.
    HGMotionObject m_SecondModel;
    // The program was asked to close: the scene waits for the window to close and does not
    // ask again (nor start the configuration program again).
    bool m_bClosing = false;
};
