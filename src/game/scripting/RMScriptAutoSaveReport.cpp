// RMScriptAutoSaveReport: the report of the autosave countdown.
#include "game/scripting/RMScriptAutoSaveReport.h"

#include "game/app/RMApp.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5Script.h"

#include <ostream>

// Works out the autosave countdown from the settings and the game's clock and writes it to the
// script's log, acting only when both a game and its app exist.
uint32_t RMScriptAutoSaveReport::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr || game->GetApp() == nullptr)
        return CannotAct;
    std::wostream& log = script.GetLog();
    if (game->IsAutoSaveDue())
        log << L"Saving right now!" << std::endl;
    else
    {
        const double interval = static_cast<double>(game->GetApp()->GetSettings().autoSaveFrequencyMinutes) * 60.0;
        // The cast drops the fraction: 10 minutes with 125.5 seconds gone is 600 - 125.5 = 474.5,
        // logged as 474.
        log << static_cast<int64_t>(interval - game->GetSecondsSinceAutosave()) << L" seconds left." << std::endl;
    }
    return Done;
}
