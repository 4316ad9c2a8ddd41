// SoundManagerFixture: the application, the loopback device and the clock of the sound tests.
#include "vx5/Sound/SoundManagerFixture.h"

#include "vx5/Sound/VX5Sound.h"
#include "vx5/VX5FileManager.h"
#include "vx5/files/VX5Win32FileSystem.h"

// Sets up what the sound tests run on: an application over a temporary game folder, a manager on a
// loopback device, and a clock moved by hand. Time passes only through Advance and SetSoundClock,
// which both let the manager think afterwards. The identity is filled in before the file manager
// receives its address.
SoundTestApp::SoundTestApp(const std::filesystem::path& gameFolder)
{
    GetIdentity().makerFolderName = L"Quendral Tests";
    GetIdentity().productFolderName = L"Sound";
    auto* files = new VX5FileManager(&GetIdentity());
    SetFileManager(files);
    files->Mount(new VX5Win32FileSystem(gameFolder.wstring()), 1);
}

void SoundManagerFixture::SetUp()
{
    // Set before the manager exists, so the cache folder is already redirected whenever the
    // manager looks it up.
    m_environment.Set("XDG_CACHE_HOME", (m_folder.Path() / "cache").string());
    std::filesystem::create_directories(m_folder.Path() / "game");
    m_app = std::make_unique<SoundTestApp>(m_folder.Path() / "game");
    m_clock.SetMilliseconds(100000);
    m_manager = std::make_unique<VX5SoundManager>(m_app.get(), m_clock);
    auto device = OpenLoopbackDevice();
    ASSERT_NE(nullptr, device);
    // Taken before the move hands the device to the manager. Tests use it for rendering, and it
    // must not be used after TearDown.
    m_device = device.get();
    ASSERT_TRUE(m_manager->Init(m_app.get(), std::move(device)));
}

void SoundManagerFixture::TearDown()
{
    // The manager holds a pointer to the application, so it goes first.
    m_manager.reset();
    m_app.reset();
}

void SoundManagerFixture::WriteGameFile(const std::string& relative, const std::vector<uint8_t>& bytes)
{
    m_folder.Write("game/" + relative, bytes);
}

uint32_t SoundManagerFixture::RegisterTone(const std::string& relative, uint32_t frames, uint16_t channels)
{
    WriteGameFile(relative,
                  MakeWaveFile(MakeToneSamples(frames, channels, Rate, 441.0, Amplitude), channels, Rate));
    const uint32_t index = m_manager->RegisterSound(relative, true);
    // A failed Cache is reported here, but the index is still returned.
    EXPECT_TRUE(m_manager->GetSoundByIndex(index, true)->Cache());
    return index;
}

MixedSound SoundManagerFixture::Advance(uint32_t milliseconds)
{
    m_clock.Advance(milliseconds);
    // Rendered before Think, so changes made by this Think are heard only in the next Advance.
    // Frames round down: 10 ms gives 441, 1 ms gives 44. The product is formed in 32 bits, so keep
    // milliseconds at or below 97391.
    MixedSound mixed = RenderFrames(*m_device, Rate * milliseconds / 1000);
    m_manager->Think(static_cast<float>(milliseconds));
    return mixed;
}

void SoundManagerFixture::SetSoundClock(uint32_t time)
{
    // Keeps the offset set up at the start: a time of ClockStart gives 100000 again, and
    // ClockStart + 500 gives 100500.
    m_clock.SetMilliseconds(time + (100000 - VX5SoundManager::ClockStart));
    m_manager->Think(0.0f);
    ASSERT_EQ(time, m_manager->GetTime());
}
