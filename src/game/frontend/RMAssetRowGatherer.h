// RMAssetRowGatherer: which of the player's objects the asset list lists, and what its rows say of them.
#pragma once

#include "game/frontend/RMAssetListRows.h"

#include <vector>

class RMBrigade;
class RMCity;
class RMEntityBuilding;
class RMGame;

/*
 Fills the rows of both tabs from the running game, each in the order of the game's lists: the
 player's brigades that are no group dummy, neither routing nor surrendered and no caravan; then
 the player's cities followed by the forts, villas, mines and farms. The texts come from the
 game's string table, whose errors pass to the caller. Main thread only; holds nothing.
*/
class RMAssetRowGatherer
{
public:
    static void GatherTroops(RMGame& game, std::vector<RMAssetTroopRow>& rows);
    static void GatherBuildings(RMGame& game, std::vector<RMAssetBuildingRow>& rows);

    // Whether the brigade gets a row, and the row it gets.
    static bool IsListed(const RMBrigade& brigade);
    static RMAssetTroopRow MakeRow(RMGame& game, RMBrigade& brigade);
    // The row of a city, and of a listed building (fort, villa, mine or farm).
    static RMAssetBuildingRow MakeRow(const RMCity& city);
    static RMAssetBuildingRow MakeRow(const RMEntityBuilding& building);
    // Forts, villas, mines and farms are listed; other buildings are not.
    static bool IsListedKind(const RMEntityBuilding& building);
};
