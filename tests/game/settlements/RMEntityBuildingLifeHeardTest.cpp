// Tests of a building's stage sound heard through the loopback device: within 30 units of the listener at a
// whole stage, not beyond, and not while the stage is still being raised.
#include "game/settlements/RMEntityBuilding.h"

#include "game/settlements/RMEntityBuildingType.h"
#include "game/sound/RMObjectSoundTestSupport.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace
{
const int32_t MineSound = RMObjectSound::TypeFromName("mine");

// Where the building stands from the listener, at what stage, and whether its stage sound is heard.
struct HeardCase
{
    const char* name;
    float distance;
    float stage;
    bool heard;
};
void PrintTo(const HeardCase& heard, std::ostream* out)
{
    *out << heard.name;
}

/*
 The listener stands at the origin. A building of two stages whose sound is "mine" (the "clash"
 tone, at full level at any distance, so that only the building's own reach decides) stands along
 the listener's view at the case's distance, in view.
*/
class RMEntityBuildingLifeHeardTest : public RMObjectSoundFixture,
                                      public testing::WithParamInterface<HeardCase>
{
protected:
    void SetUp() override
    {
        RMObjectSoundFixture::SetUp();
        m_game = new RMGame(App());
        App()->SetGame(m_game);
        const std::unique_ptr<VX5ConfigNode> keys = VX5ConfigNode::FromXMLText(
            App(), "<buildingstage><meshlayer>1</meshlayer><sound>mine</sound></buildingstage>"
                   "<buildingstage><meshlayer>2</meshlayer><sound>mine</sound></buildingstage>");
        m_type = std::make_unique<RMEntityBuildingType>(App(), keys.get());
    }
    void TearDown() override
    {
        if (App()->GetSoundDesigner() != nullptr)
            App()->GetSoundDesigner()->ClearObjectSounds();
        for (const auto& entry : m_entries)
            if (entry.IsValid())
                m_game->GetBuildings().Remove(entry);
        m_buildings.clear();
        RMObjectSoundFixture::TearDown();
    }

    RMEntityBuilding& Building(float distance, float stage)
    {
        m_type->IncrementUseCount();
        m_buildings.emplace_back(static_cast<RMEntityBuilding*>(m_type->CreateEntity()));
        RMEntityBuilding& building = *m_buildings.back();
        building.CheckIDConflict(0x30001);
        // Map (x, y) stands at (y, h, x): ahead of the listener along z.
        building.position = VX5Vector(distance, 0.0f);
        building.stage = stage;
        building.viewState = 2;
        building.mapViewState = 2;
        m_entries.push_back(m_game->GetBuildings().Add(&building, false));
        return building;
    }
    RMGame* m_game = nullptr;
    std::unique_ptr<RMEntityBuildingType> m_type;
    std::vector<std::unique_ptr<RMEntityBuilding>> m_buildings;
    std::vector<RMSpatialObjectList<RMEntityBuilding>::Handle> m_entries;
};

TEST_P(RMEntityBuildingLifeHeardTest, ShouldSoundItsStageOnlyWithinThirtyUnitsOfTheListener)
{
    LoadGroups();
    LoadObjectSounds(
        "<objectsound soundtype=\"mine\"><layer layertype=\"looping\" name=\"picks\" class=\"work\">"
        "<soundgroup name=\"clash\"/><fadeouttime>50</fadeouttime></layer></objectsound>");
    const HeardCase& c = GetParam();
    const double loudness = HeardOverUpdates(Building(c.distance, c.stage), MineSound);
    EXPECT_EQ(c.heard ? 1u : 0u, PlaybackCount(Sound(MineSound)));
    if (c.heard)
    {
        EXPECT_GT(loudness, -20.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, RMEntityBuildingLifeHeardTest,
                         testing::Values(HeardCase{"StandingNear", 25.0f, 1.0f, true},
                                         HeardCase{"StandingBeyondThirty", 31.0f, 1.0f, false},
                                         HeardCase{"SecondStageRisingNear", 25.0f, 1.5f, false}),
                         [](const testing::TestParamInfo<HeardCase>& info)
                         { return std::string(info.param.name); });
} // namespace
