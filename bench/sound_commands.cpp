// Benchmark of the sound command "playsound" without "-stream" on a three-second Ogg Vorbis file without its
// WAV copy in the sound cache: the frame it stalls while the file is decoded into memory and handed to the
// sound device, beside libvorbisfile decoding the same file alone. The figure to reach, on one core: the stalled frame
// within 1.2 times the decode alone (the "ratio" counter of the first benchmark).
#include "game/RMLoadingApplicationSetup.h"
#include "game/app/RMApp.h"
#include "game/sound/RMSoundDesigner.h"
#include "platform/PlatformOpenALSoundDevice.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/Sound/VX5OggWaveCache.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5UTF8Strings.h"

#include <benchmark/benchmark.h>

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const std::filesystem::path OggSource = TestDataDir() / "sound" / "tone_stereo44100_3s.ogg";
// The Ogg file is read from the program's current folder, the game folder.
const char* const GameOgg = "Resources/Sounds/bench/tone.ogg";

// Decodes the whole file with libvorbisfile into memory; the bytes decoded, 0 on failure.
size_t DecodeAlone(const std::filesystem::path& path, std::vector<char>& pcm)
{
    OggVorbis_File file;
    if (ov_fopen(path.string().c_str(), &file) != 0)
        return 0;
    pcm.resize(static_cast<size_t>(ov_pcm_total(&file, -1)) * 4 + 4096);
    size_t decoded = 0;
    int section = 0;
    for (;;)
    {
        const long got = ov_read(&file, pcm.data() + decoded, static_cast<int>(std::min<size_t>(4096, pcm.size() - decoded)),
                                 0, 2, 1, &section);
        if (got <= 0)
            break;
        decoded += static_cast<size_t>(got);
    }
    ov_clear(&file);
    return decoded;
}

double Seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// The game's application on a folder of its own, which is the current folder (its sound cache in it too), with
// sound detail high, a sound manager on OpenAL's loopback device, a sound designer and the Ogg file at a game
// path.
struct PlaySoundApplication
{
    PlaySoundApplication() : application(std::make_unique<RMApp>(nullptr))
    {
        environment.Set("XDG_CACHE_HOME", (folder.Path() / "cache").string());
        RMSetUpLoadingApplication(*application, folder.Path());
        application->GetSettings().advancedSoundDetail = RMSettings::AdvancedSoundDetail::High;
        std::filesystem::create_directories((folder.Path() / GameOgg).parent_path());
        std::filesystem::copy_file(OggSource, folder.Path() / GameOgg);
        manager = new VX5SoundManager(application.get());
        application->SetSoundManager(manager);
        std::string why;
        std::unique_ptr<PlatformOpenALSoundDevice> device = PlatformOpenALSoundDevice::OpenLoopback(44100, why);
        ready = device != nullptr && manager->Init(application.get(), std::move(device));
        application->SetSoundDesigner(new RMSoundDesigner(application.get()));
        script = std::make_unique<VX5Script>(&application->GetScriptManager(), L"bench");
        log = new std::wostringstream;
        script->SetLog(log);
        command = application->GetScriptManager().ParseCommand(VX5ToWide(std::string("playsound ") + GameOgg +
                                                                         " -tag bench"));
        VX5OggWaveCache cache(application->GetFileManager());
        wave = VX5ToNarrow(cache.GetCachePath(VX5ToWide(GameOgg)));
    }
    // As before the first play: no handle, no sound known, no WAV copy in the cache.
    bool Forget()
    {
        manager->StopHandlesByName(L"bench", 0);
        manager->Think(1.0f);
        std::error_code ignored;
        std::filesystem::remove(wave, ignored);
        return manager->ReleaseSoundsIfIdle() && !std::filesystem::exists(wave);
    }

    ScopedEnvironment environment;
    TempFolder folder;
    ScopedCurrentFolder current{folder.Path()};
    std::unique_ptr<RMApp> application;
    VX5SoundManager* manager = nullptr;
    bool ready = false;
    std::unique_ptr<VX5Script> script;
    // What playsound said of a sound it could not play (the script owns it).
    std::wostringstream* log = nullptr;
    std::unique_ptr<VX5ScriptCommand> command;
    std::string wave;
};

void BM_PlaySoundOggStalledFrame(benchmark::State& state)
{
    PlaySoundApplication world;
    if (!world.ready)
    {
        state.SkipWithError("OpenAL Soft has no loopback device");
        return;
    }
    std::vector<char> pcm;
    double alone = 1e9;
    for (int k = 0; k < 5; ++k)
    {
        const auto start = std::chrono::steady_clock::now();
        if (DecodeAlone(OggSource, pcm) == 0)
        {
            state.SkipWithError("libvorbisfile cannot decode the benchmark's file");
            return;
        }
        alone = std::min(alone, Seconds(std::chrono::steady_clock::now() - start));
    }
    double total = 0.0;
    for (auto _ : state)
    {
        if (!world.Forget())
        {
            state.SkipWithError("the sound manager kept the sound or its WAV copy");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        world.command->Execute(16.0f, 16.0f, *world.script);
        const double stalled = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(stalled);
        total += stalled;
    }
    if (world.manager->GetHandles().empty())
        state.SkipWithError(("playsound played nothing: " + VX5ToNarrow(world.log->str())).c_str());
    state.counters["decode_alone_ms"] = alone * 1000.0;
    state.counters["ratio"] = total / static_cast<double>(state.iterations()) / alone;
}
BENCHMARK(BM_PlaySoundOggStalledFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_VorbisfileDecodeAlone(benchmark::State& state)
{
    std::vector<char> pcm;
    for (auto _ : state)
    {
        const size_t decoded = DecodeAlone(OggSource, pcm);
        benchmark::DoNotOptimize(decoded);
        if (decoded == 0)
        {
            state.SkipWithError("libvorbisfile cannot decode the benchmark's file");
            return;
        }
    }
}
BENCHMARK(BM_VorbisfileDecodeAlone)->Unit(benchmark::kMillisecond);
} // namespace
