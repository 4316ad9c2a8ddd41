// RMEntityCommand: the tooltip of a command button or wheel entry: title, description or error, key hint, and a brigade build's cost and figures.
#include "game/objects/RMEntityCommand.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/objects/RMCmdObject.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8String.h"
#include "vx5/VX5UTF8Strings.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// The texts of the tooltip and of its key hint.
constexpr const char* CommandText = "Formatting::BasicTooltip";
constexpr const char* CommandErrorText = "Num::3001";
constexpr const char* BuildText = "Num::2984";
constexpr const char* BuildErrorText = "Num::2983";
constexpr const char* KeyHintText = "Num::3028";
constexpr const char* GridSlotWord = "Num::3025";
constexpr const char* IssueOrderWord = "Num::3019";
constexpr const char* SkillLevelNames = "General_Pool::stat";

// The fields of an article: its title, its description and the brigade's two titles, the first
// for a brigade of the player's own, the second for one of another faction.
constexpr const char* TitleField = "NAME";
constexpr const char* DescriptionField = "TOOLTIP";
constexpr const char* OwnTitleField = "Num134";
constexpr const char* ForeignTitleField = "Num133";

constexpr uint32_t GridSlotHint = 1;
constexpr uint32_t IssueOrderHint = 2;
// Handed to SetErrorArgument as its form, where 1 prefers the "TOOLTIP" field of the error's
// string. The two values have to stay equal.
constexpr uint32_t ErrorForm = 1;
// Indexed by grid slot, from the bottom row up and left to right within a row: slot 0 is
// "CommandBottomLeft", slot 8 "CommandTopRight". A changed order would show a button the key of
// another.
constexpr std::array<const char*, 9> GridSlotActions = {
    "CommandBottomLeft", "CommandBottomMiddle", "CommandBottomRight", "CommandMiddleLeft", "CommandMiddle",
    "CommandMiddleRight", "CommandTopLeft",     "CommandTopMiddle",    "CommandTopRight"};

const wchar_t* const Alarm = L"#f00";
const wchar_t* const Plain = L"#fff";

const VX5Language& GameStrings()
{
    return VX5Language::FindTable(VX5LanguageGameTable);
}

uint32_t GameIndex(const std::string& name)
{
    return GameStrings().FindIndex(name);
}

// Sets the argument to the article's field ("<article>::<field>"), or to no string when the
// article has none.
void SetFieldArgument(VX5MacroString& text, const wchar_t* argument, uint32_t article, const char* field)
{
    const VX5Language& strings = GameStrings();
    uint32_t index = 0;
    // The lookup that reports failure is used, so an article without the field clears the argument
    // instead of stopping the tooltip.
    if (strings.TryFindIndex(strings.GetName(article) + "::" + field, index))
        text.SetStringArgument(argument, index, VX5LanguageGameTable);
    else
        text.SetStringArgument(argument, VX5MacroString::None, VX5MacroString::None);
}

// x brought to the nearest whole number, halves away from zero.
int32_t Nearest(float x)
{
    return static_cast<int32_t>(std::lround(x));
}

// The brigade type's figures: size, attack and defence, then the four skills by their level names,
// or "N/A" for a type that gains no experience.
std::wstring BuildFigures(const RMBrigadeType& type)
{
    // Shortens the lookups below; it holds the type by reference and is used only within this
    // call.
    const auto constant = [&type](RMBrigadeType::Constant which) { return type.GetConstant(which); };
    std::wstring text = L"<p align=\"left\"><dl>";
    text += L"<dd><colour value=\"#fa0\">Size:</colour> " + std::to_wstring(type.basenumunits) + L"</dd>";
    text += L"<dd><colour value=\"#fa0\">Melee Attack:</colour> " +
            std::to_wstring(Nearest(constant(RMBrigadeType::ConstMeleeDamagePerDay))) +
            L", <colour value=\"#fa0\">Defense:</colour> " +
            std::to_wstring(Nearest(constant(RMBrigadeType::ConstHitPoints))) + L"</dd>";
    // Missile defence is held as a fraction and shown as a percentage: 0.25 becomes 25%. The other
    // figures are shown in their own units, rounded to whole numbers.
    text += L"<dd><colour value=\"#fa0\">Missile Attack:</colour> " +
            std::to_wstring(Nearest(constant(RMBrigadeType::ConstMissileDamagePerThrow))) +
            L", <colour value=\"#fa0\">Missile Defense:</colour> " +
            std::to_wstring(Nearest(constant(RMBrigadeType::ConstMissileDefence) * 100.0f)) + L"%</dd>";
    text += L"</dl></p><p align=\"left\"><dl>";
    struct Skill
    {
        const wchar_t* line;
        RMBrigadeType::Constant constant;
    };
    // The order here is the order of the lines in the tooltip. Each entry pairs the markup that
    // opens a line with the constant whose level ends it.
    constexpr std::array<Skill, 4> skills = {{
        {L"<dd><img src=\"pedia_Initiative\"/><colour value=\"#fa0\"> Initiative:</colour><move fromleft=\"40\"/> ",
         RMBrigadeType::ConstInitiative},
        {L"<dd><img src=\"pedia_BuffLogistics\"/><colour value=\"#fa0\"> Logistics:</colour><move fromleft=\"40\"/> ",
         RMBrigadeType::ConstLogistics},
        {L"<dd><img src=\"pedia_BuffMorale\"/><colour value=\"#fa0\"> Heroics:</colour><move fromleft=\"40\"/> ",
         RMBrigadeType::ConstHeroics},
        {L"<dd><img src=\"pedia_Gear.png\"/><colour value=\"#fa0\"> Engineering:</colour><move fromleft=\"40\"/> ",
         RMBrigadeType::ConstEngineering},
    }};
    for (const Skill& skill : skills)
    {
        text += skill.line;
        if (type.earnxp)
        {
            // The skill is rounded to the nearest whole level, and the names count from 1: a skill
            // of 0.0 reads "General_Pool::stat1", one of 2.5 rounds to level 3 and reads
            // "General_Pool::stat4".
            const auto level = static_cast<int32_t>(std::floor(constant(skill.constant) + 0.5f));
            text += VX5WideFromUTF8(GameStrings().GetString(GameIndex(SkillLevelNames + std::to_string(1 + level))));
        }
        else
            text += L"N/A";
        text += L"</dd>";
    }
    return text + L"</dl></p>";
}

// The city a brigade build is aimed at: the target when it is a city, else its outermost holder
// when that is one.
RMCity& BuildCity(const RMEntityCommand::TargetLink& target)
{
    RMCmdObject* object = target.Get();
    if (object == nullptr)
        VX5_THROW(VX5Exception, "Target object for brigade build command cannot be NULL.");
    if (auto* city = dynamic_cast<RMCity*>(object))
        return *city;
    // The cast gives null both for a missing holder and for one that is no city, so both end in
    // the error below, which names the target itself and not its holder.
    if (auto* city = dynamic_cast<RMCity*>(object->GetOutermostContainer()))
        return *city;
    VX5_THROW(VX5Exception,
              VX5FormatWString(L"Target object for brigade build command must be a city or inside a city. (ID: %d, Type: %d)",
                               static_cast<int32_t>(object->GetID()), static_cast<int32_t>(object->GetKind())));
}

const std::vector<RMBrigadeType*>& TypesOf(const RMEntityFaction* faction)
{
    // A static list, because the function returns a reference that must outlive the call. With an
    // empty list for no faction the caller can add sizes and index without testing for null.
    static const std::vector<RMBrigadeType*> none;
    return faction != nullptr ? faction->GetBrigadeTypes() : none;
}
} // namespace

// Everything that can be refused about the target and the index is checked before the first write
// to text, and article is set last, so those errors leave both as they were.
void RMEntityCommand::FillBuildBrigadeTooltip(VX5MacroString& text, uint32_t& article) const
{
    RMCity& city = BuildCity(m_target);
    const RMEntityFaction* owner = city.GetFaction();
    const RMEntityFaction* controller = city.GetControllingFactionEntity();
    VariableData index;
    if (!FindVariable(RMEntityCommandType::VariableBrigadeIndex, index))
        VX5_THROW(VX5Exception, L"Brigade index not found for brigade build command.");
    // The types offered are the owner's, then the controller's.
    const std::vector<RMBrigadeType*>& own = TypesOf(owner);
    const std::vector<RMBrigadeType*>& held = TypesOf(controller);
    // A negative index turns into a very large unsigned number here and is refused by the range
    // check below, so one comparison covers both ends.
    const auto i = static_cast<uint32_t>(index.words[0]);
    if (i >= own.size() + held.size())
        VX5_THROW(VX5Exception, L"Brigade build index exceeds num controlling faction brigade types.");
    // The index runs through both lists as if they were one. With 3 types of the owner and 2 of
    // the controller, index 2 is the owner's last, 3 and 4 are the controller's, and 5 has already
    // raised.
    const RMBrigadeType& type = i < own.size() ? *own[i] : *held[i - own.size()];

    // Decides price and pool together: a city without a captor, or a type that may be built under
    // one, pays the single price from the home recruits; otherwise the price doubles and the
    // foreign recruits are counted.
    const bool native = city.captorFaction == RMCmdObject::NoFaction || type.buildcaptorfaction;
    // Doubling comes before rounding. A cost of 12.3 gives 12 for a native build and floor(24.6 +
    // 0.5) = 25 for the other, where rounding first would give 24.
    const int32_t gold =
        static_cast<int32_t>(std::floor((native ? 1.0f : 2.0f) * type.GetConstant(RMBrigadeType::ConstCostPerDay) + 0.5f));
    // Stays 0 without a controlling faction, so a type that needs population then shows its figure
    // in the alarm colour.
    int64_t pool = 0;
    if (controller != nullptr)
        pool = native ? static_cast<int64_t>(controller->GetHomeRecruitCapacity()) - controller->GetHomeRecruitsUsed()
                      : static_cast<int64_t>(controller->GetForeignRecruitCapacity()) - controller->GetForeignRecruitsUsed();
    // Spending the income exactly is still within budget: with an income of 100 and expenses of
    // 90, a cost of 10 stays plain and 11 turns to the alarm colour.
    const bool overBudget =
        controller != nullptr && controller->GetDailyExpenses() + gold > controller->GetDailyIncome();
    const auto population = static_cast<uint32_t>(type.unitpointcost);
    const auto* application = dynamic_cast<const RMApp*>(GetType()->GetApplication());
    const RMGame* game = application != nullptr ? application->GetGame() : nullptr;
    // The sign is tested before the cast, since a negative faction number would otherwise become a
    // large unsigned one. The result picks both the population image and the title field.
    const bool players = game != nullptr && city.faction >= 0 &&
                         static_cast<uint32_t>(city.faction) == game->GetPlayerFaction();

    text.SetString(GameIndex(HasError() ? BuildErrorText : BuildText), VX5LanguageGameTable);
    text.SetArgument(L"%GOLD%", gold);
    text.SetArgument(L"%GOLDCLR%", overBudget ? Alarm : Plain);
    text.SetArgument(L"%POP%", population);
    // A type that costs no population is never marked, even when more recruits are used than the
    // capacity allows and the pool is below zero.
    text.SetArgument(L"%POPCLR%", population != 0 && static_cast<int64_t>(population) > pool ? Alarm : Plain);
    text.SetArgument(L"%POPIMAGE%", players ? L"<img src=\"pedia_KorthenianCombatPop.png\"/>"
                                            : L"<img src=\"pedia_NonKorthenianCombatPop.png\"/>");
    SetFieldArgument(text, L"%TITLE%", type.article, players ? OwnTitleField : ForeignTitleField);
    if (HasError())
        SetErrorArgument(text, ErrorForm);
    else
    {
        // Description and figures are filled only without an error, matching the choice of text
        // above; with one, %ERROR% is set in their place.
        SetFieldArgument(text, L"%TOOLTIP%", type.article, DescriptionField);
        text.SetArgument(L"%SKILLS%", BuildFigures(type));
    }
    article = type.article;
}

// The returned reference is to the text inside g_commandTooltip, so the next call for any command
// overwrites it. Callers that need the text longer have to keep their own copy.
VX5MacroString& RMEntityCommand::BuildTooltip(const VX5InputManager& input, uint32_t hintMode, uint32_t gridSlot) const
{
    const RMEntityCommandType* type = GetType();
    // Tested before the shared record is touched, so a type without article leaves the previous
    // tooltip in place.
    if (type->GetArticle() == 0)
        VX5_THROW(VX5Exception, L"String index undefined for command: " + VX5ToWide(type->GetSpec().typeName));
    RMTooltipRecord& record = g_commandTooltip;
    VX5MacroString& text = record.text;
    // Cleared before filling, so the value is 0 for ordinary commands and also when the brigade
    // part raises; the article is stored only after that part has returned.
    record.value = 0;
    record.flag = 0;

    if (GetCommand() == RMEntityCommandType::CommandBuildBrigade)
    {
        uint32_t article = 0;
        FillBuildBrigadeTooltip(text, article);
        record.value = article;
    }
    else
    {
        text.SetString(GameIndex(HasError() ? CommandErrorText : CommandText), VX5LanguageGameTable);
        SetFieldArgument(text, L"%TITLE%", type->GetArticle(), TitleField);
        if (HasError())
            SetErrorArgument(text, ErrorForm);
        else
            SetFieldArgument(text, L"%TOOLTIP%", type->GetArticle(), DescriptionField);
    }

    // The key that gives the command: a grid button's own key, or the order key for a hint.
    if (HasError() || (hintMode != GridSlotHint && hintMode != IssueOrderHint))
        text.SetStringArgument(L"%TIPCOMMAND%", VX5MacroString::None, VX5MacroString::None);
    else
    {
        // The hint is a text with arguments of its own, so it is filled separately and then put
        // into the tooltip as the single argument %TIPCOMMAND%.
        VX5MacroString hint;
        hint.SetString(GameIndex(KeyHintText), VX5LanguageGameTable);
        if (hintMode == GridSlotHint)
        {
            hint.SetStringArgument(L"%COMMAND1%", GameIndex(GridSlotWord), VX5LanguageGameTable);
            // Slot 4 asks for the key bound to "CommandMiddle". A slot of 9 or more gives an empty
            // key name instead of reading past the table.
            hint.SetArgument(L"%KEY%", gridSlot < GridSlotActions.size()
                                           ? input.DescribeBinding(GridSlotActions[gridSlot], 0, false)
                                           : std::wstring());
            // A grid button names its key alone.
            hint.SetStringArgument(L"%COMMAND%", VX5MacroString::None, VX5MacroString::None);
        }
        else
        {
            hint.SetStringArgument(L"%COMMAND1%", GameIndex(IssueOrderWord), VX5LanguageGameTable);
            hint.SetArgument(L"%KEY%", input.DescribeBinding("IssueOrder", 0, false));
            // The order key is the same for every command, so this hint also names the command by
            // its title.
            SetFieldArgument(hint, L"%COMMAND%", type->GetArticle(), TitleField);
        }
        text.SetArgument(L"%TIPCOMMAND%", hint);
    }

    // Comes last, so that the selected object receives the finished text, key hint included, and
    // what it changes is what the caller gets. Without a game or a selection the text is returned
    // as filled.
    const auto* application = dynamic_cast<RMApp*>(type->GetApplication());
    if (RMGame* game = application != nullptr ? application->GetGame() : nullptr; game != nullptr && game->CountSelected(0) != 0)
        if (RMCmdObject* first = game->GetFirstSelectedOfKind(0))
            first->HandleNotification(*this, text);
    return text;
}
