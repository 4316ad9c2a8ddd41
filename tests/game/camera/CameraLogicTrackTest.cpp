// CameraLogicTrackTest: the track action's turn towards the side a tracked building or city faces.
#include "game/camera/CameraLogicActions.h"

#include "game/camera/CameraTestSupport.h"
#include "game/settlements/RMBuildingTestSupport.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// A city's wall point: whether it is a gate and the outward normal kept for it (none past the end
// of the normals, as before the city's entrances are cached).
struct WallCorner
{
    bool gate;
    VX5Vector outward;
};

struct FacingCase
{
    std::string name;
    bool building;
    VX5Vector buildingFacing;       // the building's entrance direction
    std::vector<WallCorner> corners; // the city's wall points
    size_t normals;                  // how many of the corners' normals the city holds
    VX5Vector heading;               // the heading after the turn
};

std::ostream& operator<<(std::ostream& out, const FacingCase& c)
{
    return out << c.name;
}

/*
 One object tracked with the following of the angle and no slide; a game frame of five seconds
 gives the whole turn in one update (the longest turn, half a round, takes 2.5 s). The camera starts
 with its heading (0, -1).
*/
class CameraLogicTrackFacing : public CameraFixture, public testing::WithParamInterface<FacingCase>
{
protected:
    ~CameraLogicTrackFacing() override
    {
        Camera().DeleteAllActions();
        if (m_cityEntry.IsValid())
            Game().GetCities().Remove(m_cityEntry);
        if (m_buildingEntry.IsValid())
            Game().GetBuildings().Remove(m_buildingEntry);
    }

    RMWorldObject& Building(const VX5Vector& facing)
    {
        m_building = std::make_unique<RMStandaloneBuilding>(App());
        m_building->position = VX5Vector(40.0f, 40.0f);
        m_building->entranceDir = facing;
        m_buildingEntry = Game().GetBuildings().Add(m_building.get(), false);
        return *m_building;
    }

    RMWorldObject& City(const std::vector<WallCorner>& corners, size_t normals)
    {
        m_city = std::make_unique<RMCity>(App());
        m_city->SetPosition(VX5Vector(40.0f, 40.0f));
        for (size_t i = 0; i < corners.size(); ++i)
        {
            m_city->wallPoints.push_back(RMCity::WallPoint{static_cast<float>(i), 1.0f, 0.0f, corners[i].gate});
            if (i < normals)
                m_city->outwardNormals.push_back(corners[i].outward);
        }
        m_cityEntry = Game().GetCities().Add(m_city.get(), false);
        return *m_city;
    }

    std::unique_ptr<RMStandaloneBuilding> m_building;
    std::unique_ptr<RMCity> m_city;
    RMSpatialObjectList<RMEntityBuilding>::Handle m_buildingEntry;
    RMSpatialObjectList<RMCity>::Handle m_cityEntry;
};

TEST_P(CameraLogicTrackFacing, ShouldTurnToLookAtTheSideTheObjectFaces)
{
    const FacingCase& c = GetParam();
    Camera().SetZoom(25.0f);
    Camera().SetFocus(VX5Vector(40.0f, 40.0f));
    Camera().UpdateCamera(0.0f, m_scene);
    RMWorldObject& object = c.building ? Building(c.buildingFacing) : City(c.corners, c.normals);
    ASSERT_TRUE(Camera().StartTracking({&object}, false, false, true));
    Game().GetGameTime().Advance(5000.0f);
    Camera().Think(16.0f);

    ASSERT_NE(Camera().GetAction(CameraLogic::SlotTrack), nullptr);
    EXPECT_NEAR(Camera().GetHeading().x, c.heading.x, 1e-4f);
    EXPECT_NEAR(Camera().GetHeading().y, c.heading.y, 1e-4f);
}

// The camera looks against the facing: the building's entrance, the city's first gate whose normal
// is kept.
INSTANTIATE_TEST_SUITE_P(
    Objects, CameraLogicTrackFacing,
    testing::Values(
        FacingCase{"BuildingFacingMapX", true, VX5Vector(1.0f, 0.0f), {}, 0, VX5Vector(-1.0f, 0.0f)},
        FacingCase{"BuildingFacingDownMapY", true, VX5Vector(0.0f, -1.0f), {}, 0, VX5Vector(0.0f, 1.0f)},
        FacingCase{"BuildingFacingAtAnAngle", true, VX5Vector(-0.6f, 0.8f), {}, 0, VX5Vector(0.6f, -0.8f)},
        FacingCase{"CityByItsFirstGate", false, VX5Vector(),
                   {{false, VX5Vector(0.0f, 1.0f)}, {true, VX5Vector(0.6f, 0.8f)}, {true, VX5Vector(-1.0f, 0.0f)}},
                   3, VX5Vector(-0.6f, -0.8f)},
        FacingCase{"CityWithoutGatesKeepsTheAngle", false, VX5Vector(),
                   {{false, VX5Vector(1.0f, 0.0f)}, {false, VX5Vector(0.0f, 1.0f)}}, 2, VX5Vector(0.0f, -1.0f)},
        FacingCase{"CityWhoseGateHasNoNormalYetKeepsTheAngle", false, VX5Vector(),
                   {{false, VX5Vector(1.0f, 0.0f)}, {true, VX5Vector(1.0f, 0.0f)}}, 1, VX5Vector(0.0f, -1.0f)}),
    [](const testing::TestParamInfo<FacingCase>& info) { return info.param.name; });
} // namespace
