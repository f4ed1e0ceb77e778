/*
 * Runs the continue question frame by frame. Step advances the question and the fader, and turns
 * the finished entrance into the yes cursor. Once a started blackout ends, it hands over to the
 * pre-fight on yes or to the title on no. ReadPlayer reads each player's presses after that check,
 * so a decision starts the fade and the scene changes only on a later frame.
 */
#include "scene/gameover/CGameoverScene.h"

#include "engine/resource/HGResourceMgr.h"
#include "scene/CGameSession.h"
#include "scene/SceneKeys.h"
#include "scene/gameover/GameoverData.h"

#include <algorithm>

using namespace GameoverData;

CGameoverScene::CGameoverScene(HGRenderer* renderer, CGameSession* session)
    : CScene(renderer, session, SceneKind::Gameover) {
    HGResourceMgr* resources = session->m_pResources.get();
    m_Question.LoadModel(resources, QUESTION_MODEL, this, 1);
    m_Question.ChangeMotion(SHOW_MOTION);
    m_Fader.LoadModel(resources, FADER_MODEL, this, 1);
    // Without them the question can neither be asked nor answered.
    for (const char* motion : {SHOW_MOTION, YES_MOTION, NO_MOTION})
        if (!CheckShowable(m_Question, motion))
            return;
    CheckShowable(m_Fader, BLACKOUT_MOTION);
}

int CGameoverScene::CountContinue(int score) {
    // Example: 1234 becomes 1235, while 1239 stays 1239 because the last digit is held at 9.
    return score / 10 * 10 + std::min(score % 10 + 1, 9);
}

bool CGameoverScene::IsFading() const {
    // The fader plays no motion until a decision starts the blackout, so its motion name marks
    // that a decision was made.
    return m_Fader.GetMotionName() == BLACKOUT_MOTION;
}

void CGameoverScene::PlaySound(const char* name) {
    m_pSession->m_pResources->GetSoundContainer()->Play(name, 0);
}

uint32_t CGameoverScene::Step() {
    // The run ends, as when the player does not continue.
    if (CannotShow())
        return ChangeScene(SceneKind::Title);
    m_Question.AdvanceFrame();
    m_Fader.AdvanceFrame();
    if (m_Question.GetMotionName() == SHOW_MOTION && m_Question.IsMotionEnd())
        m_Question.ChangeMotion(YES_MOTION);
    if (IsFading() && m_Fader.IsMotionEnd()) {
        // The hand-over stops the music and the ambience.
        return ChangeScene(m_Question.GetMotionName() == YES_MOTION ? SceneKind::PreFight
                                                                    : SceneKind::Title);
    }
    for (int player = 0; player < 2; ++player)
        ReadPlayer(player);
    return 1;
}

void CGameoverScene::ReadPlayer(int player) {
    uint8_t keys[8];
    GetNewlyPressed(player, keys);
    const CString& question = m_Question.GetMotionName();
    if (!keys[KEY_BUTTON2]) {
        if (!keys[KEY_LEFT] && !keys[KEY_RIGHT])
            return;
        PlaySound(CURSOR_SOUND);
        if (question != SHOW_MOTION && !IsFading())
            m_Question.ChangeMotion(question == YES_MOTION ? NO_MOTION : YES_MOTION);
    } else if (question == SHOW_MOTION) {
        m_Question.ChangeMotion(YES_MOTION);
    } else if (!IsFading() && (question == YES_MOTION || question == NO_MOTION)) {
        m_Fader.ChangeMotion(BLACKOUT_MOTION);
        PlaySound(DECIDE_SOUND);
        if (question == YES_MOTION) {
            // The human side is side 0 in PLAYMODE_ARCADE_SIDE0 and side 1 otherwise.
            int& score =
                m_pSession->m_nScore[m_pSession->m_nPlayMode == PLAYMODE_ARCADE_SIDE0 ? 0 : 1];
            score = CountContinue(score);
        }
    }
}
