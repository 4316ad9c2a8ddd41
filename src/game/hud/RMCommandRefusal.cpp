// RMCommandRefusal: the error caption, the sound and the log report of a refused command.
#include "game/hud/RMCommandRefusal.h"

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/sound/RMSoundDesigner.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5MacroString.h"
#include "vx5/xml/VX5XMLTree.h"

namespace
{
// The notice is a template: the command fills in its error argument before the text is expanded.
constexpr const char* ErrorNoticeEntry = "Formatting::ErrorNotice";
// The command's error text in the form captions use.
constexpr uint32_t CaptionForm = 2;
constexpr int32_t SoundCommandError = 15;
} // namespace

// A scene without an application, or an application without a sound designer, plays nothing and
// reports no failure.
void RMPlaySceneGUISound(const RMEntityGameScene& scene, int32_t type)
{
    RMApp* application = scene.GetApplication();
    if (RMSoundDesigner* sounds = application != nullptr ? application->GetSoundDesigner() : nullptr)
        sounds->PlayGUISound(type);
}

// Expects a command that already holds an error, as RMCommandSlot::Activate checks before calling.
void RMExplainRefusedCommand(RMEntityGameScene& scene, const RMEntityCommand& command)
{
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    VX5MacroString notice(L"", strings.FindIndex(ErrorNoticeEntry), VX5LanguageGameTable);
    command.SetErrorArgument(notice, CaptionForm);
    // Goes through the caption manager, so a newer refusal replaces the error caption still
    // showing. Should the mark-up fail to parse with an exception, neither sound nor report
    // follows.
    scene.GetCaptionManager().ShowErrorCaption(VX5XMLTree(VX5ToNarrow(notice.Expand()), true));
    RMPlaySceneGUISound(scene, SoundCommandError);
    scene.ReportCommandError(command.GetError());
}
