// Tests of the fire sound of a burning city, heard through the loopback device.
#include "game/settlements/RMCity.h"

#include "game/sound/RMObjectSoundTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
const int32_t BuildingFire = RMObjectSound::TypeFromName("buildingfire");

class RMCityFireHeardTest : public RMObjectSoundFixture
{
protected:
    // The loudness of a few frames of the city's updates, in decibels of the tone's full level.
    double HeardOver(RMCity& city)
    {
        MixedSound mixed;
        for (int k = 0; k < 6; ++k)
        {
            city.Update();
            mixed = Step(Sound(BuildingFire), 100);
        }
        return Decibels(mixed);
    }
    // A city three units ahead of the listener, in view and in the view area, burning so much.
    std::unique_ptr<RMCity> BurningCity(uint32_t id, float level) const
    {
        auto city = std::make_unique<RMCity>(App());
        city->CheckIDConflict(id);
        city->SetPosition(VX5Vector(0.0f, 3.0f));
        city->viewState = 2;
        city->mapViewState = 2;
        city->activeburnlevel = level;
        return city;
    }
};

TEST_F(RMCityFireHeardTest, ShouldBeHeardBurningAboveAThirdAndNotAtIt)
{
    LoadGroups();
    LoadObjectSounds("<objectsound soundtype=\"buildingfire\"><layer layertype=\"looping\" name=\"flames\" "
                     "class=\"fire\"><soundgroup name=\"step\"/><fadeouttime>50</fadeouttime></layer></objectsound>");
    const std::unique_ptr<RMCity> quiet = BurningCity(0x40001, 0.33f);
    const double silence = HeardOver(*quiet);
    EXPECT_EQ(0u, PlaybackCount(Sound(BuildingFire)));

    const std::unique_ptr<RMCity> burning = BurningCity(0x40002, 0.34f);
    const double flames = HeardOver(*burning);
    EXPECT_EQ(1u, PlaybackCount(Sound(BuildingFire)));
    EXPECT_GT(flames, silence + 20.0);
}
} // namespace
