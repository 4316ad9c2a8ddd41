// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the strategic vector map drawn from straight above with the sample game's map
// shaders shows, read back, a sprite's colour over its rectangle, a river's brush along its path and a
// city's control area in its owner's colour.
#include "game/scene/RMVectorMap.h"

#include "game/app/RMSettings.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/scene/ShaderSlot.h"
#include "game/settlements/RMCity.h"
#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformSDLWindow.h"
#include "support/AITestWorld.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/ImageFiles.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/files/VX5FileReference.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The window shows map units 0 to 100 on both axes over its 64 x 64 pixels, y downwards.
constexpr int32_t Size = 64;
constexpr float MapSpan = 100.0f;

constexpr RMMapPixels PixelOf{Size, MapSpan};

// A ready map of the test's document over a black screen: a green sprite over (10, 10)-(40, 40),
// a red river along x = 60 and the control area (60, 60)-(90, 90) of a blue faction's city.
class RMVectorMapOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        WriteFiles();
        DefineType("RMWorldScene", "world");
        ASSERT_TRUE(Game().VX5Game::Prepare());
        Game().SetTerrainEngine(std::make_unique<VX5TerrainEngine>());
        auto* type = static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId));
        auto* scene = new RMEntityWorldScene(type);
        // The scene only gives the map its blend: it is not drawn.
        ASSERT_EQ(1u, App()->GetRootWindow()->AddChild(scene, "world", 0.0f));
        scene->SetStrategyMapBlend(1.0f);
        Game().GetStrategyCamera().SetZoom(300.0f);
        AddOwnedCity();
        RMVectorMap& map = *Game().GetVectorMap();
        map.Load("resources\\data\\strategymap.xml");
        Game().GetControlLayers() = {{0, CityId}};
        map.UpdateControlMesh();
        map.SetVisibleRect({0.0f, 0.0f, MapSpan, MapSpan});
        frame = Draw();
    }
    void TearDown() override
    {
        Game().GetFactions().clear();
        if (m_cityEntry.IsValid())
            Game().GetCities().Remove(m_cityEntry);
    }
    void WriteFiles() const
    {
        const auto shaders = SampleGameDir() / "../packs/Resources/shaders.vxa/resources/shaders";
        for (const char* name :
             {"maptext.shd", "mapspritesmonofog.shd", "mapobjectsclr.shd", "mapspritesclr.shd", "mapcontrolmesh.shd"})
            m_folder.Write(std::string("resources/shaders/") + name, ReadWholeFile(shaders / name));
        // The world scene's own slots, as flat passes.
        for (const char* name : ShaderSlot::ChooseFiles(RMSettings()))
            if (name != nullptr)
                m_folder.Write(std::string("resources/shaders/") + name,
                               "<shader><method><pass><culling>none</culling></pass></method></shader>");
        m_folder.Write("resources/images/map/mapsprites.tga", MakeTGAFile(MakeSolidTexels(4, 4, 1, 2, 3, 255)));
        m_folder.Write("resources/images/map/green.png", MakePNGFile(MakeSolidTexels(8, 8, 0, 200, 0, 255)));
        m_folder.Write("resources/images/map/brush.png", MakePNGFile(MakeSolidTexels(8, 8, 255, 255, 255, 255)));
        m_folder.Write("resources/entities/mapmesh.xnt",
                       "<?xml version=\"1.0\"?>\n<entity><class>objectmesh</class><type>MapMeshLayers</type>"
                       "<numfaces>2</numfaces><indices type=\"short\" numvals=\"6\">0, 1, 2, 2, 1, 3</indices>"
                       "<numvertices>4</numvertices><layer type=\"stringlist\">0, 2, 0, 0, 0, 0</layer>"
                       "<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" "
                       "numvals=\"12\">60, -60, 0, 90, -60, 0, 60, -90, 0, 90, -90, 0</vertexmap></entity>\n");
        App()->GetEntityManager()->LoadEntityFile(VX5FileReference("resources\\entities\\mapmesh.xnt"));
        m_folder.Write(
            "resources/data/strategymap.xml",
            "<?xml version=\"1.0\"?>\n<quendral:vectormap>"
            "<quendral:maplayer quendral:layertype=\"sprite\" quendral:usefog=\"false\" quendral:usecolour=\"true\" "
            "quendral:spritefile=\"resources\\images\\map\\green.png\"><quendral:sprite>"
            "<pos type=\"stringlist\">10, 10, 40, 40</pos><coord type=\"stringlist\">0, 0, 1, 1</coord>"
            "</quendral:sprite></quendral:maplayer>"
            "<quendral:maplayer quendral:layertype=\"objects\" quendral:objecttype=\"control\"/>"
            "<quendral:maplayer quendral:layertype=\"lines\" quendral:linewidth=\"6\" quendral:colour=\"#f00\" "
            "quendral:brushfile=\"resources\\images\\map\\brush.png\">"
            "<quendral:line>M 60 5 L 60 55</quendral:line></quendral:maplayer>"
            "</quendral:vectormap>\n");
    }
    void AddOwnedCity()
    {
        AIEntities(*App());
        AIDefineFactionType(*App(), "blue", "<article>Wardens</article><guicolour type=\"stringlist\">0, 0, 1, 1</guicolour>");
        AIAddFaction(*App(), Game(), "blue");
        m_city = std::make_unique<RMCity>(App());
        m_city->CheckIDConflict(CityId);
        m_cityEntry = Game().GetCities().Add(m_city.get(), false);
        m_city->SetFactionName(L"blue");
    }
    PlatformImage Draw() const
    {
        return DrawFromAbove(MapSpan,
                             [&]
                             {
                                 Game().GetVectorMap()->Think(16.0f);
                                 Game().GetVectorMap()->RenderMap();
                             });
    }

    static constexpr uint32_t CityId = 900;
    AIFactionStrings m_factionStrings;
    std::unique_ptr<RMCity> m_city;
    RMSpatialObjectList<RMCity>::Handle m_cityEntry;
    PlatformImage frame;
};

TEST_F(RMVectorMapOnDisplay, ShouldShowTheSpriteTheRiverAndTheControlArea)
{
    ExpectPixelNear(OpaqueRGB(0, 200, 0), frame.GetPixel(PixelOf(25), PixelOf(25)), "the middle of the sprite");
    ExpectPixelNear(OpaqueRGB(0, 0, 0), frame.GetPixel(PixelOf(45), PixelOf(25)), "beside the sprite");
    ExpectPixelNear(OpaqueRGB(255, 0, 0), frame.GetPixel(PixelOf(60), PixelOf(30)), "on the river");
    ExpectPixelNear(OpaqueRGB(0, 0, 0), frame.GetPixel(PixelOf(75), PixelOf(30)), "beside the river");
    ExpectPixelNear(OpaqueRGB(0, 0, 255), frame.GetPixel(PixelOf(75), PixelOf(75)), "inside the control area");
    ExpectPixelNear(OpaqueRGB(0, 0, 0), frame.GetPixel(PixelOf(50), PixelOf(75)), "outside the control area");
}
} // namespace

TEST(RMVectorMapOnVirtualDisplay, ShouldPassTheVectorMapDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the vector map drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The vector map is drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMVectorMapOnDisplay.*"));
}
