// Fuzz target: any bytes as the camera's settings file "camera.xnt" either give a zoom path or are
// passed over with a log line; either way one placement of the camera over a small hill leaves the
// render camera and the controller's target finite, the linear zoom never below 0.
#include "GameFuzzApp.h"
#include "game/camera/CameraLogic.h"
#include "platform/PlatformDebugOutput.h"
#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "platform/PlatformHeadlessWindow.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/VX5Display.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
void Check(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "The camera left a bad state: %s\n", what);
    std::abort();
}

bool Finite(const VX5Vector3D& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

constexpr uint32_t Samples = 9;
constexpr float Spacing = 10.0f;
constexpr uint32_t Patches = 2;

/*
 A running game with a render camera (a 64 x 48 headless display) and a terrain of 2 x 2 patches of
 8 x 8 cells, 160 x 160 map units, with a hill of 120 in the middle, so that the near-box test finds
 the ground at the lower zooms and the search runs.
*/
class CameraConfigFuzzApp
{
public:
    CameraConfigFuzzApp() : m_app("quendral-cameraconfig-fuzz-")
    {
        // The log lines of a refused file go to log.txt only.
        PlatformSetDebugSink([](const std::string&) {});
        m_app.MakeGame();
        RMApp& application = m_app.Application();
        auto window = std::make_unique<PlatformHeadlessWindow>();
        PlatformWindowParams windowParams;
        windowParams.width = 64;
        windowParams.height = 48;
        std::unique_ptr<PlatformHeadlessGraphicsDevice> device;
        if (!window->Create(windowParams) ||
            PlatformHeadlessGraphicsDevice::Create(*window, PlatformPresentParams(), device) != PlatformResultOk)
            std::abort();
        device->GetCallLog().SetEnabled(false);
        auto* display = new VX5Display(&application);
        application.SetDisplay(display);
        display->SetDevice(std::move(window), std::move(device));
        application.VX5App::Init();
        if (!m_app.Game().VX5Game::Prepare())
            std::abort();
        MakeTerrain();
    }
    ~CameraConfigFuzzApp()
    {
        // The patches go with the engine, before the types they were made from.
        if (VX5TerrainEngine* engine = m_app.Game().GetTerrainEngine())
            engine->Release();
    }

    void WriteConfig(const uint8_t* data, size_t size) const
    {
        m_app.Write("resources/data/camera.xnt", data, size);
    }
    RMGame& Game() const { return m_app.Game(); }

private:
    void MakeTerrain()
    {
        auto engine = std::make_unique<VX5TerrainEngine>();
        engine->SetGrid(Samples, Samples, Spacing);
        engine->ResetExtents();
        const uint32_t last = Samples - 1;
        for (uint32_t py = 0; py < Patches; ++py)
            for (uint32_t px = 0; px < Patches; ++px)
            {
                std::vector<int32_t> heights(Samples * Samples);
                for (uint32_t j = 0; j < Samples; ++j)
                    for (uint32_t i = 0; i < Samples; ++i)
                    {
                        const int32_t di = static_cast<int32_t>(px * last + i) - static_cast<int32_t>(last);
                        const int32_t dj = static_cast<int32_t>(py * last + j) - static_cast<int32_t>(last);
                        heights[j * Samples + i] = std::max(120 - 30 * std::max(std::abs(di), std::abs(dj)), 0);
                    }
                auto type = std::make_unique<VX5EntityTerrainPatchType>(nullptr, nullptr);
                type->SetEngine(engine.get());
                type->SetGrid(engine->GetGrid());
                type->SetHeights(heights, Samples, Samples);
                type->SetSplat(std::vector<uint8_t>(Samples * Samples, 0));
                engine->AddPatch(px, py, static_cast<VX5EntityTerrainPatch*>(type->CreateEntity()), true);
                m_types.push_back(std::move(type));
            }
        m_app.Game().SetTerrainEngine(std::move(engine));
    }

    GameFuzzApp m_app;
    std::vector<std::unique_ptr<VX5EntityTerrainPatchType>> m_types;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    static CameraConfigFuzzApp application;
    CameraLogic& camera = application.Game().GetStrategyCamera();
    // Each input starts without the zoom path of the one before.
    camera.SetZoomPath(nullptr);
    application.WriteConfig(data, size);
    camera.LoadConfig();
    camera.SetFocus(VX5Vector(80.0f, 80.0f));
    camera.SetAngle(0.5f);
    camera.SetZoomLinear(1.0f);
    camera.UpdateCamera(0.0f, nullptr);

    const VX5Camera& render = *application.Game().GetCamera();
    Check(std::isfinite(camera.GetZoomLinear()) && std::isfinite(camera.GetZoom()), "a zoom that is not finite");
    Check(!(camera.GetZoomLinear() < 0.0f), "a linear zoom below 0");
    Check(std::isfinite(camera.GetFocus().x) && std::isfinite(camera.GetFocus().y), "a focus that is not finite");
    if (camera.GetZoomPath() != nullptr)
    {
        Check(Finite(render.GetPosition()), "a render camera position that is not finite");
        Check(Finite(render.GetDirection()), "a render camera direction that is not finite");
    }
    return 0;
}
