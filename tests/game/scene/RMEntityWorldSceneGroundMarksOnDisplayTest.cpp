// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the ground marks drawn from straight above with the sample game's highlight
// shader and atlas show, read back, the green square under the player's selected city on the strategy map,
// and in the close view the green dots under a selected brigade's units and its formation handles.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMSettings.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/scene/ShaderSlot.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/settlements/RMCity.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityFormationType.h"
#include "game/scene/RMPointingTestSupport.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The window shows map units 0 to 100 on both axes over its 64 x 64 pixels, y downwards.
constexpr int32_t Size = 64;
constexpr float MapSpan = 100.0f;

constexpr RMMapPixels PixelOf{Size, MapSpan};

// A ready world scene with the sample highlight shader and atlas (every other slot a flat pass),
// and a selected city of the player's of radius 30 at map (50, 50).
class RMGroundMarksOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        WriteFlatSlotShaders();
        m_folder.Write("resources/shaders/UnitHighlight.shd",
                       ReadWholeFile(SampleGameDir() / "../packs/Resources/shaders.vxa/resources/shaders/UnitHighlight.shd"));
        m_folder.Write("resources/images/highlight.tga", ReadWholeFile(SampleGameDir() / "Resources/images/highlight.tga"));
        m_scene = AddReadyWorldScene();
        ASSERT_NE(nullptr, m_scene);
        g_ruleColours[0] = VX5Colour(0.0f, 1.0f, 0.0f, 1.0f);
        m_city = std::make_unique<RMCity>(App());
        m_city->CheckIDConflict(CityId);
        m_city->SetPosition(VX5Vector(50.0f, 50.0f));
        m_city->faction = static_cast<int32_t>(Game().GetPlayerFaction());
        m_city->radius = 30.0f;
        m_city->viewState = 2;
        m_cityEntry = Game().GetCities().Add(m_city.get(), false);
        Game().GetSelection().push_back(Game().FindCmdObjectById(m_city->GetID()));
    }
    void TearDown() override
    {
        Game().GetSelection().clear();
        if (m_cityEntry.IsValid())
            Game().GetCities().Remove(m_cityEntry);
        RMResetGameRules();
    }

    static constexpr uint32_t CityId = 900;
    RMEntityWorldScene* m_scene = nullptr;
    std::unique_ptr<RMCity> m_city;
    RMSpatialObjectList<RMCity>::Handle m_cityEntry;
};

TEST_F(RMGroundMarksOnDisplay, ShouldMarkTheSelectedCityWithAGreenSquareOnTheStrategyMap)
{
    m_scene->SetStrategyMapBlend(0.8f);
    const PlatformImage frame = DrawFromAbove(MapSpan, [&] { m_scene->DrawTerrainOverlay(true); });
    ExpectPixelNear(OpaqueRGB(0, 255, 0), frame.GetPixel(PixelOf(50.0f), PixelOf(50.0f)), "under the city");
    ExpectPixelNear(OpaqueRGB(0, 0, 0), frame.GetPixel(PixelOf(60.0f), PixelOf(50.0f)), "beside the square");
}
TEST_F(RMGroundMarksOnDisplay, ShouldShowTheSelectedBrigadesUnitDotsAndHandlesInTheCloseView)
{
    // Close in, at zoom 20, the world is seen without the strategy map: the selection marks show.
    Game().GetStrategyCamera().SetZoom(20.0f);
    m_scene->UpdateBlendFactors();
    ASSERT_EQ(0.0f, m_scene->GetStrategyMapBlend());
    Game().GetSelection().clear();

    // A brigade of the player's at map (5, 5) facing +v, 4 wide and 2 deep, with two units in view;
    // the window shows map units 0 to 10.
    constexpr float Span = 10.0f;
    constexpr RMMapPixels Pixel{Size, Span};
    DefineType("formationbox", "line");
    auto* formationType = dynamic_cast<RMEntityFormationType*>(
        App()->GetEntityManager()->FindType({"formationbox", "line"}, VX5EntityBaseType::ClassId));
    ASSERT_NE(nullptr, formationType);
    RMSelfTypedBrigade brigade(App());
    brigade.faction = static_cast<int32_t>(Game().GetPlayerFaction());
    brigade.SetPosition(VX5Vector(5.0f, 5.0f));
    brigade.SetDirection(VX5Vector(0.0f, 1.0f));
    std::unique_ptr<RMEntityFormation> formation(formationType->CreateFormation(1));
    formation->SetMeasurements(4.0f, 2.0f, 1.0f, 1.0f);
    brigade.SetFormation(std::move(formation), RMFormationManager::LocalTarget);
    RMPlacedUnits units(App());
    const VX5Vector dots[2] = {VX5Vector(3.0f, 8.0f), VX5Vector(7.0f, 8.0f)};
    for (const VX5Vector& place : dots)
    {
        RMEntityUnit* unit = units.At(place);
        unit->visible = 1;
        brigade.units.emplace_back(nullptr, unit);
    }
    brigade.SetSelectedFlag();
    Game().GetSelection().push_back(Game().FindCmdObjectById(brigade.GetID()));

    VX5Vector frontHandle;
    brigade.GetFormationPos(frontHandle, RMFormationManager::LocalTarget, 0, 0.2f, 0.0f, nullptr, nullptr);
    const PlatformImage frame = DrawFromAbove(Span, [&] { m_scene->DrawTerrainOverlay(false); });
    for (const VX5Vector& place : dots)
        ExpectPixelNear(OpaqueRGB(0, 255, 0), frame.GetPixel(Pixel(place.x), Pixel(place.y)), "under a unit");
    ExpectPixelNear(OpaqueRGB(0, 255, 0), frame.GetPixel(Pixel(frontHandle.x), Pixel(frontHandle.y)),
                    "on the front handle");
    ExpectPixelNear(OpaqueRGB(0, 0, 0), frame.GetPixel(Pixel(5.0f), Pixel(8.0f)), "between the dots");
    ExpectPixelNear(OpaqueRGB(0, 0, 0), frame.GetPixel(Pixel(9.5f), Pixel(1.0f)), "away from the brigade");
    Game().GetSelection().clear();
}
} // namespace

TEST(RMGroundMarksOnVirtualDisplay, ShouldPassTheGroundMarkDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the ground mark drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The ground marks are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMGroundMarksOnDisplay.*"));
}
