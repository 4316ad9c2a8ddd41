// Tests of the object tag: following its object, its text, background and progress bar, and the gears that turn with the game's time.
#include "game/world/RMObjectTag.h"

#include "game/RMTagTestSupport.h"
#include "game/settlements/RMCity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
// A city whose tag hook shows its text with half progress and whose tag stands at (0.4, 0.3).
class TaggedCity : public RMCity
{
public:
    // RMWorldObject is a virtual base, so this most derived class has to construct it itself,
    // ahead of RMCity.
    explicit TaggedCity(RMApp* application) : RMWorldObject(application), RMCity(application) {}
    // Each call sets the tag's state again from the fields below, so a test picks the outcome by
    // changing state before it adds the tag.
    void BuildProgressTooltip(RMObjectTag& tag) override
    {
        tag.SetDisplayState(state);
        tag.SetProgress(0.5f);
        tag.SetPortraitSlot(9);
        ++hooks;
    }
    // Answers a fixed point whatever the window, and keeps the size the tag asked with. The method
    // is const, hence the mutable askedSize.
    void GetScreenAnchor(VX5Vector& out, const VX5EntityGUIWindow&, bool, bool, const VX5Vector& size,
                         VX5Vector*) const override
    {
        out = VX5Vector(0.4f, 0.3f);
        askedSize = size;
    }
    // With 0 the tag shows its text and background, with 1 it hides them.
    uint32_t state = 0;
    uint32_t hooks = 0;
    mutable VX5Vector askedSize;
};

class RMObjectTagTest : public RMTagFixture
{
protected:
    RMObjectTagTest()
    {
        // The fixture owns the city; the game's list gets a raw pointer and answers the entry
        // needed to take it out again.
        m_city = std::make_unique<TaggedCity>(App());
        m_city->CheckIDConflict(12);
        m_city->SetPosition(VX5Vector(10.0f, 10.0f));
        m_entry = Game().GetCities().Add(m_city.get(), true);
        m_scene->SetTagAlpha(0.5f);
        Game().GetGameTime().SetMsecInDay(1000.0f);
    }
    ~RMObjectTagTest() override
    {
        // The order matters: the scene and its tags go while the city they follow still exists,
        // then the list entry, and the city last, so that the list never holds a dead pointer.
        m_scene.reset();
        // A test may already have removed the entry, which leaves it invalid here.
        if (m_entry.IsValid())
            Game().GetCities().Remove(m_entry);
        m_city.reset();
    }
    VX5PtrListIterTypes::tracked_iterator<RMCmdObject> Link() const { return m_city->GetListLink(); }

    std::unique_ptr<TaggedCity> m_city;
    VX5PtrListIterTypes::tracked_iterator<RMCity> m_entry;
};

TEST_F(RMObjectTagTest, ShouldStandWhereItsObjectSaysAndShowItsText)
{
    m_scene->AddObjectTag(Link());
    ASSERT_EQ(m_scene->GetTags().size(), 1u);
    const auto& tag = static_cast<const RMObjectTag&>(*m_scene->GetTags().front());

    EXPECT_EQ(m_city->hooks, 1u);
    // Adding the tag has already asked for the anchor, with a size of 0.24375 by 0.05.
    EXPECT_EQ(m_city->askedSize, VX5Vector(0.025f + 0.21875f, 0.05f));
    // The tag's own position lies 0.025 right of and below the anchor, while its icon starts on
    // the anchor itself.
    ExpectAt(tag.GetPosition(), 0.425f, 0.325f);
    ExpectAt(tag.GetPart(RMTagBase::Icon)->GetPosition(), 0.4f, 0.3f);
    EXPECT_EQ(tag.GetPart(RMTagBase::Icon)->GetAlpha(), 0.5f);
    // The display state read before the hook was 2: the first frame hides the text.
    EXPECT_FALSE(tag.GetPart(RMTagBase::Text)->IsVisible());
    // This frame works with the state 0 that the hook left behind, so the text appears.
    m_scene->UpdateTags(16.0f);

    const VX5EntityGUIWindow* text = tag.GetPart(RMTagBase::Text);
    EXPECT_TRUE(text->IsVisible());
    EXPECT_EQ(text->GetAlpha(), 0.5f);
    // That is (0.4625, 0.30625): 0.0375 right of the background's left edge and 0.003125 below its
    // top.
    ExpectAt(text->GetPosition(), 0.425f + 0.025f + 0.0125f, 0.325f - 0.021875f + 0.003125f);
    const VX5EntityGUIWindow* background = tag.GetPart(RMTagBase::Background);
    EXPECT_TRUE(background->IsVisible());
    EXPECT_FALSE(background->IsDisabled());
    ExpectAt(background->GetPosition(), 0.425f, 0.325f - 0.021875f);
    const VX5EntityGUIWindow* bar = tag.GetPart(RMTagBase::ProgressBar);
    ExpectAt(bar->GetPosition(), 0.425f + 0.025f + 0.0125f, 0.325f + 0.025f - 0.01875f);
    // The full width of 0.21875 is scaled by the hook's progress: 0.109375 at one half.
    EXPECT_EQ(bar->GetSize(), VX5Vector(0.21875f * 0.5f, 0.009375f));
    EXPECT_EQ(tag.GetPart(RMTagBase::LargeGear)->GetSize(), VX5Vector(0.075f, 0.075f));
    ExpectAt(tag.GetPart(RMTagBase::SmallGear)->GetPosition(), 0.425f + 0.015625f, 0.325f - 0.040625f);
    EXPECT_FALSE(tag.GetPart(RMTagBase::Arrow)->IsVisible());
    EXPECT_FALSE(tag.GetPart(RMTagBase::CloseButton)->IsVisible());
}

TEST_F(RMObjectTagTest, ShouldHideItsTextAndBackgroundOutsideDisplayStateZero)
{
    // Set before the tag is added, because adding it already runs the hook.
    m_city->state = 1;
    m_scene->AddObjectTag(Link());
    m_scene->UpdateTags(16.0f);
    const RMTagBase& tag = *m_scene->GetTags().front();
    EXPECT_FALSE(tag.GetPart(RMTagBase::Text)->IsVisible());
    EXPECT_FALSE(tag.GetPart(RMTagBase::Background)->IsVisible());
    // The progress bar does not depend on the display state.
    EXPECT_TRUE(tag.GetPart(RMTagBase::ProgressBar)->IsVisible());
}

TEST_F(RMObjectTagTest, ShouldTurnItsGearsWithTheScaledTimeAndStopThemWhilePaused)
{
    m_scene->AddObjectTag(Link());
    const auto& tag = static_cast<const RMObjectTag&>(*m_scene->GetTags().front());
    Game().GetGameTime().Advance(1000.0f);
    m_scene->UpdateTags(1000.0f);
    const float pi = std::numbers::pi_v<float>;
    // One second of game time turns the large gear by 45 degrees and the small one by 135 the
    // other way, three times as fast.
    EXPECT_FLOAT_EQ(tag.GetLargeGearAngle(), pi / 4.0f);
    EXPECT_FLOAT_EQ(tag.GetSmallGearAngle(), -3.0f * pi / 4.0f);
    EXPECT_FLOAT_EQ(tag.GetPart(RMTagBase::LargeGear)->GetRotation(), pi / 4.0f);
    // The light (-1, 2, -1) / sqrt(6) turned about y by pi / 4.
    const RMTagBase::Vector4 light = *tag.GetPartVector(RMTagBase::LargeGear, "GUILight");
    EXPECT_NEAR(light[0], -std::sqrt(2.0f) / std::sqrt(6.0f), 1e-6f);
    EXPECT_NEAR(light[1], 2.0f / std::sqrt(6.0f), 1e-6f);
    EXPECT_NEAR(light[2], 0.0f, 1e-6f);

    // Eleven seconds in all take both gears past a full turn: the large one reaches 11 pi / 4,
    // which wraps to 3 pi / 4, and the small one -33 pi / 4, which wraps to -pi / 4. Each keeps
    // its own sign.
    for (int k = 0; k < 10; ++k)
    {
        Game().GetGameTime().Advance(1000.0f);
        m_scene->UpdateTags(1000.0f);
    }
    EXPECT_GE(tag.GetLargeGearAngle(), 0.0f);
    EXPECT_LT(tag.GetLargeGearAngle(), 2.0f * pi);
    EXPECT_LE(tag.GetSmallGearAngle(), 0.0f);
    EXPECT_GT(tag.GetSmallGearAngle(), -2.0f * pi);

    const float angle = tag.GetLargeGearAngle();
    Game().GetGameTime().SetPaused(true);
    Game().GetGameTime().Advance(1000.0f);
    // The scene still gets a full second here, so the angle holds only if the gears follow the
    // game's clock and not this argument.
    m_scene->UpdateTags(1000.0f);
    EXPECT_EQ(tag.GetLargeGearAngle(), angle);
}

TEST_F(RMObjectTagTest, ShouldBeDoneOnceItsObjectIsGoneKeepingItsPosition)
{
    m_scene->AddObjectTag(Link());
    const RMTagBase* tag = m_scene->GetTags().front().get();
    // Only the list entry goes; the city object itself lives on in m_city.
    Game().GetCities().Remove(m_entry);
    // Removal takes two frames: this one marks the tag done but keeps it in the list, so the raw
    // pointer can still be read. The next one drops the tag and its windows, after which the
    // pointer must not be used.
    m_scene->UpdateTags(16.0f);
    ASSERT_EQ(m_scene->GetTags().size(), 1u);
    EXPECT_TRUE(tag->IsDone());
    ExpectAt(tag->GetPosition(), 0.425f, 0.325f);
    m_scene->UpdateTags(16.0f);
    EXPECT_TRUE(m_scene->GetTags().empty());
    EXPECT_TRUE(Items().GetChildren().empty());
}
} // namespace
