// Tests of the sample game's formation types: they read from its formations file with the shapes and type ids they are named for, and lay a brigade out.
#include "game/RMLoadingTestSupport.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMEntityFormationCircleType.h"
#include "game/units/RMEntityFormationType.h"
#include "game/units/RMEntityFormationWedgeType.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Each row carries a type's class, name and class id through one test run: the fixture mounts the
// sample game folder and loads the formations file, the body looks the type up, checks its id,
// then has it build a formation. The name does triple duty, as lookup key, as source of the
// expected id and as test name suffix.
struct SampleCase
{
    const char* className;
    const char* name;
    uint32_t classId;
};

class RMSampleFormationTypesTest : public RMLoadingFixture, public testing::WithParamInterface<SampleCase>
{
protected:
    // GoogleTest builds a new fixture for each row, so the mount and the load run again every
    // time.
    RMSampleFormationTypesTest()
    {
        // Mounted before the load below, whose path is relative to this folder.
        App()->GetFileManager()->Mount(new VX5Win32FileSystem(SampleGameDir().wstring()), VX5FourCC("ENTS"));
        App()->GetEntityManager()->LoadEntityFile(VX5FileReference(L"resources\\entities\\formations\\formations.xnt"));
    }
};

TEST_P(RMSampleFormationTypesTest, ShouldReadEachTypeUnderTheIdItIsNamedFor)
{
    const SampleCase& c = GetParam();
    // The cast goes to the shared base, so it does not tell box, circle and wedge apart; null
    // stops the test before the type is used.
    auto* type = dynamic_cast<RMEntityFormationType*>(
        App()->GetEntityManager()->FindType({.className = c.className, .typeName = c.name}, c.classId));
    ASSERT_NE(nullptr, type) << c.name;
    // Without this check, two zero ids would pass the comparison that follows.
    EXPECT_NE(0u, type->GetFormationType());
    EXPECT_EQ(RMEntityFormationType::FormationTypeFromName(c.name), type->GetFormationType());
    // The test owns the created formation, and the unique_ptr frees it even when an assertion
    // returns early.
    std::unique_ptr<RMEntityFormation> formation(type->CreateFormation(24));
    ASSERT_NE(nullptr, formation);
    EXPECT_EQ(24u, formation->GetNumPositions());
    EXPECT_GT(formation->GetWidth(), 0.0f);
}

// Names become suffixes such as "/Line", so they must be unique across all classes and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Types, RMSampleFormationTypesTest,
    testing::Values(SampleCase{"formationbox", "Line", RMEntityFormationBoxType::ClassId},
                    SampleCase{"formationbox", "Column", RMEntityFormationBoxType::ClassId},
                    SampleCase{"formationbox", "Open", RMEntityFormationBoxType::ClassId},
                    SampleCase{"formationbox", "Diamond", RMEntityFormationBoxType::ClassId},
                    SampleCase{"formationcircle", "Circle", RMEntityFormationCircleType::ClassId},
                    SampleCase{"formationcircle", "Ring", RMEntityFormationCircleType::ClassId},
                    SampleCase{"formationcircle", "Concave", RMEntityFormationCircleType::ClassId},
                    SampleCase{"formationwedge", "Wedge", RMEntityFormationWedgeType::ClassId},
                    SampleCase{"formationwedge", "Chevron", RMEntityFormationWedgeType::ClassId}),
    [](const testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.name); });
} // namespace
