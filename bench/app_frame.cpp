// Benchmarks of the application's frame without content (think and draw on the headless device) and of a
// saved-game thumbnail.
#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "platform/PlatformHeadlessWindow.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5ResourceManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace
{
// An application on a headless window and device of the given size, its call log off.
class BenchApplication : public VX5App
{
public:
    BenchApplication(int32_t width, int32_t height)
    {
        auto window = std::make_unique<PlatformHeadlessWindow>();
        PlatformWindowParams params;
        params.width = width;
        params.height = height;
        if (!window->Create(params))
            throw std::runtime_error("no window");
        std::unique_ptr<PlatformHeadlessGraphicsDevice> device;
        if (PlatformHeadlessGraphicsDevice::Create(*window, PlatformPresentParams(), device) !=
            PlatformResultOk)
            throw std::runtime_error("no device");
        device->GetCallLog().SetEnabled(false);
        auto* display = new VX5Display(this);
        SetDisplay(display);
        display->SetDevice(std::move(window), std::move(device));
        auto* resources = new VX5ResourceManager();
        SetResourceManager(resources);
        resources->Init(this);
        Init();
    }
};
} // namespace

// The engine's own cost per frame: a 1 x 1 screen makes the clears free.
static void BM_AppFrameWithoutContent(benchmark::State& state)
{
    BenchApplication app(1, 1);
    for (auto _ : state)
    {
        app.Think(16.0f);
        app.Draw(16.0f);
    }
}
BENCHMARK(BM_AppFrameWithoutContent);

// A frame at a common window size: the headless device clears the back buffer and its depth.
static void BM_AppFrame800x600(benchmark::State& state)
{
    BenchApplication app(800, 600);
    for (auto _ : state)
    {
        app.Think(16.0f);
        app.Draw(16.0f);
    }
}
BENCHMARK(BM_AppFrame800x600);

// The thumbnail of a save: render texture, clears, read-back and PNG encoding of 256 x 256.
static void BM_CaptureThumbnail256(benchmark::State& state)
{
    BenchApplication app(64, 48);
    std::vector<uint8_t> png;
    for (auto _ : state)
    {
        app.CaptureThumbnail(png, 256, 256);
        app.GetResourceManager()->FlushResources();
        benchmark::DoNotOptimize(png.data());
    }
    state.SetBytesProcessed(state.iterations() * 256 * 256 * 4);
}
BENCHMARK(BM_CaptureThumbnail256);
