// RMScriptCommandTutorial: the frame, the captions and the camera focus of every tutorial step.
#include "game/scripting/RMScriptCommandTutorial.h"

#include "game/app/RMApp.h"
#include "game/camera/CameraLogic.h"
#include "game/hud/RMCaptionManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5ScriptHost.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/VX5StringUtils.h"

#include <vector>

// Carries the part that tutorial steps share. Execute finds the game and scene, does the first-run
// work once, advances the step clock and hands the frame to the derived Step, which calls back
// into ShowCaption and SetFocus. A step that never got past its first look-ups has no scene
// remembered, so its destructor leaves the caption and camera alone.
RMScriptCommandTutorial::~RMScriptCommandTutorial()
{
    if (m_scene == nullptr || m_manager == nullptr)
        return;
    // The scene may have gone before the script (a game that ended): only the game's own scene
    // is touched.
    RMApp* application = dynamic_cast<RMApp*>(m_manager->GetHost().GetApplication());
    RMGame* game = application != nullptr ? application->GetGame() : nullptr;
    if (game == nullptr || game->GetGameScene() != m_scene)
        return;
    m_scene->GetCaptionManager().ClearCaption();
    if (m_stopsCamera)
        game->GetStrategyCamera().DeleteAllActions();
}

uint32_t RMScriptCommandTutorial::Execute(float frameTime, float elapsedMs, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMEntityGameScene& scene = RMScriptSceneOf(*game);
    if (m_firstRun)
    {
        // Scene and manager are stored before FirstRun, so a derived first run can already show
        // captions, and the destructor can still clean up if that run throws.
        m_firstRun = false;
        m_scene = &scene;
        m_manager = script.GetManager();
        FirstRun(*game, scene);
    }
    const Frame frame{frameTime, elapsedMs, game->GetGameTime().GetFrameTime()};
    // The frame is added before Step runs, so with 16 ms frames the first Step already sees a step
    // time of 16.
    m_stepTime += m_scaledStepTime ? frame.scaled : frame.real;
    return Step(*game, scene, frame);
}

void RMScriptCommandTutorial::FirstRun(RMGame&, RMEntityGameScene& scene)
{
    scene.GetDialogManager().CloseAll();
}

void RMScriptCommandTutorial::ShowCaption(uint32_t number, bool marked) const
{
    // The number becomes a key of the string table: 1652 looks up "Num::1652".
    const uint32_t index =
        VX5Language::FindTable(VX5LanguageGameTable).FindIndex("Num::" + std::to_string(number));
    m_scene->GetCaptionManager().ShowCaption(index, marked);
}

void RMScriptCommandTutorial::SetFocus(RMGame& game, uint32_t focus, RMWorldObject* first,
                                       RMWorldObject* second, bool followAngle)
{
    // Steps call this every frame, and the early return keeps a running track from being
    // restarted. The number alone is compared, so other objects passed under the same number are
    // not picked up.
    if (focus == m_focus)
        return;
    CameraLogic& camera = game.GetStrategyCamera();
    camera.DeleteAllActions();
    m_focus = focus;
    if (focus == 0 || first == nullptr)
        return;
    if (second == nullptr)
        camera.TrackObject(first, true, true, followAngle);
    else
        camera.StartTracking(std::vector<RMWorldObject*>{first, second}, true, true, true);
    camera.Disable();
}

void RMScriptCommandTutorial::RaiseNotFound(const wchar_t* name)
{
    VX5_THROW(VX5Exception, std::wstring(L"Tutorial object not found: ") + name);
}
