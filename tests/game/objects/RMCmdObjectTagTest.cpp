// Tests of the commandable object's command tag: made through the game scene's object tags while the object wants it in view, and marked for removal when it no longer does.
#include "game/objects/RMCmdObject.h"

#include "game/RMTagTestSupport.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMObjectTag.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A city whose command shows a tag while asked to.
class CommandingCity : public RMCity
{
public:
    explicit CommandingCity(RMApp* application) : RMWorldObject(application), RMCity(application) {}
    bool ShowsCommandTag() const override { return showsTag; }
    bool showsTag = true;
};

class RMCmdObjectTagTest : public RMTagFixture
{
protected:
    RMCmdObjectTagTest()
    {
        m_city = std::make_unique<CommandingCity>(App());
        m_city->CheckIDConflict(0x10012);
        m_city->SetPosition(VX5Vector(10.0f, 10.0f));
        m_city->viewState = 2;
        m_city->viewLevel = 2;
        m_entry = Game().GetCities().Add(m_city.get(), true);
    }
    ~RMCmdObjectTagTest() override
    {
        // The scene's end clears the running game, its city list with it.
        m_scene.reset();
        if (m_entry.IsValid())
            Game().GetCities().Remove(m_entry);
        m_city.reset();
    }
    uint32_t ObjectTags() const
    {
        uint32_t count = 0;
        for (const auto& tag : m_scene->GetTags())
            if (tag->GetKind() == RMTagBase::ObjectTagKind && !tag->IsDone())
                ++count;
        return count;
    }

    std::unique_ptr<CommandingCity> m_city;
    VX5PtrListIterTypes::tracked_iterator<RMCity> m_entry;
};

// The command object's own step of the update, where the tag is made: the city's other steps need
// the whole game's tables, which this fixture does not load.
TEST_F(RMCmdObjectTagTest, ShouldMakeTheTagOnceWhileWantedAndMarkItForRemovalAfterwards)
{
    m_city->RMCmdObject::Update();
    ASSERT_NE(nullptr, m_city->commandTag);
    EXPECT_TRUE(m_city->IsCommandTagLive());
    EXPECT_EQ(1u, ObjectTags());
    auto* tag = dynamic_cast<RMObjectTag*>(m_city->commandTag);
    ASSERT_NE(nullptr, tag);
    EXPECT_EQ(m_city.get(), tag->GetObject());
    m_city->RMCmdObject::Update();
    EXPECT_EQ(1u, ObjectTags());

    m_city->showsTag = false;
    m_city->RMCmdObject::Update();
    EXPECT_EQ(nullptr, m_city->commandTag);
    EXPECT_EQ(0u, ObjectTags());
    m_scene->UpdateTags(16.0f);
    EXPECT_TRUE(m_scene->GetTags().empty());
}

struct WantCase
{
    const char* name;
    uint32_t viewState;
    uint32_t viewLevel;
    int32_t faction;
};

class RMCmdObjectTagWanted : public RMCmdObjectTagTest, public testing::WithParamInterface<WantCase>
{
};

TEST_P(RMCmdObjectTagWanted, ShouldMakeNoTagOutOfViewOrInFog)
{
    m_city->viewState = GetParam().viewState;
    m_city->viewLevel = GetParam().viewLevel;
    m_city->faction = GetParam().faction;
    m_city->RMCmdObject::Update();
    EXPECT_EQ(nullptr, m_city->commandTag);
    EXPECT_EQ(0u, ObjectTags());
}

// A foreign city stands in a fogged place that the player has never seen.
INSTANTIATE_TEST_SUITE_P(Cases, RMCmdObjectTagWanted,
                         testing::Values(WantCase{"OutOfView", 0, 1, 0}, WantCase{"NoLevel", 2, 0, 0},
                                         WantCase{"ForeignInFog", 2, 1, 1}),
                         [](const testing::TestParamInfo<WantCase>& info)
                         { return std::string(info.param.name); });
} // namespace
