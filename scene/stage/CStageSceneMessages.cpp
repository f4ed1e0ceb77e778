// The stage's messages: what its fighters report (score, gauge, photographs, hit stop,
// stop-and-play effects, messages for the opponent) and what the motions of its own models
// ask for (the camera, the controllers), kept in the game session.
//
// A fighter's report counts for its side: the sender tells which. A report from any other
// sender is ignored: its argument may be anything (a message attachment's text, say).
#include "engine/attachment/HGTextureDrawerAttachment.h"
#include "engine/resource/HGResourceMgr.h"
#include "fighter/StageMessages.h"
#include "scene/CGameSession.h"
#include "scene/stage/CStageScene.h"

#include <algorithm>

namespace {

constexpr char kGaugeChime[] = "wav\\exg.wav";
// The text of "CamChange" that hands the view to the computed fight camera.
constexpr char kProgramMode[] = "ProgramMode";
// The cells of the round's number and of the badge behind it, for the first round; later
// rounds take the cells after them.
constexpr int32_t kRoundNumberCell = 54;
constexpr int32_t kRoundBadgeCell = 60;

int32_t NumberOf(uintptr_t arg) {
    return static_cast<int32_t>(static_cast<intptr_t>(arg));
}

} // namespace

uint32_t CStageScene::OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) {
    using namespace StageMessage;
    const int side = SideOf(sender);
    CGameSession& session = *m_pSession;
    if (GiveScreenCamera(message, sender)) {
        return 0;
    } else if (*message == HGMotionMessage::ATTACHMENT_CREATED) {
        ShowRoundNumber(sender);
    } else if (*message == STOP_MOTION) {
        if (side >= 0)
            m_nHitStop = NumberOf(arg);
    } else if (*message == CAPTURED) {
        if (side >= 0 && arg)
            m_pFighter[1 - side]->OnCaptured(*reinterpret_cast<CaptureRecord*>(arg));
    } else if (*message == ADD_CAPTURE_HISTORY) {
        if (side >= 0)
            KeepPhotograph(side, arg);
    } else if (*message == ADD_SCORE) {
        if (side >= 0)
            session.m_nScore[side] += NumberOf(arg);
    } else if (*message == ADD_EXGAGE) {
        if (side >= 0)
            SetGauge(side, int64_t{session.m_nExgage[side]} + NumberOf(arg), true);
    } else if (*message == SUBTRUCT_EXGAGE) {
        if (side >= 0)
            SetGauge(side, int64_t{session.m_nExgage[side]} - NumberOf(arg), false);
    } else if (*message == GET_EXGAGE) {
        if (side >= 0 && arg)
            *reinterpret_cast<int32_t*>(arg) = session.m_nExgage[side] / GAUGE_BAR;
    } else if (*message == "CamChange") {
        if (!arg)
            return 0;
        const CString& text = *reinterpret_cast<const CString*>(arg);
        m_bProgramCamera = text == kProgramMode ? 1 : 0;
        if (!m_bProgramCamera)
            m_CameraMotion.ChangeMotion(text);
    } else if (*message == "EnableFighterController") {
        EnableControllers();
    } else if (*message == TO_ENEMY) {
        if (side >= 0 && arg) {
            const auto& record = *reinterpret_cast<const ToEnemyRecord*>(arg);
            m_pFighter[1 - side]->ReceiveFromEnemy(record.message, record.argument);
        }
    } else if (*message == STOP_AND_PLAY) {
        if (side >= 0 && arg)
            m_StopAndPlay.emplace_back(reinterpret_cast<HGMotionObject*>(arg));
    } else if (*message == ADD_GREAT_COUNT || *message == ADD_GOOD_COUNT ||
               *message == ADD_BAD_COUNT) {
        // Only the photographs of human players count for the run.
        if (side < 0 || !session.IsHumanSide(side))
            return 0;
        int& count = *message == ADD_GREAT_COUNT  ? session.m_nGreatCount
                     : *message == ADD_GOOD_COUNT ? session.m_nGoodCount
                                                  : session.m_nBadCount;
        ++count;
    }
    return 0;
}

int CStageScene::SideOf(const HGMessageSender* sender) const {
    for (int side = 0; side < 2; ++side)
        if (sender && m_pFighter[side] &&
            sender == static_cast<const HGMessageSender*>(m_pFighter[side].get()))
            return side;
    return -1;
}

void CStageScene::SetGauge(int side, int64_t value, bool chime) {
    int32_t& gauge = m_pSession->m_nExgage[side];
    // Never below empty: a negative gauge would pay for every move.
    const auto next = static_cast<int32_t>(std::clamp<int64_t>(value, 0, GAUGE_FULL));
    // A bar completed, or the gauge filled: the gauge rose and its remainder within the bar
    // fell.
    if (chime && next > gauge && gauge % GAUGE_BAR > next % GAUGE_BAR)
        m_pSession->m_pResources->GetSoundContainer()->Play(kGaugeChime, 0);
    gauge = next;
}

void CStageScene::KeepPhotograph(int side, uintptr_t photograph) {
    auto* texture = reinterpret_cast<IDirect3DTexture9*>(photograph);
    if (!texture)
        return;
    std::vector<IDirect3DTexture9*>& history = m_pSession->m_CaptureHistory[side];
    history.push_back(texture);
    // A human keeps the last two photographs of the round, the computer the last one.
    const size_t kept = m_pSession->IsHumanSide(side) ? 2 : 1;
    if (history.size() > kept) {
        if (history.front())
            history.front()->Release();
        history.erase(history.begin());
    }
}

void CStageScene::EnableControllers() {
    for (const std::unique_ptr<CFighterController>& controller : m_pController)
        if (controller)
            controller->SetEnabled(1);
    // The stage's music starts with the first round and plays through the match.
    if (m_pSession->m_hMusic != -1 || !m_pLandscape)
        return;
    CString music, ambience;
    m_pLandscape->GetSoundNames(music, ambience);
    m_pSession->m_hMusic = m_pSession->m_pResources->GetSoundContainer()->Play(music, 1);
}

void CStageScene::ShowRoundNumber(HGMessageSender* sender) {
    auto* shown = HGAttachment::FromSender<HGTextureDrawerAttachment>(sender);
    if (!shown)
        return;
    const CString& name = shown->GetInstanceName();
    if (name == "RoundNumBack")
        shown->GetDrawer()->SetCell(
            static_cast<int16_t>(m_pSession->m_nRoundsPlayed + kRoundBadgeCell));
    else if (name == "RoundNumFront")
        shown->GetDrawer()->SetCell(
            static_cast<int16_t>(m_pSession->m_nRoundsPlayed + kRoundNumberCell));
}
