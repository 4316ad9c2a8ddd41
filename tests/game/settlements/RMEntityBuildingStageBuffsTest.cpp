// Tests of the buffs a building's stage in force grants the friendly brigades of its near regions: granted
// strictly within the brigade's range value + the buff's reach, kept up to exactly that reach, never to
// catapults or sheep, ended for a brigade that leaves or changes sides.
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/settlements/RMBuildingLifeFixture.h"
#include "game/units/RMEntityBuffType.h"
#include "game/units/RMPathRegion.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace
{
// The stage's buff: "impactbonus" (kind 25) with a reach of 3.0; the brigades' range value is 1.0.
constexpr uint32_t Impact = 25;
constexpr float Reach = 3.0f;
constexpr float BrigadeRange = 1.0f;
const VX5Vector Site(50.0f, 50.0f);

class RMEntityBuildingStageBuffsTest : public RMBuildingLifeFixture
{
protected:
    RMEntityBuildingStageBuffsTest()
    {
        const std::unique_ptr<VX5ConfigNode> buff =
            VX5ConfigNode::FromXMLText(App(), "<class>buff</class><type>impactbonus</type>");
        m_buffType = std::make_unique<RMEntityBuffType>(App(), buff.get());
        RMEntityBuildingType& type =
            TypeFrom("<article>Building_Test</article><buildingstage><meshlayer>1</meshlayer>"
                     "<buff type=\"stringlist\">impactbonus, 3.0</buff></buildingstage>");
        m_building = &Place(type, 1, 1.0f);
        m_building->position = Site;
        m_building->nearRegions.push_back(&m_region);
    }
    ~RMEntityBuildingStageBuffsTest() override
    {
        m_building->buffedBrigades.clear();
        m_building->nearRegions.clear();
        m_brigades.clear();
    }

    // A brigade of the faction and subclass at that distance east of the site, in the near region.
    RMSelfTypedBrigade& BrigadeAt(float distance, int32_t faction = 1,
                                  int32_t subclass = RMBrigadeType::SubclassNone)
    {
        m_brigades.push_back(std::make_unique<RMSelfTypedBrigade>(App()));
        RMSelfTypedBrigade& brigade = *m_brigades.back();
        brigade.OwnType().subclass = subclass;
        brigade.faction = faction;
        brigade.radius = BrigadeRange;
        brigade.SetPosition(VX5Vector(Site.x + distance, Site.y));
        m_region.AddBrigade(brigade.gameListLink);
        return brigade;
    }

    RMEntityBuilding* m_building = nullptr;
    RMPathRegion m_region;
    std::unique_ptr<RMEntityBuffType> m_buffType;
    std::vector<std::unique_ptr<RMSelfTypedBrigade>> m_brigades;
};

struct GrantCase
{
    const char* name;
    float distance;
    int32_t faction;
    int32_t subclass;
    bool granted;
};
void PrintTo(const GrantCase& grant, std::ostream* out)
{
    *out << grant.name;
}

class RMEntityBuildingStageBuffGrantTest : public RMEntityBuildingStageBuffsTest,
                                           public testing::WithParamInterface<GrantCase>
{
};

TEST_P(RMEntityBuildingStageBuffGrantTest,
       ShouldGrantTheStageBuffOnlyStrictlyWithinReachToFriendlyFieldBrigades)
{
    const GrantCase& grant = GetParam();
    RMBrigade& brigade = BrigadeAt(grant.distance, grant.faction, grant.subclass);
    m_building->UpdateStageBuffs();
    EXPECT_EQ(grant.granted, brigade.HasTypeFlag(Impact));
    EXPECT_EQ(grant.granted ? 1u : 0u, m_building->buffedBrigades.size());
}

INSTANTIATE_TEST_SUITE_P(
    Brigades, RMEntityBuildingStageBuffGrantTest,
    testing::Values(GrantCase{"Within", BrigadeRange + Reach - 0.01f, 1, RMBrigadeType::SubclassNone, true},
                    GrantCase{"ExactlyAtReach", BrigadeRange + Reach, 1, RMBrigadeType::SubclassNone, false},
                    GrantCase{"Beyond", BrigadeRange + Reach + 1.0f, 1, RMBrigadeType::SubclassNone, false},
                    GrantCase{"OtherFaction", 1.0f, 2, RMBrigadeType::SubclassNone, false},
                    GrantCase{"Catapult", 1.0f, 1, RMBrigadeType::SubclassCatapult, false},
                    GrantCase{"Sheep", 1.0f, 1, RMBrigadeType::SubclassSheep, false}),
    [](const testing::TestParamInfo<GrantCase>& info) { return std::string(info.param.name); });

TEST_F(RMEntityBuildingStageBuffsTest, ShouldKeepTheBuffUpToExactlyTheReachAndEndItBeyond)
{
    RMBrigade& brigade = BrigadeAt(1.0f);
    m_building->UpdateStageBuffs();
    ASSERT_TRUE(brigade.HasTypeFlag(Impact));
    brigade.SetPosition(VX5Vector(Site.x + BrigadeRange + Reach, Site.y));
    m_building->UpdateStageBuffs();
    EXPECT_TRUE(brigade.HasTypeFlag(Impact)) << "kept at exactly the reach";
    EXPECT_EQ(1u, m_building->buffedBrigades.size());
    brigade.SetPosition(VX5Vector(Site.x + BrigadeRange + Reach + 0.5f, Site.y));
    m_building->UpdateStageBuffs();
    EXPECT_FALSE(brigade.HasTypeFlag(Impact)) << "ended beyond it";
    EXPECT_TRUE(m_building->buffedBrigades.empty());
}

TEST_F(RMEntityBuildingStageBuffsTest, ShouldEndTheBuffOfABrigadeThatChangesSides)
{
    RMBrigade& turned = BrigadeAt(1.0f);
    RMBrigade& stays = BrigadeAt(2.0f);
    m_building->UpdateStageBuffs();
    ASSERT_TRUE(turned.HasTypeFlag(Impact));
    turned.faction = 2;
    m_building->UpdateStageBuffs();
    EXPECT_FALSE(turned.HasTypeFlag(Impact));
    EXPECT_TRUE(stays.HasTypeFlag(Impact));
    EXPECT_EQ(1u, m_building->buffedBrigades.size());
}
} // namespace
