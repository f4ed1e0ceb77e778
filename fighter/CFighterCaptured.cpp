// The photographed fighter's side of a photograph.
#include "fighter/CCapturedEffect.h"
#include "fighter/CFighter.h"
#include "fighter/SaturatedInt.h"
#include "fighter/StatusNames.h"

namespace {
// The fall of a knock-out, "EX_DAMAGE3", in RequestName::DAMAGES.
constexpr size_t kKnockDown = 2;
} // namespace

void CFighter::OnCaptured(CaptureRecord& record) {
    if (record.result < CaptureRecord::GOOD)
        return;
    const int32_t old = m_State.m_nVital;
    m_State.m_nVital = SaturatedInt(static_cast<float>(old) - m_State.m_fPendingDamage);
    m_State.m_fPendingDamage = 0;
    if (m_State.m_nVital < 1 && old >= 1) {
        record.knockedOut = 1;
        CString fall = RequestName::DAMAGES[kKnockDown];
        if (m_State.m_bBehind)
            fall += RequestName::BACK_SUFFIX;
        RaiseEvent(fall);
    }
    new CCapturedEffect(this);
}
