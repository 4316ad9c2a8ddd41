// RMCmdObject::BuildCommandTooltip: the key hints that close the tooltip of every commandable object.
#include "game/objects/RMCmdObject.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/hud/RMContextWheel.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/hud/RMPortraitSlot.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameStringFormat.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5Language.h"

#include <string>

namespace
{
// Who asks for the tooltip.
constexpr uint32_t FormSelected = 0;
constexpr uint32_t FormPortrait = 1;
constexpr uint32_t FormAssetList = 2;
// The error text of a refused wheel command is the one a selected object's tooltip shows.
constexpr uint32_t ErrorTextForm = 0;

VX5MacroString& FirstLine()
{
    return g_commandTooltipTexts[0];
}

VX5MacroString& SecondLine()
{
    return g_commandTooltipTexts[1];
}

// The key text of the first binding of that name; the order key is named without its axes.
std::wstring KeyText(const VX5InputManager& input, const char* binding)
{
    return input.DescribeBinding(binding, 0, false);
}

std::wstring OrderKeyText(const VX5InputManager& input)
{
    return input.DescribeBinding("IssueOrder", 0, true);
}

void SetGameStringArgument(VX5MacroString& text, const wchar_t* argument, const char* name)
{
    text.SetStringArgument(argument, RMGameStringIndex(name), VX5LanguageGameTable);
}

// The NAME of the command's article; an article without one raises the table's error.
void SetCommandName(VX5MacroString& text, const RMEntityCommand& command)
{
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    const std::string name = strings.GetName(command.GetType()->GetArticle()) + "::NAME";
    text.SetStringArgument(L"%COMMAND%", RMGameStringIndex(name.c_str()), VX5LanguageGameTable);
}

// "%KEY%: %COMMAND%" with the command given by its string name.
void SetPressLine(VX5MacroString& line, const std::wstring& key, const char* command)
{
    RMFormatGameString(line, "Formatting::PressCommand");
    line.SetArgument(L"%KEY%", key);
    SetGameStringArgument(line, L"%COMMAND%", command);
}

void SetActiveLine(VX5MacroString& line)
{
    RMFormatGameString(line, "Select::ACTIVE");
}

// The command the context wheel offers under the pointer: its highlighted entry while it is open.
const RMEntityCommand* WheelCommand(RMEntityGameScene* scene)
{
    if (scene == nullptr)
        return nullptr;
    const RMContextWheel& wheel = scene->GetContextWheel();
    return wheel.GetState() != RMContextWheel::StateClosed ? wheel.GetCurrentCommand() : nullptr;
}

bool IsDraggingCommand(RMEntityGameScene* scene)
{
    return scene != nullptr && scene->GetMouseAction().dragState == RMEntityWorldScene::PressDragging;
}

// The first line for a brigade.
void DescribeBrigadeSelection(const VX5InputManager& input, const RMBrigade& brigade, uint32_t form,
                              VX5MacroString& line)
{
    const RMBrigade* leader = brigade.GetGroupLeader(0);
    // A group under a dummy leader without a front line is selected whole by the plain key, one
    // member by its own.
    if (leader != nullptr && leader->dummy && leader->frontLine == nullptr && form == FormSelected)
    {
        RMFormatGameString(line, "Formatting::PressCommandDouble");
        line.SetArgument(L"%KEY1%", KeyText(input, "Grab"));
        SetGameStringArgument(line, L"%COMMAND1%", "Select_Group::NAME");
        line.SetArgument(L"%KEY2%", KeyText(input, "SelectGroupMember"));
        SetGameStringArgument(line, L"%COMMAND2%", "Select_Single::NAME");
    }
    else if (brigade.selected)
        SetActiveLine(line);
    else
        SetPressLine(line, KeyText(input, "Grab"), "Select::NAME");
}

// The game holds a play-area boundary and the object stands outside it, unless the developer looks.
bool IsOutsidePlayArea(const RMCmdObject& object)
{
    const RMGame* game = object.GetGame();
    const VX5StaticPoly* boundary = game != nullptr ? game->GetLoadedBoundary() : nullptr;
    if (boundary == nullptr || object.GetApplication()->IsDebugMode())
        return false;
    VX5Vector position;
    object.GetPosition(position);
    return !boundary->ContainsPoint(position);
}
} // namespace

RMTooltipRecord& RMCmdObject::BuildCommandTooltip(RMEntityGameScene* scene, uint32_t form)
{
    RMTooltipRecord& record = g_cmdObjectTooltip;
    VX5MacroString& text = record.text;
    if (text.IsEmpty())
        return record;

    const VX5InputManager& input = GetApplication()->GetInputManager();
    const RMEntityCommand* wheel = WheelCommand(scene);
    VX5MacroString& first = FirstLine();
    VX5MacroString& second = SecondLine();
    const auto* brigade = IsKindOf(KindBrigade) ? dynamic_cast<const RMBrigade*>(this) : nullptr;

    if (IsDraggingCommand(scene))
    {
        // Only the release of the dragged command is worth telling.
        if (wheel != nullptr)
        {
            RMFormatGameString(first, "Formatting::ReleaseCommand");
            first.SetArgument(L"%KEY%", KeyText(input, "Grab"));
            SetCommandName(first, *wheel);
        }
        else
            first.Reset();
        second.Reset();
    }
    else
    {
        if (brigade != nullptr)
            DescribeBrigadeSelection(input, *brigade, form, first);
        else if (selected)
            SetActiveLine(first);
        else if (fogHidden != 0 || IsOutsidePlayArea(*this))
            first.Reset();
        else
            SetPressLine(first, KeyText(input, "Grab"), "Select::NAME");

        if (form == FormAssetList)
            second.Reset();
        else if (form == FormPortrait && RMPortraitSlot::DescribeOrder(input, second))
        {
            // The portrait order under the pointer is the second line.
        }
        else if (wheel != nullptr && wheel->HasError())
        {
            RMFormatGameString(second, "Formatting::PressCommandError");
            second.SetArgument(L"%KEY%", OrderKeyText(input));
            SetCommandName(second, *wheel);
            wheel->SetErrorArgument(second, ErrorTextForm);
        }
        else if (wheel != nullptr && wheel->GetCommand() != RMEntityCommandType::CommandCancel)
        {
            RMFormatGameString(second, "Formatting::PressCommand");
            second.SetArgument(L"%KEY%", OrderKeyText(input));
            SetCommandName(second, *wheel);
        }
        else if (brigade != nullptr)
        {
            const char* binding = form != FormPortrait && brigade->IsInGroup(0) ? "ToggleSelectGroupMember" : "GrabAdd";
            SetPressLine(second, KeyText(input, binding), selected ? "Select_Remove::NAME" : "Select_Add::NAME");
        }
        else
            second.Reset();
    }

    // A second line without a first is never shown.
    if (first.IsEmpty())
        text.SetStringArgument(L"%TIPCOMMAND%", VX5MacroString::None, VX5MacroString::None);
    else if (!second.IsEmpty())
    {
        SetGameStringArgument(text, L"%TIPCOMMAND%", "Formatting::DualTipCommand");
        text.SetArgument(L"%COMMAND1%", first);
        text.SetArgument(L"%COMMAND2%", second);
    }
    else
    {
        SetGameStringArgument(text, L"%TIPCOMMAND%", "Formatting::SingleTipCommand");
        text.SetArgument(L"%COMMAND1%", first);
    }
    return record;
}
