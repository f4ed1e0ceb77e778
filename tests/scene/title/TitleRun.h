// The whole game in the test process with its real opening and title scenes (SceneRun.h), and
// what the title tests look at: the title's motion and menu, and the title's frame counter when
// it hands over.
#pragma once

#include "scene/title/COpeningScene.h"
#include "scene/title/CTitleScene.h"
#include "tests/scene/SceneRun.h"

class TitleRunTest : public SceneRunTest {
protected:
    void OnHandOver(HandOver&) override {
        m_titleFramesAtHandOver = Title() ? Title()->GetFrameCount() : -1;
    }

    static CTitleScene* Title() { return Current<CTitleScene>(); }
    static COpeningScene* Opening() { return Current<COpeningScene>(); }
    static CString TitleMotion() {
        return Title() ? Title()->GetTitleModel().GetMotionName() : CString();
    }
    static bool MenuOpen() {
        return TitleMotion() == "MOT_SHOW_COMBO" && Title()->GetTitleModel().IsMotionEnd();
    }
    // Taps button 2 until the title's menu has opened; true once it is open.
    bool TowardsMenu() {
        if (MenuOpen())
            return true;
        if (!Tapping() &&
            (Opening() || TitleMotion() == "MOT_START" || TitleMotion() == "MOT_PUSHBUTTON"))
            Tap(kPlayerKeys[0].button2);
        return false;
    }
    // A script that opens the title's menu, moves the cursor to the item with the player's
    // down and chooses it with the player's button 2.
    std::function<void(int)> Choose(int player, int item) {
        return [this, player, item](int) {
            if (!TowardsMenu() || Tapping())
                return;
            const PlayerKeys& keys = kPlayerKeys[player];
            Tap(Title()->GetCursor() == item ? keys.button2 : keys.down);
        };
    }

    // The title's frame counter when it handed over to a stand-in.
    int m_titleFramesAtHandOver = -1;
};
