// Tests of the sample game's factions: a headless start loads the four faction types, the rules file gives their constants, and each makes its faction with its names and brigade types.
#include "game/RMSampleDefinitionsFixture.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class RMSampleFactions : public RMSampleDefinitionsFixture
{
protected:
    // The lookup hands back a general type, so the cast yields null both for a name that is not
    // found and for a type of another kind. Tests assert on the result before using it.
    RMEntityFactionType* Type(const std::string& name) const
    {
        return dynamic_cast<RMEntityFactionType*>(m_application->GetEntityManager()->FindType(
            {.className = "faction", .typeName = name}, RMEntityFactionType::ClassId));
    }
    // The caller owns the faction, which goes when the pointer leaves the test's scope. The cast
    // is unchecked, so the name must be that of a faction type.
    std::unique_ptr<RMEntityFaction> Make(const std::string& name) const
    {
        return std::unique_ptr<RMEntityFaction>(static_cast<RMEntityFaction*>(m_application->GetEntityManager()->AddEntity(
            {.className = "faction", .typeName = name}, RMEntityFactionType::ClassId)));
    }
};

struct SampleCase
{
    const char* type;
    const wchar_t* name;
    const wchar_t* adjective;
    // Order counts: the test compares this list element by element with the type names in the
    // order the faction gives them.
    std::vector<std::string> brigadeTypes;
    float hostility;
    const wchar_t* hostilityName;
};

class RMSampleFactionTypes : public RMSampleFactions, public testing::WithParamInterface<SampleCase>
{
};
} // namespace

TEST_P(RMSampleFactionTypes, ShouldMakeTheFactionWithItsNamesBrigadesAndConstants)
{
    RMEntityFactionType* type = Type(GetParam().type);
    ASSERT_NE(nullptr, type);
    // The rule constants are loaded before hostility is read, since the expected value of each
    // type comes from them.
    m_application->GetGame()->LoadGlobals();
    // Exact comparison works here because 0, 1, 2.5 and 4 all have exact float representations.
    EXPECT_EQ(GetParam().hostility, type->GetHostility());
    const std::unique_ptr<RMEntityFaction> faction = Make(GetParam().type);
    ASSERT_NE(nullptr, faction);
    EXPECT_EQ(GetParam().name, faction->GetName());
    EXPECT_EQ(GetParam().adjective, faction->GetAdjective());
    EXPECT_EQ(GetParam().hostilityName, faction->GetHostilityName());
    std::vector<std::string> brigadeTypes;
    for (const RMBrigadeType* brigadeType : faction->GetBrigadeTypes())
        brigadeTypes.push_back(brigadeType->GetSpec().typeName);
    EXPECT_EQ(GetParam().brigadeTypes, brigadeTypes);
    EXPECT_NE(0.0f, type->GetGUIColour().a);
}

// The four hostilities also pin their wording: 0 and 1 both read as Peaceful, 2.5 as Wary and 4 as
// Warlike. Each case takes its faction type's name as its suffix, so those names must be unique
// and valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    Types, RMSampleFactionTypes,
    testing::Values(SampleCase{"Wanderers", L"the wandering folk", L"wandering", {}, 1.0f, L"Peaceful"},
                    SampleCase{"Korthenia", L"Korthenia", L"Korthenian", {}, 0.0f, L"Peaceful"},
                    SampleCase{"Wardens", L"the Wardens of the Fells", L"Warden", {"infantryline", "catapultbrigade"},
                               2.5f, L"Wary"},
                    SampleCase{"Marchmen", L"the Marchmen", L"Marcher", {"catapultbrigade"}, 4.0f, L"Warlike"}),
    [](const testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.type); });

TEST_F(RMSampleFactions, ShouldReadThePlayersFactionWhole)
{
    const RMEntityFactionType* type = Type("Korthenia");
    ASSERT_NE(nullptr, type);
    EXPECT_EQ(L"Korthen", type->GetHomeCity());
    EXPECT_TRUE(type->CanBuildTriremes());
    EXPECT_EQ(1, type->GetShieldSlot());
    EXPECT_FLOAT_EQ(2.5f, type->GetBannerOffset().y);
    EXPECT_FLOAT_EQ(0.8f, type->GetGUIColour().r);
    EXPECT_FLOAT_EQ(0.1f, type->GetGUIColour().g);
    EXPECT_FLOAT_EQ(0.2f, type->GetUnitColour(1).b);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((RMEntityFactionType::ShieldPair{0, 1}), type->GetUnitShields(RMEntityFactionType::ShieldNormal));
}
