// RMScriptCommandCameraReport: what the command writes.
#include "game/scripting/RMScriptCommandCameraReport.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5Script.h"

#include <ostream>

// Reads the strategy camera through a const reference and writes its state to the script's log, so
// reporting cannot move the camera. No scene is asked for.
uint32_t RMScriptCommandCameraReport::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    const CameraLogic& camera = game->GetStrategyCamera();
    const VX5Vector3D eye = camera.GetCameraPosition();
    std::wostream& log = script.GetLog();
    // Linear and actual zoom are both written because scripts give the linear one, while the
    // camera works with its power.
    log << L"Camera Position: (" << camera.GetFocus().x << L',' << camera.GetFocus().y << L")\n"
        << L"Zoom Pos Linear: " << camera.GetZoomLinear() << L'\n'
        << L"Zoom Pos Actual: " << camera.GetZoom() << L'\n'
        << L"Camera Angle: " << camera.GetAngle() << L'\n'
        << L"Camera Dir: (" << camera.GetHeading().x << L',' << camera.GetHeading().y << L")\n"
        << L"Actual Camera Position: (" << eye.x << L',' << eye.y << L',' << eye.z << L")\n";
    // The lines end in a plain '\n', which does not flush, so this one call pushes the whole
    // report out.
    log.flush();
    return Done;
}
