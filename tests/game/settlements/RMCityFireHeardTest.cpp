// Tests of the fire sound of a burning city, heard through the loopback device.
#include "game/settlements/RMCity.h"

#include "game/sound/RMObjectSoundTestSupport.h"
#include "game/world/RMGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
const int32_t BuildingFire = RMObjectSound::TypeFromName("buildingfire");

class RMCityFireHeardTest : public RMObjectSoundFixture
{
protected:
    // A city three units ahead of the listener, in view and in the view area, burning so much.
    RMCity& BurningCity(uint32_t id, float level)
    {
        m_cities.push_back(std::make_unique<RMCity>(App()));
        RMCity* city = m_cities.back().get();
        city->CheckIDConflict(id);
        city->SetPosition(VX5Vector(0.0f, 3.0f));
        city->viewState = 2;
        city->mapViewState = 2;
        city->activeburnlevel = level;
        // Fed, so that no hunger buff (which this game does not define) is given.
        city->cargo[RMCmdObject::CargoSupplies].amount = 100.0f;
        m_entries.push_back(m_game->GetCities().Add(city, false));
        return *city;
    }
    void SetUp() override
    {
        RMObjectSoundFixture::SetUp();
        // The sounds follow the city through its entry in the game's city list.
        m_game = new RMGame(App());
        App()->SetGame(m_game);
    }
    void TearDown() override
    {
        for (const auto& entry : m_entries)
            if (entry.IsValid())
                m_game->GetCities().Remove(entry);
        m_cities.clear();
        RMObjectSoundFixture::TearDown();
    }

    RMGame* m_game = nullptr;
    std::vector<std::unique_ptr<RMCity>> m_cities;
    std::vector<RMSpatialObjectList<RMCity>::Handle> m_entries;
};

TEST_F(RMCityFireHeardTest, ShouldBeHeardBurningAboveAThirdAndNotAtIt)
{
    LoadGroups();
    LoadObjectSounds("<objectsound soundtype=\"buildingfire\"><layer layertype=\"looping\" name=\"flames\" "
                     "class=\"fire\"><soundgroup name=\"step\"/><fadeouttime>50</fadeouttime></layer></objectsound>");
    const double silence = HeardOverUpdates(BurningCity(0x40001, 0.33f), BuildingFire);
    EXPECT_EQ(0u, PlaybackCount(Sound(BuildingFire)));

    const double flames = HeardOverUpdates(BurningCity(0x40002, 0.34f), BuildingFire);
    EXPECT_EQ(1u, PlaybackCount(Sound(BuildingFire)));
    EXPECT_GT(flames, silence + 20.0);
}
} // namespace
