// Benchmark of the sound design: picking a sound of a 50-entry group and its volume on a 6-point
// shared curve, each asked by every sound layer of every frame (the figure to reach: 0.2 us a
// call), Init of the sample game's whole sound design at a game start (reported), and the
// designer's frame with the composer running and 10 environment sounds over 1,000 regions (the
// figure to reach: 0.1 ms a frame), and the frame of 2,000 world objects over five object sound
// types telling the designer of their noise, the object sounds ranking and granting them (the
// figure to reach: 1 ms a frame).
#include "game/RMLoadingApplicationSetup.h"
#include "game/app/RMApp.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/sound/RMSoundGroup.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldObject.h"
#include "platform/PlatformSoundDevice.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/files/VX5Buffer.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/types/VX5PtrList.h"

#include <benchmark/benchmark.h>

#include <cstring>

#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <vector>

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

// The sample design with ten environment sounds of the sample's wind group, 100 regions each
// scattered over the map; the composer plays section "A" at High.
struct RunningSoundDesign : SoundDesignApplication
{
    RunningSoundDesign()
    {
        std::filesystem::create_directories(folder.Path() / "resources");
        std::filesystem::copy(SampleGameDir() / "Resources" / "Sounds", folder.Path() / "resources" / "sounds",
                              std::filesystem::copy_options::recursive);
        std::string atmosphere = "<?xml version=\"1.0\"?>\n<atmossounds>";
        for (int k = 0; k < 10; ++k)
            atmosphere += "<envsound name=\"e" + std::to_string(k) +
                          "\"><maxdist>20</maxdist><layer layertype=\"looping\"><soundgroup name=\"wind\"/>"
                          "<altrolloff type=\"vector2d\">500, -6</altrolloff></layer></envsound>";
        Write("resources/sounds/atmos sounds.xnt", atmosphere + "</atmossounds>\n");
        // Published without a device: the sounds load, the handles fail and nothing plays.
        application->GetSoundManager()->Init(application.get(), nullptr);
        designer = new RMSoundDesigner(application.get());
        application->SetSoundDesigner(designer);
        designer->Init();
        designer->SetMusicMode(0);
        VX5SRand(11);
        for (uint32_t k = 0; k < 1000; ++k)
        {
            regions.push_back(Region(100.0f + static_cast<float>(VX5Rand() % 1800),
                                     100.0f + static_cast<float>(VX5Rand() % 1800), 5.0f + static_cast<float>(k % 20)));
            designer->GetEnvSound(k % 10)->AddRegion(regions.back().get(), k);
        }
    }
    static std::unique_ptr<RMEnvSoundRegion> Region(float u, float v, float radius)
    {
        std::vector<uint8_t> bytes(17, 0);
        std::memcpy(bytes.data(), &u, 4);
        std::memcpy(bytes.data() + 4, &v, 4);
        std::memcpy(bytes.data() + 8, &radius, 4);
        VX5Buffer buffer(nullptr);
        buffer.Allocate(static_cast<uint32_t>(bytes.size()), 0);
        std::memcpy(buffer.GetData(), bytes.data(), bytes.size());
        VX5TerrainRecordReader in(buffer, "sound region");
        auto region = std::make_unique<RMEnvSoundRegion>();
        region->Read(in, RMEnvSoundRegion::CircleVersion);
        return region;
    }

    RMSoundDesigner* designer = nullptr;
    std::vector<std::unique_ptr<RMEnvSoundRegion>> regions;
};

void BM_DesignerFrame(benchmark::State& state)
{
    RunningSoundDesign fixture;
    // Without a game scene the sounds are not placed by the designer: each frame places them at a
    // listener walking over the map, as the view would.
    float u = 100.0f;
    for (auto _ : state)
    {
        for (const std::unique_ptr<RMEnvSound>& sound : fixture.designer->GetEnvSounds())
            sound->UpdatePosition(VX5Vector(u, 1000.0f), VX5Vector(1.0f, 0.0f), 50.0f, 16.0f);
        fixture.designer->Think(16.0f);
        u = u > 1900.0f ? 100.0f : u + 0.7f;
    }
}
BENCHMARK(BM_DesignerFrame)->Unit(benchmark::kMicrosecond);

// A world object at a fixed point that always makes its noise.
class BenchSource : public RMWorldObject
{
public:
    using RMWorldObject::RMWorldObject;
    VX5PtrListIterTypes::tracked_iterator<RMWorldObject> GetWorldListLink() override { return link; }
    float GetSoundLayerLevel(uint32_t) const override { return 1.0f; }
    VX5Vector3D& GetPosition3D(VX5Vector3D& out, uint32_t) const override
    {
        out = position;
        return out;
    }

    VX5Vector3D position;
    VX5PtrListIterTypes::tracked_iterator<RMWorldObject> link;
};

// The sample sound design on a game with 2,000 sources scattered around the listener.
struct SoundingWorld : SoundDesignApplication
{
    SoundingWorld() : world(nullptr)
    {
        std::filesystem::create_directories(folder.Path() / "resources");
        std::filesystem::copy(SampleGameDir() / "Resources" / "Sounds", folder.Path() / "resources" / "sounds",
                              std::filesystem::copy_options::recursive);
        game = new RMGame(application.get());
        application->SetGame(game);
        application->GetSoundManager()->Init(application.get(), nullptr);
        designer = new RMSoundDesigner(application.get());
        application->SetSoundDesigner(designer);
        designer->Init();
        VX5SRand(5);
        for (uint32_t k = 0; k < 2000; ++k)
        {
            sources.push_back(std::make_unique<BenchSource>(application.get()));
            BenchSource& source = *sources.back();
            source.CheckIDConflict(0x10000 + k);
            source.position = VX5Vector3D(static_cast<float>(VX5Rand() % 400) - 200.0f, 0.0f,
                                          static_cast<float>(VX5Rand() % 400) - 200.0f);
            source.link = world.push_back(&source);
        }
    }
    ~SoundingWorld()
    {
        // The object sounds refer to the sources, and the sources to the game.
        application->SetSoundDesigner(nullptr);
        world.clear();
        sources.clear();
    }

    RMGame* game = nullptr;
    RMSoundDesigner* designer = nullptr;
    VX5PtrList<RMWorldObject, VX5PtrListLinkTypes::TrackedLink<RMWorldObject>> world;
    std::list<std::unique_ptr<BenchSource>> sources;
};

void BM_ObjectSoundFrame(benchmark::State& state)
{
    SoundingWorld fixture;
    const int32_t types[] = {RMObjectSound::TypeFromName("walk"), RMObjectSound::TypeFromName("run"),
                             RMObjectSound::TypeFromName("turretpivot"), RMObjectSound::TypeFromName("construction"),
                             RMObjectSound::TypeFromName("battlebackground")};
    const uint32_t bits[] = {RMObjectSoundLayerInfantryHeavy, RMObjectSoundLayerCavalry,
                             RMObjectSoundLayerConstructionStone, RMObjectSoundLayerConstructionWood};
    for (auto _ : state)
    {
        uint32_t k = 0;
        for (const std::unique_ptr<BenchSource>& source : fixture.sources)
        {
            RMObjectSound::PlayLayer(types[k % 5], source.get(), 1.0f, bits[k % 4]);
            ++k;
        }
        fixture.designer->Think(16.0f);
        fixture.application->GetSoundManager()->Think(16.0f);
    }
}
BENCHMARK(BM_ObjectSoundFrame)->Iterations(60)->Unit(benchmark::kMicrosecond);
} // namespace
