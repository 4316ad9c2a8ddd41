// RMGame: the running game, as far as start-up needs it: created by the application and prepared at once.
#pragma once

#include "vx5/VX5Game.h"

#include <cstdint>

class RMApp;

/*
 The running game: the campaign state and every world object. The application creates it at the
 end of its initialisation and calls Load, which in the finished game queues the loading steps
 of a game start in the loading scene.

 Not here yet: the loading queue and its scene, the world objects and their lists, the factions,
 saving and loading; Load so far only prepares the render camera, and the frame steps do
 nothing. The game owns its camera and deletes it.
*/
class RMGame : public VX5Game
{
public:
    explicit RMGame(RMApp* application);
    ~RMGame() override;

    // Prepares the game for its first frame: the render camera. Answers 1, or 0 when the
    // application has no root window yet.
    uint32_t Load();
    // The game's preparation is its loading.
    bool Prepare() override { return Load() == 1; }

    RMApp* GetApp() const { return m_app; }

private:
    RMApp* m_app;
};
