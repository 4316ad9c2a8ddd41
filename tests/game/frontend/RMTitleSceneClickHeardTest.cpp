// RMTitleSceneClickHeardTest: a click on the menu of the title scene is heard: the sample game's sound for
// "buttondefault" mixed by OpenAL Soft's loopback device in the frames after the click, silence before.
#include "game/frontend/RMFrontEndTestSupport.h"

#include "game/app/RMSettings.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/sound/RMSoundGroup.h"
#include "game/world/SoundGroupLoadItem.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformOpenALSoundDevice.h"
#include "support/SoundTestSupport.h"
#include "vx5/VX5SoundManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace
{
constexpr uint32_t Rate = 44100;

/*
 The front end's fixture with a sound manager playing into a loopback device on a clock of the
 test's, the sample game's sounds copied into the folder, the designer started and its groups
 cached by the loading step, and the sound detail on.
*/
class RMTitleSceneClickHeard : public RMFrontEndFixture
{
protected:
    RMTitleSceneClickHeard()
    {
        m_clock.SetMilliseconds(100000);
        m_manager = new VX5SoundManager(App(), m_clock);
        App()->SetSoundManager(m_manager);
        std::unique_ptr<PlatformOpenALSoundDevice> device = OpenLoopbackDevice();
        m_device = device.get();
        if (device != nullptr)
            m_manager->Init(App(), std::move(device));
    }

    void SetUp() override
    {
        ASSERT_NE(nullptr, m_device) << "OpenAL Soft has no loopback device";
        std::filesystem::copy(SampleGameDir() / "Resources" / "Sounds", m_folder.Path() / "resources" / "sounds",
                              std::filesystem::copy_options::recursive);
        RMSoundDesigner& designer = *App()->GetSoundDesigner();
        ASSERT_EQ(1, designer.Init());
        SoundGroupLoadItem groups(App());
        for (int32_t step = 0; step < 1000 && !groups.IsDone(); ++step)
        {
            float done = 0.0f;
            ASSERT_EQ(1, groups.Step(&done));
        }
        ASSERT_TRUE(groups.IsDone());
        const auto group = designer.FindSoundGroup("guibuttondefault");
        ASSERT_NE(group.Get(), nullptr);
        ASSERT_GT(group.Get()->GetCachedCount(), 0u);
        App()->GetSettings().advancedSoundDetail = RMSettings::AdvancedSoundDetail::High;
    }

    // Mixes that many milliseconds of sound, then lets the manager step.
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

TEST_F(RMTitleSceneClickHeard, ShouldMixTheButtonSoundAfterAMenuClickAndNothingBefore)
{
    RMTitleSceneWindow& title = OpenTitle(true);
    ASSERT_EQ(1u, m_result);
    MixedSound before = Frame(50);
    before.Append(Frame(50));
    EXPECT_LT(before.Peak(0, before.GetFrames()), 1e-4) << "the menu is silent until a click";

    ClickEntry(title, L"options");
    MixedSound after = Frame(50);
    after.Append(Frame(100));
    EXPECT_GT(after.Peak(0, after.GetFrames()), 0.02) << "the click is heard";
    EXPECT_GT(after.Level(0, 0, after.GetFrames()) + after.Level(1, 0, after.GetFrames()), 0.005);
}
} // namespace
