// Fighters of the game's own data set, built as a fight builds them: the current folder is the
// game's, with the game's attachment kinds, effects, sounds and priority dictionary.
#pragma once

#include "CombatFixture.h"
#include "engine/render/HGPriorityDictionary.h"
#include "fighter/CFighter.h"
#include "fighter/Roster.h"
#include "tests/support/GameFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

class GameFighterTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        m_folder = std::make_unique<GameFolder>(HG_GAME_DIR);
        HGPriorityDictionary::Load("dat\\PriorityDictionary.txt");
    }
    void TearDown() override {
        m_fighters.clear();
        m_folder.reset();
        CombatTest::TearDown();
        EXPECT_THAT(m_boxes.texts, ::testing::IsEmpty());
    }

    // A fighter of the roster on that side, on the fighter base.
    CFighter& Make(int32_t id, int16_t side) {
        m_fighters.push_back(std::make_unique<CFighter>(m_resources.get(), GetFighterModelPath(id),
                                                        GetStatusScriptPath(id), &m_stages[side],
                                                        side, 0, id));
        return *m_fighters.back();
    }

    std::unique_ptr<GameFolder> m_folder;
};
