// RMScriptCommandTutorialDravena: how the Dravena step leads "Wardens" to take the city.
#include "game/scripting/RMScriptCommandTutorialDravena.h"

#include "game/brigades/RMBrigade.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"

// Checks the states in order of urgency: enemy contact, the city taken or being captured, the
// watched flags, then selection and holder. The first that holds sets the frame's caption, and the
// two timers keep their sums when their state lapses.
uint32_t RMScriptCommandTutorialDravena::Step(RMGame& game, RMEntityGameScene&, const Frame& frame)
{
    RMBrigade& wardens = Require(Named().Brigade(game, WardensName), WardensName);
    RMCity& dravena = Require(Named().City(game, DravenaName), DravenaName);
    if (wardens.IsBelowLevel(ContactLimit) || wardens.IsWithinRange(ContactLimit))
        return Done;
    const bool owned = dravena.faction == static_cast<int32_t>(game.GetPlayerFaction());
    const RMEntityCommand* incoming = dravena.pendingCommand;
    // A capture order whose progress is no longer recent is ignored.
    const bool capturing = incoming != nullptr && incoming->IsProgressRecent() &&
                           incoming->GetCommand() == RMEntityCommandType::CommandCapture;
    if (owned || capturing)
    {
        // Capturing time counts too: eight seconds of capture leave about two after the city
        // changes hands. Capturing alone never ends the step.
        if (owned && m_captureTimer > CaptureDelay)
            return Done;
        ClearFocus(game);
        ShowMarkedCaption(1653);
        m_captureTimer += frame.raw / 1000.0f;
    }
    else if ((wardens.GetFlags() & WatchedFlags) != 0)
    {
        if (m_flagTimer > FlagDelay)
            return Done;
        // The focus is not touched here, so the camera keeps following what it had.
        ShowCaption(1657, false);
        m_flagTimer += frame.raw / 1000.0f;
    }
    else if (wardens.IsSelected())
    {
        ShowMarkedCaption(1652);
        m_deselect.Selected();
        SetFocus(game, FocusWardensAndCity, &wardens, &dravena);
    }
    else if (RMCmdObject* holder = wardens.containerLink.Get())
    {
        ShowMarkedCaption(holder->IsSelected() ? 1670 : 1671);
        SetFocus(game, FocusHolder, holder);
    }
    else
    {
        // RunsOn advances the grace timer, so it must be called at most once a frame.
        ShowMarkedCaption(m_deselect.RunsOn(frame) ? 1672 : 1669);
        SetFocus(game, FocusWardens, &wardens);
    }
    return Blocked;
}
