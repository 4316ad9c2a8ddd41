// RMCity: unrest under a too small garrison, and the rebellion that hands the city back.
#include "game/settlements/RMCity.h"

#include "game/settlements/RMTradeRouteSupport.h"
#include "game/world/RMGame.h"

#include <algorithm>

// Unrest counts in days towards rebellionDelay. It is cleared in a city that cannot rebel, falls
// while the garrison is large enough and grows otherwise; at the limit the city goes back to its
// own faction.
void RMCity::UpdateUnrest(float days)
{
    bool rebel = false;
    if (captorFaction == NoFaction || captorFaction == 0 || GetDontRebel())
        unrest = 0.0f;
    else
    {
        const uint32_t required = GetIncome();
        // A hungry garrison keeps no order.
        const uint32_t available = cargo[CargoSupplies].amount > LowSupplyLevel ? garrison : 0;
        // A required garrison of 0 always ends up here, which keeps the division below from
        // dividing by zero.
        if (required <= available)
            unrest = std::max(0.0f, unrest - days / RMTradeRouteSupport::RuleConstant("constcityrebelhealdays"));
        else
        {
            // The rate is the missing share of the garrison: 4 of 10 gives 0.6 a day, none gives
            // 1.
            const float rate =
                std::max(0.0f, 1.0f - static_cast<float>(available) / static_cast<float>(required));
            unrest = std::min(unrest + rate * days, rebellionDelay);
            rebel = true;
            if (unrest >= rebellionDelay)
            {
                RMGame* game = GetGame();
                int32_t holder = faction;
                if (game != nullptr && holder == static_cast<int32_t>(game->GetPlayerFaction()) &&
                    game->GetGamePhase() < RMGame::GamePhase::Game)
                    holder = 0;
                Link dropped;
                Capture(dropped, holder, CaptureByRebellion);
                // The reset and the return belong together: going on would set the rebellion and
                // its buff again.
                unrest = 0.0f;
                SetRebelling(false);
                RemoveBuff(BuffRebellion);
                // The capture has posted its own message.
                return;
            }
        }
    }
    // The comparison needs the old state, so it must come before SetRebelling; otherwise no change
    // would be seen.
    if (rebel != GetRebelling() && IsPlayerControlled())
        PostCityMessage(rebel ? "MessageLogCityRebelling" : "MessageLogCityRebellionQuelled", {},
                        rebel ? LogKindLoss : LogKindGain);
    if (rebel)
    {
        SetRebelling(true);
        AddBuff(BuffRebellion, unrest / RMTradeRouteSupport::RuleConstant("constcityrebeldelay"));
    }
    else
    {
        SetRebelling(false);
        RemoveBuff(BuffRebellion);
    }
}
