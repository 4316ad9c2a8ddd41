// RMCargoPileFixture: a running game with the cargo commands, pile types read from their definitions, piles of them and a clock that passes given days and seconds, for the tests of cargo piles.
#pragma once

#include "RMCommandTypeSetup.h"
#include "game/RMGameTestSupport.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/objects/RMEntityCargoPileType.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandPrototype.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/world/RMGame.h"
#include "support/EntityTestSupport.h"
#include "support/ScopedLanguageTables.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Language.h"

#include <memory>
#include <string>
#include <vector>

/*
 The game table holds the texts the piles show, each a short pattern of its arguments ("Pile: ..."),
 and the articles "Pile_Sacks" and the three cargo commands' (NAME, TOOLTIP, STATUS); the commands
 "dropcargo", "destroycargo", "extinguishcargo", "capture", "rescue", "hidden" (a capture without
 tag) and "move" (an active tag) are defined. Piles made here are
 the fixture's and go with it; a pile's clock starts at the game's time.
*/
class RMCargoPileFixture : public RMGameFixture
{
protected:
    // Without withDrop the game has no "dropcargo" command.
    explicit RMCargoPileFixture(bool withDrop = true) : m_tables({VX5LanguageGameTable})
    {
        for (const auto& [name, text] : Texts())
            AddText(name, text);
        RMSetUpCommandEntities(*App(), m_commandPrototype);
        if (withDrop)
            RMDefineCommandType(*App(), RMCommandDefinition("dropcargo", "DropCargo", "Command_DropCargo"));
        RMDefineCommandType(*App(), RMCommandDefinition("destroycargo", "DestroyCargo", "Command_DestroyCargo"));
        RMDefineCommandType(*App(), RMCommandDefinition("extinguishcargo", "ExtinguishCargo", "Command_ExtinguishCargo"));
        RMDefineCommandType(*App(), RMCommandDefinition("capture", "Capture", "Command_Capture"));
        RMDefineCommandType(*App(), RMCommandDefinition("rescue", "Rescue", "Command_Rescue"));
        RMDefineCommandType(*App(), RMCommandDefinition("hidden", "Capture", "Command_Capture",
                                                        "<showtargettag>false</showtargettag>"));
        RMDefineCommandType(*App(), RMCommandDefinition("move", "Move", "Command_Move",
                                                        "<showtargettag>false</showtargettag><showactivetag>true</showactivetag>"));
        // Days and seconds are set per step; the speed is 1.
        Game().GetGameTime().SetSpeedTable({1.0f});
    }
    ~RMCargoPileFixture() override
    {
        m_piles.clear();
        m_types.clear();
    }

    static std::vector<std::pair<std::string, std::string>> Texts()
    {
        return {{"Pile_Sacks::NAME", "Sacks"},
                {"Pile_Sacks::TOOLTIP", "Food in sacks"},
                {"Command_DropCargo::STATUS", "Dropping"},
                {"Command_DestroyCargo::STATUS", "Burning"},
                {"Command_ExtinguishCargo::STATUS", "Putting out"},
                {"Command_Capture::STATUS", "Capturing"},
                {"Command_Rescue::STATUS", "Rescuing"},
                {"Command_Move::STATUS", "Moving"},
                {"Pile_Sacks", ""},
                {"Command_DropCargo", ""},
                {"Command_DestroyCargo", ""},
                {"Command_ExtinguishCargo", ""},
                {"Command_Capture", ""},
                {"Command_Rescue", ""},
                {"Command_Move", ""},
                {"Formatting::PileTooltip", "%TITLE%|%CARGO%|%TOOLTIP%|%TIPCOMMAND%"},
                {"Formatting::BasicTooltip", "%TITLE%|%TOOLTIP%|%TIPCOMMAND%"},
                {"Stat_Pile_Cargo::TITLE", "Cargo"},
                {"Stat_Pile_Cargo::TOOLTIP", "What it holds"},
                {"Formatting::farmsupplystats", "Food %FOOD%"},
                {"Formatting::tagprogress", "%COMMAND% %PROGRESS%"},
                {"Formatting::taginterrupted", "Interrupted"},
                {"Formatting::tagbasic", "Now %TEXT%"}};
    }
    static void AddText(const std::string& name, const std::string& text)
    {
        // The table views the text where it stands: the fixture's list lasts the process.
        static std::vector<std::unique_ptr<std::string>> kept;
        kept.push_back(std::make_unique<std::string>(text));
        std::string key = name;
        VX5Language::FindTable(VX5LanguageGameTable).AddString(key, kept.back()->data(), kept.back()->data() + text.size(), true);
    }

    // A pile type of these definition keys, kept by the fixture.
    RMEntityCargoPileType& Type(const std::string& keys)
    {
        const ParsedDefinition parsed =
            ParseDefinition(App(), "<entity><class>cargopile</class><type>test</type>" + keys + "</entity>");
        m_types.push_back(std::make_unique<RMEntityCargoPileType>(App(), parsed.definition));
        return *m_types.back();
    }
    // A pile of the type holding the amount, its clock started now; the fixture keeps it.
    RMEntityCargoPile& Pile(RMEntityCargoPileType& type, float amount, bool showItems = false)
    {
        type.IncrementUseCount();
        m_piles.push_back(std::make_unique<RMEntityCargoPile>(&type));
        RMEntityCargoPile& pile = *m_piles.back();
        pile.SetAmount(amount);
        pile.showItems = showItems;
        pile.StampUpdateTime();
        return pile;
    }
    // Lets the days and seconds pass (either may be 0) and runs the pile's update as its scheduler does.
    void Pass(RMEntityCargoPile& pile, float days, float seconds)
    {
        Advance(days, seconds);
        pile.Update();
        pile.StampUpdateTime();
    }
    void Advance(float days, float seconds)
    {
        RMGameTime& time = Game().GetGameTime();
        if (seconds == 0.0f)
        {
            // A day without a real second: a frame too short to count, of a day as short.
            time.SetMsecInDay(1e-3f);
            time.Advance(days * 1e-3f);
        }
        else
        {
            time.SetPaused(days == 0.0f);
            time.SetMsecInDay(days == 0.0f ? 1000.0f : seconds * 1000.0f / days);
            time.Advance(seconds * 1000.0f);
            time.SetPaused(false);
        }
    }
    // A command of the type, fresh (worked on now) or stale.
    std::unique_ptr<RMEntityCommand> Command(const std::string& typeName, bool fresh = true) const
    {
        std::unique_ptr<RMEntityCommand> command =
            RMEntityCommand::CreateIfKnown(App(), typeName, RMEntityCommandType::ClassId);
        command->SetLastProgressDay(fresh ? Game().GetGameTime().GetDay() : Game().GetGameTime().GetDay() - 1.0f);
        return command;
    }

    ScopedLanguageTables m_tables;
    RMEntityCommandPrototype m_commandPrototype;
    std::vector<std::unique_ptr<RMEntityCargoPileType>> m_types;
    std::vector<std::unique_ptr<RMEntityCargoPile>> m_piles;
};
