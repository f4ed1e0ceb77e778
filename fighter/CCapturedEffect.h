// The mark on a fighter whose photograph was judged good or great:
// "dat\Fighter\Kyotsu\captured.x" playing once on the fighter's hip point, following it.
#pragma once

#include "fighter/CModelEffect.h"

class CCapturedEffect : public CModelEffect {
public:
    explicit CCapturedEffect(CFighter* fighter);

protected:
    // Moves the mark to where the hip point is now.
    void AfterStep() override;
};
