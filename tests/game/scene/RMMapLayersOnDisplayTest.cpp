// System tests on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise) of the strategic map's object layers with the sample game's map shaders, drawn
// from straight above: the sample's control mesh, assigned as the campaign map's city records give it,
// shows every city's area in its owner's colour around the city's anchor; a "traderoute" layer shows
// the player's route's markers every 2.0 along it and nothing of another faction's route.
#include "game/scene/RMVectorMap.h"

#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/scene/RMStraightRoutes.h"
#include "game/settlements/RMCity.h"
#include "support/AITestWorld.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/ImageFiles.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5FileReference.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace
{
constexpr int32_t Size = 64;
// The campaign map: patches 44 to 75 on both axes, 11.52 map units each.
constexpr float MapOrigin = 44 * 11.52f;
constexpr float MapSpan = 32 * 11.52f;

// A city record of the campaign map's description: its id, anchor and control layer.
struct CityRecord
{
    uint32_t id;
    float x;
    float y;
    uint32_t layer;
};

std::vector<CityRecord> SampleCityRecords()
{
    const std::string description = ReadWholeFile(SampleGameDir() / "../tools/maps/Korthen_full.xml");
    const std::regex city(R"re(<city [^>]*id="(\d+)" anchor="([\d.]+) ([\d.]+)"[^>]* controllayer="(\d+)")re");
    std::vector<CityRecord> records;
    for (auto match = std::sregex_iterator(description.begin(), description.end(), city);
         match != std::sregex_iterator(); ++match)
        records.push_back({static_cast<uint32_t>(std::stoul((*match)[1])), std::stof((*match)[2]),
                           std::stof((*match)[3]), static_cast<uint32_t>(std::stoul((*match)[4]))});
    return records;
}

// A colour of its own for each city, so that areas running into one another are told apart.
PlatformRGBA CityColour(size_t index)
{
    static constexpr uint8_t Colours[][3] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},     {255, 255, 0},
                                             {0, 255, 255}, {255, 0, 255}, {255, 255, 255}, {128, 128, 0}};
    const uint8_t* colour = Colours[index % std::size(Colours)];
    return OpaqueRGB(colour[0], colour[1], colour[2]);
}

// The map's shaders over a world scene at blend 1 and zoom 300, and a map of the test's document:
// the fixtures' common ground.
class RMMapLayersOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    bool PrepareScene()
    {
        if (!OpenDisplayOrSkip(Size))
            return false;
        const auto shaders = SampleGameDir() / "../packs/Resources/shaders.vxa/resources/shaders";
        for (const char* name :
             {"maptext.shd", "mapspritesmonofog.shd", "mapobjectsclr.shd", "mapspritesclr.shd", "mapcontrolmesh.shd"})
            m_folder.Write(std::string("resources/shaders/") + name, ReadWholeFile(shaders / name));
        WriteFlatSlotShaders();
        // The object layers' sprites, all of one colour (blue, green, red, alpha).
        m_folder.Write("resources/images/map/mapsprites.tga", MakeTGAFile(MakeSolidTexels(8, 8, 0, 128, 255, 255)));
        // The scene only gives the map its blend: it is not drawn.
        RMEntityWorldScene* scene = AddWorldScene();
        EXPECT_NE(nullptr, scene);
        if (scene == nullptr)
            return false;
        scene->SetStrategyMapBlend(1.0f);
        Game().GetStrategyCamera().SetZoom(300.0f);
        return !HasFailure();
    }
    // Loads a map of the layers and draws it over the square of span map units from (left, top).
    PlatformImage DrawMap(const std::string& layers, float left, float top, float span)
    {
        m_folder.Write("resources/data/strategymap.xml",
                       "<?xml version=\"1.0\"?>\n<quendral:vectormap>" + layers + "</quendral:vectormap>\n");
        RMVectorMap& map = *Game().GetVectorMap();
        map.Load("resources\\data\\strategymap.xml");
        map.UpdateControlMesh();
        map.SetVisibleRect({left, top, left + span, top + span});
        map.Think(16.0f);
        return DrawFromAboveAt(left, top, span, [&] { map.RenderMap(); });
    }
};

// The sample's control mesh under a "control" object layer, each city of the campaign map's records
// owned by a faction of the city's colour and assigned the mesh layer its record names.
class RMSampleControlMeshOnDisplay : public RMMapLayersOnDisplay
{
protected:
    void SetUp() override
    {
        if (!PrepareScene())
            return;
        m_records = SampleCityRecords();
        ASSERT_EQ(8u, m_records.size()) << "the campaign map's cities";
        m_folder.Write("resources/entities/mapmesh.xnt",
                       ReadWholeFile(SampleGameDir() / "../tools/maps/map control layers.xnt"));
        App()->GetEntityManager()->LoadEntityFile(VX5FileReference("resources\\entities\\mapmesh.xnt"));
        AddCities();
        frame = DrawMap("<quendral:maplayer quendral:layertype=\"objects\" quendral:objecttype=\"control\"/>",
                        MapOrigin, MapOrigin, MapSpan);
    }
    void TearDown() override
    {
        Game().GetFactions().clear();
        for (auto& entry : m_cityEntries)
            Game().GetCities().Remove(entry);
    }
    void AddCities()
    {
        AIEntities(*App());
        for (size_t k = 0; k < m_records.size(); ++k)
        {
            const PlatformRGBA colour = CityColour(k);
            const std::string faction = "owner" + std::to_string(k);
            AIDefineFactionType(*App(), faction,
                                VX5FormatString("<article>Wardens</article><guicolour type=\"stringlist\">%g, %g, %g, 1"
                                                "</guicolour>",
                                                colour.r / 255.0, colour.g / 255.0, colour.b / 255.0));
            AIAddFaction(*App(), Game(), faction);
            m_cities.push_back(std::make_unique<RMCity>(App()));
            m_cities.back()->CheckIDConflict(m_records[k].id);
            m_cityEntries.push_back(Game().GetCities().Add(m_cities.back().get(), false));
            m_cities.back()->SetFactionName(VX5ToWide(faction));
            Game().GetControlLayers()[m_records[k].layer] = m_records[k].id;
        }
    }

    AIFactionStrings m_factionStrings;
    std::vector<CityRecord> m_records;
    std::vector<std::unique_ptr<RMCity>> m_cities;
    std::vector<RMSpatialObjectList<RMCity>::Handle> m_cityEntries;
    PlatformImage frame;
};

TEST_F(RMSampleControlMeshOnDisplay, ShouldShowEveryCitysAreaInItsOwnersColourAroundItsAnchor)
{
    const RMMapPixels at{Size, MapSpan};
    for (size_t k = 0; k < m_records.size(); ++k)
        ExpectPixelNear(CityColour(k), frame.GetPixel(at(m_records[k].x - MapOrigin), at(m_records[k].y - MapOrigin)),
                        "the anchor of city " + std::to_string(m_records[k].id));
    // The mesh covers the whole map: nothing of the black clear colour is left in its corners (a pixel
    // in from the frame's edge, where the mesh's edge falls on the pixels' centres).
    for (const auto& [x, y] : {std::pair{1, 1}, {Size - 2, 1}, {1, Size - 2}, {Size - 2, Size - 2}})
        EXPECT_TRUE(IsLitPixel(frame.GetPixel(x, y))) << "pixel " << x << ", " << y;
}

// Two routes of 12 map units along x, their markers in the sprites' orange, under a "traderoute" layer
// as the sample's: the player's at y = 4, another faction's at y = 12.
class RMRouteMarkersOnDisplay : public RMMapLayersOnDisplay
{
protected:
    static constexpr float Span = 16.0f;
    static constexpr float Length = 12.0f;

    void SetUp() override
    {
        if (!PrepareScene())
            return;
        m_routes.Add(Length, 4.0f, static_cast<int32_t>(Game().GetPlayerFaction()));
        m_routes.Add(Length, 12.0f, static_cast<int32_t>(Game().GetPlayerFaction()) + 1);
        frame = DrawMap("<quendral:maplayer quendral:layertype=\"objects\" quendral:objecttype=\"traderoute\" "
                        "quendral:objectfile=\"resources\\images\\map\\mapsprites.tga\" quendral:usecolour=\"true\" "
                        "quendral:minviewdist=\"50\" quendral:maxviewdist=\"2000\"/>",
                        0.0f, 0.0f, Span);
    }
    void TearDown() override { m_routes.Clear(); }
    PlatformRGBA PixelAt(float x, float y) const
    {
        const RMMapPixels at{Size, Span};
        return frame.GetPixel(at(x), at(y));
    }

    RMStraightRoutes m_routes{App()};
    PlatformImage frame;
};

TEST_F(RMRouteMarkersOnDisplay, ShouldShowThePlayersMarkersEvery2AlongTheRouteAndNoOtherFactions)
{
    // Markers 1.2 long every 2.0 from 1.0 to 2.0 before the end, the gaps between them empty.
    for (float d = 1.0f; d <= Length - 2.0f; d += 2.0f)
    {
        ExpectPixelNear(OpaqueRGB(255, 128, 0), PixelAt(d, 4.0f), "the marker at " + std::to_string(d));
        ExpectPixelNear(OpaqueRGB(0, 0, 0), PixelAt(d + 1.0f, 4.0f), "the gap after " + std::to_string(d));
    }
    ExpectPixelNear(OpaqueRGB(0, 0, 0), PixelAt(Length - 1.0f, 4.0f), "past the last marker");
    ExpectPixelNear(OpaqueRGB(0, 0, 0), PixelAt(1.0f, 5.0f), "beside the marker");
    for (float d = 1.0f; d <= Length - 2.0f; d += 2.0f)
        ExpectPixelNear(OpaqueRGB(0, 0, 0), PixelAt(d, 12.0f), "the other faction's route at " + std::to_string(d));
}
} // namespace

TEST(RMMapLayersOnVirtualDisplay, ShouldPassTheMapLayersDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the map layers' drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The map layers are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMSampleControlMeshOnDisplay.*:RMRouteMarkersOnDisplay.*"));
}
