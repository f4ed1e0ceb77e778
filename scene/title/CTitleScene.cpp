/*
 * Runs the title as a state machine on the title model's current motion, which Step advances once
 * per frame. OnMessage keeps the menu pointer's attachments as the motion creates them, ReadMenu
 * moves the cursor and pointer while the menu is open, and the end of the hiding motion carries
 * out the chosen item. Handing over and closing both make Step return 0, and Close asks the
 * program only once.
 */
#include "scene/title/CTitleScene.h"

#include "engine/core/HGRandom.h"
#include "engine/resource/HGResourceMgr.h"
#include "scene/CGameSession.h"
#include "scene/SceneKeys.h"
#include "scene/SceneServices.h"
#include "scene/title/ConfigProgram.h"

#include <string>

namespace {

constexpr char kStart[] = "MOT_START";
constexpr char kPushButton[] = "MOT_PUSHBUTTON";
constexpr char kShowCombo[] = "MOT_SHOW_COMBO";
constexpr char kHideCombo[] = "MOT_HIDE_COMBO";

constexpr int kStages = 5;
constexpr int kFighters = 9;

} // namespace

CTitleScene::CTitleScene(HGRenderer* renderer, CGameSession* session)
    : CScene(renderer, session, SceneKind::Title) {
    HGResourceMgr* resources = session->m_pResources.get();
    m_TitleModel.LoadModel(resources, "dat\\Title\\title.x", this, 1);
    m_TitleModel.ChangeMotion(kStart);
    // Without its motions the title can neither show its menu nor start a demonstration.
    for (const char* motion : {kStart, kPushButton, kShowCombo, kHideCombo})
        if (!CheckShowable(m_TitleModel, motion, true))
            break;
    m_SecondModel.LoadModel(resources, "dat\\Title\\notimplemented.x", this, 1);
    // Step starts the demonstration only once this handle's sound is no longer playing.
    session->m_hMusic = resources->GetSoundContainer()->Play("wav\\title_bgm.wav", 0);
}

uint32_t CTitleScene::OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) {
    CScene::OnMessage(message, arg, sender);
    // GiveScreenCamera is asked only about attachment-created messages, and an attachment it takes
    // is not looked at as part of the pointer.
    if (*message != HGMotionMessage::ATTACHMENT_CREATED || GiveScreenCamera(message, sender))
        return 0;
    const HGAttachment* attachment = HGAttachment::FromSender(sender);
    if (!attachment)
        return 0;
    if (attachment->GetInstanceName() == "FingerMove") {
        auto* fingerMove = HGAttachment::FromSender<HGMeshAttachment>(sender);
        // Stored before the check, so a "FingerMove" of another kind leaves the reference empty
        // and GetPointerModel returns null.
        m_FingerMove = fingerMove;
        if (!fingerMove)
            return 0;
        fingerMove->GetMotionObject()->ChangeMotion("MOT_1");
        fingerMove->GetMotionObject()->SetFrame(0);
        // The motion makes "Finger" first; without it there is nothing to move.
        if (HGFrameAttachment* finger = m_Finger.Get())
            finger->SnapToFrame();
    } else if (attachment->GetInstanceName() == "Finger") {
        m_Finger = HGAttachment::FromSender<HGFrameAttachment>(sender);
    }
    return 0;
}

HGMotionObject* CTitleScene::GetPointerModel() const {
    HGMeshAttachment* fingerMove = m_FingerMove.Get();
    return fingerMove ? fingerMove->GetMotionObject() : nullptr;
}

uint32_t CTitleScene::Step() {
    if (CannotShow())
        return Close();
    m_TitleModel.AdvanceFrame();
    m_SecondModel.AdvanceFrame();
    ++m_nFrameCount;

    const CString& motion = m_TitleModel.GetMotionName();
    if (motion == kStart) {
        if (m_TitleModel.IsMotionEnd() || IsNewlyPressedByEither(KEY_BUTTON2))
            m_TitleModel.ChangeMotion(kPushButton);
    } else if (motion == kPushButton) {
        HGSoundContainer* sounds = m_pSession->m_pResources->GetSoundContainer();
        // Both must hold. The frame count runs from the scene's start (plus any FastForward), so
        // music longer than the wait lets the demonstration start as soon as the music stops.
        if (!sounds->IsPlaying(m_pSession->m_hMusic) && m_nFrameCount >= DEMO_WAIT_FRAMES)
            return StartDemonstration();
        if (IsNewlyPressedByEither(KEY_BUTTON2))
            m_TitleModel.ChangeMotion(kShowCombo);
    } else if (motion == kShowCombo && m_TitleModel.IsMotionEnd()) {
        ReadMenu();
    }

    if (m_TitleModel.GetMotionName() == kHideCombo && m_TitleModel.IsMotionEnd())
        return CarryOutItem();
    return 1;
}

void CTitleScene::ReadMenu() {
    for (int player = 0; player < 2; ++player) {
        bool moved = true;
        // Adding ITEM_COUNT keeps the sum positive, so up from item 0 gives (0 + 4 - 1) % 4 = 3,
        // quit, and down from 3 gives 0.
        if (IsNewlyPressed(player, KEY_UP))
            m_nCursor = (m_nCursor + ITEM_COUNT - 1) % ITEM_COUNT;
        else if (IsNewlyPressed(player, KEY_DOWN))
            m_nCursor = (m_nCursor + 1) % ITEM_COUNT;
        else
            moved = false;
        // The pointer's motion follows the cursor: cursor 2, config, plays "MOT_3".
        if (moved)
            if (HGMotionObject* pointer = GetPointerModel())
                pointer->ChangeMotion("MOT_" + std::to_string(m_nCursor + 1));
        // Both players are read in the same frame, so if both press button 2 the play mode ends as
        // 1, because player 1 is read last.
        if (IsNewlyPressed(player, KEY_BUTTON2)) {
            m_pSession->m_nPlayMode = player;
            m_TitleModel.ChangeMotion(kHideCombo);
        }
    }
}

uint32_t CTitleScene::CarryOutItem() {
    // Step calls this every frame while the ended hiding motion stays current; the flag keeps
    // later calls from starting the configuration program again.
    if (m_bClosing)
        return 0;
    switch (m_nCursor) {
    // Versus overwrites the player number that ReadMenu stored; arcade keeps that number as the
    // play mode.
    case ITEM_VERSUS:
        m_pSession->m_nPlayMode = PLAYMODE_VERSUS;
        [[fallthrough]];
    case ITEM_ARCADE:
        // The hand-over stops the music.
        return ChangeScene(SceneKind::CharaSel);
    case ITEM_CONFIG:
        StartConfigProgram();
        [[fallthrough]];
    default:
        return Close();
    }
}

uint32_t CTitleScene::Close() {
    if (!m_bClosing)
        if (SceneServices* services = SceneServices::Get())
            services->RequestClose();
    m_bClosing = true;
    return 0;
}

uint32_t CTitleScene::StartDemonstration() {
    CGameSession& session = *m_pSession;
    session.m_nPlayMode = PLAYMODE_DEMO;
    session.m_nStage = HGRand() % kStages;
    session.m_nRoundsPlayed = 0;
    session.m_nExgage[0] = session.m_nExgage[1] = 0;
    session.m_nFighter[0] = session.m_nFighter[1] = 0;
    // Redraws both until they differ, so the demonstration never pairs a fighter with itself.
    do {
        session.m_nFighter[0] = HGRand() % kFighters;
        session.m_nFighter[1] = HGRand() % kFighters;
    } while (session.m_nFighter[0] == session.m_nFighter[1]);
    // The hand-over stops the music.
    return ChangeScene(SceneKind::Stage);
}
