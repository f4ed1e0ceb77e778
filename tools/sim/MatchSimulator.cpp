#include "tools/sim/MatchSimulator.h"

#include "engine/core/HGArchiveKey.h"
#include "engine/core/HGFile.h"
#include "engine/core/HGRandom.h"
#include "engine/input/HGInputMgr.h"
#include "engine/render/HGPriorityDictionary.h"
#include "platform/win32/MainWindow.h"
#include "scene/stage/StageProgram.h"

#include <algorithm>

MatchSimulator::MatchSimulator(const SimOptions& options) : m_Options(options) {
    m_strWindowTitle = "hgsim";
    m_dwCreationWidth = 640;
    m_dwCreationHeight = 480;
    m_d3dEnumeration.m_AppUsesDepthBuffer = true;
}

MatchSimulator::~MatchSimulator() {
    Stop();
}

bool MatchSimulator::Start(std::string& error) {
    HGFile::s_strKey = HG_ARCHIVE_KEY;
    // The input devices tie themselves to the main window; player 1 keeps the keyboard's
    // built-in keys, which the newcomer presses.
    SetMainWindowHandle(m_hWnd);
    if (!HGInputMgr::Init()) {
        error = "the input could not be started";
        return false;
    }
    m_bInputStarted = true;
    HGPriorityDictionary::Load("dat\\PriorityDictionary.txt");
    m_pProgram = std::make_unique<StageProgram>(std::make_unique<HGResourceMgr>());
    // Nothing goes to the screen: the back-buffer camera is off, so that only the fighters'
    // photograph views draw, in the frames they take a photograph.
    m_pProgram->m_screen.SetEnabled(0);
    m_pProgram->m_renderer.SetDrawing(true);
    HGSrand(m_Options.seed);
    if (m_Options.side[0] != SideKind::Computer)
        m_pNewcomer =
            std::make_unique<Newcomer>(m_Options.seed, m_Options.side[0] == SideKind::Idle);
    return true;
}

void MatchSimulator::Stop() {
    if (m_pNewcomer)
        m_pNewcomer->Release();
    m_pNewcomer.reset();
    m_pStage = nullptr;
    m_pProgram.reset();
    if (m_bInputStarted)
        HGInputMgr::Release();
    m_bInputStarted = false;
}

bool MatchSimulator::Play(int frames) {
    for (int frame = 0; frame < frames && m_pProgram && !IsDone(); ++frame)
        StepFrame();
    return m_pProgram && !IsDone();
}

HRESULT MatchSimulator::StepFrame() {
    if (!m_pProgram || IsDone())
        return S_OK;
    if (!m_pStage)
        StartRound();
    if (m_pNewcomer)
        m_pNewcomer->Step(m_pStage->GetController(0)->GetRightSide() != 0);
    HGInputMgr::Update();
    HGEventObject::PumpEvents();
    WatchRound();
    return S_OK;
}

void MatchSimulator::StartRound() {
    const auto [fighter0, fighter1] = m_Options.pairs[m_nPair];
    CGameSession& session = m_pProgram->m_session;
    // A new match: no wins, empty gauges, the pair's next stage.
    if (m_bNewMatch) {
        m_bNewMatch = false;
        m_nMatchStage =
            m_Options.stages[static_cast<size_t>(m_nPairMatches++) % m_Options.stages.size()];
        session.m_nExgage[0] = session.m_nExgage[1] = 0;
        session.m_nScore[0] = session.m_nScore[1] = 0;
    }
    session.m_nDifficulty = m_Options.difficulty;
    session.m_nArcadeIndex = m_Options.opponentIndex;
    session.m_nWins[0] = m_nWins[0];
    session.m_nWins[1] = m_nWins[1];
    session.m_nRoundsPlayed = m_nKnockOuts;
    const int playMode =
        m_Options.side[0] == SideKind::Computer ? PLAYMODE_DEMO : PLAYMODE_ARCADE_SIDE0;
    m_pStage = m_pProgram->StartRound(playMode, fighter0, fighter1, m_nMatchStage);
    m_Round = RoundResult{};
    m_Round.fighter[0] = fighter0;
    m_Round.fighter[1] = fighter1;
    m_Round.stage = m_nMatchStage;
    m_bFighting = false;
}

void MatchSimulator::WatchRound() {
    // A round ends only by the simulator: the stage hands over to no other scene meanwhile.
    if (g_pCurrentScene != m_pStage) {
        m_pStage = nullptr;
        FinishRound(RoundResult::UNDECIDED);
        return;
    }
    for (int side = 0; side < 2; ++side) {
        m_bFighting = m_bFighting || m_pStage->GetController(side)->IsEnabled();
        m_Round.longestCombo[side] =
            std::max(m_Round.longestCombo[side], m_pStage->GetFighter(side)->GetComboCount());
    }
    if (m_bFighting)
        ++m_Round.frames;
    if (m_pStage->IsRoundOver()) {
        const bool down0 = m_pStage->GetFighter(0)->GetState().m_nVital <= 0;
        const bool down1 = m_pStage->GetFighter(1)->GetState().m_nVital <= 0;
        FinishRound(down0 && down1 ? RoundResult::DRAW : down0 ? 1 : 0);
    } else if (m_Round.frames >= m_Options.roundLimitFrames ||
               m_pStage->GetDemoFrames() + 1 >= CStageScene::DEMO_FRAMES) {
        // Too long (a demonstration would end on its next frame).
        FinishRound(RoundResult::UNDECIDED);
    }
}

void MatchSimulator::FinishRound(int winner) {
    m_Round.winner = winner;
    m_Results.push_back(m_Round);
    if (m_pNewcomer)
        m_pNewcomer->Release();
    StageProgram::EndRound();
    m_pStage = nullptr;
    if (winner == 0 || winner == 1) {
        ++m_nWins[winner];
        ++m_nKnockOuts;
    }
    // The match is over at two wins, the pair's rounds at their count.
    const bool pairDone = ++m_nPairRounds >= m_Options.rounds;
    if (pairDone || m_nWins[0] == 2 || m_nWins[1] == 2) {
        m_nWins[0] = m_nWins[1] = 0;
        m_nKnockOuts = 0;
        m_bNewMatch = true;
    }
    if (pairDone) {
        ++m_nPair;
        m_nPairRounds = 0;
        m_nPairMatches = 0;
    }
}
