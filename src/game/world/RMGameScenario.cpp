// RMGame: the whole game as the "scenario" document, through its writer and its reader.
#include "game/world/RMGame.h"

#include "game/world/RMScenarioReader.h"
#include "game/world/RMScenarioWriter.h"

void RMGame::SaveState(VX5XMLTree& element)
{
    RMScenarioWriter(*this).Write(element);
}

void RMGame::LoadState(const VX5XMLTree& element)
{
    RMScenarioReader(*this).Read(element);
}
