// RMSoundDesignTestSupport: a headless game application whose sound manager plays into OpenAL Soft's loopback device, for the sound design's tests.
#pragma once

#include "game/RMLoadingTestSupport.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/sound/RMSoundGroup.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformOpenALSoundDevice.h"
#include "support/EntityTestSupport.h"
#include "support/SoundTestSupport.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

/*
 The loading fixture's folder of loose files with a sound manager on a loopback device and a clock
 of the test's. Tones are written into the folder as WAV files; definition files are written where
 the designer reads them. The designer is made on demand and held by the application.
*/
class RMSoundDesignFixture : public RMLoadingFixture
{
protected:
    static constexpr uint32_t Rate = 44100;
    static constexpr double Amplitude = 16000.0;

    RMSoundDesignFixture()
    {
        m_clock.SetMilliseconds(100000);
        m_manager = new VX5SoundManager(App(), m_clock);
        App()->SetSoundManager(m_manager);
        std::unique_ptr<PlatformOpenALSoundDevice> device = OpenLoopbackDevice();
        m_device = device.get();
        if (device != nullptr)
            m_manager->Init(App(), std::move(device));
    }

    void SetUp() override { ASSERT_NE(nullptr, m_device) << "OpenAL Soft has no loopback device"; }

    // A stereo tone of the given milliseconds at the path below the folder.
    void WriteTone(const std::string& path, uint32_t milliseconds = 500, double frequency = 441.0) const
    {
        m_folder.Write(path, MakeWaveFile(MakeToneSamples(Rate * milliseconds / 1000, 2, Rate, frequency, Amplitude),
                                          2, Rate));
    }
    void WriteFile(const std::string& path, const std::string& text) const { m_folder.Write(path, text); }
    // The sample game's sound files and definitions, copied into the folder.
    void CopySampleSounds() const
    {
        std::filesystem::create_directories(m_folder.Path() / "resources");
        std::filesystem::copy(SampleGameDir() / "Resources" / "Sounds", m_folder.Path() / "resources" / "sounds",
                              std::filesystem::copy_options::recursive);
    }

    RMSoundDesigner& Designer()
    {
        if (App()->GetSoundDesigner() == nullptr)
            App()->SetSoundDesigner(new RMSoundDesigner(App()));
        return *App()->GetSoundDesigner();
    }
    // A group loaded from the XML text of one "soundgroup" element.
    std::unique_ptr<RMSoundGroup> LoadGroup(const std::string& xml) const
    {
        const ParsedDefinition parsed = ParseDefinition(App(), xml);
        auto group = std::make_unique<RMSoundGroup>(m_manager);
        group->Load(*parsed.definition);
        return group;
    }
    // The group step's caching done at once: every entry marked cached.
    static void MarkAllCached(RMSoundGroup& group)
    {
        for (size_t k = 0; k < group.GetSounds().size(); ++k)
            group.MarkCached(group.GetSounds()[k].soundId);
    }
    // The message of the VX5Exception that action raises; empty when it raises none.
    static std::string ErrorOf(const std::function<void()>& action)
    {
        try
        {
            action();
        }
        catch (const VX5Exception& error)
        {
            return VX5ToNarrow(error.GetMessage());
        }
        return std::string();
    }
    // Mixes milliseconds of sound, then lets the manager step.
    MixedSound Frame(uint32_t milliseconds)
    {
        m_clock.Advance(milliseconds);
        MixedSound mixed = RenderFrames(*m_device, Rate * milliseconds / 1000);
        m_manager->Think(static_cast<float>(milliseconds));
        return mixed;
    }

    PlatformFakeClock m_clock;
    VX5SoundManager* m_manager = nullptr;
    PlatformOpenALSoundDevice* m_device = nullptr;
};
