// Tests of the news command through the sound device: the tag it posts is heard when the scene places it, and
// not before.
#include "game/RMTagTestSupport.h"

#include "game/scripting/RMScriptCommandAddNewsTag.h"
#include "platform/PlatformOpenALSoundDevice.h"
#include "support/SoundTestSupport.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/VX5ScriptManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr uint32_t Rate = 44100;
// The fixture's tag tone: a sine of peak 8000, played at minus its sound type in dB.
constexpr double TonePeak = 8000.0;

class RMScriptNewsHeardTest : public RMTagFixture
{
protected:
    uint32_t Run(const std::wstring& line)
    {
        return App()->GetScriptManager().ParseCommand(line)->Execute(0.0f, 0.0f, m_script);
    }
    MixedSound Listen(uint32_t milliseconds) const
    {
        auto* device = static_cast<PlatformOpenALSoundDevice*>(App()->GetSoundManager()->GetDevice());
        return RenderFrames(*device, Rate * milliseconds / 1000);
    }

    VX5Script m_script{&App()->GetScriptManager(), L"news"};
};

TEST_F(RMScriptNewsHeardTest, ShouldBeHeardWhenTheSceneShowsThePostedTagAndNotBefore)
{
    ASSERT_EQ(VX5ScriptCommand::Done,
              Run(L"addnewstag -title Raid::TITLE -command Raid::COMMAND \"They came.\" 2"));
    const MixedSound before = Listen(50);
    EXPECT_EQ(0.0, before.Peak(0, before.GetFrames())) << "posting alone plays nothing";
    EXPECT_TRUE(PlayedGUISounds().empty());

    m_scene->UpdateTags(16.0f);

    EXPECT_EQ(std::vector<uint32_t>{RMScriptCommandAddNewsTag::NoticeSound}, PlayedGUISounds());
    const MixedSound after = Listen(50);
    // The notice's sound type is played 4 dB down; both channels carry the mono tone.
    const double expected =
        SineLevel(TonePeak) *
        std::pow(10.0, -static_cast<double>(RMScriptCommandAddNewsTag::NoticeSound) / 20.0);
    for (uint32_t channel = 0; channel < 2; ++channel)
        EXPECT_GT(after.Level(channel, 0, after.GetFrames()), 0.25 * expected) << "channel " << channel;
}
} // namespace
