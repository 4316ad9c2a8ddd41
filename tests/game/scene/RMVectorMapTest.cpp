// Tests of the strategic vector map on the headless device: the document and its failures, the four
// layer kinds as read, zoom bands and fading, the sprite and line geometry, the control mesh in its
// owners' colours and the fog overlay.
#include "game/scene/RMVectorMap.h"

#include "game/objects/RMCommandWorkSupport.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/scene/RMLineLayer.h"
#include "game/scene/RMMapLayer.h"
#include "game/scene/RMObjectLayer.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/scene/RMEntityTerrainPropType.h"
#include "game/scene/RMSpriteLayer.h"
#include "game/scene/RMTextLayer.h"
#include "game/scene/RMWorldSceneTestSupport.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMWorldPatch.h"
#include "game/world/VectorMapLoadItem.h"
#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "support/AITestWorld.h"
#include "support/ImageFiles.h"
#include "support/TestPaths.h"
#include "support/ThrownMessage.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderTextureParam.h"
#include "vx5/3d/VX5ShaderVectorParam.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/Resources/VX5DynamicTextureResource.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5FontManager.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/xml/VX5XMLCData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// The map's path in the engine's own form, with backslashes. The tests write the same file through
// the test folder with forward slashes, so the two spellings must stay in step. The map repeats
// this text unchanged in GetPath and in its load errors.
constexpr const char* MapPath = "resources\\data\\strategymap.xml";
// These names go to PrepareWorldScene before a map is loaded. The defaults test expects a shader
// under each of the map's handles, with the line and label handles sharing one.
const std::vector<std::string> MapShaders = {"maptext.shd", "mapspritesmonofog.shd", "mapobjectsclr.shd",
                                             "mapspritesclr.shd", "mapcontrolmesh.shd"};

// A map document: the root with its attributes around the layers.
std::string Document(const std::string& layers, const std::string& rootAttributes = "")
{
    // The attributes and layers are pasted in as they stand, so a caller must pass well-formed XML
    // and escape its own text. Attributes that belong to the map carry the "quendral:" prefix.
    return "<?xml version=\"1.0\"?>\n<quendral:vectormap " + rootAttributes + ">\n" + layers +
           "\n</quendral:vectormap>\n";
}

// Builds one layer element. Nothing is added to the attributes: a layer without
// "quendral:layertype" stays without one. The children go inside unescaped.
std::string Layer(const std::string& attributes, const std::string& children = "")
{
    return "<quendral:maplayer " + attributes + ">" + children + "</quendral:maplayer>";
}

// The position is two corners in map units, and the texture rectangle is fixed to the whole
// texture. "%g" keeps six significant digits, enough for the small whole coordinates used here.
std::string SpriteElement(float x1, float y1, float x2, float y2)
{
    return VX5FormatString("<quendral:sprite><pos type=\"stringlist\">%g, %g, %g, %g</pos>"
                           "<coord type=\"stringlist\">0, 0, 1, 1</coord></quendral:sprite>",
                           x1, y1, x2, y2);
}

// The game's map on a 64 x 48 headless display with the map shaders, a font family "Serif" and a
// world scene whose blend the test sets; the camera's zoom is set by the test too.
class RMVectorMapTest : public RMWorldSceneDisplayFixture
{
protected:
    // Order matters here: the shaders and display come first, then the fonts and the sprite sheet
    // on disk, then the scene type and the game. No map is loaded yet, so each test or derived
    // fixture calls Load itself.
    void SetUp() override
    {
        PrepareWorldScene(MapShaders);
        // A failed ASSERT in a called function returns from that function alone, so the failure
        // has to be asked for here. The derived fixtures repeat this check after calling this
        // SetUp.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(App()->GetShaderManager()->RegisterBuiltInParams(App()));
        m_folder.Write("resources/fonts/DejaVuSerif.ttf",
                       ReadWholeFile(SampleGameDir() / "Resources/fonts/DejaVuSerif.ttf"));
        // Both families share one font file. A family that is not listed here, such as "Gothic" in
        // the failure cases, makes a text layer fail to load.
        m_folder.Write("resources/fonts/fontregistry.xnt",
                       "<?xml version='1.0'?>\n<fontregistry><family><name>Serif</name><face><style>regular</style>"
                       "<file>resources\\fonts\\DejaVuSerif.ttf</file></face></family><family><name>Body</name><face>"
                       "<style>regular</style><file>resources\\fonts\\DejaVuSerif.ttf</file></face></family>"
                       "</fontregistry>\n");
        // Both the registry and the font file it names are on disk by now. The text layers of
        // later Load calls look their families up in what this reads.
        App()->GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
        // The sprite sheet that every map takes.
        m_folder.Write("resources/images/map/mapsprites.tga", MakeTGAFile(MakeSolidTexels(4, 4, 1, 2, 3, 255)));
        // ShowMap finds the scene's type by this pair of names, so the two places must agree.
        DefineType("RMWorldScene", "world");
        // The qualified name calls the base class's Prepare directly, whatever a derived game
        // class would do in an override of it.
        ASSERT_TRUE(Game().VX5Game::Prepare());
        Game().SetTerrainEngine(std::make_unique<VX5TerrainEngine>());
    }
    RMVectorMap& Map() const { return *Game().GetVectorMap(); }
    // Overwrites the file and loads it into the game's one map object. A second call in the same
    // test is therefore a reload, which is how the tests check that old attributes and layers are
    // replaced and do not pile up. References to layers taken before such a reload must not be
    // used after it.
    void Load(const std::string& document) const
    {
        m_folder.Write("resources/data/strategymap.xml", document);
        Map().Load(MapPath);
    }
    // A ready world scene (which the camera then knows) at the blend, the camera at the zoom.
    RMEntityWorldScene& ShowMap(float blend, float zoom)
    {
        // The scene is built on the first call and reused later, so a test may call ShowMap
        // repeatedly just to change the blend or the zoom.
        if (m_scene == nullptr)
        {
            auto* type = static_cast<RMEntityWorldSceneType*>(App()->GetEntityManager()->FindType(
                {"RMWorldScene", "world"}, VX5EntityBaseType::ClassId));
            // The scene is a child of the root window and this fixture never deletes it. The
            // checks are EXPECT and not ASSERT because ASSERT needs a function returning void, and
            // this one returns a reference.
            m_scene = new RMEntityWorldScene(type);
            EXPECT_EQ(1u, App()->GetRootWindow()->AddChild(m_scene, "world", 0.0f));
            EXPECT_TRUE(m_scene->CacheResources());
        }
        m_scene->SetStrategyMapBlend(blend);
        Game().GetStrategyCamera().SetZoom(zoom);
        return *m_scene;
    }
    // A faction of the game whose type shows in the colour ("r, g, b, a").
    void AddFaction(const char* name, const char* colour) const
    {
        // The type has to exist before a faction of that name is added. The colour goes into the
        // type's "guicolour" list as text, for example "1, 0, 0, 1" for opaque red.
        AIDefineFactionType(*App(), name,
                            std::string("<article>Wardens</article><guicolour type=\"stringlist\">") + colour +
                                "</guicolour>");
        AIAddFaction(*App(), Game(), name);
    }
    // Gives the layer at that place in document order as its concrete class. The template
    // parameter hides the function Layer() inside this body. The index counts the layers that were
    // built, so elements the map skips do not take a place.
    template <class Layer> Layer& LayerAt(size_t index) const
    {
        EXPECT_LT(index, Map().GetLayers().size());
        auto* layer = dynamic_cast<Layer*>(Map().GetLayers().at(index).get());
        EXPECT_NE(nullptr, layer);
        return *layer;
    }
    // The cast is unchecked and relies on the display running on the headless device. The log
    // keeps growing until a test clears it, so tests clear it just before the call they measure.
    PlatformGraphicsCallLog& CallLog() const
    {
        return static_cast<PlatformHeadlessGraphicsDevice*>(App()->GetDisplay()->GetDevice())->GetCallLog();
    }
    // The texts of the draw calls of that kind since the log was cleared.
    std::vector<std::string> Draws(PlatformGraphicsCall call = PlatformGraphicsCall::DrawPrimitive) const
    {
        // The texts come back in the order of the calls, so Draws()[0] belongs to the layer drawn
        // first. The number of triangles can be looked for in a text.
        std::vector<std::string> draws;
        for (const PlatformGraphicsCallRecord& record : CallLog().GetRecords())
            if (record.call == call)
                draws.push_back(record.text);
        return draws;
    }

    // Null until the first ShowMap. A test that only reads what Load produced never creates a
    // scene.
    RMEntityWorldScene* m_scene = nullptr;
};

TEST_F(RMVectorMapTest, ShouldTakeTheDefaultsFromARootOnlyDocument)
{
    // Both values differ from the defaults, so the second load proves that missing attributes are
    // reset and do not keep what the previous document set.
    Load(Document("", "quendral:detailscale=\"7\" quendral:backgroundsizex=\"900\""));
    EXPECT_EQ(900.0f, Map().GetBackground().sizeX);
    EXPECT_EQ(7.0f, Map().GetBackground().detailScale);
    // A second document without the attributes falls back to the defaults.
    Load(Document(""));
    const RMVectorMap::Background& b = Map().GetBackground();
    // In order: the size in x and y, the offsets, the detail scale, the table scale and the
    // border. Comparing whole vectors shows all seven values in one failure message.
    EXPECT_EQ((std::vector<float>{1300, 1300, 0, 0, 25, 400, 0}),
              (std::vector<float>{b.sizeX, b.sizeY, b.offsetX, b.offsetY, b.detailScale, b.tableScale, b.borderSize}));
    EXPECT_TRUE(Map().GetLayers().empty());
    EXPECT_EQ(MapPath, Map().GetPath());
    EXPECT_NE(nullptr, Map().GetFogOverlay());
    // Walks the handles by number up to ShaderCount, so a newly added handle without a shader
    // fails here and its number is printed.
    for (uint32_t handle = 0; handle < RMVectorMap::ShaderCount; ++handle)
        EXPECT_NE(nullptr, Map().GetShader(static_cast<RMVectorMap::ShaderHandle>(handle))) << handle;
    // Lines and labels draw with the same shader, so the two handles must give the same pointer.
    EXPECT_EQ(Map().GetShader(RMVectorMap::LineShader), Map().GetShader(RMVectorMap::LabelShader));
}

TEST_F(RMVectorMapTest, ShouldBuildTheLayersByTypeWithoutCaseInDocumentOrder)
{
    // Five layers and one foreign element go in. The type "rivers" and the element "other" are
    // unknown and are skipped without an error, which leaves four layers at indices 0 to 3. Type,
    // font and boolean texts are written in odd case on purpose.
    Load(Document(Layer("quendral:layertype=\"Sprite\" id=\"land\" quendral:minviewdist=\"10\"") +
                  Layer("quendral:layertype=\"rivers\"") + Layer("quendral:layertype=\"LINES\"") +
                  Layer("quendral:layertype=\"objects\" quendral:objecttype=\"City\" quendral:usecolour=\"TRUE\"") +
                  Layer("quendral:layertype=\"text\" quendral:font=\"SERIF\"") + "<quendral:other/>"));
    ASSERT_EQ(4u, Map().GetLayers().size());
    std::vector<int32_t> kinds;
    for (const auto& layer : Map().GetLayers())
        kinds.push_back(layer->GetKind());
    EXPECT_EQ((std::vector<int32_t>{RMMapLayer::SpriteKind, RMMapLayer::LineKind, RMMapLayer::ObjectKind,
                                    RMMapLayer::TextKind}),
              kinds);
    EXPECT_EQ("land", Map().GetLayers()[0]->GetId());
    EXPECT_EQ(10.0f, Map().GetLayers()[0]->GetMinViewDistance());
    // The first layer sets its minimum distance alone; 500 is the default maximum.
    EXPECT_EQ(500.0f, Map().GetLayers()[0]->GetMaxViewDistance());
    EXPECT_EQ("City", LayerAt<RMObjectLayer>(2).GetObjectType());
    EXPECT_TRUE(LayerAt<RMObjectLayer>(2).GetUseColour());
    // "City" is not "city": the layer marks nothing.
    ShowMap(1.0f, 100.0f);
    CallLog().Clear();
    // Renders this one layer directly, so the empty draw log speaks for it and not for its
    // neighbours.
    LayerAt<RMObjectLayer>(2).Render();
    EXPECT_EQ(0u, LayerAt<RMObjectLayer>(2).GetMarkerCount());
    EXPECT_TRUE(Draws().empty());
    // Loading again leaves one copy of each layer.
    Load(Document(Layer("quendral:layertype=\"sprite\"") + Layer("quendral:layertype=\"lines\"")));
    EXPECT_EQ(2u, Map().GetLayers().size());
}

TEST_F(RMVectorMapTest, ShouldLoadTheSampleGamesMapThroughItsLoadingStep)
{
    m_folder.Write("resources/data/strategymap.xml",
                   ReadWholeFile(SampleGameDir() / "Resources/data/strategymap.xml"));
    // The textures the sample map uses are copied next to it before the loading step runs, with
    // the file names kept.
    for (const char* texture : {"mapbackground.png", "mapdetail.png", "maptable.png", "mapland.png", "mapbrush.png"})
        m_folder.Write(std::string("resources/images/map/") + texture,
                       ReadWholeFile(SampleGameDir() / "Resources/images/map" / texture));
    VectorMapLoadItem item(App());
    float progress = 0.0f;
    // One step does the whole load: it returns 1 and reports full progress at once.
    EXPECT_EQ(1, item.Step(&progress));
    EXPECT_EQ(1.0f, progress);
    std::vector<std::string> ids;
    for (const auto& layer : Map().GetLayers())
        ids.push_back(layer->GetId());
    // The positions in this list are the indices used below: rivers 2, roads 3, land 0 and names
    // 9. Reordering the sample's layers means changing those too.
    EXPECT_EQ((std::vector<std::string>{"land", "control", "rivers", "roads", "cities", "buildings", "props", "routes",
                                        "alerts", "names"}),
              ids);
    EXPECT_EQ(10.0f, Map().GetBackground().borderSize);
    EXPECT_NE(nullptr, Map().GetBackgroundTexture());
    // The river and the two lakes; the roads; the land over the whole map; the eight towns' names.
    EXPECT_EQ(3u, LayerAt<RMLineLayer>(2).GetLines().size());
    EXPECT_TRUE(LayerAt<RMLineLayer>(3).IsDotted());
    EXPECT_EQ(7u, LayerAt<RMLineLayer>(3).GetLines().size());
    ASSERT_EQ(1u, LayerAt<RMSpriteLayer>(0).GetSprites().size());
    // The land covers the campaign map's 32 x 32 patches, from patch (44, 44) to the far edge of (75, 75).
    const RMSpriteLayer::Sprite& land = LayerAt<RMSpriteLayer>(0).GetSprites().front();
    // A patch is 11.52 map units wide, so the land runs from 44 x 11.52 = 506.88 to 76 x 11.52 =
    // 875.52. The far edge of patch 75 is the near edge of patch 76, hence the 76.
    EXPECT_FLOAT_EQ(44 * 11.52f, land.x1);
    EXPECT_FLOAT_EQ(44 * 11.52f, land.y1);
    EXPECT_FLOAT_EQ(76 * 11.52f, land.x2);
    EXPECT_FLOAT_EQ(76 * 11.52f, land.y2);
    EXPECT_EQ(8u, LayerAt<RMTextLayer>(9).GetLabels().size());
}

// One colour text and what a layer must make of it, as components from 0 to 1.
struct ColourCase
{
    const char* text;
    VX5Colour expected;
};

class RMVectorMapColourTest : public RMVectorMapTest, public testing::WithParamInterface<ColourCase>
{
};

// A line layer without lines is enough, since the colour is read from the layer's own attribute.
TEST_P(RMVectorMapColourTest, ShouldReadTheColourText)
{
    Load(Document(Layer(std::string("quendral:layertype=\"lines\" quendral:colour=\"") + GetParam().text + "\"")));
    const VX5Colour& colour = LayerAt<RMLineLayer>(0).GetColour();
    const VX5Colour& expected = GetParam().expected;
    EXPECT_FLOAT_EQ(expected.r, colour.r);
    EXPECT_FLOAT_EQ(expected.g, colour.g);
    EXPECT_FLOAT_EQ(expected.b, colour.b);
    EXPECT_FLOAT_EQ(expected.a, colour.a);
}

// Three digits give one digit per channel, so "#f00" is full red with full alpha. Eight digits
// carry alpha last: 0x80 is 128, and 128 / 255 is about 0.502. A leading "x" works like "#". A
// colour name is not understood and gives opaque black, with no error.
INSTANTIATE_TEST_SUITE_P(Texts, RMVectorMapColourTest,
                         testing::Values(ColourCase{"#f00", {1, 0, 0, 1}}, ColourCase{"#ff000080", {1, 0, 0, 128.0f / 255}},
                                         ColourCase{"x00ff00", {0, 1, 0, 1}}, ColourCase{"red", {0, 0, 0, 1}}));

TEST_F(RMVectorMapTest, ShouldReadTheLineLayersBrushAndDropPathsWithoutSegments)
{
    // The first layer leaves out the brush, width and dotted attributes to show their defaults;
    // the second sets all three. The path "M 3 3" moves but draws nothing, so it has no segment
    // and is dropped.
    Load(Document(Layer("quendral:layertype=\"lines\"",
                        "<quendral:line>M 10 20 L 30 5 L 40 50</quendral:line><quendral:line>M 3 3</quendral:line>") +
                  Layer("quendral:layertype=\"lines\" quendral:brushangle=\"0\" quendral:linewidth=\"3\" "
                        "quendral:dotted=\"true\"")));
    const RMLineLayer& first = LayerAt<RMLineLayer>(0);
    // EXPECT_FLOAT_EQ allows a few units in the last place only, so the default is 0.707 itself
    // and not the cosine of 45 degrees, 0.70711. The geometry test further down computes with the
    // same rounded number.
    EXPECT_FLOAT_EQ(0.707f, first.GetBrushDirection().x);
    EXPECT_FLOAT_EQ(0.707f, first.GetBrushDirection().y);
    EXPECT_EQ(2.0f, first.GetWidth());
    EXPECT_FALSE(first.IsDotted());
    ASSERT_EQ(1u, first.GetLines().size());
    // The rectangle is smallest x, smallest y, largest x, largest y over the points (10, 20), (30,
    // 5) and (40, 50). The 5 comes from the middle point, so looking at the ends alone would give
    // 20.
    EXPECT_EQ((RMVectorMap::Rect{10, 5, 40, 50}), first.GetLines()[0].rect);
    const RMLineLayer& second = LayerAt<RMLineLayer>(1);
    // An angle of 0 points the brush along x.
    EXPECT_FLOAT_EQ(1.0f, second.GetBrushDirection().x);
    EXPECT_FLOAT_EQ(0.0f, second.GetBrushDirection().y);
    EXPECT_EQ(3.0f, second.GetWidth());
    EXPECT_TRUE(second.IsDotted());
}

TEST_F(RMVectorMapTest, ShouldReadSpritesIntoTheirEnclosingRectangle)
{
    Load(Document(Layer("quendral:layertype=\"sprite\" quendral:usefog=\"false\" quendral:usecolour=\"true\" "
                        "quendral:linecolour=\"#00f\"",
                        SpriteElement(10, 40, 15, 50) + SpriteElement(12, 30, 20, 35) +
                            "<quendral:sprite><pos type=\"stringlist\">0, 0, 1, 1</pos></quendral:sprite>") +
                  Layer("quendral:layertype=\"sprite\"")));
    const RMSpriteLayer& layer = LayerAt<RMSpriteLayer>(0);
    // The sprite without its texture rectangle is skipped.
    EXPECT_EQ(2u, layer.GetSprites().size());
    // The union of both sprites: x from 10 to 20 and y from 30 to 50. The left edge comes from the
    // first sprite and the top from the second, so neither sprite alone would give this result.
    EXPECT_EQ((RMVectorMap::Rect{10, 30, 20, 50}), layer.GetRect());
    EXPECT_FALSE(layer.GetUseFog());
    EXPECT_TRUE(layer.GetUseColour());
    // The short colour "#00f" is full blue, which shows that the line colour is read separately
    // from the layer's colour.
    EXPECT_FLOAT_EQ(1.0f, layer.GetLineColour().b);
    const RMSpriteLayer& empty = LayerAt<RMSpriteLayer>(1);
    EXPECT_TRUE(empty.GetUseFog());
    // With no sprites the rectangle stays at its inverted start value, larger corner first. The
    // minimum and maximum of the first sprite's corners replace it, provided they lie within -5000
    // to 5000.
    EXPECT_EQ((RMVectorMap::Rect{5000, 5000, -5000, -5000}), empty.GetRect());
}

TEST_F(RMVectorMapTest, ShouldKeepALabelsTextAsCharacterData)
{
    // The content holds escaped angle brackets, so the text after XML decoding looks like markup.
    // The second label is an empty element with neither position nor content.
    Load(Document(Layer("quendral:layertype=\"text\" quendral:font=\"Serif\" quendral:height=\"10\" "
                        "quendral:bold=\"true\"",
                        "<quendral:text><pos type=\"stringlist\">5, 6</pos><content>a &lt;b&gt;c</content>"
                        "</quendral:text><quendral:text/>")));
    const RMTextLayer& layer = LayerAt<RMTextLayer>(0);
    // The layer keeps twice the height written in the document: 10 becomes 20. The label tests
    // rely on the doubled value.
    EXPECT_EQ(20.0f, layer.GetHeight());
    EXPECT_TRUE(layer.GetFont().bold);
    // Compares addresses: the font points at the registry's own family, found although the case of
    // the name differs.
    EXPECT_EQ(&App()->GetFontManager().GetFamily("serif"), layer.GetFont().family);
    ASSERT_EQ(2u, layer.GetLabels().size());
    const RMTextLayer::Label& label = *layer.GetLabels()[0];
    EXPECT_EQ(5.0f, label.x);
    EXPECT_EQ(6.0f, label.y);
    const VX5XMLTree& document = label.layout.GetDocument();
    // The label's text must be one character data node. If it were parsed as XML again, "<b>"
    // would become an element and the text would break apart.
    ASSERT_EQ(1u, document.GetChildren().size());
    const auto* text = dynamic_cast<const VX5XMLCData*>(document.GetChildren().front());
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(L"a <b>c", text->text.View());
    // The empty element is kept as a label at 0 and not skipped, unlike a sprite that lacks its
    // texture rectangle.
    EXPECT_EQ(0.0f, layer.GetLabels()[1]->x);
}

// One broken document with the exact message expected from loading it.
struct FailureCase
{
    // Becomes part of the test's name, so it may hold letters and digits only and must be unique
    // within the list.
    const char* name;
    // Written as the map file; null writes none.
    const char* file;
    const wchar_t* message;
};

class RMVectorMapFailureTest : public RMVectorMapTest, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(RMVectorMapFailureTest, ShouldFailWithTheMessageAndKeepThePreviousLayersOrThoseBuilt)
{
    // The starting map has exactly one layer, a sprite layer. The count at the end can then stand
    // for two outcomes, as traced at the end of the test.
    Load(Document(Layer("quendral:layertype=\"sprite\"")));
    if (GetParam().file != nullptr)
        m_folder.Write("resources/data/strategymap.xml", GetParam().file);
    else
        std::filesystem::remove(m_folder.Path() / "resources/data/strategymap.xml");
    // The lambda is the call under test; the message of what it throws is compared as a wide
    // string.
    EXPECT_EQ(GetParam().message, ThrownMessage([&] { Map().Load(MapPath); }));
    // A document that could not be read leaves the previous map; a failing layer keeps those
    // built before it.
    EXPECT_EQ(1u, Map().GetLayers().size());
}

// The first three cases fail while the document is read: no file, a bare root of one short line,
// and a root without the prefix. They share one message, and the old sprite layer stays. In the
// last two a line layer is built before the layer that fails, so that one layer remains. The
// unknown font is reported in lower case, "gothic" for "Gothic".
INSTANTIATE_TEST_SUITE_P(
    Documents, RMVectorMapFailureTest,
    testing::Values(
        FailureCase{"Missing", nullptr, L"Could not load SVN file 'resources\\data\\strategymap.xml'."},
        FailureCase{"Short", "<quendral:vectormap/>", L"Could not load SVN file 'resources\\data\\strategymap.xml'."},
        FailureCase{"OtherRoot", "<?xml version=\"1.0\"?>\n<vectormap>\n</vectormap>\n",
                    L"Could not load SVN file 'resources\\data\\strategymap.xml'."},
        FailureCase{"NoObjectType",
                    "<?xml version=\"1.0\"?>\n<quendral:vectormap><quendral:maplayer quendral:layertype=\"lines\"/>"
                    "<quendral:maplayer quendral:layertype=\"objects\"/></quendral:vectormap>\n",
                    L"Error loading vector map object layer. No object type defined."},
        FailureCase{"UnknownFont",
                    "<?xml version=\"1.0\"?>\n<quendral:vectormap><quendral:maplayer quendral:layertype=\"lines\"/>"
                    "<quendral:maplayer quendral:layertype=\"text\" quendral:font=\"Gothic\"/></quendral:vectormap>\n",
                    L"Couldn't find font family: gothic"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A zoom with the layer's expected state there. For a zoom outside the band the fade is 0, which
// the alpha checks use as well.
struct BandCase
{
    float zoom;
    bool drawn;
    float fade;
};

class RMMapLayerBandTest : public RMVectorMapTest, public testing::WithParamInterface<BandCase>
{
};

// The layer has no distances of its own, so the default band of 50 to 500 applies. The test asks
// the layer directly first, then through the scene, where the blend multiplies the fade.
TEST_P(RMMapLayerBandTest, ShouldDrawAndFadeWithinTheBand)
{
    Load(Document(Layer("quendral:layertype=\"lines\"")));
    const RMMapLayer& layer = *Map().GetLayers()[0];
    EXPECT_EQ(GetParam().drawn, layer.IsInBand(GetParam().zoom));
    // The fade is compared only where the layer is drawn; outside the band the alpha at the end of
    // the test has to be 0.
    if (GetParam().drawn)
    {
        EXPECT_NEAR(GetParam().fade, layer.GetFade(GetParam().zoom), 1e-5f);
    }
    ShowMap(1.0f, GetParam().zoom);
    if (GetParam().drawn)
    {
        EXPECT_NEAR(GetParam().fade, layer.GetAlpha(), 1e-5f);
    }
    // The map stays hidden until the blend passes one half.
    ShowMap(0.5f, GetParam().zoom);
    EXPECT_EQ(0.0f, layer.GetAlpha());
    ShowMap(0.75f, GetParam().zoom);
    // From one half upwards the blend is stretched to 0 to 1, so 0.75 gives (0.75 - 0.5) x 2 =
    // 0.5. At zoom 40 the alpha is then 0.5 x 0.2 = 0.1.
    EXPECT_NEAR(0.5f * GetParam().fade, layer.GetAlpha(), 1e-5f);
}

// The band reaches a quarter beyond each limit: down to 50 x 0.75 = 37.5 and up to 500 x 1.25 =
// 625, and both ends are already outside. Between them the fade is linear: at 40 it is (40 - 37.5)
// / 12.5 = 0.2 and at 600 it is (625 - 600) / 125 = 0.2. From 50 to 500 it is 1.
INSTANTIATE_TEST_SUITE_P(Zooms, RMMapLayerBandTest,
                         testing::Values(BandCase{40.0f, true, 0.2f}, BandCase{600.0f, true, 0.2f},
                                         BandCase{37.5f, false, 0.0f}, BandCase{625.0f, false, 0.0f},
                                         BandCase{50.0f, true, 1.0f}, BandCase{300.0f, true, 1.0f}));

TEST_F(RMVectorMapTest, ShouldCacheASpriteLayerOnlyWhenAllItsSpritesFit)
{
    // 1666 sprites are the most that fit: 1666 x 6 = 9996 vertices. The second layer has one
    // sprite more and gets no buffer at all, not a buffer cut short.
    std::string fits;
    for (int i = 0; i < 1666; ++i)
        fits += SpriteElement(0, 0, 1, 1);
    Load(Document(Layer("quendral:layertype=\"sprite\"", fits) +
                  Layer("quendral:layertype=\"sprite\"", fits + SpriteElement(0, 0, 1, 1))));
    // The rectangle has to overlap the sprites before Think, because Think builds the buffer for
    // layers in view and drops it for those out of view.
    Map().SetVisibleRect({-10, -10, 10, 10});
    ShowMap(1.0f, 100.0f);
    Map().Think(16.0f);
    ASSERT_NE(nullptr, LayerAt<RMSpriteLayer>(0).GetBuffer());
    // Six vertices for each sprite, as two separate triangles.
    EXPECT_EQ(1666u * 6 * sizeof(RMVectorMap::LineVertex), LayerAt<RMSpriteLayer>(0).GetBuffer()->GetSize());
    EXPECT_EQ(nullptr, LayerAt<RMSpriteLayer>(1).GetBuffer());
    // The first sprite's corners: a map point (x, y) at (y, 0, x).
    const RMVectorMap::LineVertex& second = Map().GetLineScratch()[1];
    EXPECT_EQ((std::vector<float>{0, 0, 1, 1, 0}), (std::vector<float>{second.x, second.y, second.z, second.u, second.v}));
    CallLog().Clear();
    Map().RenderMap();
    // One draw for two layers: the layer without a buffer is not drawn. The draw covers 1666 x 2 =
    // 3332 triangles.
    ASSERT_EQ(1u, Draws().size());
    EXPECT_NE(std::string::npos, Draws()[0].find("3332")) << Draws()[0];
    // Out of view the buffer goes.
    Map().SetVisibleRect({20, 20, 30, 30});
    Map().Think(16.0f);
    EXPECT_EQ(nullptr, LayerAt<RMSpriteLayer>(0).GetBuffer());
}

TEST_F(RMVectorMapTest, ShouldDrawNothingForASpriteLayerWithBothFogAndColour)
{
    // Fog is on by default, so asking for colour alone already gives the combination of both.
    Load(Document(Layer("quendral:layertype=\"sprite\" quendral:usecolour=\"true\"", SpriteElement(0, 0, 1, 1))));
    Map().SetVisibleRect({-10, -10, 10, 10});
    ShowMap(1.0f, 100.0f);
    Map().Think(16.0f);
    // The buffer exists, so the missing draw is decided when the layer renders and is not a lack
    // of geometry.
    EXPECT_NE(nullptr, LayerAt<RMSpriteLayer>(0).GetBuffer());
    CallLog().Clear();
    Map().RenderMap();
    EXPECT_TRUE(Draws().empty());
}

TEST_F(RMVectorMapTest, ShouldLayContinuousSectionsAndDottedStampsAlongALine)
{
    Load(Document(Layer("quendral:layertype=\"lines\"", "<quendral:line>M 0 0 L 1000 0</quendral:line>") +
                  Layer("quendral:layertype=\"lines\" quendral:dotted=\"true\"",
                        "<quendral:line>M 0 0 L 20 0 L 20 1000</quendral:line>")));
    const RMLineLayer& continuous = LayerAt<RMLineLayer>(0);
    // The line would need more than 600 sections, but the scratch takes 500 pairs of vertices, so
    // the rest of the line is left out. The return value counts pairs, and the last vertex is
    // therefore at index 999.
    EXPECT_EQ(500u, continuous.BuildVertices(continuous.GetLines()[0]));
    // The last pair lies 499 steps of 1.5 along: at 748.5 of the 1000 units.
    const RMVectorMap::LineVertex& last = Map().GetLineScratch()[999];
    // Half of the default width of 2.
    const float hw = 1.0f;
    // The section's offset points along the sum of the line's direction (1, 0) and the brush
    // (0.707, 0.707), which is (1.707, 0.707), scaled to length 1. Here n is about 0.541, so the
    // vertex lies about 0.924 further along map x and 0.383 along map y.
    const float n = 1.0f / std::sqrt(0.707f * 0.707f + 1.707f * 1.707f);
    EXPECT_NEAR(748.5f + 1.707f * n * hw, last.z, 1e-3f);
    EXPECT_NEAR(0.707f * n * hw, last.x, 1e-3f);
    EXPECT_EQ(1.0f, last.u);
    const RMLineLayer& dotted = LayerAt<RMLineLayer>(1);
    // A stamp takes six vertices. The path of 1020 units would hold 255 stamps at 4 units apart,
    // but the count stops at 166, which is 996 vertices.
    EXPECT_EQ(166u, dotted.BuildVertices(dotted.GetLines()[0]));
    // Stamps every 4 units: the seventh is centred at (24 - 20 = 4 up the second segment).
    const RMVectorMap::LineVertex& corner = Map().GetLineScratch()[6 * 6 + 4];
    EXPECT_NEAR(4.0f + hw, corner.x, 1e-4f);
    EXPECT_NEAR(20.0f + hw, corner.z, 1e-4f);
}

// Follows one line through its life: rendering in view builds its buffer and counts its pieces,
// rendering out of view releases both. No Think is needed for that, unlike the sprite layers.
TEST_F(RMVectorMapTest, ShouldDrawALineInViewAndReleaseItOutOfView)
{
    Load(Document(Layer("quendral:layertype=\"lines\"", "<quendral:line>M 0 0 L 15 0</quendral:line>") +
                  Layer("quendral:layertype=\"lines\" quendral:dotted=\"true\"", "<quendral:line>M 0 0 L 15 0</quendral:line>")));
    ShowMap(1.0f, 100.0f);
    Map().SetVisibleRect({-5, -5, 5, 5});
    CallLog().Clear();
    Map().RenderMap();
    // Ten sections (a strip of 18 triangles), four stamps (a list of 8).
    ASSERT_EQ(2u, Draws().size());
    // 15 units at steps of 1.5 give ten sections. Their 20 vertices form a strip of 20 - 2 = 18
    // triangles.
    EXPECT_EQ(10u, LayerAt<RMLineLayer>(0).GetLines()[0].count);
    // The stamps sit at 0, 4, 8 and 12; the next would be at 16, past the end. Two triangles each
    // make 8.
    EXPECT_EQ(4u, LayerAt<RMLineLayer>(1).GetLines()[0].count);
    EXPECT_NE(std::string::npos, Draws()[0].find("18")) << Draws()[0];
    EXPECT_NE(std::string::npos, Draws()[1].find("8")) << Draws()[1];
    // Touching the line's grown rectangle is not overlapping it.
    Map().SetVisibleRect({17, -5, 30, 5});
    CallLog().Clear();
    Map().RenderMap();
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(nullptr, LayerAt<RMLineLayer>(0).GetLines()[0].buffer.Get());
    EXPECT_EQ(0u, LayerAt<RMLineLayer>(0).GetLines()[0].count);
}

TEST_F(RMVectorMapTest, ShouldThinkAndDrawNothingWithoutLayers)
{
    Load(Document(""));
    ShowMap(1.0f, 100.0f);
    // The accessor returns a reference, so the test can plant a leftover from an earlier frame.
    // Think must set it back to 0 even when there is no layer to spend it.
    Map().TextLayoutBudget() = 3.0f;
    Map().Think(16.0f);
    EXPECT_EQ(0.0f, Map().TextLayoutBudget());
    CallLog().Clear();
    Map().RenderMap();
    EXPECT_TRUE(Draws().empty());
}

// Fog: a 3 x 3 patch world, its texels read back from the overlay's source.
class RMVectorMapFogTest : public RMVectorMapTest
{
protected:
    void SetUp() override
    {
        RMVectorMapTest::SetUp();
        if (HasFatalFailure())
            return;
        // An empty document is enough to give the map its fog overlay; the patches come
        // afterwards.
        Load(Document(""));
        for (uint16_t row = 20; row < 23; ++row)
            for (uint16_t column = 20; column < 23; ++column)
            {
                RMWorldPatch* patch = Game().AddWorldPatch(std::make_unique<RMWorldPatch>(nullptr, column, row));
                // Flag 0 is a clear cell: neither fogged nor undiscovered. Each test then sets
                // just the flags it needs.
                patch->GetFog().fill(0);
            }
        // Linking has to wait until all nine patches are in, because the blur looks across patch
        // borders.
        Game().LinkWorldPatchNeighbours();
    }
    // Looks the patch up by its key. A column or row outside 20 to 22 throws, so a wrong index in
    // a test fails at once.
    RMWorldPatch& Patch(uint16_t column, uint16_t row) const
    {
        return *Game().GetWorldPatches().at(RMWorldPatch::KeyOf(column, row));
    }
    // Locks a single texel and copies it out as one 32-bit value. In that value the top byte is
    // the undiscovered share and the lowest byte the fogged share, so the two kinds of fog can be
    // checked apart.
    uint32_t Texel(int32_t x, int32_t y) const
    {
        VX5LockedRect locked;
        const PlatformRect area{x, y, x + 1, y + 1};
        EXPECT_TRUE(Map().GetFogOverlay()->Lock(0, locked, 0, &area));
        uint32_t texel = 0;
        std::memcpy(&texel, locked.bits, sizeof(texel));
        Map().GetFogOverlay()->Unlock(0);
        return texel;
    }
    // Texel of cell (c, r) of patch (column, row).
    static int32_t TexelX(uint16_t column, int32_t c) { return 8 * column - 108 + c; }
    // Eight cells to a patch, with different origins for x and y: cell 0 of column 21 is at 8 x 21
    // - 108 = 60, cell 0 of row 21 at 8 x 21 - 56 = 112. A cell of -1 names cell 7 of the patch
    // before it, which the tests use to look over the border.
    static int32_t TexelY(uint16_t row, int32_t r) { return 8 * row - 56 + r; }
};

TEST_F(RMVectorMapFogTest, ShouldBlurAFlaggedCellOverItsNeighbours)
{
    ASSERT_EQ(1u, Map().ClearOverlayTexture());
    // A texel far from the nine patches: after a clear it is opaque black.
    EXPECT_EQ(0xFF000000u, Texel(500, 500));
    // Cells are stored by row: this is row 3, column 4. Its ring stays inside the patch, while the
    // fogged cell 0 below sits in the corner and spreads into three neighbours.
    Patch(21, 21).GetFog()[3 * 8 + 4] = RMWorldPatch::Undiscovered;
    Patch(21, 21).GetFog()[0] = RMWorldPatch::Fogged;
    // Changing the flags alone does not reach the overlay; the patch must be marked for the next
    // update to rewrite it.
    Game().MarkPatchDirty(&Patch(21, 21));
    EXPECT_EQ(1u, Map().UpdateFogOverlay());
    // The weights are 51 for the cell itself, 31 for each of its four sides and 20 for each of its
    // four diagonals: 51 + 4 x 31 + 4 x 20 = 255. Undiscovered fills the top byte, fogged the
    // lowest.
    EXPECT_EQ(51u << 24, Texel(TexelX(21, 4), TexelY(21, 3)));
    EXPECT_EQ(31u << 24, Texel(TexelX(21, 5), TexelY(21, 3)));
    EXPECT_EQ(31u << 24, Texel(TexelX(21, 4), TexelY(21, 2)));
    EXPECT_EQ(20u << 24, Texel(TexelX(21, 5), TexelY(21, 4)));
    // Two cells away the blur has no effect.
    EXPECT_EQ(0u, Texel(TexelX(21, 6), TexelY(21, 3)));
    // The ring reaches the neighbour's cells: the corner cell's diagonal lies in patch (20, 20).
    EXPECT_EQ(51u, Texel(TexelX(21, 0), TexelY(21, 0)));
    EXPECT_EQ(20u, Texel(TexelX(21, -1), TexelY(21, -1)));
}

TEST_F(RMVectorMapFogTest, ShouldGiveFullValueUnderAllFlaggedCellsAndBlackBeyondTheWorld)
{
    ASSERT_EQ(1u, Map().ClearOverlayTexture());
    for (uint16_t row = 20; row < 23; ++row)
        for (uint16_t column = 20; column < 23; ++column)
            Patch(column, row).GetFog().fill(RMWorldPatch::Fogged);
    // Two patches are marked although all nine changed: one at the corner of the world and the one
    // in the middle. The checks below stay with these two and their rings.
    Game().MarkPatchDirty(&Patch(20, 20));
    Game().MarkPatchDirty(&Patch(21, 21));
    EXPECT_EQ(1u, Map().UpdateFogOverlay());
    // A cell whose eight neighbours are flagged too gets the sum of all the weights, which is
    // exactly 255 and does not overflow the byte.
    EXPECT_EQ(255u, Texel(TexelX(21, 3), TexelY(21, 3)));
    // At the world's edge: a cell with neighbours missing counts only those there are, and the
    // ring beyond the patch is opaque black.
    EXPECT_EQ(51u + 2 * 31 + 20, Texel(TexelX(20, 0), TexelY(20, 0)));
    EXPECT_EQ(0xFF000000u, Texel(TexelX(20, -1), TexelY(20, 3)));
    EXPECT_EQ(0xFF000000u, Texel(TexelX(20, -1), TexelY(20, -1)));
}

TEST_F(RMVectorMapFogTest, ShouldLockNothingWithoutChangedPatches)
{
    ASSERT_EQ(1u, Map().ClearOverlayTexture());
    CallLog().Clear();
    // With nothing marked the update still reports success but makes no call to the device.
    EXPECT_EQ(1u, Map().UpdateFogOverlay());
    EXPECT_TRUE(CallLog().GetRecords().empty());
    // A clear of the game's state makes the whole overlay black again.
    Patch(21, 21).GetFog().fill(0);
    Game().MarkPatchDirty(&Patch(21, 21));
    Map().UpdateFogOverlay();
    // First a clear patch is brought onto the overlay. Without this step the black texel after
    // ClearGame would prove nothing, as the overlay started out black.
    EXPECT_EQ(0u, Texel(TexelX(21, 3), TexelY(21, 3)));
    Game().ClearGame(false);
    EXPECT_EQ(0xFF000000u, Texel(TexelX(21, 3), TexelY(21, 3)));
}

TEST_F(RMVectorMapFogTest, ShouldRewriteTheWholeOverlayAfterADeviceReset)
{
    ASSERT_EQ(1u, Map().ClearOverlayTexture());
    // Fog that no patch reported as changed: only the reset brings it onto the overlay.
    Patch(21, 21).GetFog().fill(RMWorldPatch::Fogged);
    // The reset has to mark each patch and put it in the queue as well: the update works from the
    // queue, and the flag is checked apart from it.
    App()->OnDeviceReset();
    for (const auto& [key, patch] : Game().GetWorldPatches())
        EXPECT_TRUE(patch->IsDirty()) << "patch " << key;
    EXPECT_EQ(9u, Game().GetDirtyPatchQueue().patches.size());
    EXPECT_EQ(1u, Map().UpdateFogOverlay());
    EXPECT_EQ(255u, Texel(TexelX(21, 3), TexelY(21, 3)));
    // A clear patch turns from black to 0, which shows that patches without fog are rewritten too.
    EXPECT_EQ(0u, Texel(TexelX(20, 3), TexelY(20, 3)));
}

// Control mesh: two mesh layers (one triangle each) assigned to two cities of two factions.
class RMVectorMapControlTest : public RMVectorMapTest
{
protected:
    void SetUp() override
    {
        RMVectorMapTest::SetUp();
        if (HasFatalFailure())
            return;
        // The entity set-up comes before the factions, and the factions before the cities that
        // name them.
        AIEntities(*App());
        AddFaction("red", "1, 0, 0, 1");
        AddFaction("blue", "0, 0, 1, 1");
        // Two triangles over four shared vertices, one triangle for each mesh layer. The first
        // vertex has the coordinates at which the texture coordinates begin, so its u and v come
        // out as 0.
        m_folder.Write("resources/entities/mapmesh.xnt",
                       "<?xml version=\"1.0\"?>\n<entity><class>objectmesh</class><type>MapMeshLayers</type>"
                       "<numfaces>2</numfaces><indices type=\"short\" numvals=\"6\">0, 1, 2, 2, 1, 3</indices>"
                       "<numvertices>4</numvertices>"
                       "<layer type=\"stringlist\">0, 1, 0, 0, 0, 0</layer>"
                       "<layer type=\"stringlist\">3, 1, 0, 0, 0, 0</layer>"
                       "<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" "
                       "numvals=\"12\">242.145, -226.238, 0, 300, -226.238, 0, 242.145, -300, 0, 300, -300, 0"
                       "</vertexmap></entity>\n");
        App()->GetEntityManager()->LoadEntityFile(VX5FileReference("resources\\entities\\mapmesh.xnt"));
        Load(Document(""));
        // The ids are fixed because the tests name the cities by them in the control layers. The
        // fixture owns the cities; the register is given a plain pointer, and the handle it
        // returns is kept for the removal.
        for (uint32_t id : {500u, 501u})
        {
            m_cities.push_back(std::make_unique<RMCity>(App()));
            m_cities.back()->CheckIDConflict(id);
            m_cityEntries.push_back(Game().GetCities().Add(m_cities.back().get(), false));
        }
        m_cities[0]->SetFactionName(L"red");
        m_cities[1]->SetFactionName(L"blue");
    }
    // Runs before the fixture's members are destroyed, so the register lets go of the cities while
    // they still exist. Destroying the cities first would leave it with dangling pointers.
    void TearDown() override
    {
        Game().GetFactions().clear();
        for (const auto& entry : m_cityEntries)
            if (entry.IsValid())
                Game().GetCities().Remove(entry);
    }
    AIFactionStrings m_factionStrings;
    // Held by pointer so that a city's address stays the same when the vector grows, because the
    // register keeps that address.
    std::vector<std::unique_ptr<RMCity>> m_cities;
    std::vector<RMSpatialObjectList<RMCity>::Handle> m_cityEntries;
};

TEST_F(RMVectorMapControlTest, ShouldColourEachLayerByItsCitysOwner)
{
    ASSERT_NE(nullptr, Map().GetControlMeshType());
    // Each pair is a mesh layer and the id of the city that holds it.
    Game().GetControlLayers() = {{0, 500}, {1, 501}};
    Map().UpdateControlMesh();
    // A reference to the scratch, not a copy. The second update writes into the same memory, so
    // the checks after it read the new colours through the same name.
    const auto& out = Map().GetMarkerScratch();
    // The mesh vertex (242.145, -226.238, 0) is stored as (-y, 0, x), which puts it in the map's
    // layout of y first and x third.
    EXPECT_EQ((std::vector<float>{226.238f, 0, 242.145f}), (std::vector<float>{out[0].x, out[0].y, out[0].z}));
    EXPECT_NEAR(0.0f, out[0].u, 1e-6f);
    EXPECT_NEAR(0.0f, out[0].v, 1e-6f);
    // u is the distance along x from 242.145 divided by 1296.7429: 57.855 / 1296.7429 is about
    // 0.0446.
    EXPECT_NEAR((300.0f - 242.145f) / 1296.7429f, out[1].u, 1e-6f);
    // The colour is packed as alpha, red, green, blue. Vertices 0 to 2 belong to the first mesh
    // layer and 3 to 5 to the second.
    EXPECT_EQ(0xFFFF0000u, out[0].colour);
    EXPECT_EQ(0xFFFF0000u, out[2].colour);
    EXPECT_EQ(0xFF0000FFu, out[3].colour);
    ASSERT_NE(nullptr, Map().GetControlBuffer());
    // One upload for both layers: two triangles of three vertices each, with no shared corners,
    // since neighbouring areas need their own colours.
    EXPECT_EQ(6 * sizeof(RMVectorMap::MarkerVertex), Map().GetControlBuffer()->GetSize());
    // A capture shows at the next update; a city without owner is white and clear.
    m_cities[1]->SetFactionName(L"red");
    // An empty faction name means no owner. Its alpha of 0 makes the area invisible without
    // removing its triangles.
    m_cities[0]->SetFactionName(L"");
    Map().UpdateControlMesh();
    EXPECT_EQ(0xFFFF0000u, out[3].colour);
    EXPECT_EQ(0x00FFFFFFu, out[0].colour);
}

TEST_F(RMVectorMapControlTest, ShouldFailForAMissingAssignmentOrCity)
{
    // Each mesh layer needs an assignment, so one entry for two layers fails and names the first
    // layer left out. An assignment to an id that no city has fails with a message of its own.
    Game().GetControlLayers() = {{0, 500}};
    EXPECT_EQ(L"Control mesh layer 1 is not assigned to a city.", ThrownMessage([&] { Map().UpdateControlMesh(); }));
    Game().GetControlLayers() = {{0, 500}, {1, 777}};
    EXPECT_EQ(L"City not found when updating control mesh. (ID : 777)",
              ThrownMessage([&] { Map().UpdateControlMesh(); }));
    // Without assignments nothing is uploaded.
    Game().GetControlLayers().clear();
    Map().UpdateControlMesh();
    EXPECT_EQ(nullptr, Map().GetControlBuffer());
}

TEST_F(RMVectorMapControlTest, ShouldFadeTheControlAreasBelowZoom200)
{
    // Load replaces the empty map of SetUp. The wide maximum keeps zoom 400 clear of the layer's
    // own fade, and 175 lies well inside the band too, so the 0.5 comes from the control areas
    // alone.
    Load(Document(Layer("quendral:layertype=\"objects\" quendral:objecttype=\"control\" quendral:maxviewdist=\"9000\"")));
    Game().GetControlLayers() = {{0, 500}, {1, 501}};
    Map().UpdateControlMesh();
    for (const auto& [zoom, alpha] : std::vector<std::pair<float, float>>{{175.0f, 0.5f}, {400.0f, 1.0f}})
    {
        ShowMap(1.0f, zoom);
        CallLog().Clear();
        Map().RenderMap();
        ASSERT_EQ(1u, Draws().size()) << zoom;
        float* value = nullptr;
        // Reads the value that the render left in the shader parameter; it therefore has to come
        // after RenderMap.
        ASSERT_TRUE(App()->GetShaderManager()->AccessVectorParamByName("Alpha", value));
        EXPECT_NEAR(alpha, value[0], 1e-5f) << zoom;
    }
}

// ---- Trade route markers

class RMVectorMapRouteMarkersTest : public RMVectorMapTest
{
protected:
    void SetUp() override
    {
        RMVectorMapTest::SetUp();
        if (HasFatalFailure())
            return;
        // The layer takes the sprite sheet that the base fixture has already written, so no
        // further texture is needed.
        Load(Document(Layer("quendral:layertype=\"objects\" quendral:objecttype=\"traderoute\" "
                            "quendral:objectfile=\"resources\\images\\map\\mapsprites.tga\"")));
        ShowMap(1.0f, 100.0f);
    }
    void TearDown() override
    {
        // The routes go first, while the holdings whose nodes they join still exist.
        Game().GetTradeRoutes().clear();
        m_holdings.clear();
    }

    // A route of the faction's two holdings along x from 0 at y, with its markers.
    RMTradeRoute& RouteOfLength(float length, float y, int32_t faction = 0)
    {
        // Each route gets two holdings of its own, held by pointer, so the references taken here
        // survive further push_back calls.
        m_holdings.push_back(std::make_unique<TestHolding>(App(), VX5Vector(0.0f, y)));
        TestHolding& from = *m_holdings.back();
        m_holdings.push_back(std::make_unique<TestHolding>(App(), VX5Vector(length, y)));
        TestHolding& to = *m_holdings.back();
        from.faction = faction;
        to.faction = faction;
        // The counter is never set back within a test, so the node ids stay unique across several
        // routes.
        const uint32_t first = ++m_nodeId;
        const uint32_t second = ++m_nodeId;
        from.AddNode(first, false, VX5Vector(0.0f, y));
        to.AddNode(second, false, VX5Vector(length, y));
        // No path requests are passed; the path is supplied by hand below and no path finding is
        // involved.
        std::vector<RMPathRequest*> none;
        auto made = std::make_unique<RMTradeRoute>(App(), first, second, none, true);
        // The reference is taken before the pointer is moved into the game, which owns the route
        // from then on.
        RMTradeRoute& route = *made;
        Game().AdoptTradeRoute(std::move(made));
        auto line = std::make_unique<VX5LineSegment>();
        line->SetPoints(0.0f, y, length, y);
        // Path, length and bounds must agree, since nothing here derives one from another. The
        // bounds are the line grown by 2 on each side.
        route.path = std::move(line);
        route.pathlength = length;
        route.bounds = {-2.0f, y - 2.0f, length + 2.0f, y + 2.0f};
        // Has to come last, once the path and its length are set. In these tests a length L gives
        // L / 2 - 1 quads: 4 for 10, 2 for 6 and 1664 for 3330.
        route.BuildMarkers();
        return route;
    }
    RMObjectLayer& Markers() const { return LayerAt<RMObjectLayer>(0); }

    std::vector<std::unique_ptr<TestHolding>> m_holdings;
    uint32_t m_nodeId = 0x20000;
};

TEST_F(RMVectorMapRouteMarkersTest, ShouldMarkThePlayersRoutesInViewWithTheirOwnQuadsInOneDraw)
{
    // Three routes of equal length, so a wrong choice shows as 8 or 12 markers instead of 4. The
    // second differs in its faction only, the third only in lying at y = 50, outside the view.
    const RMTradeRoute& near = RouteOfLength(10.0f, 0.0f);
    RouteOfLength(10.0f, 0.0f, 1);
    RouteOfLength(10.0f, 50.0f);
    ASSERT_EQ(4u, near.GetMarkerCount());
    Map().SetVisibleRect({-5, -5, 20, 5});
    CallLog().Clear();
    Markers().Render();
    EXPECT_EQ(4u, Markers().GetMarkerCount()) << "neither the other faction's route nor the one out of view";
    EXPECT_EQ(1u, Draws().size());
}

TEST_F(RMVectorMapRouteMarkersTest, ShouldSkipARouteWholeThatWouldFillTheLayerAndTakeASmallerOneAfterIt)
{
    // 1664 quads of a route 3330 long leave room for two more quads, not for four.
    RouteOfLength(3330.0f, 0.0f);
    // The limit is 1666 quads. 1664 + 4 = 1668 would pass it, so this route is left out whole and
    // not drawn in part. The layer goes on: 1664 + 2 = 1666 just fits.
    RouteOfLength(10.0f, 1.0f);
    RouteOfLength(6.0f, 2.0f);
    // The view covers the three routes, so a missing one is due to the limit and not to its
    // position.
    Map().SetVisibleRect({-5, -5, 4000, 5});
    Markers().Render();
    EXPECT_EQ(1664u + 2u, Markers().GetMarkerCount());
}

// ---- Text labels

struct PixelSizeCase
{
    // The fields are filled by position in the list below, so their order must match. Half of the
    // text height enters the size: 24 counts as 12.
    float textHeight;
    float backBufferHeight;
    float detail;
    float zoom;
    int32_t expected;
};

class RMTextLayerPixelSizeTest : public testing::TestWithParam<PixelSizeCase>
{
};

// The function is static and works from its arguments alone, so this suite needs no display or
// game. The last case, zoom 180, gives 12000 / 149.04 = 80.5 and reaches 128 by rounding up, not
// by the limit.
TEST_P(RMTextLayerPixelSizeTest, ShouldTakeThePowerOfTwoAtOrAboveTheTruncatedSizeWithin32To128)
{
    const PixelSizeCase& c = GetParam();
    EXPECT_EQ(c.expected, RMTextLayer::PixelSizeFor(c.textHeight, c.backBufferHeight, c.detail, c.zoom));
}

// 1000 x 12 / 82.8 = 144.9: 256, limited to 128; at zoom 300 48.3 gives 64; at zoom 1000 14.5
// gives 32; the lowest detail takes a quarter: 36.2 gives 64; at zoom 0 the largest.
INSTANTIATE_TEST_SUITE_P(Sizes, RMTextLayerPixelSizeTest,
                         testing::Values(PixelSizeCase{24, 1000, 1, 100, 128}, PixelSizeCase{24, 1000, 1, 300, 64},
                                         PixelSizeCase{24, 1000, 1, 1000, 32}, PixelSizeCase{24, 1000, 0, 100, 64},
                                         PixelSizeCase{24, 1000, 0.5f, 1000, 32}, PixelSizeCase{24, 1000, 1, 0, 128},
                                         PixelSizeCase{24, 1000, 1, 180, 128}));

// Seven labels in a row along y = 20, each its own word, in the "Serif" family 10 map units high
// (the layer keeps 20), between zoom 50 and 500; the sample's label plane type.
class RMVectorMapLabelTest : public RMVectorMapTest
{
protected:
    void SetUp() override
    {
        RMVectorMapTest::SetUp();
        if (HasFatalFailure())
            return;
        // The planes on which labels are drawn need this entity type, so it is loaded before the
        // map.
        m_folder.Write("resources/entities/maptextplane.xnt",
                       ReadWholeFile(SampleGameDir() / "Resources/Entities/meshes/map text plane.xnt"));
        App()->GetEntityManager()->LoadEntityFile(VX5FileReference("resources\\entities\\maptextplane.xnt"));
        std::string labels;
        for (int i = 0; i < 7; ++i)
            labels += VX5FormatString("<quendral:text><pos type=\"stringlist\">%d, 20</pos><content>Town%d</content>"
                                      "</quendral:text>",
                                      i * 100, i);
        Load(Document(Layer("quendral:layertype=\"text\" quendral:font=\"Serif\" quendral:height=\"10\" "
                            "quendral:colour=\"#204060\"",
                            labels)));
        // The view covers the seven labels, which stand at x from 0 to 600, and zoom 100 is inside
        // the band with full alpha. No label is laid out yet: that happens in Think.
        Map().SetVisibleRect({-10, -10, 1000, 100});
        ShowMap(1.0f, 100.0f);
    }
    RMTextLayer& Labels() const { return LayerAt<RMTextLayer>(0); }
    // A label counts as laid out when it has a plane. The layout itself can outlive the plane, as
    // the last label test shows.
    size_t LaidOut() const
    {
        return static_cast<size_t>(std::count_if(Labels().GetLabels().begin(), Labels().GetLabels().end(),
                                                 [](const auto& label) { return label->plane != nullptr; }));
    }
};

TEST_F(RMVectorMapLabelTest, ShouldLayFiveLabelsOutAFrameAndTheRestOnTheNext)
{
    Map().Think(16.0f);
    // Every label is more than 65 pixels high with its margins, so each counts a whole share.
    EXPECT_EQ(5u, LaidOut());
    // The budget after the frame is the amount spent, not what is left. Laying out stops once five
    // shares are used.
    EXPECT_FLOAT_EQ(5.0f, Map().TextLayoutBudget());
    const RMTextLayer::Label& first = *Labels().GetLabels()[0];
    // The size is 48 x 10 / 82.8 = 5.8, far below the lower limit of 32.
    EXPECT_EQ(32, first.laidOutSize) << "48 pixels of back buffer ask for the smallest size";
    EXPECT_EQ(32, first.layout.GetFont().emHeight);
    // The margin on each side is half of the font's size.
    EXPECT_EQ(VX5IntRect(16, 16, 16, 16), first.layout.GetMargins());
    EXPECT_GT(first.layout.GetSize().x, first.layout.GetSize().y);
    EXPECT_FLOAT_EQ(static_cast<float>(first.layout.GetSize().x) / static_cast<float>(first.layout.GetSize().y),
                    first.widthFactor);
    EXPECT_EQ(nullptr, Labels().GetLabels()[5]->plane);
    Map().Think(16.0f);
    EXPECT_EQ(7u, LaidOut());
    // Think starts again from 0, and two labels were left to do.
    EXPECT_FLOAT_EQ(2.0f, Map().TextLayoutBudget()) << "the labels already laid out count nothing";
    // The plane covers the label's rectangle: h down from its anchor, width factor x h to its right.
    const VX5Matrix& world = first.plane->GetWorldMatrix();
    // The plane's local square from 0 to 1 is mapped onto the label. Local x runs along map y and
    // local z along map x, as with the other vertices of the map.
    const VX5Vector3D far = VX5Matrix::TransformCoord(VX5Vector3D(1.0f, 0.0f, 1.0f), world);
    EXPECT_FLOAT_EQ(20.0f, far.x) << "the anchor's y";
    EXPECT_FLOAT_EQ(first.widthFactor * 20.0f, far.z);
    const VX5Vector3D near = VX5Matrix::TransformCoord(VX5Vector3D(0.0f, 0.0f, 0.0f), world);
    EXPECT_FLOAT_EQ(0.0f, near.x) << "the anchor's y less the height";
    EXPECT_FLOAT_EQ(0.0f, near.z);
}

TEST_F(RMVectorMapLabelTest, ShouldGiveEachPlaneInViewItsTextsShareOfItsTexture)
{
    // Two frames are needed to lay out the seven labels, so the first label is certain to have its
    // plane.
    Map().Think(16.0f);
    Map().Think(16.0f);
    // Only the first two labels are in view.
    Map().SetVisibleRect({-10, -10, 150, 100});
    CallLog().Clear();
    // The parameters read below are checked after a render with the label in view.
    Map().RenderMap();
    RMTextLayer::Label& first = *Labels().GetLabels()[0];
    const auto* offset =
        dynamic_cast<const VX5ShaderVectorParam*>(first.plane->GetParams().Find("TextureOffset"));
    ASSERT_NE(nullptr, offset);
    const VX5Point& text = first.layout.GetSize();
    const VX5Point& texture = first.layout.GetTextureSize();
    // The text fills only part of its texture. The share is its size plus half a texel over the
    // texture's size: a text 100 wide in a texture of 128 would give 100.5 / 128 = 0.785.
    EXPECT_FLOAT_EQ((static_cast<float>(text.x) + 0.5f) / static_cast<float>(texture.x), offset->GetValue()[0]);
    EXPECT_FLOAT_EQ((static_cast<float>(text.y) + 0.5f) / static_cast<float>(texture.y), offset->GetValue()[1]);
    const auto* colour = dynamic_cast<const VX5ShaderVectorParam*>(first.plane->GetParams().Find("LineColour"));
    ASSERT_NE(nullptr, colour);
    // The layer's colour is "#204060", so component 1, the green, is 0x40 = 64, and 64 / 255 is
    // about 0.251.
    EXPECT_FLOAT_EQ(0x40 / 255.0f, colour->GetValue()[1]);
    const auto* texel = dynamic_cast<const VX5ShaderTextureParam*>(first.plane->GetParams().Find("TexClr"));
    ASSERT_NE(nullptr, texel);
    EXPECT_EQ(first.layout.GetTexture().GetResource(), texel->GetTexture());
    EXPECT_NE(nullptr, texel->GetTexture());
}

TEST_F(RMVectorMapLabelTest, ShouldDeleteThePlanesOutOfTheBandAndLayOutAgainAtANewSize)
{
    Map().Think(16.0f);
    ASSERT_EQ(5u, LaidOut());
    // The default band ends at 500 x 1.25 = 625, so 626 is just outside it.
    ShowMap(1.0f, 626.0f);
    Map().Think(16.0f);
    EXPECT_EQ(0u, LaidOut());
    for (const auto& label : Labels().GetLabels())
    {
        // Leaving the band drops the layout with the plane. The size of 0 marks the label as never
        // laid out, so it is done anew when the band is entered again.
        EXPECT_EQ(0, label->laidOutSize);
        EXPECT_EQ(VX5Point(0, 0), label->layout.GetSize());
    }
    // Back in the band the labels are laid out anew.
    ShowMap(1.0f, 100.0f);
    Map().Think(16.0f);
    // Again five and not seven: returning to the band is held to the same budget for a frame.
    EXPECT_EQ(5u, LaidOut());
    // A device reset takes the planes and keeps the layouts.
    Map().ReleaseResources();
    EXPECT_EQ(0u, LaidOut());
    // The kept size tells this case from leaving the band: the plane is gone, but the text need
    // not be laid out again for its size.
    EXPECT_EQ(32, Labels().GetLabels()[0]->laidOutSize);
}

// ---- City, building and prop markers

// Three object layers: cities in colour, buildings, props; the registers list what the test adds.
class RMVectorMapMarkersTest : public RMVectorMapTest
{
protected:
    void SetUp() override
    {
        RMVectorMapTest::SetUp();
        if (HasFatalFailure())
            return;
        AIEntities(*App());
        AddFaction("red", "1, 0, 0, 1");
        // The fourth layer's type, "cities", is not one that marks objects. It must stay empty
        // even while cities are listed.
        Load(Document(Layer("quendral:layertype=\"objects\" quendral:objecttype=\"city\" quendral:usecolour=\"true\"") +
                      Layer("quendral:layertype=\"objects\" quendral:objecttype=\"building\"") +
                      Layer("quendral:layertype=\"objects\" quendral:objecttype=\"prop\"") +
                      Layer("quendral:layertype=\"objects\" quendral:objecttype=\"cities\"")));
        ShowMap(1.0f, 100.0f);
    }
    void TearDown() override
    {
        // The registers hold plain pointers to objects the fixture owns, so the entries are
        // removed before the members are destroyed.
        Game().GetFactions().clear();
        for (const auto& entry : m_cityEntries)
            Game().GetCities().Remove(entry);
        for (const auto& entry : m_buildingEntries)
            Game().GetBuildings().Remove(entry);
        for (const auto& entry : m_propEntries)
            Game().GetTerrainProps().Remove(entry);
    }
    // The position is set before the city is added to the register. The size value picks the icon,
    // and an empty faction name leaves the city without an owner.
    RMCity& City(const VX5Vector& at, uint32_t size, const std::wstring& faction)
    {
        RMCity& city = *m_cities.emplace_back(std::make_unique<RMCity>(App()));
        // The new city is already in the vector here, so the ids run from 601 upwards without
        // gaps.
        city.CheckIDConflict(600 + static_cast<uint32_t>(m_cities.size()));
        city.SetPosition(at);
        city.totnatpop = size;
        city.SetFactionName(faction);
        m_cityEntries.push_back(Game().GetCities().Add(&city, true));
        return city;
    }
    // Builds a type from the given keys and then one building of it. The keys decide whether there
    // is an icon; the tint goes into hoverFade, from which the layer takes the marker's red.
    RMEntityBuilding& Building(const VX5Vector& at, const std::string& keys, float tint)
    {
        const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(App(), keys);
        m_buildingTypes.push_back(std::make_unique<RMEntityBuildingType>(App(), node.get()));
        m_buildingTypes.back()->IncrementUseCount();
        m_buildings.emplace_back(static_cast<RMEntityBuilding*>(m_buildingTypes.back()->CreateEntity()));
        RMEntityBuilding& building = *m_buildings.back();
        building.position = at;
        building.hoverFade = tint;
        m_buildingEntries.push_back(Game().GetBuildings().Add(&building, true));
        return building;
    }
    // The same steps as for a building, but a prop has no tint.
    RMEntityTerrainProp& Prop(const VX5Vector& at, const std::string& keys)
    {
        const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(App(), keys);
        m_propTypes.push_back(std::make_unique<RMEntityTerrainPropType>(App(), node.get()));
        m_propTypes.back()->IncrementUseCount();
        m_props.emplace_back(static_cast<RMEntityTerrainProp*>(m_propTypes.back()->CreateEntity()));
        RMEntityTerrainProp& prop = *m_props.back();
        prop.SetPosition(at);
        m_propEntries.push_back(Game().GetTerrainProps().Add(&prop, true));
        return prop;
    }
    // The registers' visible arrays over the whole world, as the visible-list pass leaves them.
    void ListAll() const
    {
        const VX5QuadTreeRect all{-1000.0f, -1000.0f, 3000.0f, 3000.0f};
        Game().GetCities().UpdateVisible(2, all, nullptr, 0);
        Game().GetBuildings().UpdateVisible(2, all, nullptr, 0);
        Game().GetTerrainProps().UpdateVisible(2, all, nullptr, 0);
    }
    // The marker's six vertices from the scratch, as (first, third) position components, texture
    // coordinates and colour.
    static std::vector<float> Corners(RMVectorMap& map, uint32_t marker)
    {
        std::vector<float> values;
        for (uint32_t k = 0; k < 6; ++k)
        {
            const RMVectorMap::MarkerVertex& v = map.GetMarkerScratch()[marker * 6 + k];
            // Four values for a vertex, 24 for a marker. The middle position component is left
            // out, so index 2 of the result is the first corner's u.
            values.insert(values.end(), {v.x, v.z, v.u, v.v});
        }
        return values;
    }

    // The first corner of the first marker: position (first, third component) and texture.
    std::vector<float> FirstCorner() const
    {
        const std::vector<float> corners = Corners(Map(), 0);
        return {corners.begin(), corners.begin() + 4};
    }

    AIFactionStrings m_factionStrings;
    std::vector<std::unique_ptr<RMCity>> m_cities;
    std::vector<RMSpatialObjectList<RMCity>::Handle> m_cityEntries;
    // Types are declared before their objects on purpose: members are destroyed in reverse order,
    // so the buildings go before the types they were created from. The same holds for the props
    // below.
    std::vector<std::unique_ptr<RMEntityBuildingType>> m_buildingTypes;
    std::vector<std::unique_ptr<RMEntityBuilding>> m_buildings;
    std::vector<RMSpatialObjectList<RMEntityBuilding>::Handle> m_buildingEntries;
    std::vector<std::unique_ptr<RMEntityTerrainPropType>> m_propTypes;
    std::vector<std::unique_ptr<RMEntityTerrainProp>> m_props;
    std::vector<RMSpatialObjectList<RMEntityTerrainProp>::Handle> m_propEntries;
};

TEST_F(RMVectorMapMarkersTest, ShouldMarkCitiesByTheirSizeInTheirOwnersColourAndFollowACapture)
{
    // The sizes 9 and 8 lie on either side of the step between the large and the small icon.
    City(VX5Vector(100.0f, 200.0f), 9, L"red");
    RMCity& small = City(VX5Vector(300.0f, 50.0f), 8, L"");
    ListAll();
    CallLog().Clear();
    Map().RenderMap();
    RMObjectLayer& cities = LayerAt<RMObjectLayer>(0);
    ASSERT_EQ(2u, cities.GetMarkerCount());
    EXPECT_EQ(1u, Draws().size()) << "the cities' markers in one draw; \"cities\" draws nothing";
    EXPECT_EQ(0u, LayerAt<RMObjectLayer>(3).GetMarkerCount());
    // The markers follow the register's query order: find the large city's by its first corner.
    const uint32_t large = Map().GetMarkerScratch()[0].z == 97.5f ? 0 : 1;
    // The corners (x -+ 2.5, y -+ 2.5) at (y, 0, x) as the triangles (1, 2, 3) and (2, 4, 3).
    EXPECT_EQ((std::vector<float>{197.5f, 97.5f, 0.5f, 0.313f, 197.5f, 102.5f, 0.563f, 0.313f, 202.5f, 97.5f, 0.5f,
                                  0.375f, 197.5f, 102.5f, 0.563f, 0.313f, 202.5f, 102.5f, 0.563f, 0.375f, 202.5f,
                                  97.5f, 0.5f, 0.375f}),
              Corners(Map(), large));
    // The two icons lie side by side in the sheet: the large one starts at u = 0.5 and the small
    // one at 0.563, where the large one ends.
    EXPECT_EQ(0.563f, Corners(Map(), 1 - large)[2]) << "a size value of 8 takes the small icon";
    EXPECT_EQ(0xFFFF0000u, Map().GetMarkerScratch()[large * 6].colour);
    EXPECT_EQ(0x00FFFFFFu, Map().GetMarkerScratch()[(1 - large) * 6].colour) << "no owner: white and clear";
    // A capture shows at the next frame, with no call to the layer.
    small.SetFactionName(L"red");
    ListAll();
    Map().RenderMap();
    EXPECT_EQ(0xFFFF0000u, Map().GetMarkerScratch()[(1 - large) * 6].colour);
}

TEST_F(RMVectorMapMarkersTest, ShouldMarkBuildingsAndPropsByTheirTypesIconsAndSkipThoseWithout)
{
    // An icon 3 wide and 4 high, with a texture rectangle whose first corner is (0.1, 0.2). The
    // unequal sides show up any swap of the two.
    const char* icon = "<spritesize type=\"stringlist\">3, 4</spritesize>"
                       "<spriteuvs type=\"stringlist\">0.1, 0.2, 0.3, 0.4</spriteuvs>";
    Building(VX5Vector(10.0f, 20.0f), icon, 0.2f);
    // This type has a valid key but no icon, so the building is in the register and yet gets no
    // marker. The second prop is the same case.
    Building(VX5Vector(30.0f, 20.0f), "<flagstage>1</flagstage>", 0.2f);
    Prop(VX5Vector(40.0f, 60.0f), icon);
    Prop(VX5Vector(50.0f, 60.0f), "<shadowtype>volume</shadowtype>");
    ListAll();
    CallLog().Clear();
    Map().RenderMap();
    ASSERT_EQ(1u, LayerAt<RMObjectLayer>(1).GetMarkerCount());
    ASSERT_EQ(1u, LayerAt<RMObjectLayer>(2).GetMarkerCount());
    EXPECT_EQ(2u, Draws().size());
    // Each layer builds in the same scratch: the prop's marker is the last written.
    EXPECT_EQ((std::vector<float>{58.0f, 38.5f, 0.1f, 0.2f}), FirstCorner());
    EXPECT_EQ(0xFF000000u, Map().GetMarkerScratch()[0].colour) << "props are black";
    // Rendering the building layer by itself overwrites the shared scratch, so its marker can be
    // read now.
    LayerAt<RMObjectLayer>(1).Render();
    EXPECT_EQ((std::vector<float>{18.0f, 8.5f, 0.1f, 0.2f}), FirstCorner());
    // The tint of 0.2 becomes 0.2 x 255 = 51, which is 0x33 in the red byte.
    EXPECT_EQ(0xFF330000u, Map().GetMarkerScratch()[0].colour) << "a building's tint is its red";
}

TEST_F(RMVectorMapMarkersTest, ShouldStopAt1666MarkersAndListNothingOnceTheRegistersAreEmpty)
{
    // One city more than the layer takes, on a grid 40 wide with 10 units between neighbours, so
    // no two share a place and all lie inside the rectangle of ListAll.
    for (int i = 0; i < 1667; ++i)
        City(VX5Vector(static_cast<float>(i % 40) * 10.0f, static_cast<float>(i / 40) * 10.0f), 5, L"red");
    ListAll();
    LayerAt<RMObjectLayer>(0).Render();
    // The register lists up to its own capacity; the layer takes at most 1666 of them.
    EXPECT_EQ(std::min<size_t>(RMObjectLayer::MaxMarkers, Game().GetCities().GetVisible().size()),
              LayerAt<RMObjectLayer>(0).GetMarkerCount());
    // At zoom 220 and beyond the visible-list pass leaves the registers empty.
    Game().GetCities().UpdateVisible(0, {-1000.0f, -1000.0f, 3000.0f, 3000.0f}, nullptr, 0);
    // The cities are still registered; the count falls to 0 because the layer looks at the visible
    // array and starts counting afresh with each render.
    LayerAt<RMObjectLayer>(0).Render();
    EXPECT_EQ(0u, LayerAt<RMObjectLayer>(0).GetMarkerCount());
}
} // namespace
