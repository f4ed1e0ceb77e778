/*
 * Chooses one request per update for a computer-steered fighter. The constructor loads the motive
 * script once, reports its problems and resolves the merges. On EVT_UPDATE, HandleEvent calls
 * Decide. Decide takes the table of the own status (or ST_DEFAULT), keeps the motives that
 * CanExecute allows or that skip the check, and scores each with Score against both fighters'
 * state records. It then picks one within a random window and sends it.
 */
#include "fighter/CAIController.h"

#include "engine/core/HGRandom.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr char ST_DOWN[] = "ST_DOWN";
constexpr char ST_DOWNBACK[] = "ST_DOWNBACK";
// The spread of the random window below the best score.
constexpr int RANDOM_WINDOW = 500;

int32_t Pick(bool holds, const AiTerms& terms) {
    return holds ? terms.first : terms.second;
}

bool HasBound(const AiRange& range) {
    return range.hasLower || range.hasUpper;
}

} // namespace

CAIController::CAIController(HGMessageListener* fighter, CanExecuteFunc canExecute,
                             int32_t difficulty, int32_t opponentIndex, const CString& scriptPath)
    : CFighterController(fighter, std::move(canExecute)), m_nDifficulty(difficulty),
      m_nOpponentIndex(opponentIndex) {
    AiMotiveMerges merges;
    std::vector<CString> problems;
    // The merges are needed only for resolving, which must wait until the whole script and its
    // includes are read.
    const bool read = LoadAiMotiveScript(scriptPath, m_Motives, merges, problems);
    ReportScriptProblems(scriptPath, read, problems);
    NoteScript(scriptPath, read);
    ResolveAiMotiveMerges(m_Motives, merges);
}

uint32_t CAIController::HandleEvent(uint32_t id, uint32_t) {
    if (id == EVT_UPDATE)
        Decide();
    return 1;
}

int32_t CAIController::Score(const CAiMotive& m) const {
    const CFighterState& own = GetOwnState();
    const CFighterState& enemy = GetOpponentState();
    // Summed wide, so that extreme weights and terms cannot overflow.
    int64_t score = m.weight;
    if (m.ownBehind != -1)
        score += Pick(m.ownBehind == own.m_bBehind, m.ownBehindTerms);
    if (m.enemyBehind != -1)
        score += Pick(m.enemyBehind == enemy.m_bBehind, m.enemyBehindTerms);
    if (m.warningMask != -1)
        score += Pick((own.m_nAlertHeights & m.warningMask) != 0, m.warningTerms);
    const float dx = enemy.m_vPos.x - own.m_vPos.x;
    const float dz = enemy.m_vPos.z - own.m_vPos.z;
    // The distance is measured in the horizontal x-z plane: dx 3 and dz 4 give 5.
    score += SelectRangeValue(m.distance, std::sqrt(dx * dx + dz * dz), m.distanceTerms);
    score += SelectRangeValue(m.height, enemy.m_vPos.y - own.m_vPos.y, m.heightTerms);
    score += SelectRangeValue(m.ownTime, float(own.m_nStatusFrames), m.ownTimeTerms);
    if (!m.enemyStatus.IsEmpty()) {
        // Another status gives the second term. The same status gives the range test on its frame
        // count when cell 17 has a bound, else the first term.
        if (m.enemyStatus != enemy.m_Status)
            score += m.enemyStatusTerms.second;
        else if (HasBound(m.enemyTime))
            score +=
                SelectRangeValue(m.enemyTime, float(enemy.m_nStatusFrames), m.enemyStatusTerms);
        else
            score += m.enemyStatusTerms.first;
    }
    if (m.shutterChance != -1)
        score += Pick(enemy.m_bShutterChance != 0, m.shutterChanceTerms);
    if (m.defenceless != -1)
        score += Pick(enemy.m_bMuboubi != 0, m.defencelessTerms);
    if (m.enemyDown != -1)
        score += Pick(enemy.m_Status == ST_DOWN || enemy.m_Status == ST_DOWNBACK, m.enemyDownTerms);
    score += SelectRangeValue(m.pendingDamage, enemy.m_fPendingDamage, m.pendingDamageTerms);
    if (m.levelTerm) {
        // 105 at difficulty 0 against the first opponent, 80 less for each step of
        // difficulty and 80/7 less for each opponent beaten; 80 less again at difficulty 4.
        score = int64_t(std::trunc(25.0 - (m_nOpponentIndex * 0.14285714285714285) * 80.0 -
                                   (double(m_nDifficulty) - 1.0) * 80.0 + double(score)));
        if (m_nDifficulty == 4)
            score -= 80;
    }
    return int32_t(std::clamp<int64_t>(score, INT32_MIN, INT32_MAX));
}

void CAIController::Decide() {
    auto table = m_Motives.find(GetOwnState().m_Status);
    if (table == m_Motives.end())
        table = m_Motives.find(AI_DEFAULT_STATUS);
    if (table == m_Motives.end())
        return;

    std::vector<std::pair<const CAiMotive*, int32_t>> candidates;
    for (const auto& [label, motive] : table->second)
        if (motive.skipCheck == 1 || CanExecute(motive.request))
            candidates.emplace_back(&motive, Score(motive));

    // Starting at 0 makes the threshold max - r no higher than -r, even when every score is
    // negative.
    int64_t max = 0;
    for (const auto& [motive, score] : candidates)
        max = std::max<int64_t>(max, score);
    const int64_t r = RandomInt(RANDOM_WINDOW);
    std::optional<int32_t> best;
    for (const auto& [motive, score] : candidates)
        if (score - max + r > 0 && (!best || score < *best))
            best = score;
    if (!best)
        return;

    std::vector<const CAiMotive*> equals;
    for (const auto& [motive, score] : candidates)
        if (score == *best)
            equals.push_back(motive);
    // equals is never empty here, since best was taken from a candidate's score.
    SendRequest(equals[unsigned(HGRand()) % equals.size()]->request);
}
