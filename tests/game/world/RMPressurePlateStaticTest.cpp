// Tests of the static pressure plate: registration on its regions, on the regions its circle reaches, and its errors.
#include "game/world/RMPressurePlateStatic.h"

#include "game/RMPlateWorldSupport.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMPressurePlateDynamic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The helpers ask the regions which plates they list, and not the plate which regions it was
// given, so the tests see the result of Initialize and not its input.
class RMPressurePlateStaticTest : public RMPlateWorldFixture
{
protected:
    bool IsRegisteredOn(uint32_t region, const RMPressurePlate& plate) const
    {
        const std::vector<RMPressurePlate*>& plates = Game().FindPathRegionById(region)->GetPlates();
        return std::find(plates.begin(), plates.end(), &plate) != plates.end();
    }
    // Regions are asked in rising id order, so the result is sorted whatever order the plate used:
    // a plate given {3, 1} yields {1, 3}. Each id from 1 to 4 must exist in the fixture's world,
    // as the lookup's result is dereferenced.
    std::vector<uint32_t> RegisteredRegions(const RMPressurePlate& plate) const
    {
        std::vector<uint32_t> ids;
        for (uint32_t id = 1; id <= 4; ++id)
            if (IsRegisteredOn(id, plate))
                ids.push_back(id);
        return ids;
    }
};

TEST_F(RMPressurePlateStaticTest, ShouldRegisterOnItsRegionsAndIgnoreItsCircle)
{
    // A radius of 100 around (6, 6) would reach all four regions, so finding only 1 and 3 shows
    // that a region list switches the circle off.
    RMPressurePlateStatic plate(L"pass", 100.0f);
    plate.GetRegions() = {3, 1};
    plate.SetOrigin(VX5Vector(6.0f, 6.0f));
    plate.Initialize(Game());
    EXPECT_EQ(RegisteredRegions(plate), (std::vector<uint32_t>{1, 3}));
}

TEST_F(RMPressurePlateStaticTest, ShouldRegisterOnEveryRegionWhoseEdgeLineComesWithinTheRadius)
{
    // Region 2's right edge lies 6 from the origin; its top edge's segment lies 2.83 away, but the
    // edge's line passes 2 away, which leads into region 4.
    RMPressurePlateStatic plate(L"well", 2.5f);
    plate.SetOrigin(VX5Vector(2.0f, 2.0f));
    plate.Initialize(Game());
    // From region 1 the edge at distance 2 leads into region 2, and from there the top edge's line
    // leads into region 4, as 2 is below 2.5. Region 3 stays out, since 6 is not. Measuring to the
    // segment would drop region 4, as 2.83 is above 2.5.
    EXPECT_EQ(RegisteredRegions(plate), (std::vector<uint32_t>{1, 2, 4}));
}

TEST_F(RMPressurePlateStaticTest, ShouldTakeItsCitysPositionAsOriginOverTheOneItWasGiven)
{
    RMCity city(App());
    city.SetName(L"Alesia");
    city.SetPosition(VX5Vector(9.0f, 2.0f));
    // The city lives on the stack and the game's list refers to it, so the entry is removed again
    // before the test ends.
    const auto entry = Game().GetCities().Add(&city, true);
    RMPressurePlateStatic plate(L"siege", 0.5f);
    plate.SetCity(L"Alesia");
    plate.SetOrigin(VX5Vector(1.0f, 1.0f));

    plate.Initialize(Game());

    EXPECT_EQ(plate.GetOrigin(), VX5Vector(9.0f, 2.0f));
    // The radius of 0.5 is too small to reach a neighbour from (9, 2). Had the given origin (1, 1)
    // been used, region 1 would be listed instead.
    EXPECT_EQ(RegisteredRegions(plate), (std::vector<uint32_t>{3}));
    Game().GetCities().Remove(entry);
}

TEST_F(RMPressurePlateStaticTest, ShouldReadItsNameAndOptionsFromTheCommandsParameters)
{
    RMPressurePlateStatic plate;
    // The first word is the name and the options follow. The origin option takes two values, the
    // radius one.
    SerializerKeyList list(L"well -radius 2.5 -origin 3 4");
    plate.ReadParameters(list);
    EXPECT_EQ(plate.GetName(), L"well");
    EXPECT_EQ(plate.GetRadius(), 2.5f);
    EXPECT_EQ(plate.GetOrigin(), VX5Vector(3.0f, 4.0f));
    EXPECT_EQ(plate.GetCity(), L"");

    RMPressurePlateStatic defaults;
    SerializerKeyList city(L"siege -city Alesia");
    defaults.ReadParameters(city);
    EXPECT_EQ(defaults.GetCity(), L"Alesia");
    EXPECT_TRUE(std::isinf(defaults.GetRadius()));
    // Without the option the origin stays a default vector, which Initialize treats as not given
    // unless regions or a city place the plate.
    EXPECT_EQ(defaults.GetOrigin(), VX5Vector());
}

TEST_F(RMPressurePlateStaticTest, ShouldReadADynamicPlatesTagAndDefaultRadius)
{
    RMPressurePlateDynamic plate;
    SerializerKeyList list(L"escort -unittag caesar");
    plate.ReadParameters(list);
    EXPECT_EQ(plate.GetName(), L"escort");
    EXPECT_EQ(plate.GetUnitTag(), L"caesar");
    // A dynamic plate falls back to a radius of 6, where a static one falls back to infinity.
    EXPECT_EQ(plate.GetRadius(), 6.0f);

    RMPressurePlateDynamic untagged;
    SerializerKeyList missing(L"escort -radius 2");
    // The tag has no default, since without it the plate could not find its brigade. A radius
    // alone is therefore refused.
    EXPECT_ANY_THROW(untagged.ReadParameters(missing));
    RMPressurePlateStatic nameless;
    SerializerKeyList empty(L"");
    EXPECT_ANY_THROW(nameless.ReadParameters(empty));
}

struct InitializeErrorCase
{
    // Becomes the last part of the test's name, so it must be unique among the rows and hold only
    // letters and digits.
    const char* name;
    std::vector<uint32_t> regions;
    std::wstring city;
    VX5Vector origin;
    float radius;
    std::wstring error;
};

class RMPressurePlateStaticErrorTest : public RMPlateWorldFixture, public testing::WithParamInterface<InitializeErrorCase>
{
};

// Regions, city, origin and radius are all set before Initialize, which is the call that judges
// them together. The setters themselves accept values that cannot be placed.
TEST_P(RMPressurePlateStaticErrorTest, ShouldRefuseAnAreaItCannotPlace)
{
    const InitializeErrorCase& c = GetParam();
    RMPressurePlateStatic plate(L"gate", c.radius);
    plate.GetRegions() = c.regions;
    plate.SetCity(c.city);
    plate.SetOrigin(c.origin);
    EXPECT_EQ(ErrorOf([&] { plate.Initialize(Game()); }), c.error);
}

// Each row leaves one thing wrong. The unknown city comes with a usable origin and radius, which
// shows that a failed lookup does not fall back to the given origin. The region row puts a valid 1
// before the missing 99. The last two rows show that a plate without regions needs both an origin
// and a radius.
INSTANTIATE_TEST_SUITE_P(
    Areas, RMPressurePlateStaticErrorTest,
    testing::Values(
        InitializeErrorCase{"UnknownCity", {}, L"Gergovia", VX5Vector(1.0f, 1.0f), 2.0f,
                            L"Could not find city named 'Gergovia' while initializing pressure plate named 'gate'."},
        InitializeErrorCase{"UnknownRegion", {1, 99}, L"", VX5Vector(), RMPressurePlateStatic::NoRadius,
                            L"Path finding region 99 does not exist while initializing the pressure plate manager."},
        InitializeErrorCase{"NoOrigin", {}, L"", VX5Vector(), 2.0f,
                            L"Pressure plate named 'gate' defines no regions and no origin."},
        InitializeErrorCase{"NoRadius", {}, L"", VX5Vector(1.0f, 1.0f), RMPressurePlateStatic::NoRadius,
                            L"Pressure plate named 'gate' defines no regions and no radius."}),
    [](const testing::TestParamInfo<InitializeErrorCase>& info) { return std::string(info.param.name); });
} // namespace
