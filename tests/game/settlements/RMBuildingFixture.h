// RMBuildingFixture: a game application with expressions and the game's entity classes, and a game string
// table with the entries that building definitions name, for the tests of buildings and their types.
#pragma once

#include "game/RMLoadingTestSupport.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "support/ScopedLanguageTables.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"

#include <exception>
#include <memory>
#include <string>

/*
 The game's string table is a table of the test's own holding the default news entries, the
 holding kind names, the article "Building_Test" with its NAME and TOOLTIP and a custom news entry
 "Message_Test". Types read from definition text belong to the test; buildings are made from them.
*/
class RMBuildingFixture : public RMLoadingFixture
{
protected:
    RMBuildingFixture()
    {
        for (const char* name : RMEntityBuildingType::DefaultMessageNames)
            AddGameString(name);
        for (const char* name :
             {"Building_Test", "Building_Test::NAME", "Building_Test::TOOLTIP", "Message_Test",
              "WorldObjects::Building", "WorldObjects::City", "WorldObjects::Farm", "WorldObjects::Fort",
              "WorldObjects::Mine", "WorldObjects::Outpost", "WorldObjects::Shrine", "WorldObjects::Villa"})
            AddGameString(name);
    }

    // A type read from definition keys (the children of one definition, as XML text), of the
    // type class T.
    template <class T = RMEntityBuildingType> std::unique_ptr<T> TypeFrom(const std::string& keys) const
    {
        const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(App(), keys);
        return std::make_unique<T>(App(), node.get());
    }
    // A building of the type, counted as the entity manager counts it.
    static std::unique_ptr<RMEntityBuilding> BuildingOf(RMEntityBuildingType& type)
    {
        type.IncrementUseCount();
        return std::unique_ptr<RMEntityBuilding>(static_cast<RMEntityBuilding*>(type.CreateEntity()));
    }
    // The message of the error that reading the keys raises; "(nothing thrown)" when none.
    std::string RefusalOf(const std::string& keys) const
    {
        try
        {
            TypeFrom(keys);
        }
        catch (const VX5Exception& error)
        {
            return VX5ToNarrow(error.GetMessage());
        }
        catch (const std::exception& error)
        {
            return error.what();
        }
        return "(nothing thrown)";
    }
    static uint32_t StringIndex(const std::string& name)
    {
        return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name);
    }

private:
    // The entry's text is its own name.
    static void AddGameString(const char* name)
    {
        std::string key = name;
        VX5Language::FindTable(VX5LanguageGameTable)
            .AddString(key, name, name + std::char_traits<char>::length(name), true);
    }

    ScopedLanguageTables m_tables{VX5LanguageGameTable};
};
