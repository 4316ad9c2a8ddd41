// RMCity: the garrison and its largest size, generals entering and leaving, brigade production, brigade numbers, home brigades, settlers and migrants settling.
#include "game/settlements/RMCity.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/objects/RMCmdObjectObservers.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "game/world/RMGame.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// These are the low sixteen bits, and the next constant is the bit above them. The map record
// passes the same pair to AssignID for objects that come without an id.
constexpr uint32_t RaisedIdMask = 65535;
constexpr uint32_t RaisedIdSpace = 65536;


// This decides whether a brigade takes a number from its home city. A cost of zero or less means
// it takes none.
bool UsesUnitPoints(const RMBrigadeType& type)
{
    return type.unitpointcost > 0;
}
} // namespace

uint32_t RMCity::GetMaxGarrison() const
{
    // The division is in floating point, so 7 people count as 1.4 and not 1. With 10 people, a
    // constant of 9 and a multiplier of 1.25, the product is 22.5 and 22 goes on to the rounding.
    const float product = static_cast<float>(totnatpop) / 5.0f *
                          RMTradeRouteSupport::RuleConstant("constcitygarrisonsize") * wallsdefensemult;
    // The step through a signed 64-bit integer keeps a negative product defined, which a direct
    // conversion from float to unsigned would not be.
    const auto whole = static_cast<uint32_t>(static_cast<int64_t>(std::floor(product)));
    return RoundUpToFive(whole);
}

void RMCity::AddGeneral(RMCmdObject* general)
{
    // The base class sees the general first, even a null one; everything after needs a real
    // object.
    RMCmdObjectNeutralAnswers::AddGeneral(general);
    if (general == nullptr)
        return;
    // What the general gives up is added to the city's own supplies. The ore taken below is not
    // added to anything here.
    cargo[CargoSupplies].amount += general->TakeCargo(CargoSupplies, -1.0f);
    RMRefreshObservers(*this);
    general->TakeCargo(CargoOre, -1.0f);
    UpdateGarrisonCount();
}

void RMCity::RemoveGeneral(uint32_t objectId)
{
    RMCmdObjectNeutralAnswers::RemoveGeneral(objectId);
    // The count follows the removal, so that it no longer includes the general who left.
    UpdateGarrisonCount();
}

// Gives the lowest number that no home brigade of this type holds: with 0, 1 and 3 taken it is 2.
// MaxBrigadeNumbers means all are taken, and callers must test for it before using the result.
uint32_t RMCity::FindFreeBrigadeNumber(const RMBrigadeType& type) const
{
    if (!UsesUnitPoints(type))
        VX5_THROW(VX5Exception, "Only brigades that use unit points use brigade numbers");
    std::array<bool, MaxBrigadeNumbers> used{};
    for (const BrigadeLink& link : homeBrigades)
    {
        const RMBrigade* home = link.IsValid() ? link.Get() : nullptr;
        // Types are compared by address, so each type has its own run of numbers and two types may
        // both have a brigade 0. Dead links hold no number.
        if (home == nullptr || home->GetType() != &type)
            continue;
        // Without this check a number out of range would write past the end of the array.
        if (home->homeCityNumber >= MaxBrigadeNumbers)
            VX5_THROW(VX5Exception, "Brigade number exceeds maximum");
        used[home->homeCityNumber] = true;
    }
    for (uint32_t number = 0; number < MaxBrigadeNumbers; ++number)
        if (!used[number])
            return number;
    return MaxBrigadeNumbers;
}

uint32_t RMCity::AssignBrigadeNumber(const RMBrigade& brigade) const
{
    const uint32_t number = FindFreeBrigadeNumber(*brigade.GetType());
    // A full city yields 0 here, where CreateBrigade would raise nothing.
    return number < MaxBrigadeNumbers ? number : 0;
}

// The tie is kept on both sides: the city lists the brigade, and the brigade's home points back to
// the city.
void RMCity::AddHomeBrigade(const BrigadeLink& brigade)
{
    homeBrigades.push_back(brigade);
    if (RMBrigade* home = brigade.IsValid() ? brigade.Get() : nullptr)
        home->home = GetGameListLink();
}

void RMCity::RemoveBrigade(uint32_t objectId)
{
    for (auto entry = homeBrigades.begin(); entry != homeBrigades.end(); ++entry)
        if (entry->IsValid() && entry->Get() != nullptr && entry->Get()->GetID() == objectId)
        {
            homeBrigades.erase(entry);
            // Erasing invalidates the loop's iterator, so the search must end here. An id that is
            // not found changes nothing.
            return;
        }
}

// Missing factions or an undefined type throw. Null is the quieter answer, for a city out of
// numbers or a type that makes no instance, so callers must check for it.
RMBrigade* RMCity::CreateBrigade(uint32_t typeIndex)
{
    RMEntityFaction* own = GetFaction();
    RMEntityFaction* holder = GetControllingFactionEntity();
    if (own == nullptr || holder == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Factions (%d, %d) not defined when creating brigade.", faction,
                                                captorFaction));
    const std::vector<RMBrigadeType*>& ownTypes = own->GetBrigadeTypes();
    const std::vector<RMBrigadeType*>& holderTypes = holder->GetBrigadeTypes();
    RMBrigadeType* type = nullptr;
    if (typeIndex < ownTypes.size())
        type = ownTypes[typeIndex];
    else if (typeIndex - ownTypes.size() < holderTypes.size())
        type = holderTypes[typeIndex - ownTypes.size()];
    if (type == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Error creating brigade type %d in city %s. Type is not defined.",
                                                static_cast<int32_t>(typeIndex), VX5ToNarrow(name).c_str()));
    // The number is found before anything is made, so that a city whose numbers of the type are
    // all taken raises no brigade instead of a second one under a number already in use.
    uint32_t number = 0;
    if (UsesUnitPoints(*type))
    {
        number = FindFreeBrigadeNumber(*type);
        if (number >= MaxBrigadeNumbers)
            return nullptr;
    }
    // The use is counted before the instance is made and taken back if none comes.
    type->IncrementUseCount();
    RMBrigade* brigade = type->CreateInstance();
    if (brigade == nullptr)
    {
        type->DecrementUseCount();
        return nullptr;
    }
    try
    {
        SetUpRaisedBrigade(*brigade, *holder, number);
    }
    catch (...)
    {
        // No half-made brigade stays in the faction, the city or the world.
        holder->RemoveBrigade(brigade->GetID());
        RemoveBrigade(brigade->GetID());
        // The brigade must still exist while the lists are searched, as they are matched by its id
        // and address. Links that are no longer valid are dropped along the way, before Get is
        // called on them.
        contents.remove_if([brigade](const Link& link) { return !link.IsValid() || link.Get() == brigade; });
        delete brigade;
        throw;
    }
    ClearCommandQueue();
    holder->UpdateIncome();
    holder->RecountRecruits();
    if (IsSelected())
    {
        // The sorted contents are fetched again before the scroll, since the new brigade has only
        // just joined the city.
        GetSortedContents(panelBrigades);
        ScrollPortraitsTo(brigade->GetID());
        RaiseRefreshMask(RefreshAll);
    }
    return brigade;
}

// Anything thrown in here is undone by CreateBrigade, which then passes the error on.
void RMCity::SetUpRaisedBrigade(RMBrigade& brigade, RMEntityFaction& holder, uint32_t number)
{
    // The id comes first because the lists, and the undoing in CreateBrigade, find the brigade by
    // it.
    brigade.AssignID(RaisedIdMask, RaisedIdSpace);
    brigade.SetPosition(anchor);
    brigade.dir = VX5Vector(0.0f, -1.0f);
    brigade.goalDir = VX5Vector(0.0f, -1.0f);
    holder.AddBrigade(brigade.gameListLink);
    const RMBrigadeType& type = *brigade.GetType();
    if (UsesUnitPoints(type))
        brigade.homeCityNumber = number;
    contents.push_back(brigade.GetGameListLink());
    const uint32_t subclass = type.GetSubclass();
    // Catapults and triremes get no home and belong directly to whoever controls the city. Other
    // brigades take over both the city's faction and its captor, so one raised in a captured city
    // carries the two.
    if (subclass != RMBrigadeType::SubclassCatapult && subclass != RMBrigadeType::SubclassTrireme)
    {
        brigade.home = GetGameListLink();
        homeBrigades.push_back(brigade.gameListLink);
        brigade.faction = faction;
        brigade.captorFaction = captorFaction;
    }
    else
        brigade.faction = GetControllingFaction();
    // The counterpart of the entry in contents. CheckExitStatus reads this link to tell whether
    // the brigade is still inside.
    brigade.containerLink = GetGameListLink();
    // The units and the type's formation, its region, its buffs, its generals' skills and its
    // update bin as a new recruit in the city.
    brigade.SetUpUnits(brigade.GetCapacity());
    brigade.SetNewRecruit(true);
    brigade.UpdateRegion();
    brigade.UpdateBuffs(0.0f);
    brigade.UpdateGeneralSkills();
    brigade.UpdateMode();
}

// The brigade turns into one point of population, whatever its number of units. It is only marked
// as deleted here, so the reference stays usable until the caller is done.
void RMCity::SettleBrigade(RMBrigade& brigade)
{
    RMEntityFaction* own = brigade.GetFaction();
    RMGame* game = GetGame();
    if (game != nullptr)
    {
        game->GetQuestManager().ConsiderSettleSubTasks();
        // Only faction 0 is asked for a migrant goal, whichever faction the brigade belongs to.
        if (RMEntityFaction* first = game->GetFaction(0))
            if (RMAIGoal* migrants = first->FindGoalByType(RMAIGoal::GoalManageMigrants))
                migrants->ForgetBrigade(brigade.GetID());
    }
    if (own != nullptr)
        own->RemoveBrigade(brigade.GetID());
    brigade.deleted = true;
    ++totnatpop;
    // The recount and the residential stages come after the population has grown, so both work
    // from the new figure.
    if (RMEntityFaction* holder = GetControllingFactionEntity())
        holder->RecountRecruits();
    UpdateResidentialStages();
    ClearCommandQueue();
    if (IsSelected())
        RaiseRefreshMask(RefreshAll);
}

void RMCity::SettleMigrants(RMBrigade& migrants)
{
    const uint32_t settlers = migrants.GetUnitCount();
    // Settlers fill the city up to maxpop, and the outer max keeps a city already above it from
    // shrinking. With a maxpop of 20, 5 settlers turn 18 into 20 and leave 22 at 22.
    totnatpop = std::max(totnatpop, std::min(maxpop, totnatpop + settlers));
    migrants.DetachFromAnyGroup();
    migrants.deleted = true;
    if (RMGame* game = GetGame(); game != nullptr && migrants.IsSelected())
        game->RemoveFromSelection(&migrants);
    RMRefreshObservers(*this);
}
