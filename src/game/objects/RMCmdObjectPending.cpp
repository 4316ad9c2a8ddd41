// RMCmdObject: the progress tag of the command the object carries out (capture, rescue, or any other with its status text).
#include "game/objects/RMCmdObject.h"

#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/world/RMGameStringFormat.h"
#include "game/world/RMObjectTag.h"
#include "vx5/VX5Language.h"

#include <algorithm>
#include <cmath>

namespace
{
using Command = RMEntityCommandType::RMCommand;
using Variable = RMEntityCommandType::RMCommandVariableType;

constexpr float PercentScale = 100.0f;
constexpr uint32_t MaxPercent = 100;
} // namespace

// Fills the tag from the shown command; without one the tag is left untouched. Capture and rescue
// yield a fraction and a percentage, any other command only its status text.
void RMCmdObject::BuildProgressTooltip(RMObjectTag& tag)
{
    RMEntityCommand* command = RMObjectTag::ShownCommandOf(*this);
    if (command == nullptr)
        return;
    tag.SetDisplayState(0);
    tag.SetPortraitSlot(static_cast<uint32_t>(GetPortraitSlot()));
    VX5MacroString& text = tag.GetTitle();
    float progress = 0.0f;
    switch (command->GetCommand())
    {
    case Command::CommandCapture:
    {
        // A capture that has no work yet gets it here, at 0.0.
        const float work =
            command->GetVariable(Variable::VariableWorkDone, RMEntityCommand::VariableData::FromFloats(0.0f)).GetFloat();
        progress = static_cast<float>(static_cast<double>(work) / static_cast<double>(GetCaptureWork()));
        break;
    }
    case Command::CommandRescue:
        // A rescue's stored work is used as the fraction directly, whereas a capture's is divided
        // by GetCaptureWork: 30 of 40 gives 0.75.
        progress = command->GetVariableFloat(Variable::VariableWorkDone);
        break;
    default:
        // This branch returns before SetFraction, so it sets no fraction on the tag.
        text.SetString(RMGameStringIndex("Formatting::tagbasic"), VX5LanguageGameTable);
        text.SetStringArgument(L"%TEXT%", RMObjectTag::CommandStatusIndex(*command), VX5LanguageGameTable);
        return;
    }
    // Set ahead of the interruption test, so an interrupted command's tag still gets the fraction
    // reached.
    SetFraction(tag, progress);
    if (!command->IsProgressRecent())
    {
        text.Reset();
        text.SetString(RMGameStringIndex("Formatting::taginterrupted"), VX5LanguageGameTable);
        return;
    }
    text.SetString(RMGameStringIndex("Formatting::tagprogress"), VX5LanguageGameTable);
    text.SetStringArgument(L"%COMMAND%", RMObjectTag::CommandStatusIndex(*command), VX5LanguageGameTable);
    // Rounds down: 0.678 shows as 67. Both bounds are applied while the value is still a float,
    // because converting a negative or too large float to uint32_t is undefined.
    const float percent = std::floor(progress * PercentScale);
    text.SetArgument(L"%PROGRESS%", percent >= static_cast<float>(MaxPercent) ? MaxPercent
                                                                               : static_cast<uint32_t>(std::max(percent, 0.0f)));
}
