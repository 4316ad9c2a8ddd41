// RMAIFlocksFixture: the AI world with a patch of open land regions and a few blocked ones, the migrant and
// sheep brigade types, their prop types and the camp command, for the tests of the goals that keep migrants
// and flocks.
#pragma once

#include "game/app/RMGamePrototypes.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIGoalFactory.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/scene/RMEntityTerrainPropPrototype.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMProcessWideObjects.h"
#include "support/AIWorldModelSupport.h"
#include "support/ThrownMessage.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/xml/VX5XMLTree.h"
#include "support/AIGroupSupport.h"

#include <memory>
#include <string>
#include <vector>

/*
 A 3 x 2 grid of square regions of side 10 (ids 1 to 6, row by row from (0, 0)) on the one world
 patch, which holds every position while the game has no terrain. Region 5 ([10, 20] x [10, 20])
 is water and region 6 ([20, 30] x [10, 20]) a city; the others are open land. Faction 0 is the
 migrant faction. The brigade types "migrantbrigade" and "sheep" and the prop types
 "Migrant_Centre", "Sheep_Centre", "rock" and "bush" are defined; the kinds' constants and the
 shared prop lists are emptied before and after each test.
*/
class RMAIFlocksWorld : public AIWorldModelWorld
{
protected:
    // Without the types a test names what is missing: the brigade types, the prop types.
    explicit RMAIFlocksWorld(bool withBrigadeTypes = true, bool withPropTypes = true)
    {
        static RMEntityTerrainPropPrototype props;
        if (!Entities().HasPrototype(RMEntityTerrainPropPrototype::ClassKeyword))
            Entities().RegisterPrototype(&props, RMEntityTerrainPropPrototype::ClassKeyword);
        if (withPropTypes)
            for (const char* type : {"Migrant_Centre", "Sheep_Centre", "rock", "bush"})
                Entities().DefineType(
                    {.className = RMEntityTerrainPropPrototype::ClassKeyword, .typeName = type});
        if (withBrigadeTypes)
            DefineFlockTypes();
        RMDefineCommandType(*App(), RMCommandDefinition("camp", "camp", "Command_AI"));
        // A made brigade files itself in the bin of its update level.
        for (int32_t level = 0; level <= 4; ++level)
            Game().GetBrigadeScheduler().SetBin(level, 1u);
        MakeGrid(3, 2);
        Region(1, 1).SetFlags(RMPathRegion::FlagWater);
        Region(2, 1).SetFlags(RMPathRegion::FlagLand | RMPathRegion::FlagCity);
        std::vector<RMPathRegion*> regions;
        for (uint32_t row = 0; row < 2; ++row)
            for (uint32_t column = 0; column < 3; ++column)
                regions.push_back(&Region(column, row));
        m_regions.Add(Game(), regions);
        migrants = &AddFaction("Wanderers");
        ResetShared();
    }
    ~RMAIFlocksWorld() override
    {
        // The goals go first, then the brigades they made, which the game owns.
        Game().GetFactions().clear();
        while (!Game().GetBrigades().empty())
            Destroy(*Game().GetBrigades().begin());
        ResetShared();
    }

    // A unit type, the formations "Column", "Open" and "Camp" and the two brigade types of three
    // units that walk at 3 and run at 5.
    void DefineFlockTypes()
    {
        RMRegisterGamePrototypes(Entities());
        // Every brigade type names its article in the game's strings.
        for (std::string key : {"Brigade_Flock", "Brigade_Flock::NAME", "Brigade_Flock::TOOLTIP"})
        {
            const char* text = "Flock";
            VX5Language::FindTable(VX5LanguageGameTable).AddString(key, text, text + 5, true);
        }
        Define("<class>unit</class><type>flockmember</type>");
        for (const char* formation : {"Column", "Open", "Camp"})
            Define(std::string("<class>formationbox</class><type>") + formation + "</type>");
        for (const auto& [type, formation] : std::vector<std::pair<std::string, std::string>>{
                 {"migrantbrigade", "Column"}, {"sheep", "Open"}})
        {
            Define("<class>brigade</class><type>" + type + "</type><defaultformation>" + formation +
                   "</defaultformation><article>Brigade_Flock</article><formation>" + formation +
                   " formationbox " + formation +
                   "</formation><formation>Camp formationbox Camp</formation>"
                   "<unit>flockmember, 1, 0, 1.0</unit><basenumunits>3</basenumunits>");
            auto* defined = static_cast<RMBrigadeType*>(
                Entities().FindType({.className = "brigade", .typeName = type}, RMBrigadeType::ClassId));
            defined->consts[RMBrigadeType::ConstWalkSpeed] = 3.0f;
            defined->consts[RMBrigadeType::ConstRunSpeed] = 5.0f;
            defined->consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 2.0f;
        }
    }
    // Defines a type from its definition keys (XML text).
    void Define(const std::string& keys)
    {
        const std::unique_ptr<VX5ConfigNode> root =
            VX5ConfigNode::FromXMLText(App(), "<entity>" + keys + "</entity>");
        ASSERT_TRUE(root->FirstChild("entity"));
        ASSERT_NE(nullptr, Entities().CreateTypeFromNode(root->CurrentChild(), false)) << keys;
    }

    static void ResetShared()
    {
        RMAIGoal::ResetAllConstants();
        g_migrantPropNames.clear();
        g_sheepPropNames.clear();
    }
    // Reads one "aiconst" section, as the game rules give it.
    void LoadKindConstants(const std::string& section)
    {
        const std::unique_ptr<VX5ConfigNode> root = VX5ConfigNode::FromXMLText(App(), section);
        ASSERT_TRUE(root->FirstChild("aiconst"));
        RMAIGoal::LoadTypeConstants(*root->CurrentChild());
    }
    // Takes the brigade out of the game's list and deletes it, as the game does with a brigade
    // that has gone: the references to it read as empty from then on.
    void Destroy(RMBrigade* brigade)
    {
        auto& brigades = Game().GetBrigades();
        for (auto entry = brigades.begin(); entry != brigades.end(); ++entry)
            if (*entry == brigade)
            {
                if (brigade->schedulerPriority != RMBrigade::NoUpdateLevel)
                    Game().GetBrigadeScheduler().Remove(brigade->schedulerPriority, brigade->GetID());
                brigades.erase(entry);
                delete brigade;
                return;
            }
    }

    // The goal saved and read back into a new goal of the migrant faction.
    template <class Goal> Goal& Reloaded(const Goal& goal)
    {
        VX5XMLTree element(L"aigoal");
        goal.Save(element);
        return *Goal::Load(&MigrantFaction(), element);
    }
    // The error that reading the saved goal back raises.
    template <class Goal> std::wstring LoadError(const Goal& goal)
    {
        VX5XMLTree element(L"aigoal");
        goal.Save(element);
        return ThrownMessage([&] { Goal::Load(&MigrantFaction(), element); });
    }

    // The goal written and read back through the table of saved kinds, as a saved game does;
    // null when the kind of that name does not make the goal's class.
    template <class Goal> Goal* ThroughSavedKinds(const Goal& goal, const char* kindName)
    {
        EXPECT_TRUE(RMAIGoalFactory::IsSaved(goal));
        VX5XMLTree element(L"aigoal");
        RMAIGoalFactory::Save(goal, element);
        const RMAIGoalFactory::Kind* kind = RMAIGoalFactory::FindBuiltKind(kindName);
        return kind != nullptr ? dynamic_cast<Goal*>(kind->load(&MigrantFaction(), element)) : nullptr;
    }

    // The props standing on the map, as the game lists them.
    size_t PropCount() { return Game().GetTerrainProps().GetList().size(); }

    RMEntityFaction& MigrantFaction() const { return *migrants; }

private:
    AIRegionIndex m_regions;
    RMEntityFaction* migrants = nullptr;
};
