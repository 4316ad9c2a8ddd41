// RMAssetRowGatherer: the rows of the player's brigades and holdings.
#include "game/frontend/RMAssetRowGatherer.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeRanks.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityMine.h"
#include "game/settlements/RMEntityMineType.h"
#include "game/settlements/RMEntityVilla.h"
#include "game/world/RMGame.h"
#include "game/world/RMMapRegion.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8String.h"

#include <algorithm>
#include <cmath>

namespace
{
// A container chain longer than this is taken to loop back on itself and ends the search.
constexpr uint32_t MaxContainerDepth = 64;
// The class string of a brigade type: its article's code with this second character.
constexpr uint16_t ClassStringMember = '2';

const VX5Language& Strings()
{
    return VX5Language::FindTable(VX5LanguageGameTable);
}

std::wstring Text(const char* name)
{
    return VX5WideFromUTF8(Strings().GetStringByName(name));
}

// Takes each byte as one character without decoding UTF-8: 0xE9 becomes 0x00E9. The step through
// unsigned char keeps bytes above 0x7F from turning negative where char is signed.
std::wstring Widened(const std::string& narrow)
{
    std::wstring wide;
    wide.reserve(narrow.size());
    for (const char c : narrow)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

// Cuts toward zero, so 12.9 becomes 12.
int32_t Whole(float value)
{
    return static_cast<int32_t>(std::trunc(value));
}

std::wstring ClassOf(const RMBrigade& brigade)
{
    const RMBrigadeType* type = brigade.GetType();
    const auto category = static_cast<uint16_t>(type->article);
    // Asked first so that a type without a class string gives an empty text, which blanks %CLASS%
    // in the name.
    if (!Strings().HasStringCode(category, ClassStringMember))
        return {};
    return VX5WideFromUTF8(Strings().GetString(Strings().FindIndexByCode(category, ClassStringMember)));
}

// A name set on the brigade wins. Without one, a valid home and a city number within
// RMBrigadeRankKeys give a rank name; otherwise the result is empty and NameOf uses the format
// without a name.
std::wstring OwnNameOf(const RMBrigade& brigade)
{
    if (brigade.name != 0)
        return VX5WideFromUTF8(Strings().GetString(brigade.name));
    if (brigade.home.IsValid() && brigade.homeCityNumber < RMBrigadeRankKeys.size())
        return Text(RMBrigadeRankKeys[brigade.homeCityNumber]);
    return {};
}

std::wstring NameOf(const RMBrigade& brigade)
{
    const std::wstring own = OwnNameOf(brigade);
    // The format is chosen by whether there is an own name, so a nameless brigade shows no
    // leftover %NAME%.
    std::wstring text = Text(own.empty() ? "AssetList::FormatClass" : "AssetList::FormatClassAndName");
    VX5StringReplaceAll(text, L"%CLASS%", ClassOf(brigade));
    if (!own.empty())
        VX5StringReplaceAll(text, L"%NAME%", own);
    return text;
}

// The first holding up the brigade's container chain.
const RMHabitation* StationOf(const RMBrigade& brigade)
{
    const RMCmdObject* holder = brigade.containerLink.Get();
    // Starts at the innermost container and walks outwards, so a brigade carried by something
    // inside a city still finds the city. The depth limit ends the walk if the links form a ring.
    for (uint32_t depth = 0; holder != nullptr && depth < MaxContainerDepth; ++depth)
    {
        if (const auto* habitation = dynamic_cast<const RMHabitation*>(holder))
            return habitation;
        holder = holder->containerLink.Get();
    }
    return nullptr;
}

// A holding up the container chain wins over the map position. In the open, the first region that
// answers for the position gives the name; with none the station stays empty and garrisoned stays
// false.
void FillStation(RMGame& game, const RMBrigade& brigade, RMAssetTroopRow& row)
{
    if (const RMHabitation* habitation = StationOf(brigade))
    {
        row.garrisoned = true;
        row.station = Text("AssetList::FormatStationGarrisoned");
        VX5StringReplaceAll(row.station, L"%TYPE%", habitation->GetKindName());
        VX5StringReplaceAll(row.station, L"%NAME%", habitation->GetName());
        return;
    }
    VX5Vector position;
    brigade.GetPosition(position);
    if (const RMMapRegion* area = game.FindFirstAnswering(position))
        row.station = Widened(area->name);
}

// Generals show skills whatever their state. Others need a melee or missile damage above 0 and
// must not be slaves.
bool ShowsSkills(const RMBrigade& brigade)
{
    const RMBrigadeType& type = *brigade.GetType();
    if (type.GetSubclass() == RMBrigadeType::SubclassGeneral)
        return true;
    const bool fights = type.GetConstant(RMBrigadeType::ConstMeleeDamagePerDay) > 0.0f ||
                        type.GetConstant(RMBrigadeType::ConstMissileDamagePerThrow) > 0.0f;
    return fights && brigade.GetCaptiveState() != RMBrigade::CaptiveSlave;
}

int32_t Signed(uint32_t value)
{
    return static_cast<int32_t>(value);
}

bool HoldsBrigade(const RMCmdObject& holding)
{
    for (const RMCmdObject::Link& link : holding.contents)
    {
        // A link without an object gives null from the cast and is passed over, as are dummies and
        // objects that are not brigades.
        const auto* brigade = dynamic_cast<const RMBrigade*>(link.Get());
        if (brigade != nullptr && !brigade->IsDummy())
            return true;
    }
    return false;
}

void SetFraction(RMAssetBuildingRow& row, uint32_t count, uint32_t capacity)
{
    row.occupancy = RMAssetBuildingRow::OccupancyFraction;
    row.occupancyCount = count;
    row.occupancyCapacity = capacity;
}

// Fills what cities and buildings share and leaves occupancy at none and unrest at negative
// infinity. The MakeRow overloads then replace what differs, including the food of villas and
// mines.
RMAssetBuildingRow CommonRow(const RMHabitation& holding)
{
    RMAssetBuildingRow row;
    row.id = holding.GetID();
    row.kind = holding.GetKindName();
    row.name = holding.GetName();
    row.food = Whole(holding.cargo[RMCmdObject::CargoSupplies].amount);
    return row;
}
} // namespace

bool RMAssetRowGatherer::IsListed(const RMBrigade& brigade)
{
    // All four conditions must hold; a routing or surrendered brigade is missing from the list
    // until a later gathering finds it recovered.
    return brigade.IsPlayerControlled() && !brigade.IsDummy() && !brigade.IsRoutingOrSurrendered() &&
           brigade.GetSubclass() != RMBrigadeType::SubclassCaravan;
}

// Starts from the row's defaults and fills in what applies, so numbers that are skipped stay at -1
// and show as "not applicable".
RMAssetTroopRow RMAssetRowGatherer::MakeRow(RMGame& game, RMBrigade& brigade)
{
    RMAssetTroopRow row;
    row.id = brigade.GetID();
    row.name = NameOf(brigade);
    // A brigade without a home, or whose home is not a holding, keeps an empty home text.
    if (const auto* home = dynamic_cast<const RMHabitation*>(brigade.home.Get()))
        row.home = home->GetName();
    FillStation(game, brigade, row);
    row.captor = brigade.captorFaction != RMCmdObject::NoFaction;
    // Reads row.captor, so it must follow the line that sets it. A captured brigade shows no skill
    // points or experience, though ShowsSkills may still grant it skill levels.
    if (brigade.GetType()->earnxp && !row.captor)
    {
        row.skillPoints = Signed(brigade.skillPoints);
        row.experience = Whole(brigade.xp);
    }
    if (ShowsSkills(brigade))
    {
        // Levels are stored from 0 and shown from 1: a stored 2 becomes 3. That keeps the lowest
        // level apart from the -1 of a brigade without skills.
        row.initiative = Signed(brigade.skillLevels[0]) + 1;
        row.logistics = Signed(brigade.skillLevels[1]) + 1;
        row.heroics = Signed(brigade.skillLevels[2]) + 1;
        row.engineering = Signed(brigade.skillLevels[3]) + 1;
    }
    row.size = brigade.GetUnitCount();
    return row;
}

void RMAssetRowGatherer::GatherTroops(RMGame& game, std::vector<RMAssetTroopRow>& rows)
{
    // Emptied first, so a repeated gathering replaces the rows instead of adding to them.
    rows.clear();
    for (RMBrigade* brigade : game.GetBrigades())
        if (brigade != nullptr && IsListed(*brigade))
            rows.push_back(MakeRow(game, *brigade));
}

RMAssetBuildingRow RMAssetRowGatherer::MakeRow(const RMCity& city)
{
    RMAssetBuildingRow row = CommonRow(city);
    // Walls below 1 leave the occupancy at none, which the cell shows as "not applicable".
    if (city.GetWalls() >= 1.0f)
        SetFraction(row, city.GetCityValueB(), city.GetCityValueA());
    if (!city.GetDontRebel())
    {
        // This number serves the sort and marks the row as having unrest: it counts as 0 while the
        // income is below GetCityValueB(). The shown text comes separately from GetUnrestStatus.
        row.unrest = city.GetIncome() >= city.GetCityValueB() ? city.unrest : 0.0f;
        std::wstring colour;
        city.GetUnrestStatus(row.unrestText, colour);
    }
    return row;
}

bool RMAssetRowGatherer::IsListedKind(const RMEntityBuilding& building)
{
    // Buildings of other kinds are left out even when the player controls them.
    return building.IsKindOf(RMWorldObject::KindFort) || building.IsKindOf(RMWorldObject::KindVilla) ||
           building.IsKindOf(RMWorldObject::KindMine) || building.IsKindOf(RMWorldObject::KindFarm);
}

RMAssetBuildingRow RMAssetRowGatherer::MakeRow(const RMEntityBuilding& building)
{
    RMAssetBuildingRow row = CommonRow(building);
    if (const auto* villa = dynamic_cast<const RMEntityVilla*>(&building))
    {
        // The order of the tests matters: a brigade inside makes the villa occupied whether or not
        // it has a general. Only without one does an assigned general count as abroad, and with
        // neither the villa is vacant.
        if (HoldsBrigade(*villa))
            row.occupancy = RMAssetBuildingRow::OccupancyOccupied;
        else if (villa->GetGeneral() != nullptr)
            row.occupancy = RMAssetBuildingRow::OccupancyGeneralAbroad;
        else
            row.occupancy = RMAssetBuildingRow::OccupancyVacant;
        row.food = -1;
    }
    else if (building.IsKindOf(RMWorldObject::KindFort))
        SetFraction(row, building.GetCityValueB(), building.GetCityValueA());
    else if (const auto* mine = dynamic_cast<const RMEntityMine*>(&building))
    {
        const auto* type = dynamic_cast<const RMEntityMineType*>(mine->GetBuildingType());
        // A mine whose type is not a mine type takes the default capacity.
        const int32_t capacity = type != nullptr ? type->unitcapacity : RMEntityMineType::DefaultUnitCapacity;
        // A negative capacity is raised to 0 before the cast, which would turn -1 into 4294967295.
        SetFraction(row, mine->GetMiners(), static_cast<uint32_t>(std::max(capacity, 0)));
        row.food = -1;
    }
    // A farm that matches none of the branches arrives here with its food kept and its occupancy
    // at none.
    return row;
}

void RMAssetRowGatherer::GatherBuildings(RMGame& game, std::vector<RMAssetBuildingRow>& rows)
{
    rows.clear();
    // Cities go in before buildings, and a stable sort keeps that order among rows that are equal
    // in the sorted column.
    for (RMCity* city : game.GetCities().GetList())
        if (city != nullptr && city->IsPlayerControlled())
            rows.push_back(MakeRow(*city));
    for (RMEntityBuilding* building : game.GetBuildings().GetList())
        if (building != nullptr && building->IsPlayerControlled() && IsListedKind(*building))
            rows.push_back(MakeRow(*building));
}
