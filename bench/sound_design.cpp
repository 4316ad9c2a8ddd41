// Benchmark of the sound design: picking a sound of a 50-entry group and its volume on a 6-point
// shared curve, each asked by every sound layer of every frame (the figure to reach: 0.2 us a
// call), and Init of the sample game's whole sound design at a game start (reported).
#include "game/RMLoadingApplicationSetup.h"
#include "game/app/RMApp.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/sound/RMSoundGroup.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5SoundManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
// An application on a folder of its own with a sound manager (no device: nothing plays).
struct SoundDesignApplication
{
    SoundDesignApplication() : application(std::make_unique<RMApp>(nullptr))
    {
        RMSetUpLoadingApplication(*application, folder.Path());
        application->SetSoundManager(new VX5SoundManager(application.get()));
    }
    void Write(const std::string& relative, const std::string& text) const
    {
        std::filesystem::create_directories((folder.Path() / relative).parent_path());
        std::ofstream(folder.Path() / relative, std::ios::binary) << text;
    }

    TempFolder folder;
    std::unique_ptr<RMApp> application;
};

// 50 entries, all playable, on the shared curve "six" of six points.
struct FiftyEntryGroup : SoundDesignApplication
{
    FiftyEntryGroup()
    {
        Write("Resources/Sounds/RolloffCurves.xnt",
              "<?xml version=\"1.0\"?>\n<rolloffcurves><rolloffcurve name=\"six\"><pt>5, -1</pt><pt>10, -3</pt>"
              "<pt>20, -8</pt><pt>40, -15</pt><pt>80, -30</pt><pt>160, -80</pt></rolloffcurve></rolloffcurves>\n");
        designer = new RMSoundDesigner(application.get());
        application->SetSoundDesigner(designer);
        designer->LoadRolloffCurves();
        std::string xml = "<soundgroup name=\"fifty\"><streamonly>1</streamonly><rollofftype>six</rollofftype>";
        for (int k = 0; k < 50; ++k)
            xml += "<sound wildcard=\"false\"><file>s" + std::to_string(k) + ".wav</file></sound>";
        xml += "</soundgroup>";
        const std::unique_ptr<VX5ConfigNode> root = VX5ConfigNode::FromXMLText(application.get(), xml);
        root->Rewind();
        root->NextChild("soundgroup");
        group = std::make_unique<RMSoundGroup>(application->GetSoundManager());
        group->Load(*root->CurrentChild());
    }

    RMSoundDesigner* designer = nullptr;
    std::unique_ptr<RMSoundGroup> group;
};

void BM_PickSoundOfFifty(benchmark::State& state)
{
    const FiftyEntryGroup fixture;
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.group->PickSound());
}
BENCHMARK(BM_PickSoundOfFifty);

void BM_VolumeAtOnSixPoints(benchmark::State& state)
{
    const FiftyEntryGroup fixture;
    float distance = 0.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(fixture.group->VolumeAt(distance));
        distance = distance > 200.0f ? 0.0f : distance + 1.37f;
    }
}
BENCHMARK(BM_VolumeAtOnSixPoints);

void BM_InitSampleSoundDesign(benchmark::State& state)
{
    SoundDesignApplication fixture;
    std::filesystem::create_directories(fixture.folder.Path() / "resources");
    std::filesystem::copy(SampleGameDir() / "Resources" / "Sounds", fixture.folder.Path() / "resources" / "sounds",
                          std::filesystem::copy_options::recursive);
    for (auto _ : state)
    {
        auto* designer = new RMSoundDesigner(fixture.application.get());
        fixture.application->SetSoundDesigner(designer);
        benchmark::DoNotOptimize(designer->Init());
        fixture.application->SetSoundDesigner(nullptr);
    }
}
BENCHMARK(BM_InitSampleSoundDesign)->Unit(benchmark::kMillisecond);
} // namespace
