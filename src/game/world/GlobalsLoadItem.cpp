// GlobalsLoadItem: the rules file read in one step.
#include "game/world/GlobalsLoadItem.h"

#include "game/app/RMApp.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"

// Reads the rules with one call on the running game; a null application, a null game or an answer
// other than 1 throws before any progress is written.
int32_t GlobalsLoadItem::Step(float* progress)
{
    RMGame* game = m_application != nullptr ? m_application->GetGame() : nullptr;
    if (game == nullptr || game->LoadGlobals() != 1)
        VX5_THROW(VX5Exception, std::wstring(L"Could not read the game rules file ") + RMGame::GlobalsFile + L".");
    if (progress != nullptr)
        *progress = 1.0f;
    return 1;
}
