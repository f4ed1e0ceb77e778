// The fighter's reactions to the judges' messages.
#include "engine/core/HGRandom.h"
#include "fighter/CFighter.h"
#include "fighter/CGuardEffect.h"
#include "fighter/CHitEffect.h"
#include "fighter/CHitRecord.h"
#include "fighter/HitJudges.h"
#include "fighter/SaturatedInt.h"
#include "fighter/StatusNames.h"

#include <cstdint>

namespace {

constexpr char kComboMotion[] = "MOT_DEFAULT";
constexpr int32_t kHitStopFrames = 8;
constexpr int32_t kGuardGauge = 2;
constexpr int32_t kRejectedGauge = 3;
constexpr int32_t kScorePerB = 10;
constexpr int32_t kGaugeDivisor = 6;
// Places of the damage reactions in RequestName::DAMAGES; attack types 2 to 5 have the
// reaction at their own place.
constexpr size_t kDamage1 = 0, kDamage2 = 1, kDamage3 = 2;
// A blow from behind counts this many times over.
constexpr float kBackFactor = 1.5f;
// The guard spark stands this far in front of the fighter.
constexpr float kGuardSparkAhead = 0.2f;

// The damage reaction of the attack type, before "BACK" is added.
const char* DamageRequest(int32_t type, bool behind) {
    using RequestName::DAMAGES;
    switch (type) {
    case 1:
        return HGRand() % (behind ? 2 : 3) == 0 ? DAMAGES[kDamage3] : DAMAGES[kDamage2];
    case 2:
    case 3:
    case 4:
    case 5:
        return DAMAGES[type];
    default:
        return DAMAGES[kDamage1];
    }
}

} // namespace

void CFighter::OnHit(const CString& message, const CHitRecord& own, const CHitRecord& partner) {
    static const struct {
        const char* message;
        void (CFighter::*react)(const CHitRecord& own, const CHitRecord& partner);
    } kReactions[] = {
        {JudgeMessage::GUARDED, &CFighter::OnGuarded},
        {JudgeMessage::REJECTED, &CFighter::OnRejected},
        {JudgeMessage::ATTACKED, &CFighter::OnAttacked},
        {JudgeMessage::DAMAGED, &CFighter::OnDamaged},
        {JudgeMessage::ALERTED, &CFighter::OnAlerted},
    };
    for (const auto& reaction : kReactions) {
        if (message == reaction.message) {
            (this->*reaction.react)(own, partner);
            return;
        }
    }
}

void CFighter::OnGuarded(const CHitRecord& guard, const CHitRecord& attack) {
    RaiseEvent(RequestName::FUNBARI);
    const float height = (guard.GetCentre().y + attack.GetCentre().y) / 2;
    D3DXMATRIX ahead, turn, place;
    D3DXMatrixTranslation(&ahead, 0, 0, kGuardSparkAhead);
    D3DXMatrixRotationQuaternion(&turn, &m_State.m_qRot);
    D3DXMatrixTranslation(&place, m_State.m_vPos.x, height, m_State.m_vPos.z);
    new CGuardEffect(this, ahead * turn * place);
    Report("StopMotion", kHitStopFrames);
    Report("AddExgage", kGuardGauge);
}

void CFighter::OnRejected(const CHitRecord&, const CHitRecord&) {
    Report("AddExgage", kRejectedGauge);
}

void CFighter::OnAttacked(const CHitRecord& attack, const CHitRecord& damage) {
    new CHitEffect(this, (attack.GetCentre() + damage.GetCentre()) / 2,
                   attack.GetEffect() == CHitRecord::BLOOD ? 1 : 0);
    if (++m_nComboCount >= 2)
        m_ComboModel.ChangeMotion(kComboMotion);
    Report("AddScore", SaturatedInt(static_cast<double>(attack.GetValueB()) * kScorePerB));
    Report("AddExgage", attack.GetValueA() / kGaugeDivisor);
}

void CFighter::OnDamaged(const CHitRecord&, const CHitRecord& attack) {
    const bool behind = m_State.m_bBehind != 0;
    const float factor = behind ? kBackFactor : 1.0f;
    CString request = DamageRequest(attack.GetAttackType(), behind);
    m_State.m_fPendingDamage += static_cast<float>(attack.GetValueA()) * factor;
    m_State.m_nVital = SaturatedInt(static_cast<double>(m_State.m_nVital) -
                                    static_cast<double>(attack.GetValueB()) * factor);
    // A blow that leaves no vital knocks the fighter down, whatever its type.
    if (m_State.m_nVital <= 0)
        request = RequestName::DAMAGES[kDamage3];
    if (behind)
        request += RequestName::BACK_SUFFIX;
    RaiseEvent(request);
    Report("StopMotion", kHitStopFrames);
}

void CFighter::OnAlerted(const CHitRecord&, const CHitRecord& alert) {
    // The stage tries to end the guard after the alert judge: not in a frame that warned.
    Rewrite(RequestName::GUARDEND, RequestKind::REJECT);
    RaiseEvent(RequestName::GUARD);
    // While a warning lasts, a braced fighter may change between standing and squatting.
    if (m_State.m_Status == StatusName::FUNBARI)
        Rewrite(RequestName::SQUATBACKWARD, RequestKind::REALTIME);
    else if (m_State.m_Status == StatusName::FUNBARISQUAT)
        Rewrite(RequestName::BACKWARD, RequestKind::REALTIME);
    m_State.m_nAlertHeights |= static_cast<int32_t>(alert.GetHeightMask());
}

void CFighter::Report(const char* message, int32_t value) {
    const CString name(message);
    Send(&name, static_cast<uintptr_t>(static_cast<intptr_t>(value)));
}
