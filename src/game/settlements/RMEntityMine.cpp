// RMEntityMine: the mine's stages, miners, ore pile, income, command codes and menu.
#include "game/settlements/RMEntityMine.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/hud/ContextCommandRecord.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/objects/RMEntityCargoPileType.h"
#include "game/settlements/RMBuildingEntities.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMHabitation.h"
#include "game/settlements/RMHoldingTexts.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <memory>

namespace
{
// Answers for a mine from its stage, the units held inside it and its trade route. The stage
// decides which income, commands, icons and bar amounts apply. The cached m_miners, recounted on
// entry, on exit and in each update, feeds the ore pile, the bar and the route check, while income
// counts the contents afresh. The ore pile is made while the map is read; later updates only set
// its amount.
constexpr const char* OrePileClass = "cargopile";
constexpr const char* OrePileType = "orepile";
// The kind index of a working mine.
constexpr uint32_t WorkingKindIndex = 2;
} // namespace

uint32_t RMEntityMine::GetKindIndex() const
{
    if (IsSite())
        return 0;
    // Sites have already returned, so a mine not under construction here has reached stage 2.0.
    return IsUnderConstruction() ? 1 : WorkingKindIndex;
}

int32_t RMEntityMine::GetMinersIncome() const
{
    // The cap applies to income alone: with 55 units inside, 40 are paid for, while m_miners stays
    // 55 and the pile shows 550 ore.
    const uint32_t miners = std::min(CountContainedUnits(false), MinerCapacity);
    return RMHoldingTexts::DailyAmount("constmineincomeperday") * static_cast<int32_t>(miners);
}

int32_t RMEntityMine::GetDailyIncome() const
{
    return IsWorking() && RMHoldingTexts::RouteWorks(tradeRouteLink) ? GetMinersIncome() : 0;
}

void RMEntityMine::RecountMiners()
{
    m_miners = CountContainedUnits(false);
}

bool RMEntityMine::HasMinersWithoutRoute() const
{
    const RMTradeRoute* route = tradeRouteLink.Get();
    // An interrupted route counts as no route; an empty mine answers false whatever its route.
    return m_miners != 0 && (route == nullptr || route->IsInterrupted());
}

bool RMEntityMine::HasActiveRoute() const
{
    const RMTradeRoute* route = tradeRouteLink.Get();
    // Looks at the state alone, not at interruption, which HasMinersWithoutRoute covers when there
    // are miners.
    return route != nullptr && route->GetState() == RMTradeRoute::StateActive;
}

void RMEntityMine::Update()
{
    RMEntityBuilding::Update();
    RecountMiners();
    if (cargo[CargoOre].pile.IsValid())
    {
        // The amount is replaced, not added to: 12 miners give 120 ore however long they stay, and
        // none give 0. It must be set before the pile is synced.
        cargo[CargoOre].amount = static_cast<float>(m_miners) * OrePerMiner;
        SyncCargoPile(CargoOre);
    }
}

void RMEntityMine::ReadOwnMapRecord(VX5TerrainRecordReader&, uint32_t)
{
    RMGame* game = GetGame();
    RMApp* application = GetApplication();
    VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    // Leaves the mine without a pile, which Update allows for by testing the link.
    if (game == nullptr || entities == nullptr)
        return;
    // The unique_ptr owns the pile until release, so an exception before that frees it.
    std::unique_ptr<RMEntityCargoPile> pile = RMMakeBuildingEntity<RMEntityCargoPile>(
        application, VX5EntitySpec{.className = OrePileClass, .typeName = OrePileType}, RMEntityCargoPileType::ClassId);
    if (pile == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Error creating ore pile. (%s, %s)", OrePileClass, OrePileType));
    pile->SetPlacement(position.x, position.y, height, 0.0f);
    pile->faction = faction;
    // From here the game's pile list keeps it.
    cargo[CargoOre].pile = game->AddCargoPile(pile.release());
    if (RMEntityCargoPile* held = cargo[CargoOre].pile.Get())
    {
        // The qualified call bypasses the mine's own override, so adding the pile triggers no
        // recount here.
        RMEntityBuilding::AddGeneral(held);
        held->containerLink = GetGameListLink();
    }
}

void RMEntityMine::AddGeneral(RMCmdObject* general)
{
    RMEntityBuilding::AddGeneral(general);
    // Must follow the base call, so that the count takes in the newcomer.
    RecountMiners();
}

void RMEntityMine::RemoveGeneral(uint32_t objectId)
{
    RMEntityBuilding::RemoveGeneral(objectId);
    RecountMiners();
}

float RMEntityMine::GetCaptureWork() const
{
    // A mine under construction already uses the type's capture days; only a site has the fixed
    // figure.
    return IsSite() ? CaptureDaysOfRuins : GetBuildingType()->constcapturedays;
}

float RMEntityMine::GetAreaRadius() const
{
    // Grows with the stage: 1.5 gives half of constviewrange and 2.0 the whole. At stage 1.0 the
    // product is zero, so the minimum holds.
    return std::max(MinimumAreaRadius, GetBuildingType()->constviewrange * (stage - SiteStage));
}

void RMEntityMine::FindFreeTradeNode(Link& out, const VX5Vector&, bool water)
{
    // A working mine answers itself even while it has a route: a new route replaces the old.
    out = IsWorking() && !water ? GetGameListLink() : Link();
}

uint32_t RMEntityMine::GetTargetCommandCode(const std::vector<RMBrigade*>& brigades) const
{
    for (const RMBrigade* brigade : brigades)
    {
        if (brigade == nullptr || brigade->dummy)
            continue;
        // One unfit brigade refuses the whole group, and does so before the stage is looked at. An
        // empty list falls through to the stage's answer.
        if (brigade->GetSubclass() != RMBrigadeType::SubclassWorker &&
            brigade->GetCaptiveState() != RMBrigade::CaptiveSlave)
            return CommandUnknown;
    }
    return IsWorking() ? CommandAllowed : CommandUnfinished;
}

void RMEntityMine::AddContextCommands(ContextCommandRecord& out, uint32_t& flag)
{
    flag = 0;
    // Any valid route link withholds the offer, even if that route is interrupted.
    if (!tradeRouteLink.IsValid() && IsWorking())
        RMOfferTradeRoute(*this, out);
}

void RMEntityMine::BuildCommandMenu(RMCommandMenu& menu)
{
    const RMApp* application = GetApplication();
    RMHoldingTexts::SetKnownCommand(menu, application, 0, "centercameraselect", CommandAllowed);
    RMGame* game = GetGame();
    // The emptiness test must come first, since front() on an empty selection is undefined.
    const RMBrigade* brigade =
        game != nullptr && !game->GetSelection().empty() ? GetLinkedBrigade(game->GetSelection().front()) : nullptr;
    const bool one = game != nullptr && game->CountSelected(0) == 1;
    const bool disbands = brigade != nullptr && one && brigade->GetType() != nullptr && brigade->GetType()->disbandable;
    // The entry is set in both cases; it is allowed only for a single selected brigade of a
    // disbandable type.
    RMHoldingTexts::SetKnownCommand(menu, application, 8, "disband", disbands ? CommandAllowed : CommandUnknown);
}

int32_t RMEntityMine::GetIconSlot(uint32_t line) const
{
    if (IsSite())
        return -1;
    if (IsUnderConstruction())
        return line == 0 ? ConstructionIcon : -1;
    if (line == 0)
        return MinersIcon;
    return line == 1 ? OreIcon : -1;
}

float RMEntityMine::GetAmountFor(uint32_t line, uint32_t& barCell) const
{
    // Returns without writing barCell, so the caller must initialise it, as GetRolloverBars does.
    if (line != 0 || IsSite())
        return 0.0f;
    barCell = StageAmountCode;
    if (IsUnderConstruction())
        return stage - SiteStage;
    // The casts avoid integer division: 10 miners give 0.25, and 50 are held to 1.0.
    return std::min(1.0f, static_cast<float>(m_miners) / static_cast<float>(MinerCapacity));
}

bool RMEntityMine::GetRolloverBars(float record[3]) const
{
    record[0] = RolloverBarFrame;
    record[1] = RolloverBarColour;
    uint32_t statusCell = 0;
    // At a site the amount is 0, yet the bar is still reported.
    record[2] = GetAmountFor(0, statusCell);
    return true;
}
