// Tests of skills and generals: level bonuses, the levels generals lend, siege damage and the general test.
#include "game/brigades/RMBrigade.h"

#include "game/brigades/RMBrigadeFixture.h"
#include "game/world/RMGameRules.h"

#include <gtest/gtest.h>

namespace
{
// Sets skill levels on a brigade and on the generals it holds, then checks the bonus and siege
// damage they yield. A general's levels reach its holder only through the holder's contents and a
// call to UpdateGeneralSkills, so the tests fill contents first, update next and read last.
class RMBrigadeSkillsTest : public RMBrigadeFixture
{
protected:
    RMBrigade& General(RMBrigade& holder, std::array<uint32_t, 4> levels)
    {
        RMBrigade& general = BrigadeOf("<subclass>general</subclass>");
        general.skillLevels = levels;
        holder.contents.push_back(RMCmdObject::Link(general.gameListLink));
        return general;
    }
};

TEST_F(RMBrigadeSkillsTest, ShouldGiveEachLevelItsBonusAndRefuseLevelsAboveTheTop)
{
    // The bonuses are exact binary fractions, so plain equality holds. Level 4 is the top and 5
    // the first one refused.
    const float bonuses[] = {0.0f, 0.125f, 0.25f, 0.5f, 1.0f};
    for (uint32_t level = 0; level < 5; ++level)
        EXPECT_EQ(bonuses[level], RMBrigade::GetSkillLevelBonus(level)) << level;
    EXPECT_EQ("Skill level exceeds maximum levels.", ErrorOf([] { RMBrigade::GetSkillLevelBonus(5); }));
}

TEST_F(RMBrigadeSkillsTest, ShouldTakeTheBestLevelOfTheGeneralsAndAddItsOwn)
{
    RMBrigade& brigade = BrigadeOf();
    brigade.skillLevels = {2, 0, 1, 0};
    General(brigade, {0, 2, 4, 0});
    General(brigade, {1, 3, 0, 0});
    // An empty link among the contents has to be passed over.
    brigade.contents.push_back(RMCmdObject::Link());
    brigade.UpdateGeneralSkills();
    // The best is taken skill by skill, not from one general: skill 2 gets max(4, 0) = 4. Its
    // bonus is then 1.0 for the lent level plus 0.125 for the brigade's own level 1.
    EXPECT_EQ((std::array<uint32_t, 4>{1, 3, 4, 0}), brigade.generalSkillLevels);
    EXPECT_FLOAT_EQ(0.125f + 0.25f, brigade.GetSkillBonus(0));
    EXPECT_FLOAT_EQ(0.5f, brigade.GetSkillBonus(1));
    EXPECT_FLOAT_EQ(1.0f + 0.125f, brigade.GetSkillBonus(2));
    EXPECT_EQ("Skill 4 does not exist.", ErrorOf([&] { brigade.GetSkillBonus(4); }));
    EXPECT_TRUE(brigade.HasGeneral());
}

TEST_F(RMBrigadeSkillsTest, ShouldLendNoLevelsFromBrigadesThatAreNoGenerals)
{
    RMBrigade& brigade = BrigadeOf();
    RMBrigade& held = BrigadeOf();
    held.skillLevels = {4, 4, 4, 4};
    brigade.contents.push_back(RMCmdObject::Link(held.gameListLink));
    // Old lent levels must be wiped, not kept, when no general is held.
    brigade.generalSkillLevels = {3, 3, 3, 3};
    brigade.UpdateGeneralSkills();
    EXPECT_EQ((std::array<uint32_t, 4>{}), brigade.generalSkillLevels);
    EXPECT_FALSE(brigade.HasGeneral());
    EXPECT_TRUE(BrigadeOf("<subclass>general</subclass>").HasGeneral());
}

TEST_F(RMBrigadeSkillsTest, ShouldTripleSiegeDamageWithTheBestEngineering)
{
    const int32_t constant = RMRuleConstantIndex("constsiegedamageperday");
    ASSERT_GE(constant, 0);
    const float saved = g_ruleConstants[static_cast<size_t>(constant)];
    g_ruleConstants[static_cast<size_t>(constant)] = 0.5f;
    RMBrigade& brigade = BrigadeOf();
    brigade.units.resize(20);
    EXPECT_FLOAT_EQ(10.0f, brigade.GetSiegeDamagePerDay());
    brigade.skillLevels[RMBrigade::SkillEngineering] = 4;
    General(brigade, {0, 0, 0, 4});
    brigade.UpdateGeneralSkills();
    // 20 units at 0.5 give 10. Own and lent level 4 add 1.0 each, so 10 * (1 + 1 + 1) = 30.
    EXPECT_FLOAT_EQ(30.0f, brigade.GetSiegeDamagePerDay());
    // The constants are global, so the old value goes back for later tests.
    g_ruleConstants[static_cast<size_t>(constant)] = saved;
}
} // namespace
