// The character select. Each human player moves a cursor over the nine faces, decides a
// fighter with button 2 and then chooses which of the fighter's unlocked pictures it wears
// (left and right, button 2); in versus both players then choose the stage together. A
// computer side takes no part: in arcade the scene draws the human's opponents and the stage
// when it ends. Button 3 while choosing a fighter gives up and leads back to the title, after a
// fade to black; once every side is done, a sparkle closes the scene and the pre-fight follows.
// A scene whose screen or standing pictures cannot play their motions says so in a box and goes
// back to the title at its first step.
//
// Left idle for IDLE_FRAMES frames while every human player chooses a fighter, the faces start
// drifting about the screen; the next press of either player only calls them home, and presses
// are ignored until every face is home.
//
// The picture choice is shown by attachments of the screen model, caught by instance name
// (CharaSelData.h) and checked for their kind; the scene keeps the picture number itself and
// shows it on the number while that exists.
#pragma once

#include "engine/attachment/AttachmentRef.h"
#include "engine/attachment/HGNumberAttachment.h"
#include "engine/attachment/HGTextureDrawerAttachment.h"
#include "engine/motion/HGMotionObject.h"
#include "engine/render/HGSpriteDrawer.h"
#include "scene/CScene.h"
#include "scene/charasel/CCharaSelFace.h"

class CCharaSelScene : public CScene {
public:
    // A player's part in the scene.
    enum SelState {
        SEL_FIGHTER = 1, // moving the cursor
        SEL_PICTURE = 2, // the fighter decided, choosing the picture
        SEL_DECIDED = 3, // the picture decided in this frame
        SEL_DONE = 4,    // done, or a computer side
    };
    static constexpr int FACE_COUNT = 9;
    // Frames without input after which the faces start drifting.
    static constexpr int IDLE_FRAMES = 600;
    // Where each fighter's face belongs on the screen, by id.
    static constexpr float FACE_HOME[FACE_COUNT][2] = {
        {215, 366}, {287, 366}, {359, 366}, {431, 366}, {176, 438},
        {248, 438}, {320, 438}, {392, 438}, {464, 438},
    };

    // Starts a new match in the session (the human sides on fighters 0 and 1, the computer
    // side on none; rounds, wins, scores, the stage, the arcade run and its statistics
    // cleared), loads the models and the faces and plays the select music, looped.
    CCharaSelScene(HGRenderer* renderer, CGameSession* session);
    ~CCharaSelScene() override;

    // "AttachmentCreated" of a picture-choice attachment: kept, when of its kind, and hidden.
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    // One frame. 0 when the scene has handed over (it no longer exists).
    uint32_t Step() override;
    // The models and the human players' markers; the faces below the scene submit themselves.
    void SubmitModels() override;
    // The idle counter, as though that many frames had passed without input.
    void FastForward(int frames) override { CountIdle(frames); }

    // How many pictures the fighter has unlocked.
    static int GetPictureCount(int fighter);

    int GetSelState(int player) const { return m_Players[player].selState; }
    // The picture the player shows, and how many the decided fighter has.
    int GetPictureIndex(int player) const { return m_Players[player].pictureIndex; }
    int GetPictureTotal(int player) const { return m_Players[player].pictureCount; }
    int GetIdleFrames() const { return m_nIdleFrames; }
    const CCharaSelFace& GetFace(int fighter) const { return m_Faces[fighter]; }
    const HGMotionObject& GetStandModel(int player) const { return m_Players[player].stand; }
    const HGMotionObject& GetDecideModel(int player) const { return m_Players[player].decide; }
    const HGMotionObject& GetStageModel() const { return m_StageSelect; }
    const HGMotionObject& GetSparkleModel() const { return m_Sparkle; }
    const HGMotionObject& GetFader() const { return m_Fader; }
    // A picture-choice drawer of the player while its attachment lives: the left arrow, the
    // right arrow, the label or the number; NULL otherwise.
    enum PictureDrawer { PT_LEFT_ARROW, PT_RIGHT_ARROW, PT_LABEL, PT_NUMBER };
    HGTextureDrawer* GetPictureDrawer(int player, PictureDrawer which) const;

private:
    struct Player {
        int selState = SEL_DONE;
        HGMotionObject stand;
        HGSpriteDrawer selectedBack;
        HGSpriteDrawer focus;
        HGMotionObject decide;
        AttachmentRef<HGTextureDrawerAttachment> leftArrow, rightArrow, label;
        AttachmentRef<HGNumberAttachment> number;
        int pictureCount = 0;
        int pictureIndex = 0;
    };

    // Adds frames to the idle counter while every human player chooses a fighter; the faces
    // start drifting when it reaches IDLE_FRAMES.
    void CountIdle(int frames);
    void ChooseFighter(int player, const uint8_t keys[8], bool drifting, bool returning);
    void ChoosePicture(int player, const uint8_t keys[8]);
    // Versus: both players move the stage and either confirms it.
    void ChooseStage();
    // The sparkle starts and the music stops.
    void StartClosing();
    // Arcade: the opponents and the stage; then on to the pre-fight.
    uint32_t HandOver();
    // The stand model shows the fighter (-1: none) of the player's side.
    void ShowStanding(int player, int fighter);
    // The player's label and number shown, the arrows where the number can go.
    void ShowPictureChoice(Player& player);
    void PlaySound(const char* name);
    // The place of the face under the player's cursor, in whole pixels.
    D3DXMATRIX CursorPlace(int player) const;

    HGMotionObject m_Main;
    Player m_Players[2];
    CCharaSelFace m_Faces[FACE_COUNT];
    HGMotionObject m_Sparkle;
    HGMotionObject m_Fader;
    HGMotionObject m_StageSelect;
    int m_nIdleFrames = 0;
    // A cancel is fading out; the sparkle is closing the scene.
    bool m_bCancelled = false;
    bool m_bClosing = false;
};
