// RMBrigadeFixture: a running game with the game's entity classes, unit and formation types and the string-table entries that brigade definitions name, for the tests of brigades and their types.
#pragma once

#include "game/RMLoadingTestSupport.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/brigades/RMBrigadeType.h"
#include "support/ScopedLanguageTables.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

/*
 The game's string table is the test's own: the article "Brigade_Test" with its NAME and TOOLTIP,
 "Brigade_Nameless" with only a TOOLTIP and "Brigade_Mute" with neither. The entity manager holds
 the unit types "spearman" and "archer" and the formation types "formationbox" "line" and
 "column". Types read from definition text belong to the test; Define registers one with the
 entity manager. Every definition gets the article "Brigade_Test" unless it names one.
*/
class RMBrigadeFixture : public RMLoadingFixture
{
protected:
    RMBrigadeFixture()
    {
        for (const char* name : {"Brigade_Test", "Brigade_Test::NAME", "Brigade_Test::TOOLTIP", "Brigade_Nameless",
                                 "Brigade_Nameless::TOOLTIP", "Brigade_Mute"})
            AddGameString(name);
        DefineType("unit", "spearman");
        DefineType("unit", "archer");
        DefineType("formationbox", "line");
        DefineType("formationbox", "column");
    }
    ~RMBrigadeFixture() override { m_brigades.clear(); }

    // The definition keys, with the test article unless they name one.
    static std::string WithArticle(const std::string& keys)
    {
        return keys.find("<article>") == std::string::npos ? "<article>Brigade_Test</article>" + keys : keys;
    }
    // A type read from definition keys (the children of one definition, as XML text).
    std::unique_ptr<RMBrigadeType> TypeFrom(const std::string& keys, bool addArticle = true) const
    {
        const std::unique_ptr<VX5ConfigNode> node =
            VX5ConfigNode::FromXMLText(App(), addArticle ? WithArticle(keys) : keys);
        return std::make_unique<RMBrigadeType>(App(), node.get());
    }
    // A type of the keys that the fixture keeps while it runs.
    RMBrigadeType& KeptType(const std::string& keys = "")
    {
        m_types.push_back(TypeFrom(keys));
        return *m_types.back();
    }
    // A brigade of a kept type, in the game's brigade list.
    RMBrigade& BrigadeOf(RMBrigadeType& type)
    {
        m_brigades.push_back(RMMakeBrigade(type));
        return *m_brigades.back();
    }
    RMBrigade& BrigadeOf(const std::string& keys = "") { return BrigadeOf(KeptType(keys)); }
    // The message that reading the keys raises; "(nothing thrown)" when none.
    std::string RefusalOf(const std::string& keys, bool addArticle = true) const
    {
        return ErrorOf([&] { TypeFrom(keys, addArticle); });
    }
    template <class Action> static std::string ErrorOf(Action action)
    {
        try
        {
            action();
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
    VX5EntityBaseType* EntityType(const std::string& className, const std::string& typeName) const
    {
        return App()->GetEntityManager()->FindType({.className = className, .typeName = typeName},
                                                   VX5EntityBaseType::ClassId);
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
    std::vector<std::unique_ptr<RMBrigadeType>> m_types;

protected:
    // Declared after the types, so that the brigades go first.
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
};
