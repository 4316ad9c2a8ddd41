// RMHabitation: the texts of the game's string table that holdings name their kinds with, and the pairing test of trade routes.
#include "game/settlements/RMHabitation.h"

#include "game/hud/ContextCommandRecord.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/world/RMGame.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"

namespace
{
// A fort or a city, or a building whose type offers a trade node.
bool CanHoldTradeRoute(const RMCmdObject& object)
{
    if (object.IsKindOf(RMWorldObject::KindFort) || object.IsKindOf(RMWorldObject::KindCity))
        return true;
    const auto* building = dynamic_cast<const RMEntityBuilding*>(&object);
    const RMEntityBuildingType* type =
        building != nullptr && object.IsKindOf(RMWorldObject::KindBuilding) ? building->GetBuildingType() : nullptr;
    return type != nullptr && type->tradenode != TradeNodeNone;
}
} // namespace

std::wstring RMHabitation::GameText(const char* entryName)
{
    return VX5WideFromUTF8(VX5Language::FindTable(VX5LanguageGameTable).GetStringByName(entryName));
}

bool CanLinkByTradeRoute(RMCmdObject& a, RMCmdObject& b)
{
    if (a.GetOutermostContainer() == b.GetOutermostContainer())
        return false;
    if (a.GetControllingFaction() != b.GetControllingFaction())
        return false;
    return CanHoldTradeRoute(a) && CanHoldTradeRoute(b);
}

bool RMOfferTradeRoute(RMCmdObject& holding, ContextCommandRecord& out)
{
    const RMGame* game = holding.GetGame();
    if (game == nullptr)
        return false;
    if (!game->IsControlAll() && holding.GetControllingFaction() != static_cast<int32_t>(game->GetPlayerFaction()))
        return false;
    const RMGame::CmdLinkList& selection = game->GetSelection();
    RMCmdObject* first = selection.empty() ? nullptr : selection.front().Get();
    if (first != nullptr && !CanLinkByTradeRoute(holding, *first))
        return false;
    out.commandType = "createtraderoute";
    out.error = 0;
    return true;
}
