// SoundManagerFixture: a sound manager on a loopback device with a test clock and folders of its own.
#pragma once

#include "platform/PlatformClock.h"
#include "platform/PlatformOpenALSoundDevice.h"
#include "support/ScopedEnvironment.h"
#include "support/SoundTestSupport.h"
#include "support/TempFolder.h"
#include "vx5/VX5App.h"
#include "vx5/VX5SoundManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// An application whose file manager mounts the test's game folder as its one loose-file system.
class SoundTestApp : public VX5App
{
public:
    explicit SoundTestApp(const std::filesystem::path& gameFolder);
};

// The clock starts at 100000 ms, so the sound clock starts at 32000. The user's cache folder is a
// folder of the test's (XDG_CACHE_HOME), so the sound cache lies below it.
class SoundManagerFixture : public ::testing::Test
{
protected:
    static constexpr uint32_t Rate = 44100;
    static constexpr double Amplitude = 16000.0;

    void SetUp() override;
    void TearDown() override;

    // Writes a wave file below the game folder.
    void WriteGameFile(const std::string& relative, const std::vector<uint8_t>& bytes);
    // A stereo 441 Hz tone of frames frames as a wave file below the game folder; answers its index.
    uint32_t RegisterTone(const std::string& relative, uint32_t frames, uint16_t channels = 2);
    // Moves the test clock and the mix on by milliseconds, then lets the manager think.
    MixedSound Advance(uint32_t milliseconds);
    // Moves the clock so that the sound clock reads time, and lets the manager think.
    void SetSoundClock(uint32_t time);

    TempFolder m_folder;
    ScopedEnvironment m_environment;
    PlatformFakeClock m_clock;
    std::unique_ptr<SoundTestApp> m_app;
    std::unique_ptr<VX5SoundManager> m_manager;
    PlatformOpenALSoundDevice* m_device = nullptr;
};
