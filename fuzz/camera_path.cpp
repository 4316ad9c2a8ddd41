// Fuzz target: any bytes as a camera path document (XML text or Fast Infoset) either give a flight in
// slot 9 or are refused with VX5Exception and add nothing; a flight then runs 200 steps over the sample
// game's zoom path, leaving the focus, the angle and the zoom finite.
#include "FuzzDocument.h"
#include "game/camera/CameraLogic.h"
#include "game/camera/CameraLogicActions.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/2d/VX5PathData.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/VX5Exception.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
void Check(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "The camera path left a bad state: %s\n", what);
    std::abort();
}

// The zoom path of the sample "camera.xnt".
std::unique_ptr<VX5PathSegment> SampleZoomPath()
{
    std::unique_ptr<VX5PathSegment> head;
    VX5ParsePathData("M 4 3 L 24 22 L 60 70 L 300 400 L 800 1300 L 1000 1700", &VX5AppendPathData, &head);
    return head;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    static const bool quiet = [] {
        PlatformSetDebugSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    VX5XMLTree document;
    if (!FuzzReadDocument(data, size, document))
        return 0;
    CameraLogic camera;
    camera.SetZoomPath(SampleZoomPath());
    try
    {
        camera.LoadCameraPath(document);
    }
    catch (const VX5Exception&)
    {
        Check(camera.GetAction(CameraLogic::SlotPath) == nullptr, "a refused path that left a flight");
        return 0;
    }
    Check(camera.GetAction(CameraLogic::SlotPath) != nullptr, "a loaded path without a flight");
    // 200 steps of 50 ms: ten seconds of flight, longer than the sample paths.
    for (int32_t step = 0; step < 200 && camera.GetAction(CameraLogic::SlotPath) != nullptr; ++step)
    {
        camera.Think(50.0f);
        Check(std::isfinite(camera.GetFocus().x) && std::isfinite(camera.GetFocus().y), "a focus that is not finite");
        Check(std::isfinite(camera.GetAngle()), "an angle that is not finite");
        // A height below the zoom path's start takes zoom 0, whose linear zoom is -infinity until a
        // placed camera holds it at 0; without a game nothing is placed.
        Check(std::isfinite(camera.GetZoom()) && !std::isnan(camera.GetZoomLinear()), "a zoom that is not a number");
    }
    return 0;
}
