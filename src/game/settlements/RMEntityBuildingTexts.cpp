// RMEntityBuilding: the building's name, its status line and the news messages it posts.
#include "game/settlements/RMEntityBuilding.h"

#include "game/factions/RMEntityFaction.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/world/RMObjectTag.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
using Command = RMEntityCommandType::RMCommand;
using Variable = RMEntityCommandType::RMCommandVariableType;

// The status line receives the stage as a whole number of hundredths, so stage 1.25 is handed over
// as 125.
constexpr uint32_t StatusStageScale = 100;
constexpr float PercentScale = 100.0f;
constexpr uint32_t MaxPercent = 100;

// The part of the current stage that stands: the fraction of the stage value, all of it at a
// whole stage.
float StandingFraction(float stage)
{
    // Stage 2.25 gives 0.25, while stage 2.0 gives 1.0 because a finished stage stands whole.
    // Stage 0 gives 1.0 as well, so callers that care about ruins must test the stage themselves.
    const float fraction = stage - std::floor(stage);
    return fraction == 0.0f ? 1.0f : fraction;
}

uint32_t Whole(float value)
{
    // Negative values fail the comparison, and so does a value that is not a number. Both become 0
    // here, because converting them to an unsigned integer has no defined result.
    return value > 0.0f ? static_cast<uint32_t>(value) : 0u;
}

uint32_t GameStringIndex(const std::string& name)
{
    return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name);
}

std::wstring FactionDisplayName(const RMGame* game, int32_t index)
{
    // A negative index means no faction holds the place; the name is then empty rather than an
    // error.
    const RMEntityFaction* record =
        game != nullptr && index >= 0 ? game->GetFaction(static_cast<uint32_t>(index)) : nullptr;
    return record != nullptr ? record->GetName() : std::wstring();
}

void AppendText(VX5XMLTree& message, const wchar_t* id, const std::wstring& text)
{
    // A message text that has no element with this id simply goes without the value.
    if (VX5XMLTree* element = message.FindChildByAttribute(id, true))
        element->AddChild(new VX5XMLCData(text));
}
} // namespace

VX5MacroString& RMEntityBuilding::GetDisplayName()
{
    const RMEntityBuildingType* type = GetBuildingType();
    if (type->article == 0)
        VX5_THROW(VX5Exception,
                  VX5FormatString("String index not defined for building. (%s)", type->GetSpec().typeName.c_str()));
    // The type keeps its article as a table index. It is turned back into its name here, because
    // the keys of the related strings are that name plus a suffix.
    const std::string article = VX5Language::FindTable(VX5LanguageGameTable).GetName(type->article);
    nameText.SetString(GameStringIndex(article + (IsShownRuined() ? "::RUINEDNAME" : "::NAME")), VX5LanguageGameTable);
    nameText.SetArgument(L"%NAME%", name);
    // The result refers to the building's own nameText, which the next call overwrites; a caller
    // that needs to keep the text must expand it first.
    return nameText;
}

RMTooltipRecord& RMEntityBuilding::BuildTooltip(RMEntityGameScene* scene, uint32_t form)
{
    // The record is shared by all callers, so it is emptied before anything of this building goes
    // in.
    g_cmdObjectTooltip.Clear();
    VX5MacroString& text = g_cmdObjectTooltip.text;
    const std::string article =
        VX5Language::FindTable(VX5LanguageGameTable).GetName(GetBuildingType()->article);
    // Faction and buffs are shown only for a standing building outside the fog; the same flag
    // picks the format string that has room for them.
    const bool seen = stage != 0.0f && fogHidden == 0;
    text.SetString(GameStringIndex(seen ? "Formatting::ShrineTooltip" : "Formatting::BasicTooltip"), VX5LanguageGameTable);
    text.SetArgument(L"%TITLE%", GetDisplayName());
    if (stage == 0.0f)
        text.SetStringArgument(L"%TOOLTIP%", GameStringIndex(article + "::RUINEDTOOLTIP"), VX5LanguageGameTable);
    else
        text.SetStringArgument(L"%TOOLTIP%", tooltipTextIndex, VX5LanguageGameTable);
    if (seen)
    {
        text.SetArgument(L"%FACTION%", FactionDisplayName(GetGame(), faction));
        text.SetArgument(L"%BUFFS%", BuildCompositionTooltip());
    }
    return BuildCommandTooltip(scene, form);
}

VX5MacroString& RMEntityBuilding::BuildStatusText(uint32_t line)
{
    // The line picks one of the shared status texts, and at() throws for a line beyond them.
    VX5MacroString& status = g_statusTexts.at(line);
    if (IsUnderConstruction())
    {
        status.SetString(GameStringIndex("Formatting::constructionstats"), VX5LanguageGameTable);
        status.SetArgument(L"%STAGE%", static_cast<uint32_t>(std::floor(stage * StatusStageScale)));
    }
    else
        status.Reset();
    return status;
}

void RMEntityBuilding::BuildProgressTooltip(RMObjectTag& tag)
{
    const RMEntityCommand* command = RMObjectTag::HoldingWorkCommandOf(*this, tag);
    if (command == nullptr)
        return;
    const Command kind = command->GetCommand();
    VX5MacroString& text = tag.GetTitle();
    const float standing = StandingFraction(stage);
    if (kind == Command::CommandSiege)
    {
        // A partly built stage can hold only its share of the hit points: with consthitpoints 200
        // and stage 1.5 the most is 100, so 25 hit points show as a quarter.
        const float most = GetBuildingType()->consthitpoints * standing;
        tag.SetProgress(most > 0.0f ? hitpoints / most : 0.0f);
        text.SetString(GameStringIndex("Formatting::tagsiegeprogress"), VX5LanguageGameTable);
        text.SetArgument(L"%PROGRESS1%", Whole(std::floor(hitpoints)));
        text.SetArgument(L"%PROGRESS2%", Whole(std::floor(most)));
    }
    else
    {
        // Construction counts up and all other work counts down: at stage 1.25 construction shows
        // 0.25 and dismantling 0.75. At a whole stage dismantling starts from 0.
        const float p = kind == Command::CommandConstruct ? standing : 1.0f - standing;
        // Not a number shows as no progress.
        SetFraction(tag, p);
        text.SetString(GameStringIndex(IsKindOf(KindFort) ? "Formatting::tagbuildprogress" : "Formatting::tagprogress"),
                       VX5LanguageGameTable);
        text.SetArgument(L"%PROGRESS%", std::min(Whole(std::floor(p * PercentScale)), MaxPercent));
    }
    RMObjectTag::SetCommandTitle(text, *command);
    // Both values come from the siege variables whatever the command is, so building work shows
    // its rate and bonus from them too.
    text.SetArgument(L"%RATE%", Whole(command->GetVariableFloat(Variable::VariableSiegeBesiegers)));
    text.SetArgument(L"%BONUS%", Whole(command->GetVariableFloat(Variable::VariableSiegeEngineering)));
}

std::unique_ptr<VX5XMLTree> RMEntityBuilding::PostMessage(RMBuildingMessage kind, RMCmdObject* other)
{
    const RMEntityBuildingType* type = GetBuildingType();
    const uint32_t entry = type->GetMessage(kind);
    // Index 0 stands for no string. The check below it covers an index that is set but has no text
    // in the table.
    if (entry == 0)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error getting building message type: %d. No string is defined.", static_cast<int>(kind)));
    VX5UTF8String text;
    if (!VX5Language::FindTable(VX5LanguageGameTable).TryGetString(entry, text))
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error getting building message type: %d. No string is defined.", static_cast<int>(kind)));
    auto message = std::make_unique<VX5XMLTree>(text, true);
    // GetDisplayName throws for a type without an article, so the title is left out then. The name
    // is taken as at stage 1, whatever stage the building has now.
    if (type->article != 0)
        AppendText(*message, L"title", GetDisplayNameAt(1.0f));
    RMGame* game = GetGame();
    if (other != nullptr)
        AppendText(*message, L"agentfaction", FactionDisplayName(game, other->GetControllingFaction()));
    // This is the building's own faction field, whereas the agent above is named by its
    // controlling faction.
    AppendText(*message, L"factionname", FactionDisplayName(game, faction));
    if (VX5XMLTree* anchor = message->FindChildByAttribute(L"gotoanchor", true))
    {
        char place[64];
        // %g keeps six significant digits, so 1234.5678 is written as 1234.57, and two such
        // numbers fit well within the buffer.
        std::snprintf(place, sizeof place, "%g, %g", position.x, position.y);
        anchor->SetAttribute(L"gotopos", new VX5XMLCData(VX5ToWide(place)));
    }
    // The message is only built here; the caller owns it and decides what becomes of it.
    return message;
}

std::wstring RMEntityBuilding::GetDisplayNameAt(float shownStage)
{
    // GetDisplayName reads the building's state, so the stage is swapped for the length of the
    // call. The text is expanded into a string of its own before the stage is put back. The type
    // must have an article, which PostMessage checks beforehand.
    const float kept = stage;
    stage = shownStage;
    std::wstring text = GetDisplayName().Expand();
    stage = kept;
    return text;
}
