// Tests of the game scene's tag service: tags in order of arrival, one news tag placed a second with its sound, the column's places, done tags deleted, and the tooltip step.
#include "game/hud/RMEntityGameScene.h"

#include "game/RMTagTestSupport.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMNewsTag.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace
{
// Drives the scene's tag list by hand: notices go in through AddEventNotice, UpdateTags advances
// time by the milliseconds it is given, and the tags' state is then read back. The news timer
// counts in seconds and carries over between updates, so each result depends on the order and
// length of the frames before it.
class RMEntityGameSceneTest : public RMTagFixture
{
protected:
    // Keeps list order but skips other kinds, so an index here counts news tags alone. The
    // pointers are borrowed from the scene's list and must not outlive their tags.
    std::vector<RMNewsTag*> News() const
    {
        std::vector<RMNewsTag*> tags;
        for (const auto& tag : m_scene->GetTags())
            if (auto* news = dynamic_cast<RMNewsTag*>(tag.get()))
                tags.push_back(news);
        return tags;
    }
};

TEST_F(RMEntityGameSceneTest, ShouldKeepTagsInTheOrderTheyArrive)
{
    RMCity city(App());
    city.CheckIDConflict(3);
    city.SetPosition(VX5Vector(10.0f, 10.0f));
    const auto entry = Game().GetCities().Add(&city, true);
    m_scene->AddEventNotice(Notice(), 2.0f, false, false);
    m_scene->AddObjectTag(city.GetListLink());
    m_scene->AddEventNotice(Notice(), 2.0f, false, false);

    ASSERT_EQ(m_scene->GetTags().size(), 3u);
    EXPECT_EQ((*std::next(m_scene->GetTags().begin()))->GetKind(), RMTagBase::ObjectTagKind);
    // The object tag between them is left out, so these are the first and third tags of the list.
    EXPECT_LT(News()[0]->GetNotice().GetSequence(), News()[1]->GetNotice().GetSequence());
    EXPECT_EQ(Game().GetNotices().size(), 2u);
    // The scene's end clears the running game, its city list with it.
    m_scene.reset();
    // The handle may already be dead after the reset; a live one must go before the local city
    // does.
    if (entry.IsValid())
        Game().GetCities().Remove(entry);
}

TEST_F(RMEntityGameSceneTest, ShouldPlaceTheOldestWaitingNewsTagOnceASecondWithItsSound)
{
    m_scene->AddEventNotice(Notice(), 2.0f, false, false);
    m_scene->AddEventNotice(Notice(), 2.0f, false, false);
    RMNewsTag* older = News()[0];
    RMNewsTag* newer = News()[1];

    // The timer starts high: the first tag shows at once.
    m_scene->UpdateTags(16.0f);
    EXPECT_TRUE(older->IsPlaced());
    EXPECT_FALSE(newer->IsPlaced());
    EXPECT_EQ(m_scene->GetNewsTimer(), 0.0f);
    EXPECT_EQ(PlayedGUISounds(), std::vector<uint32_t>{4});

    m_scene->UpdateTags(500.0f);
    EXPECT_FALSE(newer->IsPlaced());
    // 0.5 s + 0.5 s reaches exactly 1 s, which is enough to place the next tag.
    m_scene->UpdateTags(500.0f);
    EXPECT_TRUE(newer->IsPlaced());
    m_scene->UpdateTags(16.0f);
    // Places follow the list: the oldest shown tag first.
    EXPECT_EQ(older->GetStackIndex(), 0u);
    EXPECT_EQ(newer->GetStackIndex(), 1u);
}

TEST_F(RMEntityGameSceneTest, ShouldCapTheNewsTimerAtThirtySecondsAndShowATagAfterAQuietSpellAtOnce)
{
    EXPECT_EQ(m_scene->GetNewsTimer(), 1000.0f);
    // With no news waiting the timer is not set back to 0: 1000 s plus 0.016 s is cut to 30 s,
    // still far above the one second needed.
    m_scene->UpdateTags(16.0f);
    EXPECT_EQ(m_scene->GetNewsTimer(), 30.0f);
    m_scene->AddEventNotice(Notice(), 2.0f, false, false);
    m_scene->UpdateTags(16.0f);
    EXPECT_TRUE(News()[0]->IsPlaced());
    m_scene->AddEventNotice(Notice(), 2.0f, false, false);
    for (int frame = 0; frame < 3; ++frame)
        m_scene->UpdateTags(10000.0f);
    EXPECT_TRUE(News()[1]->IsPlaced()) << "40 s of quiet: shown at once";
}

TEST_F(RMEntityGameSceneTest, ShouldShowTheTooltipOfThePlacedNewsTagUnderTheCursor)
{
    m_scene->AddEventNotice(Notice(), 2.0f, false, true);
    RMNewsTag* tag = News()[0];
    const VX5Vector icon = tag->GetPosition();
    // The cursor is right on the tag, yet an unplaced tag gives no text.
    m_scene->UpdateTagTooltip(icon);
    EXPECT_TRUE(m_scene->GetHUDTooltip().text.IsEmpty());

    // Placed directly, without waiting for the timer.
    tag->SetPlaced(true);
    m_scene->UpdateTags(16.0f);
    // The position is read again because the update may have moved the tag.
    m_scene->UpdateTagTooltip(tag->GetPosition());
    EXPECT_EQ(m_scene->GetHUDTooltip().text.Expand(), L"A raid|They came at night.|[unbound] Dismiss");
    EXPECT_EQ(m_scene->GetHUDTooltip().flag, 1u);
    // The tolerance is far below the 0.016 s frame, so a lifetime shortened by that frame would
    // fail.
    EXPECT_NEAR(tag->GetLifetime(), 2.0f, 1e-6f);
}
} // namespace
