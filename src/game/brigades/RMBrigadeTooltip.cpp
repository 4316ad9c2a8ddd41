// RMBrigade: the brigade's tooltip under the pointer and the progress text of its object tag.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameStringFormat.h"
#include "game/world/RMObjectTag.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
// The tooltip texts, their status strings and the encyclopedia articles of the captive states.
constexpr const char* FullTooltip = "Num::2990";
// BuildTooltip falls back on this layout for captives and routers, and for a dummy in debug mode;
// the other cases use the full one.
constexpr const char* ShortTooltip = "Formatting::BasicTooltip";
constexpr const char* StatusIdle = "Num::2168";
constexpr const char* StatusUnavailable = "Num::2170";
constexpr const char* StatusInHolding = "Num::2186";
constexpr const char* StatusInMine = "Num::2187";
constexpr const char* StatusAboard = "Num::2188";
constexpr const char* StatusAboardTrireme = "Num::2192";
constexpr const char* TipDefeated = "Num::2167";
constexpr const char* TipNewRecruit = "Num::2169";
constexpr const char* TipRouting = "Num::2172";
constexpr const char* TipSurrendered = "Num::2174";
constexpr const char* TipRebel = "Num::4168";
constexpr const char* SlaveArticle = "Num::1411";
constexpr const char* RebelArticle = "Num::1278";
// The progress texts of the tag.
constexpr const char* CargoProgress = "Num::3071";
constexpr const char* ExecuteProgress = "Formatting::tagprogress";
constexpr const char* ReturnHomeProgress = "Num::3076";

// Turns the per-unit consumption rate into the weekly figure the tooltip shows; a week counts five
// game days here, not seven.
constexpr float GameDaysPerWeek = 5.0f;
constexpr uint32_t AllSupplyReductions = 0xFF;
constexpr uint32_t PercentCap = 100;

const VX5Language& GameStrings()
{
    return VX5Language::FindTable(VX5LanguageGameTable);
}

// The string of that name under the article; raises the table's error when it has none.
uint32_t ArticleString(uint32_t article, const char* field)
{
    // The name and the field are joined as they stand, so the field must bring its own "::": an
    // article named A with "::NAME" is looked up as A::NAME.
    return GameStrings().FindIndex(GameStrings().GetName(article) + field);
}

bool IsDebugMode(const RMApp* application)
{
    // Without an application the answer is no, so callers may pass GetApplication() unchecked.
    return application != nullptr && application->IsDebugMode();
}

// The skill text: each of the four levels counted from 1, or "N/A" for a type that gains none.
std::wstring SkillText(const RMBrigadeType& type, const std::array<uint32_t, RMBrigade::SkillCount>& levels)
{
    // A general shows its levels even when its type has earnxp off; any other subclass needs
    // earnxp.
    if (type.GetSubclass() != RMBrigadeType::SubclassGeneral && !type.earnxp)
        return L"N/A";
    // Levels are stored from 0 and shown from 1, so stored levels 0, 2, 1, 0 read "1/3/2/1".
    return VX5FormatWString(L"%d/%d/%d/%d", static_cast<int32_t>(levels[0] + 1), static_cast<int32_t>(levels[1] + 1),
                            static_cast<int32_t>(levels[2] + 1), static_cast<int32_t>(levels[3] + 1));
}

// x brought to the nearest whole number, halves away from zero.
int32_t Nearest(float x)
{
    return static_cast<int32_t>(std::lround(x));
}
} // namespace

// Returns an index into the game string table, so callers must pair it with VX5LanguageGameTable.
// BuildTooltip asks for it only when no flag, captive state or container has already settled the
// status.
uint32_t RMBrigade::GetCommandStatusString() const
{
    const RMGame* game = GetGame();
    // Another side's brigade tells nothing of its orders, unless the developer looks.
    const bool debug = IsDebugMode(GetApplication());
    // A missing game counts like a foreign side: without debug mode both give the empty macro
    // string.
    if (!debug && (game == nullptr || GetControllingFaction() != static_cast<int32_t>(game->GetPlayerFaction())))
        return VX5MacroString::None;
    // The order is read from the group's leader, so a member shows what its whole group is doing
    // even when it holds no command of its own.
    const RMBrigade* root = GetGroupLeader(0);
    if (const RMEntityCommand* command = root->currentCommand)
        return ArticleString(command->GetType()->GetArticle(), "::NAME");
    return RMGameStringIndex(StatusIdle);
}

// Fills the one process-wide tooltip record and lets BuildCommandTooltip finish it. The record's
// value is set first from the captive state, then the text gets its layout and arguments. Since
// the record is shared, building a tooltip for another brigade overwrites this one.
RMTooltipRecord& RMBrigade::BuildTooltip(RMEntityGameScene* scene, uint32_t form)
{
    RMTooltipRecord& record = g_cmdObjectTooltip;
    if (captiveState == CaptiveSlave)
        record.value = RMGameStringIndex(SlaveArticle);
    else if (captiveState == CaptiveRebel)
        record.value = RMGameStringIndex(RebelArticle);
    else
        record.value = dummy ? 0 : pedia;
    VX5MacroString& text = record.text;
    const bool debug = IsDebugMode(GetApplication());
    if (debug && dummy)
    {
        // A local copy, so that a captive state replaces the tip for this tooltip only and the
        // brigade's own tooltip member stays as it is.
        uint32_t tip = tooltip;
        if (captiveState == CaptiveRebel)
            tip = RMGameStringIndex(TipRebel);
        else if (captiveState == CaptiveSurrendered)
            tip = RMGameStringIndex(TipSurrendered);
        else if (captiveState == CaptiveRouting)
            tip = RMGameStringIndex(TipRouting);
        text.SetString(RMGameStringIndex(ShortTooltip), VX5LanguageGameTable);
        text.SetArgument(L"%TITLE%", GetDisplayName());
        text.SetStringArgument(L"%TOOLTIP%", tip, VX5LanguageGameTable);
        return BuildCommandTooltip(scene, form);
    }
    // The first rule that holds chooses: the flags, the captive states, the container, the side
    // and the group's command.
    uint32_t status = RMGameStringIndex(StatusIdle);
    uint32_t tip = tooltip;
    const char* layout = FullTooltip;
    const RMCmdObject* container = containerLink.Get();
    // The order of these tests matters. A defeated brigade inside a mine reads as unavailable, not
    // as in the mine, because the flags are asked before the container.
    if (HasFlag(FlagDefeated))
    {
        status = RMGameStringIndex(StatusUnavailable);
        tip = RMGameStringIndex(TipDefeated);
    }
    else if (HasFlag(FlagNewRecruit))
    {
        status = RMGameStringIndex(StatusUnavailable);
        tip = RMGameStringIndex(TipNewRecruit);
    }
    else if (captiveState == CaptiveRebel)
    {
        // The status stays at idle for rebels, surrendered and routing brigades; only the tip and
        // the layout change.
        tip = RMGameStringIndex(TipRebel);
        layout = ShortTooltip;
    }
    else if (captiveState == CaptiveSurrendered)
    {
        tip = RMGameStringIndex(TipSurrendered);
        layout = ShortTooltip;
    }
    else if (IsRoutingOrSurrendered())
    {
        tip = RMGameStringIndex(TipRouting);
        layout = ShortTooltip;
    }
    else if (container != nullptr)
    {
        // The cast gives access to the carrier's type, which tells a trireme from other carriers.
        // A container that is no brigade falls through to the mine or holding text.
        if (const auto* carrier = dynamic_cast<const RMBrigade*>(container); carrier != nullptr && container->IsKindOf(KindBrigade))
            status = RMGameStringIndex(carrier->GetType()->GetSubclass() == RMBrigadeType::SubclassTrireme
                                           ? StatusAboardTrireme
                                           : StatusAboard);
        else
            status = RMGameStringIndex(container->IsKindOf(KindMine) ? StatusInMine : StatusInHolding);
    }
    else
        status = GetCommandStatusString();

    const RMGame* game = GetGame();
    const RMEntityFaction* owner = GetFaction();
    // For example, 40 units at 0.02 each make 0.8, and over five days 4.0, shown with one decimal.
    const float foodPerWeek =
        GetSupplyConsumption(AllSupplyReductions) * static_cast<float>(GetUnitCount()) * GameDaysPerWeek;
    text.SetString(RMGameStringIndex(layout), VX5LanguageGameTable);
    text.SetArgument(L"%TITLE%", GetDisplayName());
    text.SetStringArgument(L"%COMMAND%", status, VX5LanguageGameTable);
    text.SetStringArgument(L"%TOOLTIP%", tip, VX5LanguageGameTable);
    text.SetArgument(L"%UNITS%", GetUnitCount());
    text.SetArgument(L"%MAXUNITS%", GetCapacity());
    text.SetFloatArgument(L"%FOODRATE%", foodPerWeek, 1);
    // Upkeep is reckoned by the faction from GetFaction(), while the name further down comes from
    // the controlling side; the two are looked up separately. Without an owner the rate is 0.
    text.SetArgument(L"%GOLDRATE%", owner != nullptr ? owner->CalcBrigadeUpkeep(*this) : 0);
    text.SetArgument(L"%SKILLS%", SkillText(*m_type, skillLevels));
    text.SetArgument(L"%BUFFS%", BuildCompositionTooltip());
    if (debug)
        text.SetArgument(L"%FACTION%", std::to_wstring(GetID()));
    else
    {
        // Kept signed until it has been tested: a negative side means no controller, and cast to
        // unsigned it would become a huge faction index.
        const int32_t side = GetControllingFaction();
        const RMEntityFaction* controller =
            game != nullptr && side >= 0 ? game->GetFaction(static_cast<uint32_t>(side)) : nullptr;
        // A faction type without an article has no name to show; one whose article lacks the name
        // string raises the table's error.
        const uint32_t article = controller != nullptr ? controller->GetType()->GetArticle() : 0;
        // Article 0 also covers a brigade without a controller; the placeholder is then filled
        // with an empty string.
        if (article != 0)
            text.SetStringArgument(L"%FACTION%", ArticleString(article, "::NAME"), VX5LanguageGameTable);
        else
            text.SetArgument(L"%FACTION%", std::wstring());
    }
    return BuildCommandTooltip(scene, form);
}

// Fills the tag's portrait, fraction and title for four kinds of command: cargo pickup and drop,
// execution and the return home. Other kinds go to the base class, and without a progress command
// the tag is left untouched.
void RMBrigade::BuildProgressTooltip(RMObjectTag& tag)
{
    const RMEntityCommand* command = RMObjectTag::ProgressCommandOf(*this);
    if (command == nullptr)
        return;
    using Command = RMEntityCommandType::RMCommand;
    using Variable = RMEntityCommandType::RMCommandVariableType;
    const Command kind = command->GetCommand();
    if (kind != Command::CommandPickupCargo && kind != Command::CommandDropCargo &&
        kind != Command::CommandExecute && kind != Command::CommandReturnHome)
    {
        RMCmdObject::BuildProgressTooltip(tag);
        return;
    }
    tag.SetMaskSlot(0);
    tag.SetPortraitSlot(static_cast<uint32_t>(GetPortraitSlot()));
    VX5MacroString& text = tag.GetTitle();
    if (kind == Command::CommandPickupCargo || kind == Command::CommandDropCargo)
    {
        // A capacity of 0 shows a full load when it carries anything and an empty one otherwise.
        SetFraction(tag, (cargo[CargoSupplies].amount + cargo[CargoOre].amount) / GetMaxRange());
        // Rounded down, so 37.9 shows as 37. The clamp further down keeps the cast to unsigned
        // defined: 4294967040 is the largest float below 2^32.
        const float amount = std::floor(command->GetVariableFloat(Variable::VariableCargoAmount));
        text.SetString(RMGameStringIndex(CargoProgress), VX5LanguageGameTable);
        RMObjectTag::SetCommandTitle(text, *command);
        text.SetArgument(L"%CARGO%", static_cast<uint32_t>(std::clamp(amount, 0.0f, 4294967040.0f)));
    }
    else if (kind == Command::CommandExecute)
    {
        // Stays at finished when there is nothing to measure against, which also avoids a division
        // by zero below.
        float progress = 1.0f;
        if (m_type->GetSubclass() == RMBrigadeType::SubclassSheep)
        {
            // A flock's progress is the food already gone from its full load: 20 sheep at 5 each
            // make 100, and with 25 left the progress is 0.75. ThinkConduct culls the flock by the
            // same cargo and per-unit constant.
            const float fullLoad = static_cast<float>(GetCapacity()) *
                                   m_type->GetConstant(RMBrigadeType::ConstCargoCapacityPerUnit);
            if (fullLoad > 0.0f)
                progress = 1.0f - cargo[CargoSupplies].amount / fullLoad;
        }
        else
        {
            // Hit points left plus work done stand for the starting total, so none needs to be
            // stored: 30 left and 70 done give 0.7.
            const float work = command->GetVariableFloat(Variable::VariableWorkDone);
            const float left = GetTotalHitPoints();
            if (left + work > 0.0f)
                progress = 1.0f - left / (left + work);
        }
        SetFraction(tag, progress);
        // Below nothing done counts as past the end, as the capped percentage has it.
        const float percent = std::floor(progress * 100.0f);
        // The comparison is negated so that a NaN also lands on the cap instead of reaching the
        // cast. A progress of 0.756 shows 75, while -0.004 floors to -1 and shows 100.
        const uint32_t shown = percent < 0.0f || !(percent < static_cast<float>(PercentCap))
                                   ? PercentCap
                                   : static_cast<uint32_t>(percent);
        text.SetString(RMGameStringIndex(ExecuteProgress), VX5LanguageGameTable);
        RMObjectTag::SetCommandTitle(text, *command);
        text.SetArgument(L"%PROGRESS%", shown);
    }
    else
    {
        // The total is the units still standing plus those already carried: 9 units and 3 carried
        // give 3 of 12, a fraction of 0.25. With neither, the bar is empty.
        const float carried = command->GetVariableFloat(Variable::VariableCargoAmount);
        const float total = static_cast<float>(GetUnitCount()) + carried;
        SetFraction(tag, total > 0.0f ? std::min(1.0f, carried / total) : 0.0f);
        text.SetString(RMGameStringIndex(ReturnHomeProgress), VX5LanguageGameTable);
        RMObjectTag::SetCommandTitle(text, *command);
        // Both numbers are rounded on their own, after the fraction was taken from the exact
        // values: 2.5 carried with 10 units reads 3 of 13.
        text.SetArgument(L"%PROGRESS1%", Nearest(carried));
        text.SetArgument(L"%PROGRESS2%", Nearest(total));
    }
}
