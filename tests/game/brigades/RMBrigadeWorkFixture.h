// RMBrigadeWorkFixture: the world of the brigades leaving the field with the command types of work and entering, both pile types, buildings of every kind and the cargo transfer rate, for the tests of those commands' progress.
#pragma once

#include "game/brigades/RMBrigadeLeavingFixture.h"
#include "game/factions/RMFactionBooksFixture.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/objects/RMEntityCargoPileType.h"
#include "game/objects/RMEntityCommand.h"
#include "game/world/RMGameRules.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A building of kind T whose construct, dismantle and entry codes the test sets (0 allows each).
template <class T> class RMWorkSite : public RMBooksBuilding<T>
{
public:
    explicit RMWorkSite(RMApp* application) : RMWorldObject(application), RMBooksBuilding<T>(application) {}
    uint32_t GetCommandCodeA() const override { return codeA; }
    uint32_t GetCommandCodeB() const override { return codeB; }
    uint32_t GetTargetCommandCode(const std::vector<RMBrigade*>&) const override { return entryCode; }
    uint32_t codeA = 0;
    uint32_t codeB = 0;
    uint32_t entryCode = 0;
};

/*
 Every command type of this work reaches its target within 1.0; the ore pile type "orebagpile"
 stands beside "supplybagpile". The rules move 50 goods a day, 5.0 in an update of Days; a
 warband carries cargo, 10.0 per unit. Piles and buildings made here stand in the game's lists
 (the game clears piles away, the fixture keeps the buildings).
*/
class RMBrigadeWorkFixture : public RMBrigadeLeavingFixture
{
protected:
    static constexpr float Days = 0.1f;
    static constexpr float TransferRate = 50.0f;

    RMBrigadeWorkFixture()
    {
        static const std::pair<const char*, const char*> Commands[] = {
            {"pickupcargo", "PickupCargo"}, {"dropcargo", "DropCargo"},       {"destroycargo", "DestroyCargo"},
            {"extinguishcargo", "ExtinguishCargo"}, {"burncrops", "BurnCrops"}, {"extinguishcrops", "ExtinguishCrops"},
            {"construct", "Construct"},     {"destruct", "Destruct"},         {"enter", "Enter"},
            {"settle", "Settle"},           {"returnhome", "ReturnHome"}};
        for (const auto& [type, command] : Commands)
            RMDefineCommandType(*App(), RMCommandDefinition(type, command, "Wardens", "<mintargetdist>1.0</mintargetdist>"));
        Define("<entity><class>cargopile</class><type>orebagpile</type><cargotype>ore</cargotype><autodestruct>true</autodestruct></entity>");
        m_savedRate = Rule();
        Rule() = TransferRate;
        m_warband->carrycargo = true;
        m_warband->consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 10.0f;
        RMCmdObject::SetRefreshMask(0);
    }
    ~RMBrigadeWorkFixture() override
    {
        Rule() = m_savedRate;
        RMCmdObject::SetRefreshMask(0);
        for (const auto& entry : m_buildingEntries)
            if (entry.IsValid())
                Game().GetBuildings().Remove(entry);
    }

    static float& Rule()
    {
        return g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex("constcargotransferrate"))];
    }

    // A warband of the faction with count units (not cached) at the point.
    RMBrigade& Worker(uint32_t count, int32_t faction = Red, const VX5Vector& at = VX5Vector(10.0f, 10.0f))
    {
        RMBrigade& brigade = Brigade(*m_warband, faction, count, false, at);
        brigade.followGroupCurrent = true;
        return brigade;
    }
    // A pile of the type ("supplybagpile" or "orebagpile") holding the amount at the point.
    RMEntityCargoPile& Pile(const std::string& type, float amount, const VX5Vector& at = VX5Vector(10.0f, 10.0f))
    {
        auto* pile = static_cast<RMEntityCargoPile*>(App()->GetEntityManager()->AddEntityFromSpec(
            VX5EntitySpec{.className = "cargopile", .typeName = type}, RMEntityCargoPileType::ClassId));
        pile->AssignID(0xffff, 0x10000);
        pile->SetPlacement(at.x, at.y, 0.0f, 0.0f);
        pile->SetAmount(amount);
        Game().AddCargoPile(pile, true);
        return *pile;
    }
    // A building of kind T of the faction at the point, at the stage, in the game's building list.
    template <class T> RMWorkSite<T>& Site(int32_t faction, float stage = 1.0f, const VX5Vector& at = VX5Vector(10.0f, 10.0f))
    {
        auto site = std::make_unique<RMWorkSite<T>>(App());
        RMWorkSite<T>& made = *site;
        made.CheckIDConflict(0x3000 + static_cast<uint32_t>(m_sites.size()));
        made.faction = faction;
        made.SetStage(stage);
        made.position = at;
        made.entrance = at;
        m_buildingEntries.push_back(Game().GetBuildings().Add(&made, false));
        m_sites.push_back(std::move(site));
        return made;
    }

    // A city of the faction at the point, standing on the land region there (the reach of most
    // commands is measured to a city's region).
    RMCity& Town(int32_t faction, const VX5Vector& at = VX5Vector(10.0f, 10.0f))
    {
        RMCity& city = City(faction, at);
        city.region = Game().FindPathRegionAt(at);
        return city;
    }
    // Gives the brigade a new current command of the type aimed at the target (none for null);
    // the brigade's update clock starts now.
    RMEntityCommand& Order(RMBrigade& brigade, const std::string& type, RMCmdObject* target)
    {
        return RMGiveCommand(App(), brigade, type, target);
    }
    // One update of the brigade's command after the days of game time.
    void Step(RMBrigade& brigade, float days = Days)
    {
        AdvanceDays(days);
        brigade.UpdateCommandState();
        brigade.StampUpdateTime();
    }
    static bool Holds(const RMBrigade& brigade, RMEntityCommandType::RMCommand kind)
    {
        return brigade.currentCommand != nullptr && brigade.currentCommand->GetCommand() == kind;
    }
    static float Moved(const RMEntityCommand& command)
    {
        return command.GetVariableFloat(RMEntityCommandType::VariableCargoAmount);
    }

    float m_savedRate = 0.0f;
    std::vector<RMSpatialObjectList<RMEntityBuilding>::Handle> m_buildingEntries;
    std::vector<std::unique_ptr<RMEntityBuilding>> m_sites;
};
