// RMBrigadeWorldSupport: brigades and cities put into a running game and brigades given a command, as the brigades' test worlds do it.
#pragma once

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"

#include <memory>
#include <string>

// Gives the brigade a new id and stands it for the faction at the point facing +y, in the region
// there, with count units (not cached).
inline void RMStandBrigade(RMBrigade& brigade, int32_t faction, uint32_t count, const VX5Vector& at)
{
    brigade.AssignID(0xFFFF, 0x10000);
    brigade.faction = faction;
    brigade.SetPosition(at);
    brigade.dir = VX5Vector(0.0f, 1.0f);
    brigade.UpdateRegion();
    brigade.InitUnits();
    brigade.RecruitUnits(count);
}

// Enters the brigade in its faction's books (nothing without a faction).
inline void RMFileWithFaction(RMBrigade& brigade)
{
    if (RMEntityFaction* side = brigade.GetFaction())
        side->AddBrigade(brigade.gameListLink);
}

// Gives the brigade a new current command of the type aimed at the target (none for null); the
// brigade's update clock starts now.
inline RMEntityCommand& RMGiveCommand(RMApp* application, RMBrigade& brigade, const std::string& type,
                                      RMCmdObject* target)
{
    const RMEntityCommand::TargetLink link =
        target != nullptr ? target->GetGameListLink() : RMEntityCommand::TargetLink();
    brigade.SetCurrentCommand(RMEntityCommand::CreateCommand(application, type, target != nullptr ? &link : nullptr,
                                                             VX5Vector(), VX5Vector(), false)
                                  .release());
    brigade.StampUpdateTime();
    return *brigade.currentCommand;
}

// A city of the faction at the point with the id, in the game's city register (with the tree);
// the caller keeps it and its entry.
struct RMListedCity
{
    std::unique_ptr<RMCity> city;
    RMSpatialObjectList<RMCity>::Handle entry;
};
inline RMListedCity RMListCity(RMApp* application, int32_t faction, const VX5Vector& at, uint32_t id)
{
    RMListedCity listed{std::make_unique<RMCity>(application), {}};
    listed.city->CheckIDConflict(id);
    listed.city->faction = faction;
    listed.city->SetPosition(at);
    listed.entry = application->GetGame()->GetCities().Add(listed.city.get(), true);
    return listed;
}
