// Tests of the game scene's tag service: news tags in front, object tags at the back, one news tag placed a second with its sound, the column's places, done tags deleted, and the tooltip step.
#include "game/hud/RMEntityGameScene.h"

#include "game/RMTagTestSupport.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMNewsTag.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class RMEntityGameSceneTest : public RMTagFixture
{
protected:
    std::vector<RMNewsTag*> News() const
    {
        std::vector<RMNewsTag*> tags;
        for (const auto& tag : m_scene->GetTags())
            if (auto* news = dynamic_cast<RMNewsTag*>(tag.get()))
                tags.push_back(news);
        return tags;
    }
};

TEST_F(RMEntityGameSceneTest, ShouldPutNewsTagsInFrontAndObjectTagsAtTheBack)
{
    RMCity city(App());
    city.CheckIDConflict(3);
    city.SetPosition(VX5Vector(10.0f, 10.0f));
    const auto entry = Game().GetCities().Add(&city, true);
    m_scene->AddEventNotice(Notice(), 2.0f, false, false);
    m_scene->AddObjectTag(city.GetListLink());
    m_scene->AddEventNotice(Notice(), 2.0f, false, false);

    ASSERT_EQ(m_scene->GetTags().size(), 3u);
    EXPECT_EQ(m_scene->GetTags().back()->GetKind(), RMTagBase::ObjectTagKind);
    EXPECT_EQ(News()[0]->GetNotice().GetSequence(), 1u);
    EXPECT_EQ(Game().GetNotices().size(), 2u);
    m_scene.reset();
    Game().GetCities().Remove(entry);
}

TEST_F(RMEntityGameSceneTest, ShouldPlaceTheOldestWaitingNewsTagOnceASecondWithItsSound)
{
    m_scene->AddEventNotice(Notice(), 2.0f, false, false);
    m_scene->AddEventNotice(Notice(), 2.0f, false, false);
    RMNewsTag* older = News()[1];
    RMNewsTag* newer = News()[0];

    m_scene->UpdateTags(600.0f);
    EXPECT_FALSE(older->IsPlaced());
    m_scene->UpdateTags(600.0f);
    EXPECT_TRUE(older->IsPlaced());
    EXPECT_FALSE(newer->IsPlaced());
    EXPECT_EQ(m_scene->GetNewsTimer(), 0.0f);
    EXPECT_EQ(PlayedGUISounds(), std::vector<uint32_t>{4});

    m_scene->UpdateTags(500.0f);
    EXPECT_FALSE(newer->IsPlaced());
    m_scene->UpdateTags(500.0f);
    EXPECT_TRUE(newer->IsPlaced());
    m_scene->UpdateTags(16.0f);
    // Places follow the list: the newest placed tag next to the message log.
    EXPECT_EQ(newer->GetStackIndex(), 0u);
    EXPECT_EQ(older->GetStackIndex(), 1u);
}

TEST_F(RMEntityGameSceneTest, ShouldCapTheNewsTimerAtThirtySeconds)
{
    m_scene->UpdateTags(100000.0f);
    EXPECT_EQ(m_scene->GetNewsTimer(), 30.0f);
}

TEST_F(RMEntityGameSceneTest, ShouldShowTheTooltipOfThePlacedNewsTagUnderTheCursor)
{
    m_scene->AddEventNotice(Notice(), 2.0f, false, true);
    RMNewsTag* tag = News()[0];
    const VX5Vector icon = tag->GetPosition();
    m_scene->UpdateTagTooltip(icon);
    EXPECT_TRUE(m_scene->GetHUDTooltip().text.IsEmpty());

    tag->SetPlaced(true);
    m_scene->UpdateTags(16.0f);
    m_scene->UpdateTagTooltip(tag->GetPosition());
    EXPECT_EQ(m_scene->GetHUDTooltip().text.Expand(), L"A raid|They came at night.|[unbound] Dismiss");
    EXPECT_EQ(m_scene->GetHUDTooltip().flag, 1u);
    EXPECT_NEAR(tag->GetLifetime(), 2.0f, 1e-6f);
}
} // namespace
