// Tests of the fire sound of a burning farm, heard through the loopback device.
#include "game/settlements/RMEntityFarm.h"

#include "game/app/RMApp.h"
#include "game/settlements/RMBuildingTestSupport.h"
#include "game/sound/RMObjectSoundTestSupport.h"
#include "game/world/RMGame.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
const int32_t FarmFire = RMObjectSound::TypeFromName("farmfire");

// A farm that brings its own type, as the tests make buildings from the application alone.
class HeardFarm : private RMPlainBuildingTypeHolder, public RMEntityFarm
{
public:
    explicit HeardFarm(RMApp* application)
        : RMWorldObject(application), RMPlainBuildingTypeHolder(application), RMEntityFarm(&plainType)
    {
        plainType.IncrementUseCount();
    }
};

class RMEntityFarmFireHeardTest : public RMObjectSoundFixture
{
protected:
    void SetUp() override
    {
        RMObjectSoundFixture::SetUp();
        // The sound follows the farm through its entry in the game's building list.
        m_game = new RMGame(App());
        App()->SetGame(m_game);
        m_farm = std::make_unique<HeardFarm>(App());
        m_farm->CheckIDConflict(0x4601);
        m_farm->position = VX5Vector(0.0f, 3.0f);
        m_farm->viewState = 2;
        m_farm->mapViewState = 2;
        m_entry = m_game->GetBuildings().Add(m_farm.get(), false);
    }
    void TearDown() override
    {
        if (m_entry.IsValid())
            m_game->GetBuildings().Remove(m_entry);
        m_farm.reset();
        RMObjectSoundFixture::TearDown();
    }

    RMGame* m_game = nullptr;
    std::unique_ptr<HeardFarm> m_farm;
    VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding> m_entry;
};

TEST_F(RMEntityFarmFireHeardTest, ShouldBeHeardWhileItsCropBurnsAndFallSilentOnceTheFireIsOut)
{
    LoadGroups();
    LoadObjectSounds("<objectsound soundtype=\"farmfire\"><layer layertype=\"looping\" name=\"flames\" "
                     "class=\"fire\"><soundgroup name=\"step\"/><fadeouttime>50</fadeouttime></layer></objectsound>");
    m_farm->activeburnlevel = 1.0f;
    const double flames = HeardOverUpdates(*m_farm, FarmFire);
    EXPECT_EQ(1u, PlaybackCount(Sound(FarmFire)));

    m_farm->activeburnlevel = 0.0f;
    const double silence = HeardOverUpdates(*m_farm, FarmFire);
    EXPECT_GT(flames, silence + 20.0);
}
} // namespace
