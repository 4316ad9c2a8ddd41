// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the strategic vector map drawn from straight above with the sample game's map
// shaders shows, read back, a sprite's colour over its rectangle, a river's brush along its path, a
// city's control area in its owner's colour, a label's text at its anchor and the fog overlay
// darkening an undiscovered patch under a fogged sprite layer.
#include "game/scene/RMVectorMap.h"

#include "game/app/RMSettings.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/scene/ShaderSlot.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMWorldPatch.h"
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
#include "vx5/VX5FontManager.h"
#include "vx5/VX5StringUtils.h"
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

// The fogged sprite layer covers the patches (20, 20) to (22, 22), 11.52 map units each.
constexpr float PatchSize = 11.52f;
constexpr float FogOrigin = 20 * PatchSize;

// A ready map of the test's document over a black screen: a green sprite over (10, 10)-(40, 40),
// a red river along x = 60, the control area (60, 60)-(90, 90) of a blue faction's city, a yellow
// label "WWW" anchored at (5, 95), and a white fogged sprite over nine world patches far from the
// rest, the middle one undiscovered.
class RMVectorMapOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        WriteFiles();
        // The scene only gives the map its blend: it is not drawn.
        RMEntityWorldScene* scene = AddWorldScene();
        ASSERT_NE(nullptr, scene);
        scene->SetStrategyMapBlend(1.0f);
        Game().GetStrategyCamera().SetZoom(300.0f);
        AddOwnedCity();
        AddFoggedPatches();
        RMVectorMap& map = *Game().GetVectorMap();
        map.Load("resources\\data\\strategymap.xml");
        map.ClearOverlayTexture();
        map.UpdateFogOverlay();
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
        m_folder.Write("resources/fonts/DejaVuSerif.ttf",
                       ReadWholeFile(SampleGameDir() / "Resources/fonts/DejaVuSerif.ttf"));
        m_folder.Write("resources/fonts/fontregistry.xnt",
                       "<?xml version='1.0'?>\n<fontregistry><family><name>Serif</name><face><style>regular</style>"
                       "<file>resources\\fonts\\DejaVuSerif.ttf</file></face></family></fontregistry>\n");
        App()->GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
        m_folder.Write("resources/entities/maptextplane.xnt",
                       ReadWholeFile(SampleGameDir() / "Resources/Entities/meshes/map text plane.xnt"));
        App()->GetEntityManager()->LoadEntityFile(VX5FileReference("resources\\entities\\maptextplane.xnt"));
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
            "<quendral:maplayer quendral:layertype=\"text\" quendral:font=\"Serif\" quendral:height=\"8\" "
            "quendral:colour=\"#ff0\"><quendral:text><pos type=\"stringlist\">5, 95</pos><content>WWW</content>"
            "</quendral:text></quendral:maplayer>"
            "<quendral:maplayer quendral:layertype=\"sprite\" quendral:linecolour=\"#fff\" "
            "quendral:spritefile=\"resources\\images\\map\\brush.png\"><quendral:sprite>" +
                VX5FormatString("<pos type=\"stringlist\">%g, %g, %g, %g</pos>", FogOrigin, FogOrigin,
                                FogOrigin + 3 * PatchSize, FogOrigin + 3 * PatchSize) +
                "<coord type=\"stringlist\">0, 0, 1, 1</coord></quendral:sprite></quendral:maplayer>"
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
    // Nine discovered patches, the middle one undiscovered.
    void AddFoggedPatches() const
    {
        for (uint16_t row = 20; row < 23; ++row)
            for (uint16_t column = 20; column < 23; ++column)
            {
                RMWorldPatch* patch = Game().AddWorldPatch(std::make_unique<RMWorldPatch>(nullptr, column, row));
                patch->GetFog().fill(column == 21 && row == 21 ? RMWorldPatch::Undiscovered : 0);
                Game().MarkPatchDirty(patch);
            }
        Game().LinkWorldPatchNeighbours();
    }
    // Two thinks before the frame, as the scene's think runs before its drawing, so that the
    // labels' layout and their planes are ready.
    PlatformImage Draw() const
    {
        Game().GetVectorMap()->Think(16.0f);
        Game().GetVectorMap()->Think(16.0f);
        return DrawFromAbove(MapSpan, [&] { Game().GetVectorMap()->RenderMap(); });
    }
    // The fogged patches from above: map units FogOrigin to FogOrigin + MapSpan over the window.
    PlatformImage DrawFogged() const
    {
        RMVectorMap& map = *Game().GetVectorMap();
        map.SetVisibleRect({FogOrigin, FogOrigin, FogOrigin + MapSpan, FogOrigin + MapSpan});
        map.Think(16.0f);
        return DrawFromAboveAt(FogOrigin, FogOrigin, MapSpan, [&] { map.RenderMap(); });
    }
    // How many pixels of the rectangle (map units) are mostly red and green: the label's yellow.
    int32_t YellowPixels(float x1, float y1, float x2, float y2) const
    {
        int32_t count = 0;
        for (int32_t y = PixelOf(y1); y < PixelOf(y2); ++y)
            for (int32_t x = PixelOf(x1); x < PixelOf(x2); ++x)
            {
                const PlatformRGBA pixel = frame.GetPixel(x, y);
                count += pixel.r > 64 && pixel.g > 64 && pixel.b < 32 ? 1 : 0;
            }
        return count;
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

TEST_F(RMVectorMapOnDisplay, ShouldShowALabelsTextAboveItsAnchor)
{
    // The label is 16 map units high above its anchor's y of 95, from x = 5 to the right.
    EXPECT_GT(YellowPixels(5, 79, 55, 95), 4) << "the text's strokes";
    EXPECT_EQ(0, YellowPixels(0, 0, 55, 75)) << "nothing yellow above the label";
}

TEST_F(RMVectorMapOnDisplay, ShouldDarkenTheUndiscoveredPatchUnderTheFoggedSprites)
{
    const PlatformImage fogged = DrawFogged();
    const RMMapPixels at{Size, MapSpan};
    const auto pixel = [&](float patchX, float patchY)
    { return fogged.GetPixel(at((patchX + 0.5f) * PatchSize), at((patchY + 0.5f) * PatchSize)); };
    ExpectPixelNear(OpaqueRGB(255, 255, 255), pixel(0, 1), "a discovered patch");
    ExpectPixelNear(OpaqueRGB(255, 255, 255), pixel(2, 1), "the discovered patch beyond");
    ExpectPixelNear(OpaqueRGB(0, 0, 0), pixel(1, 1), "the undiscovered patch");
}
} // namespace

TEST(RMVectorMapOnVirtualDisplay, ShouldPassTheVectorMapDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the vector map drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The vector map is drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMVectorMapOnDisplay.*"));
}
