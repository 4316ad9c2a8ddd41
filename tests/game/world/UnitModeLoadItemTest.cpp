// Tests of the unit-mode step: its shader lists from the settings, and the walk that writes "Meshes" once.
#include "game/world/UnitModeLoadItem.h"

#include "game/RMLoadingTestSupport.h"
#include "game/app/RMSettings.h"
#include "platform/PlatformDebugOutput.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Files = std::vector<std::string>;

// A change to the settings whose other values are all off (no shadows, reflections or
// refractions, the high city shader, no level-of-detail distance), and the lists it gives.
struct ShaderCase
{
    const char* name;
    // Edits a fresh copy of the plain settings in place, so a case states only what differs from
    // them.
    std::function<void(RMSettings&)> change;
    // Both lists are compared as vectors, so the order of the files counts as well as their names.
    Files unit;
    Files building;
};

// Sets each value outright instead of relying on the defaults of RMSettings, so a changed default
// cannot shift the expected lists. A further setting that affects the lists should be given its
// value here too.
RMSettings PlainSettings()
{
    RMSettings settings;
    settings.unitShaderLODDist = 0.0f;
    settings.shadowMap = false;
    settings.unitReflections = false;
    settings.unitRefractions = false;
    settings.cityShader = RMSettings::CityShader::High;
    settings.shadowVolumes = false;
    settings.cityReflections = false;
    settings.cityRefractions = false;
    return settings;
}

class UnitModeShaderListsTest : public testing::TestWithParam<ShaderCase>
{
};

TEST_P(UnitModeShaderListsTest, ShouldListTheShadersTheSettingsAskFor)
{
    RMSettings settings = PlainSettings();
    GetParam().change(settings);
    // Called on the class with the settings alone, so these tests need neither an application nor
    // an item.
    const UnitModeLoadItem::ShaderFiles files = UnitModeLoadItem::ShaderFilesFor(settings);
    EXPECT_EQ(GetParam().unit, files.unit);
    EXPECT_EQ(GetParam().building, files.building);
}

// The distance selects between two sets: 0 and -1 keep "UnitBasic.shd", while 3.5 replaces it with
// the full and distant pair. The other unit settings append to the list. City refractions add no
// file, neither alone nor in the last case.
INSTANTIATE_TEST_SUITE_P(
    Settings, UnitModeShaderListsTest,
    testing::Values(
        ShaderCase{"Plain", [](RMSettings&) {}, {"UnitBasic.shd"}, {"Buildings Bump.shd"}},
        ShaderCase{"NegativeDistance", [](RMSettings& s) { s.unitShaderLODDist = -1.0f; }, {"UnitBasic.shd"},
                   {"Buildings Bump.shd"}},
        ShaderCase{"Distance", [](RMSettings& s) { s.unitShaderLODDist = 3.5f; }, {"UnitFull.shd", "UnitDistant.shd"},
                   {"Buildings Bump.shd"}},
        ShaderCase{"ShadowMap", [](RMSettings& s) { s.shadowMap = true; }, {"UnitBasic.shd", "SkinnedUnitShadowMap.shd"},
                   {"Buildings Bump.shd"}},
        ShaderCase{"UnitReflectionsAndRefractions",
                   [](RMSettings& s)
                   {
                       s.unitReflections = true;
                       s.unitRefractions = true;
                   },
                   {"UnitBasic.shd", "UnitReflect.shd", "UnitRefract.shd"},
                   {"Buildings Bump.shd"}},
        ShaderCase{"LowCityShader", [](RMSettings& s) { s.cityShader = RMSettings::CityShader::Low; }, {"UnitBasic.shd"},
                   {"Buildings Low.shd"}},
        ShaderCase{"ShadowVolumes", [](RMSettings& s) { s.shadowVolumes = true; }, {"UnitBasic.shd"},
                   {"Buildings Bump.shd", "ShadowVolumeFront.shd", "ShadowVolumeBack.shd"}},
        ShaderCase{"CityReflections", [](RMSettings& s) { s.cityReflections = true; }, {"UnitBasic.shd"},
                   {"Buildings Bump.shd", "BuildingReflect.shd"}},
        ShaderCase{"CityRefractionsAlone", [](RMSettings& s) { s.cityRefractions = true; }, {"UnitBasic.shd"},
                   {"Buildings Bump.shd"}},
        ShaderCase{"Everything",
                   [](RMSettings& s)
                   {
                       s.unitShaderLODDist = 3.5f;
                       // With all switches on, this case fixes the order in which the optional
                       // files follow one another.
                       s.shadowMap = s.unitReflections = s.unitRefractions = true;
                       s.shadowVolumes = s.cityReflections = s.cityRefractions = true;
                   },
                   {"UnitFull.shd", "UnitDistant.shd", "SkinnedUnitShadowMap.shd", "UnitReflect.shd", "UnitRefract.shd"},
                   {"Buildings Bump.shd", "ShadowVolumeFront.shd", "ShadowVolumeBack.shd", "BuildingReflect.shd"}}),
    [](const testing::TestParamInfo<ShaderCase>& info) { return std::string(info.param.name); });

class UnitModeLoadItemTest : public RMLoadingFixture
{
protected:
    UnitModeLoadItemTest()
    {
        // The sink holds a pointer to this fixture and appends to m_debug, so it must not outlive
        // either. It is set in the constructor body, when the members already exist.
        m_previousSink = PlatformSetDebugSink([this](const std::string& text) { m_debug += text; });
    }
    // The body of a destructor runs before the members are destroyed, so the sink is taken away
    // while m_debug is still alive.
    ~UnitModeLoadItemTest() override { PlatformSetDebugSink(m_previousSink); }

    // The statistics lines "Meshes: <seconds> seconds".
    size_t MeshesLines() const
    {
        size_t count = 0;
        // The prefix is 8 characters long, so at + 8 is the character after it. "Meshes: 0.2
        // seconds" has a digit there and counts; "Meshes: unit|archer prepared" has a "u" and does
        // not. The cast is needed because isdigit is undefined for negative char values.
        for (size_t at = m_debug.find("Meshes: "); at != std::string::npos; at = m_debug.find("Meshes: ", at + 1))
            if (at + 8 < m_debug.size() && std::isdigit(static_cast<unsigned char>(m_debug[at + 8])))
                ++count;
        return count;
    }

    // Grows through the whole test and is not emptied between steps, so a search tells whether a
    // text has been written at any time so far.
    std::string m_debug;
    PlatformDebugSink m_previousSink;
};

TEST_F(UnitModeLoadItemTest, ShouldHandleOneTypeAStepAndWriteMeshesOnce)
{
    DefineType("brigade", "legion");
    DefineType("brigade", "cohort");
    // A type the step has no work for: it takes no step of its own and is missing from the work
    // counter, which ends at 2 for three defined types.
    DefineType("guiwindow", "panel");
    UnitModeLoadItem item(App());
    ASSERT_FALSE(item.IsDone());
    // No progress is asked for, so the item has to accept a null pointer.
    item.Step(nullptr);
    EXPECT_FALSE(item.IsDone());
    EXPECT_EQ(0u, MeshesLines());
    item.Step(nullptr);
    EXPECT_TRUE(item.IsDone());
    EXPECT_EQ(2u, item.GetWorkCounter());
    // One step beyond the end. The line is counted only after it, so a second statistics line from
    // a repeated call would be caught.
    item.Step(nullptr);
    EXPECT_EQ(1u, MeshesLines());
}

TEST_F(UnitModeLoadItemTest, ShouldPrepareUnitTypesOneAStepAndNameEach)
{
    DefineType("unit", "archer");
    DefineType("unit", "spearman");
    // Defined last but handled first: after one step no unit has been prepared. The brigade type
    // still costs that step and counts as work, hence 3 at the end.
    DefineType("brigade", "cohort");
    UnitModeLoadItem item(App());
    item.Step(nullptr);
    EXPECT_EQ(std::string::npos, m_debug.find("brigade|cohort")) << "a brigade type without a miniature has nothing to prepare";
    EXPECT_EQ(std::string::npos, m_debug.find("unit|archer"));
    item.Step(nullptr);
    // The line for a unit appears in the very step that prepares it, and the check after it shows
    // that the next unit has not been started.
    EXPECT_NE(std::string::npos, m_debug.find("Meshes: unit|archer prepared with 0 unit shaders."));
    EXPECT_EQ(std::string::npos, m_debug.find("unit|spearman"));
    EXPECT_FALSE(item.IsDone());
    item.Step(nullptr);
    EXPECT_NE(std::string::npos, m_debug.find("Meshes: unit|spearman prepared with 0 unit shaders."));
    EXPECT_TRUE(item.IsDone());
    EXPECT_EQ(3u, item.GetWorkCounter());
}

TEST_F(UnitModeLoadItemTest, ShouldPassAMapWithoutRelevantTypesInOneStep)
{
    DefineType("guiwindow", "panel");
    UnitModeLoadItem item(App());
    // Even with nothing to prepare, one step is run, and by its end the statistics line has been
    // written. The work counter stays at 0 because it counts types handled and not steps.
    item.Step(nullptr);
    EXPECT_TRUE(item.IsDone());
    EXPECT_EQ(0u, item.GetWorkCounter());
    EXPECT_EQ(1u, MeshesLines());
}
} // namespace
