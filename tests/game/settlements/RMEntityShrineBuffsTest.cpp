// Tests of a shrine's own buffs: the shrine itself, its faction's forts of a whole first stage or more within
// the buff's reach, and its faction's cities within their range value + the reach; the others of the square
// about it lose the buff, and a building that is no shrine gives none this way.
#include "game/settlements/RMBuildingLifeFixture.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityFortType.h"
#include "game/settlements/RMEntityShrineType.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The shrine's stage buff: "moralebuff" (kind 10) with a reach of 5.0, at (50, 50) for faction 1.
constexpr uint32_t Morale = 10;
constexpr float Reach = 5.0f;
constexpr int32_t Own = 1;
constexpr int32_t Other = 2;
const char* const BuffStage = "<article>Building_Test</article><buildingstage><meshlayer>1</meshlayer>"
                              "<buff type=\"stringlist\">moralebuff, 5.0</buff></buildingstage>";

class RMEntityShrineBuffsTest : public RMBuildingLifeFixture
{
protected:
    RMEntityShrineBuffsTest()
    {
        const std::unique_ptr<VX5ConfigNode> buff =
            VX5ConfigNode::FromXMLText(App(), "<class>buff</class><type>moralebuff</type>");
        m_buffTypes.push_back(std::make_unique<RMEntityBuffType>(App(), buff.get()));
    }
    ~RMEntityShrineBuffsTest() override
    {
        for (const auto& entry : m_cityEntries)
            Game().GetCities().Remove(entry);
    }
    RMEntityBuilding& Fort(int32_t faction, float stage, float east)
    {
        return Place(m_fortType, faction, stage, VX5Vector(50.0f + east, 50.0f));
    }
    // A city of range value 2.0 that far north of the shrine, in the game's city list.
    RMCity& City(int32_t faction, float north)
    {
        m_cities.push_back(std::make_unique<RMCity>(App()));
        RMCity& city = *m_cities.back();
        city.CheckIDConflict(0x40000 + static_cast<uint32_t>(m_cities.size()));
        city.faction = faction;
        city.radius = 2.0f;
        city.SetPosition(VX5Vector(50.0f, 50.0f + north));
        m_cityEntries.push_back(Game().GetCities().Add(&city, false));
        return city;
    }

    RMEntityFortType& m_fortType = TypeFrom<RMEntityFortType>("<article>Building_Test</article>");
    std::vector<std::unique_ptr<RMCity>> m_cities;
    std::vector<RMSpatialObjectList<RMCity>::Handle> m_cityEntries;
};

TEST_F(RMEntityShrineBuffsTest, ShouldBlessItselfItsStandingFortsAndItsCitiesWithinReach)
{
    RMEntityBuilding& shrine = Place(TypeFrom<RMEntityShrineType>(BuffStage), Own, 1.0f, VX5Vector(50.0f, 50.0f));
    RMEntityBuilding& standing = Fort(Own, 1.0f, Reach);
    RMEntityBuilding& unfinished = Fort(Own, 0.5f, 3.0f);
    RMEntityBuilding& enemy = Fort(Other, 2.0f, 2.0f);
    RMEntityBuilding& far = Fort(Own, 1.0f, Reach + 0.5f);
    RMCity& near = City(Own, 2.0f + Reach);
    RMCity& hostile = City(Other, 1.0f);
    RMCity& beyond = City(Own, 2.0f + Reach + 0.5f);
    // Those that may not have it lose a buff they carry.
    unfinished.AddBuff(Morale, 1.0f);
    enemy.AddBuff(Morale, 1.0f);
    hostile.AddBuff(Morale, 1.0f);
    Game().GetBuildings().Rebuild();
    Game().GetCities().Rebuild();

    shrine.UpdateShrineBuffs();
    EXPECT_TRUE(shrine.HasTypeFlag(Morale)) << "the shrine itself";
    EXPECT_TRUE(standing.HasTypeFlag(Morale)) << "a standing fort at exactly the reach";
    EXPECT_FALSE(unfinished.HasTypeFlag(Morale)) << "a fort under construction";
    EXPECT_FALSE(enemy.HasTypeFlag(Morale)) << "another side's fort";
    EXPECT_FALSE(far.HasTypeFlag(Morale)) << "a fort beyond the reach";
    EXPECT_TRUE(near.HasTypeFlag(Morale)) << "a city at exactly its range + the reach";
    EXPECT_FALSE(hostile.HasTypeFlag(Morale)) << "another side's city";
    EXPECT_FALSE(beyond.HasTypeFlag(Morale)) << "a city beyond";
}

TEST_F(RMEntityShrineBuffsTest, ShouldGiveNoneOfItsOwnWhenItIsNoShrine)
{
    RMEntityBuilding& plain = Place(TypeFrom(BuffStage), Own, 1.0f, VX5Vector(50.0f, 50.0f));
    RMEntityBuilding& fort = Fort(Own, 1.0f, 1.0f);
    Game().GetBuildings().Rebuild();
    plain.UpdateShrineBuffs();
    EXPECT_FALSE(plain.HasTypeFlag(Morale));
    EXPECT_FALSE(fort.HasTypeFlag(Morale));
}
} // namespace
