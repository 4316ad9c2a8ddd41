// RMGameTestSupport: an application holding a running game, without start-up, for the tests of the game layer.
#pragma once

#include "game/app/RMApp.h"
#include "game/world/RMGame.h"

#include <gtest/gtest.h>

#include <memory>

// The application is not started (no file manager, so it writes no settings when it goes); the
// game is made for it and handed to it. Objects made in a test must be destroyed before the
// fixture ends, since their ids leave the game's registry as they die.
class RMGameFixture : public testing::Test
{
protected:
    RMGameFixture() : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        m_application->SetGame(m_game);
    }

    RMApp* App() const { return m_application.get(); }
    RMGame& Game() const { return *m_game; }

    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
};
