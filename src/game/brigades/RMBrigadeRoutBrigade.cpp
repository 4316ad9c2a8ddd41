// RMBrigade: the rout brigade that a breaking brigade's men run as.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMCmdObjectObservers.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"

namespace
{
// Rout brigades draw their ids from the brigades' space.
constexpr uint32_t IdAndMask = 0xffff;
constexpr uint32_t IdOrMask = 0x10000;
// The units of a cached rout brigade start with no recent blows to remember.
constexpr float RoutUnitTimer = 5.0f;
} // namespace

RMBrigade::Link RMBrigade::CreateRoutBrigade()
{
    if (units.empty())
        VX5_THROW(VX5Exception, "Cannot create empty rout brigade.");
    // Looked up first, so that a missing type is this operation's own error with nothing changed.
    VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    VX5EntityBaseType* type =
        entities != nullptr ? entities->FindType(m_type->GetSpec(), RMBrigadeType::ClassId) : nullptr;
    auto* rout = type != nullptr ? dynamic_cast<RMBrigade*>(entities->CreateFromType(type)) : nullptr;
    if (rout == nullptr)
        VX5_THROW(VX5Exception, "Error creating rout brigade. Entity not found.");
    rout->AssignID(IdAndMask, IdOrMask);

    // The units that stand in the open go with it; those still inside a container are lost.
    rout->units = units;
    for (auto entry = rout->units.begin(); entry != rout->units.end();)
    {
        RMEntityUnit* unit = entry->Live();
        if (unit == nullptr)
        {
            ++entry;
            continue;
        }
        if (unit->HasFlag(RMEntityUnit::FlagOutOfWorld))
        {
            // The unit's destruction takes its linked units with it.
            DestroyUnitEntity(unit);
            entry = rout->units.erase(entry);
            continue;
        }
        unit->brigadeLink = rout->gameListLink;
        for (RMLinkedUnit& linked : unit->linkedUnits)
            if (RMEntityUnit* follower = linked.unit.Get())
                follower->brigadeLink = rout->gameListLink;
        ++entry;
    }
    units.clear();
    ReleaseCollisionSystem();
    if (rout->units.empty())
    {
        rout->deleted = true;
        return {};
    }

    const bool cached = IsCached();
    if (cached)
    {
        rout->SetFlag(FlagCached, true);
        const RMGame* game = GetGame();
        rout->cacheTime = game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
    }
    rout->viewLevel = viewLevel;
    rout->viewState = viewState;
    rout->mapViewState = mapViewState;
    if (viewState == 1 || viewState == 2)
        if (RMGame* game = GetGame(); game != nullptr && game->GetGameScene() != nullptr)
            game->GetGameScene()->AddVisibleBrigade(rout);
    rout->faction = faction;
    rout->captorFaction = captorFaction;
    rout->hoverFade = hoverFade;
    // It stands where the breaking brigade stood, so it walks nowhere until its rout moves it.
    rout->pos = pos;
    rout->centre = pos;
    rout->goalPos = pos;
    rout->prevCentre = prevCentre;
    rout->dir = dir;
    // The object tag is not copied: a tag belongs to the object it was made for.
    rout->fogHidden = fogHidden;
    rout->discovered = discovered;
    rout->UpdateRegion();
    rout->RefreshRegions();
    rout->ChangeFormation(RoutFormation);
    rout->SetCaptiveState(CaptiveRouting);
    rout->SetStance(false);
    rout->morale = 0.0f;
    rout->cargo[CargoSupplies].amount += TakeCargo(CargoSupplies, -1.0f);
    RMRefreshObservers(*rout);

    if (cached)
        for (UnitEntry& entry : rout->units)
            if (RMEntityUnit* unit = entry.Live())
            {
                unit->sinceHit = RoutUnitTimer;
                unit->sinceMissileHit = RoutUnitTimer;
                unit->SetMeleeTarget({}, {});
            }
    rout->UpdateStatusBuffs();
    if (rout->IsCached())
        for (UnitEntry& entry : rout->units)
            if (RMEntityUnit* unit = entry.Live())
                unit->UpdateTint();
    rout->RefreshStatusIcons();
    rout->CalcSpeeds();
    rout->UpdateMode();
    return rout->gameListLink;
}
