// Tests of the buffs a building's stage in force grants the friendly brigades of its near regions: granted
// strictly within the brigade's range value + the buff's reach, kept up to exactly that reach, never to
// catapults or sheep, ended for a brigade that leaves or changes sides, and ended once the stage in force
// no longer grants them or the building changes hands.
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/settlements/RMBuildingLifeFixture.h"
#include "game/units/RMEntityBuffType.h"
#include "game/units/RMPathRegion.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// The first stage's buff: "impactbonus" (kind 25) with a reach of 3.0; the second stage's "moralebuff"
// (kind 10) with the same reach. The brigades' range value is 1.0.
constexpr uint32_t Impact = 25;
constexpr uint32_t Morale = 10;
constexpr float Reach = 3.0f;
constexpr float BrigadeRange = 1.0f;
const VX5Vector Site(50.0f, 50.0f);

class RMEntityBuildingStageBuffsTest : public RMBuildingLifeFixture
{
protected:
    RMEntityBuildingStageBuffsTest()
    {
        for (const char* kind : {"impactbonus", "moralebuff"})
        {
            const std::unique_ptr<VX5ConfigNode> buff =
                VX5ConfigNode::FromXMLText(App(), std::string("<class>buff</class><type>") + kind + "</type>");
            m_buffTypes.push_back(std::make_unique<RMEntityBuffType>(App(), buff.get()));
        }
        RMEntityBuildingType& type =
            TypeFrom("<article>Building_Test</article><buildingstage><meshlayer>1</meshlayer>"
                     "<buff type=\"stringlist\">impactbonus, 3.0</buff></buildingstage>"
                     "<buildingstage><meshlayer>2</meshlayer>"
                     "<buff type=\"stringlist\">moralebuff, 3.0</buff></buildingstage>");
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
// What becomes of a brigade's buff from the first stage when the building changes: a later stage grants
// its own buff instead, the ruins grant none, and a building that changed hands keeps no buff on the
// brigades of its former side.
struct ChangeCase
{
    const char* name;
    float stage;
    int32_t faction;
    bool impact;
    bool morale;
};
void PrintTo(const ChangeCase& change, std::ostream* out)
{
    *out << change.name;
}

class RMEntityBuildingStageChangeTest : public RMEntityBuildingStageBuffsTest,
                                        public testing::WithParamInterface<ChangeCase>
{
};

TEST_P(RMEntityBuildingStageChangeTest, ShouldEndTheBuffsThatTheStageInForceNoLongerGrants)
{
    const ChangeCase& change = GetParam();
    RMBrigade& brigade = BrigadeAt(1.0f);
    m_building->UpdateStageBuffs();
    ASSERT_TRUE(brigade.HasTypeFlag(Impact));
    m_building->stage = change.stage;
    m_building->faction = change.faction;
    m_building->UpdateStageBuffs();
    EXPECT_EQ(change.impact, brigade.HasTypeFlag(Impact));
    EXPECT_EQ(change.morale, brigade.HasTypeFlag(Morale));
    EXPECT_EQ(change.impact || change.morale ? 1u : 0u, m_building->buffedBrigades.size());

    // Back at the first stage and side, the brigade has the first stage's buff alone.
    m_building->stage = 1.0f;
    m_building->faction = 1;
    m_building->UpdateStageBuffs();
    EXPECT_TRUE(brigade.HasTypeFlag(Impact));
    EXPECT_FALSE(brigade.HasTypeFlag(Morale));
    ASSERT_EQ(1u, m_building->buffedBrigades.size());
    EXPECT_EQ(std::vector<uint32_t>{Impact}, m_building->buffedBrigades.front().kinds);
}

INSTANTIATE_TEST_SUITE_P(Changes, RMEntityBuildingStageChangeTest,
                         testing::Values(ChangeCase{"Unchanged", 1.0f, 1, true, false},
                                         ChangeCase{"StageUp", 2.0f, 1, false, true},
                                         ChangeCase{"DownToRuins", 0.0f, 1, false, false},
                                         ChangeCase{"ChangedHands", 1.0f, 2, false, false}),
                         [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });
} // namespace
