/*
 * Runs the character select. The constructor resets the session's match state, loads the screen,
 * fader, sparkle, stage-select and per-player models, and subscribes the nine faces under the
 * scene. Each Step advances the models and moves each human side from fighter to picture to
 * decided to done. Once both sides are done, versus play first chooses a stage, and the sparkle
 * that StartClosing starts must end before HandOver goes to the pre-fight. Button 3 fades to black
 * and returns to the title instead. The per-player arrows, label and number arrive as attachments
 * through OnMessage.
 */
#include "scene/charasel/CCharaSelScene.h"

#include "engine/core/HGRandom.h"
#include "engine/render/HGPriorityDictionary.h"
#include "engine/resource/HGResourceMgr.h"
#include "fighter/Roster.h"
#include "scene/CGameSession.h"
#include "scene/SceneKeys.h"
#include "scene/charasel/CharaSelCursor.h"
#include "scene/charasel/CharaSelData.h"
#include "stage/StageScenery.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace CharaSelData;

namespace {

// "MOT_<player + 1>_<fighter + 1>": the standing picture of the fighter on the player's side.
CString StandMotion(int player, int fighter) {
    // Player 0 on fighter 2, for example, gives "MOT_1_3".
    return "MOT_" + std::to_string(player + 1) + "_" + std::to_string(fighter + 1);
}

CString StageMotion(int stage) {
    // Unlike the stand motions, the stage number is not shifted: stage 0 plays "MOT_0".
    return "MOT_" + std::to_string(stage);
}

// The drawer of the attachment while it lives; else NULL.
template <class Kind>
auto DrawerOf(const AttachmentRef<Kind>& attachment) -> decltype(attachment.Get()->GetDrawer()) {
    Kind* live = attachment.Get();
    return live ? live->GetDrawer() : nullptr;
}

template <class Kind>
void ShowIf(const AttachmentRef<Kind>& attachment, bool shown) {
    // A slot whose attachment has not arrived yet or is gone is skipped, so showing or hiding it
    // then does nothing.
    if (HGTextureDrawer* drawer = DrawerOf(attachment)) {
        if (shown)
            drawer->Show();
        else
            drawer->Hide();
    }
}

// Keeps the attachment that sent "AttachmentCreated" in the slot, hidden, when it is of the
// slot's kind; one of another kind is passed over and the slot keeps what it held.
template <class Kind>
void Keep(AttachmentRef<Kind>& slot, HGMessageSender* sender) {
    if (Kind* attachment = HGAttachment::FromSender<Kind>(sender)) {
        // Hidden at once; ShowPictureChoice shows the label, number and arrows when the player
        // reaches the picture step.
        slot = attachment;
        attachment->GetDrawer()->Hide();
    }
}

void InitMarker(HGSpriteDrawer& sprite, HGResourceMgr* resources, int cell, const char* priority) {
    sprite.Init(resources, SHEET);
    sprite.SetCell(static_cast<int16_t>(cell));
    sprite.SetAlign(HGTextureDrawer::ALIGN_CENTER, HGTextureDrawer::ALIGN_CENTER);
    sprite.m_nPriority = HGPriorityDictionary::Lookup(priority);
    sprite.SetAlphaBlend();
}

} // namespace

CCharaSelScene::CCharaSelScene(HGRenderer* renderer, CGameSession* session)
    : CScene(renderer, session, SceneKind::CharaSel) {
    CGameSession& s = *session;
    // Human side 0 starts on fighter 0 and side 1 on fighter 1; a computer side gets -1, which
    // HandOver replaces in arcade play.
    s.m_nFighter[0] = s.IsHumanSide(0) ? 0 : -1;
    s.m_nFighter[1] = s.IsHumanSide(1) ? 1 : -1;
    // Entering the select starts a new match, so rounds, wins, scores, stage, arcade position and
    // the fight tallies all return to zero.
    s.m_nRoundsPlayed = 0;
    s.m_nWins[0] = s.m_nWins[1] = 0;
    s.m_nScore[0] = s.m_nScore[1] = 0;
    s.m_nStage = 0;
    s.m_nArcadeIndex = 0;
    s.m_nFightFrames = 0;
    s.m_nDamage = 0;
    s.m_nGreatCount = s.m_nGoodCount = s.m_nBadCount = 0;
    for (int player = 0; player < 2; ++player)
        m_Players[player].selState = s.IsHumanSide(player) ? SEL_FIGHTER : SEL_DONE;

    HGResourceMgr* resources = s.m_pResources.get();
    m_Main.LoadModel(resources, MAIN_MODEL, this, 1);
    m_Main.ChangeMotion(DEFAULT_MOTION);
    m_Fader.LoadModel(resources, FADER_MODEL, this, 1);
    m_Sparkle.LoadModel(resources, SPARKLE_MODEL, this, 1);
    m_StageSelect.LoadModel(resources, STAGE_MODEL, this, 1);
    for (int player = 0; player < 2; ++player) {
        Player& p = m_Players[player];
        p.stand.LoadModel(resources, STAND_MODEL, this, 1);
        InitMarker(p.selectedBack, resources, SELECTED_BACK_CELL, "PR_CHARASEL_FACESELBACK");
        InitMarker(p.focus, resources, FOCUS_CELL + player, "PR_CHARASEL_FACEFOCUS");
        p.decide.LoadModel(resources, DECIDE_MODEL, this, 1);
        p.decide.ChangeMotion(DEFAULT_MOTION);
    }
    // The check that follows tests the screen first, then side 0 and side 1, and stops at the
    // first failure, so at most one message box appears.
    for (int player = 0; player < 2; ++player)
        ShowStanding(player, s.m_nFighter[player]);
    // Without the screen or the standing pictures the players would choose blind.
    if (CheckShowable(m_Main, DEFAULT_MOTION))
        for (int player = 0; player < 2; ++player)
            if (!CheckShowable(m_Players[player].stand, StandMotion(player, s.m_nFighter[player])))
                break;
    for (int id = 0; id < FACE_COUNT; ++id) {
        m_Faces[id].Init(resources, id, FACE_HOME[id][0], FACE_HOME[id][1]);
        // The faces are subscribed under the scene rather than stepped by it; Step only reads
        // their states, and CountIdle and ChooseFighter start or end their drift.
        Subscribe(&m_Faces[id], EVT_UPDATE, 0);
        Subscribe(&m_Faces[id], EVT_DRAW, 0);
    }
    // The handle goes into the session so that StopMusicAndAmbience can end the music at a cancel
    // or at closing.
    s.m_hMusic = resources->GetSoundContainer()->Play(MUSIC, 1);
}

CCharaSelScene::~CCharaSelScene() = default;

int CCharaSelScene::GetPictureCount(int fighter) {
    return GetPantsCount(fighter);
}

uint32_t CCharaSelScene::OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) {
    // The base handler runs first for every message; this scene then only picks out the named
    // attachments of each player, and it always returns 0.
    CScene::OnMessage(message, arg, sender);
    if (*message != HGMotionMessage::ATTACHMENT_CREATED)
        return 0;
    const HGAttachment* attachment = HGAttachment::FromSender(sender);
    if (!attachment)
        return 0;
    const CString& name = attachment->GetInstanceName();
    for (int player = 0; player < 2; ++player) {
        Player& p = m_Players[player];
        if (name == LEFT_ARROW[player])
            Keep(p.leftArrow, sender);
        else if (name == RIGHT_ARROW[player])
            Keep(p.rightArrow, sender);
        else if (name == LABEL[player])
            Keep(p.label, sender);
        else if (name == NUMBER[player])
            Keep(p.number, sender);
    }
    return 0;
}

HGTextureDrawer* CCharaSelScene::GetPictureDrawer(int player, PictureDrawer which) const {
    const Player& p = m_Players[player];
    switch (which) {
    case PT_LEFT_ARROW:
        return DrawerOf(p.leftArrow);
    case PT_RIGHT_ARROW:
        return DrawerOf(p.rightArrow);
    case PT_LABEL:
        return DrawerOf(p.label);
    case PT_NUMBER:
        return DrawerOf(p.number);
    }
    return nullptr;
}

D3DXMATRIX CCharaSelScene::CursorPlace(int player) const {
    // The cursor follows its face wherever the face drifts, truncated as the face's sprites are;
    // the clamp keeps the index among the nine faces, so -1 maps to face 0.
    const CCharaSelFace& face = m_Faces[std::clamp(m_pSession->m_nFighter[player], 0, 8)];
    D3DXMATRIX place;
    D3DXMatrixTranslation(&place, std::trunc(face.GetX()), std::trunc(face.GetY()), 0);
    return place;
}

void CCharaSelScene::SubmitModels() {
    m_Main.Submit();
    m_Players[0].stand.Submit();
    m_Players[1].stand.Submit();
    m_Fader.Submit();
    m_Sparkle.Submit();
    m_StageSelect.Submit();
    for (int player = 0; player < 2; ++player) {
        // A computer side draws no cursor, plate or decide mark.
        if (!m_pSession->IsHumanSide(player))
            continue;
        Player& p = m_Players[player];
        const D3DXMATRIX place = CursorPlace(player);
        p.focus.SetWorldMatrix(place);
        p.focus.Submit();
        // The plate and decide mark appear from SEL_PICTURE onwards, in the enum's order.
        if (p.selState >= SEL_PICTURE) {
            p.selectedBack.SetWorldMatrix(place);
            p.selectedBack.Submit();
            p.decide.SetWorldMatrix(place);
            p.decide.Submit();
        }
    }
}

void CCharaSelScene::CountIdle(int frames) {
    // Idle time counts only while every human side is still choosing a fighter.
    for (int player = 0; player < 2; ++player)
        if (m_pSession->IsHumanSide(player) && m_Players[player].selState != SEL_FIGHTER)
            return;
    const int before = m_nIdleFrames;
    m_nIdleFrames += frames;
    // Drift starts only on the frame the count reaches IDLE_FRAMES, not on each frame after; a
    // press resets the count, so idling again later starts a new drift.
    if (before < IDLE_FRAMES && m_nIdleFrames >= IDLE_FRAMES)
        for (CCharaSelFace& face : m_Faces)
            face.StartDrift();
}

uint32_t CCharaSelScene::Step() {
    // Back to the title, as a cancel goes.
    if (CannotShow())
        return ChangeScene(SceneKind::Title);
    m_Main.AdvanceFrame();
    for (Player& p : m_Players) {
        p.stand.AdvanceFrame();
        p.decide.AdvanceFrame();
    }
    m_Fader.AdvanceFrame();
    m_Sparkle.AdvanceFrame();
    m_StageSelect.AdvanceFrame();

    if (m_bCancelled) {
        // After a cancel no input is read; the scene waits for the blackout to finish and then
        // returns to the title.
        if (!m_Fader.IsMotionEnd())
            return 1;
        return ChangeScene(SceneKind::Title);
    }

    bool drifting = false, returning = false;
    for (const CCharaSelFace& face : m_Faces) {
        drifting |=
            face.GetState() == CCharaSelFace::RESTING || face.GetState() == CCharaSelFace::FLYING;
        returning |= face.GetState() == CCharaSelFace::RETURNING;
    }
    // Counted before input, so a press in this frame sets the count back to 0 afterwards.
    CountIdle(1);

    for (int player = 0; player < 2; ++player) {
        Player& p = m_Players[player];
        uint8_t keys[8];
        GetNewlyPressed(player, keys);
        switch (p.selState) {
        case SEL_FIGHTER:
            ChooseFighter(player, keys, drifting, returning);
            break;
        case SEL_PICTURE:
            ChoosePicture(player, keys);
            break;
        case SEL_DECIDED:
            p.selState = SEL_DONE;
            break;
        default:
            break;
        }
    }

    if (m_Players[0].selState != SEL_DONE || m_Players[1].selState != SEL_DONE)
        return 1;
    // Until closing starts, versus play runs ChooseStage each frame and closes on a confirm; other
    // modes close at once.
    if (!m_bClosing) {
        if (m_pSession->m_nPlayMode == PLAYMODE_VERSUS)
            ChooseStage();
        else
            StartClosing();
    }
    if (m_bClosing && m_Sparkle.IsMotionEnd())
        return HandOver();
    return 1;
}

void CCharaSelScene::ChooseFighter(int player, const uint8_t keys[8], bool drifting,
                                   bool returning) {
    const CursorDirection direction = PressedDirection(keys);
    // A frame with no direction, button 2 or button 3 leaves the idle count running.
    if (direction == CURSOR_NONE && !keys[KEY_BUTTON2] && !keys[KEY_BUTTON3])
        return;
    m_nIdleFrames = 0;
    // While faces drift, any press only calls them all home and does nothing else; while they
    // return, presses are ignored, so choosing happens only with every face at home.
    if (drifting) {
        for (CCharaSelFace& face : m_Faces) {
            face.ReturnHome();
            PlaySound(FACE_HOME_SOUND);
        }
        return;
    }
    if (returning)
        return;
    CGameSession& s = *m_pSession;
    Player& p = m_Players[player];
    const int cursor = s.m_nFighter[player];
    // CursorTarget also gets the other side's fighter, so a move may depend on where that cursor
    // stands.
    const int target = CursorTarget(cursor, direction, s.m_nFighter[1 - player]);
    if (target != cursor) {
        s.m_nFighter[player] = target;
        ShowStanding(player, target);
    }
    // Button 2 takes precedence over button 3 in the same frame. Deciding puts the decide mark on
    // the face and starts the picture step at picture 0 of the fighter's unlocked count.
    if (keys[KEY_BUTTON2]) {
        p.selState = SEL_PICTURE;
        p.decide.SetWorldMatrix(CursorPlace(player));
        p.decide.ChangeMotion(DECIDE_MOTION);
        p.pictureCount = GetPictureCount(s.m_nFighter[player]);
        p.pictureIndex = 0;
    } else if (keys[KEY_BUTTON3]) {
        // Step returns to the title once this blackout motion ends.
        m_Fader.ChangeMotion(BLACKOUT_MOTION);
        m_bCancelled = true;
        s.StopMusicAndAmbience();
        PlaySound(CANCEL_SOUND);
    }
}

void CCharaSelScene::ChoosePicture(int player, const uint8_t keys[8]) {
    Player& p = m_Players[player];
    // Both directions are applied, so pressing both in one frame away from either end returns to
    // the same index with two cursor sounds; the index stays within 0 to pictureCount - 1.
    if (keys[KEY_RIGHT] && p.pictureIndex + 1 < p.pictureCount) {
        ++p.pictureIndex;
        PlaySound(CURSOR_SOUND);
    }
    if (keys[KEY_LEFT] && p.pictureIndex > 0) {
        --p.pictureIndex;
        PlaySound(CURSOR_SOUND);
    }
    ShowPictureChoice(p);
    if (keys[KEY_BUTTON2]) {
        p.selState = SEL_DECIDED;
        PlaySound(DECIDE_SOUND);
        ShowIf(p.leftArrow, false);
        ShowIf(p.rightArrow, false);
        // The arrows are hidden while the label and number stay; the chosen index goes into the
        // session.
        m_pSession->m_nPantsIndex[player] = p.pictureIndex;
    }
}

void CCharaSelScene::ShowPictureChoice(Player& p) {
    ShowIf(p.label, true);
    ShowIf(p.number, true);
    if (HGNumberDrawer* number = DrawerOf(p.number))
        number->SetValue(p.pictureIndex);
    ShowIf(p.leftArrow, p.pictureIndex > 0);
    // Each arrow shows only where there is a picture that way: with three pictures, index 1 shows
    // both and index 2 only the left one.
    ShowIf(p.rightArrow, p.pictureIndex < p.pictureCount - 1);
}

void CCharaSelScene::ChooseStage() {
    int& stage = m_pSession->m_nStage;
    bool confirmed = false;
    // Both players steer the one shared stage, side 0's press applied before side 1's within a
    // frame, and either side's button 2 confirms.
    for (int player = 0; player < 2; ++player) {
        uint8_t keys[8];
        GetNewlyPressed(player, keys);
        if (keys[KEY_RIGHT])
            stage = std::min(stage + 1, STAGE_COUNT - 1);
        if (keys[KEY_LEFT])
            stage = std::max(stage - 1, 0);
        const CString motion = StageMotion(stage);
        if (motion != m_StageSelect.GetMotionName()) {
            // While no stage motion has been set the name is empty, so the first stage picture
            // appears without the cursor sound.
            const bool shown = !m_StageSelect.GetMotionName().empty();
            m_StageSelect.ChangeMotion(motion);
            if (shown)
                PlaySound(CURSOR_SOUND);
        }
        if (keys[KEY_BUTTON2]) {
            confirmed = true;
            PlaySound(DECIDE_SOUND);
        }
    }
    if (confirmed)
        StartClosing();
}

void CCharaSelScene::StartClosing() {
    // Step hands over once this sparkle motion ends; the music stops as it starts.
    m_Sparkle.ChangeMotion(DEFAULT_MOTION);
    m_bClosing = true;
    m_pSession->StopMusicAndAmbience();
}

uint32_t CCharaSelScene::HandOver() {
    CGameSession& s = *m_pSession;
    // In arcade play the computer side takes the first fighter of the arcade order built from the
    // human's choice, or -1 when the order is empty, and the stage is drawn at random; versus play
    // keeps both choices and the chosen stage.
    if (s.m_nPlayMode == PLAYMODE_ARCADE_SIDE0 || s.m_nPlayMode == PLAYMODE_ARCADE_SIDE1) {
        const int human = s.m_nPlayMode == PLAYMODE_ARCADE_SIDE0 ? 0 : 1;
        MakeArcadeOrder(s.m_nFighter[human], s.m_ArcadeOrder);
        s.m_nStage = HGRand() % STAGE_COUNT;
        s.m_nFighter[1 - human] = s.m_ArcadeOrder.empty() ? -1 : s.m_ArcadeOrder.front();
    }
    s.m_nExgage[0] = s.m_nExgage[1] = 0;
    return ChangeScene(SceneKind::PreFight);
}

void CCharaSelScene::ShowStanding(int player, int fighter) {
    m_Players[player].stand.ChangeMotion(StandMotion(player, fighter));
}

void CCharaSelScene::PlaySound(const char* name) {
    // Effect handles are not kept, so only the music can be stopped later through the session.
    m_pSession->m_pResources->GetSoundContainer()->Play(name, 0);
}
