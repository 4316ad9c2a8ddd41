// Tests of the building's saved-game record: the keys it writes and leaves out, a round trip, the stage bound a load
// keeps (also for a type without stages and for a hostile negative stage), and what a contained building keeps.
#include "game/settlements/RMEntityBuilding.h"

#include "RMBuildingLifeFixture.h"
#include "game/factions/RMEntityFaction.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <sstream>
#include <string>

namespace
{
// Saves a placed building into an XML element and loads it back into that same building, so a
// value proves restored only if it differed just before the load. Where a test needs a record that
// Save would not write, the saved text is edited as a string and parsed again, or a typed value is
// added straight to the element. The parameterised tests run one body over a table of cases: one
// table for the keys written, one for the stage after a load.
constexpr int32_t Red = 0;
constexpr int32_t Blue = 1;

using RMEntityBuildingSaveTest = RMBuildingLifeFixture;

std::string TextOf(const VX5XMLTree& element)
{
    std::ostringstream out;
    element.WriteText(out, "");
    return out.str();
}

std::string SavedText(const RMEntityBuilding& building)
{
    VX5XMLTree element(L"building");
    building.Save(element);
    return TextOf(element);
}

// The saved text with one more key before the closing tag.
std::unique_ptr<VX5XMLTree> WithKey(const std::string& saved, const std::string& key)
{
    // With children the element ends in a closing tag and the key goes before it. Without any it
    // is self-closed, so <building id='5'/> is cut at its last "/>" and becomes <building id='5'>,
    // then the key, then </building>.
    std::string text = saved;
    const size_t close = text.rfind("</building>");
    if (close == std::string::npos)
        text = text.substr(0, text.rfind("/>")) + ">" + key + "</building>";
    else
        text.insert(close, key);
    return std::make_unique<VX5XMLTree>(text, false);
}

// Looks for the bare opening tag: "stage" is not found inside <buildingstage>, and an element
// written with attributes or self-closed does not count.
bool Writes(const std::string& text, const char* key)
{
    return text.find(std::string("<") + key + ">") != std::string::npos;
}

// The values set on the building before it is saved, then whether the key of each is expected in
// the text.
struct SaveCase
{
    const char* name;
    float stage;
    float hitpoints;
    float food;
    float fire;
    bool writesStage;
    bool writesHitPoints;
    bool writesFood;
    bool writesFire;
};

class RMEntityBuildingSaveKeys : public RMBuildingLifeFixture, public testing::WithParamInterface<SaveCase>
{
};

TEST_P(RMEntityBuildingSaveKeys, ShouldWriteOnlyTheKeysThatDifferFromTheirDefaults)
{
    const SaveCase& c = GetParam();
    RMEntityBuilding& building = Place(TwoStageType(), Red, c.stage);
    building.hitpoints = c.hitpoints;
    building.cargo[RMCmdObject::CargoSupplies].amount = c.food;
    building.activeburnlevel = c.fire;
    const std::string text = SavedText(building);
    EXPECT_NE(std::string::npos, text.find("<building id='" + std::to_string(building.GetID()) + "'")) << text;
    // The faction is expected in every case, as it has no default that would leave it out.
    EXPECT_TRUE(Writes(text, "faction")) << text;
    EXPECT_EQ(c.writesStage, Writes(text, "stage")) << text;
    EXPECT_EQ(c.writesHitPoints, Writes(text, "hitpoints")) << text;
    EXPECT_EQ(c.writesFood, Writes(text, "cargo")) << text;
    EXPECT_EQ(c.writesFire, Writes(text, "activeburnlevel")) << text;
}

// The default stage is the type's full count: 2.0 of two stages is left out, while 1.5 and the
// ruins' 0.0 are written. For the other three values the default is zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMEntityBuildingSaveKeys,
    testing::Values(SaveCase{"Complete", 2.0f, 0.0f, 0.0f, 0.0f, false, false, false, false},
                    SaveCase{"HalfBuilt", 1.5f, 0.0f, 0.0f, 0.0f, true, false, false, false},
                    SaveCase{"Ruined", 0.0f, 0.0f, 0.0f, 0.0f, true, false, false, false},
                    SaveCase{"Burning", 2.0f, 40.0f, 6.0f, 0.5f, false, true, true, true}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST_F(RMEntityBuildingSaveTest, ShouldRestoreWhatItSavedAndStartItsRunTimeStateAfresh)
{
    RMEntityBuilding& building = Place(TwoStageType(), Red, 1.25f);
    building.hitpoints = 30.0f;
    building.cargo[RMCmdObject::CargoSupplies].amount = 8.0f;
    building.activeburnlevel = 0.4f;
    VX5XMLTree element(L"building");
    building.Save(element);

    // Every saved value is overwritten, so that the checks below can pass only through Load.
    building.stage = 2.0f;
    building.hitpoints = 0.0f;
    building.cargo[RMCmdObject::CargoSupplies].amount = 0.0f;
    building.activeburnlevel = 0.0f;
    // Set after the save, so the record cannot hold 0.7; the zero expected below comes from Load
    // resetting it.
    building.burnlevel = 0.7f;
    building.Load(element);
    EXPECT_FLOAT_EQ(1.25f, building.stage);
    EXPECT_FLOAT_EQ(30.0f, building.hitpoints);
    EXPECT_FLOAT_EQ(8.0f, building.cargo[RMCmdObject::CargoSupplies].amount);
    EXPECT_FLOAT_EQ(0.4f, building.activeburnlevel);
    // The run-time state starts afresh: a lasting fire is not saved.
    EXPECT_FLOAT_EQ(0.0f, building.burnlevel);
    EXPECT_EQ(Red, building.GetControllingFaction());
    EXPECT_FALSE(building.revealPending);
}

TEST_F(RMEntityBuildingSaveTest, ShouldJoinTheFactionItWasSavedUnder)
{
    RMEntityBuilding& building = Place(TwoStageType(), Red, 2.0f);
    building.faction = Blue;
    VX5XMLTree element(L"building");
    building.Save(element);
    // Back to Red, so that Load itself has to make the change to Blue.
    building.faction = Red;
    building.Load(element);
    EXPECT_EQ(Blue, building.GetControllingFaction());
    // The faction field alone would not show that the building was also entered in Blue's own
    // list, so the list is walked.
    bool member = false;
    for (const auto& link : Game().GetFaction(Blue)->GetBuildings())
        member = member || link.Get() == &building;
    EXPECT_TRUE(member);
}

struct StageCase
{
    const char* name;
    // Stages of the type.
    int stages;
    // The saved "stage" element; none when empty.
    const char* saved;
    float loaded;
};

class RMEntityBuildingSaveStages : public RMBuildingLifeFixture, public testing::WithParamInterface<StageCase>
{
protected:
    // Builds a type with that many stages; zero gives a type with an article and no stage at all.
    RMEntityBuildingType& TypeOfStages(int stages)
    {
        std::string keys = "<article>Building_Test</article>";
        for (int k = 0; k < stages; ++k)
            keys += "<buildingstage><meshlayer>" + std::to_string(k) + "</meshlayer></buildingstage>";
        return TypeFrom(keys);
    }
};

TEST_P(RMEntityBuildingSaveStages, ShouldKeepTheLoadedStageWithinTheStageBound)
{
    const StageCase& c = GetParam();
    // A stage of 0.5 is the default of none of these types, so Save writes the element that is cut
    // out below. It is also no case's expected result, so a Load that left the stage alone would
    // fail.
    RMEntityBuilding& building = Place(TypeOfStages(c.stages), Red, 0.5f);
    std::string saved = SavedText(building);
    // Without the saved stage: the case gives its own, or none.
    const size_t from = saved.find("<stage>");
    ASSERT_NE(std::string::npos, from) << saved;
    // The 8 is the length of "</stage>": for <stage>0.5</stage> the closing tag starts 10
    // characters in, and 18 are erased.
    saved.erase(from, saved.find("</stage>") + 8 - from);
    const std::unique_ptr<VX5XMLTree> element =
        WithKey(saved, *c.saved != '\0' ? std::string("<stage>") + c.saved + "</stage>" : std::string());
    building.Load(*element);
    EXPECT_FLOAT_EQ(c.loaded, building.stage);
    // The building updates at the loaded stage without a range error.
    EXPECT_NO_THROW(building.CheckStageRange());
}

// With three stages the bound is 0 to 3: 7 becomes 3 and -2 becomes 0. A type without stages still
// counts as complete at 1, not at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMEntityBuildingSaveStages,
    testing::Values(StageCase{"MissingMeansComplete", 3, "", 3.0f},
                    StageCase{"AboveTheStagesIsCut", 3, "7", 3.0f},
                    StageCase{"WithinTheStagesIsKept", 3, "1.5", 1.5f},
                    StageCase{"NegativeIsRuins", 3, "-2", 0.0f},
                    StageCase{"NoStagesStandsComplete", 0, "", 1.0f},
                    StageCase{"NoStagesKeepsOne", 0, "1", 1.0f}),
    [](const testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

// A Fast Infoset document carries floats as typed values, also one that is no number: the building loads as ruins
// and updates without a range error.
TEST_F(RMEntityBuildingSaveTest, ShouldLoadAStageOfNoNumberAsRuins)
{
    RMEntityBuilding& building = Place(TwoStageType(), Red, 1.0f);
    VX5XMLTree element(L"building");
    // The qualified call bypasses the building's own Save, which would write its stage of 1.0; the
    // element then gets the one added below.
    building.RMCmdObject::Save(element);
    float stage = std::numeric_limits<float>::quiet_NaN();
    VX5Serializer<float>().Bind(stage)->SaveChild(L"stage", element);
    building.Load(element);
    // Comparisons with NaN are false, so a bound made of plain less-than tests could let it
    // through. This check would catch that too, as NaN does not equal zero.
    EXPECT_EQ(0.0f, building.stage);
    EXPECT_NO_THROW(building.CheckStageRange());
}

TEST_F(RMEntityBuildingSaveTest, ShouldLeaveTheStageOfAContainedBuildingToItsContainer)
{
    RMEntityBuilding& container = Place(TwoStageType(), Red, 2.0f);
    RMEntityBuilding& building = Place(TwoStageType(), Red, 0.5f);
    // The link alone makes the building a contained one. Standing free, its stage of 0.5 and its
    // 12 hitpoints would both be written.
    building.containerLink = container.GetListLink();
    building.hitpoints = 12.0f;
    const std::string text = SavedText(building);
    EXPECT_FALSE(Writes(text, "stage")) << text;
    EXPECT_FALSE(Writes(text, "hitpoints")) << text;
    // Load must pass over these keys even when a record carries them: the building keeps 0.5 and
    // 12 instead of taking 2 and 99.
    const std::unique_ptr<VX5XMLTree> element = WithKey(text, "<stage>2</stage><hitpoints>99</hitpoints>");
    building.Load(*element);
    EXPECT_FLOAT_EQ(0.5f, building.stage);
    EXPECT_FLOAT_EQ(12.0f, building.hitpoints);
    building.containerLink = RMCmdObject::Link();
}
} // namespace
