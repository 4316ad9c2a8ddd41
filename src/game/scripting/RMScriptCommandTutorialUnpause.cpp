// RMScriptCommandTutorialUnpause: how the unpause step waits on the game clock's pause flags.
#include "game/scripting/RMScriptCommandTutorialUnpause.h"

#include "game/world/RMGame.h"

void RMScriptCommandTutorialUnpause::FirstRun(RMGame&, RMEntityGameScene&)
{
    ShowCaption(1677, false);
}

uint32_t RMScriptCommandTutorialUnpause::Step(RMGame& game, RMEntityGameScene&, const Frame&)
{
    const RMGameTime& time = game.GetGameTime();
    return time.IsPaused() || time.IsSystemPaused() ? Blocked : Done;
}
