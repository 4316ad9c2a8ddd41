// Tests of the world scene: its type and defaults, its place in the window tree, the title scene,
// message boxes, the drag window, the console, the shared buffers, the boundary ribbon, the release
// of its resources, a device loss and the per-frame think.
#include "game/scene/RMEntityWorldScene.h"

#include "game/frontend/RMFrontEndLayouts.h"
#include "game/scene/RMWorldSceneTestSupport.h"
#include "game/app/RMSettings.h"
#include "game/app/RMShaderParams.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/objects/RMCmdObject.h"
#include "game/scene/RMPointingTestSupport.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/scene/RMVectorMap.h"
#include "game/scene/ShaderSlot.h"
#include "support/DDSSamples.h"
#include "support/ImageFiles.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TestPaths.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntitySpriteMesh.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderTextureParam.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/GUI/VX5ConsoleWindow.h"
#include "vx5/GUI/VX5EntityGUIElement.h"
#include "vx5/GUI/VX5EntityGUIMessageBox.h"
#include "vx5/GUI/VX5EntityGUISprite.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FontManager.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5InputCallbackHandle.h"
#include "vx5/files/VX5FileReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
using Texts = std::vector<std::string>;

// A world scene that records the frame time its camera step is given.
class CameraRecordingScene : public RMEntityWorldScene
{
public:
    using RMEntityWorldScene::RMEntityWorldScene;
    // One entry per camera step, in call order, so a test can tell both how often the camera moved
    // and with what time.
    std::vector<float> cameraFrames;

protected:
    // Replaces the real camera step, so the camera of this scene stays where it is. Only the time
    // passed in is observable.
    void ThinkCamera(float frameTime) override { cameraFrames.push_back(frameTime); }
};

// The application on a headless display with the root window, the shared pools and a running game.
class RMWorldSceneFixture : public RMWorldSceneDisplayFixture
{
protected:
    void SetUp() override
    {
        // Beyond the default settings' files, those that other settings choose for the slots.
        PrepareWorldScene({"UnitBasic.shd", "GroundCoverNoShadows.shd", "GroundCover Crops NoShadows.shd",
                           "Terrain Low.shd", "Terrain Refract.shd", "Buildings Low.shd", "water high reflect.shd",
                           "water high refract.shd", "water low.shd"});
        // A fatal assertion inside PrepareWorldScene returns from that helper alone. Without this
        // check the set-up would go on with a half-prepared game.
        if (HasFatalFailure())
            return;
        // Type() looks up exactly this class and type pair, so every scene the tests make depends
        // on this definition.
        DefineType("RMWorldScene", "world");
    }

    RMEntityWorldSceneType* Type() const
    {
        // The cast is unchecked. It holds because SetUp defines the pair under the class
        // RMWorldScene.
        return static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId));
    }
    // A scene of the type, not yet in the window tree.
    std::unique_ptr<RMEntityWorldScene> MakeScene() const
    {
        // The caller owns the result until it hands it to a window with release(). A scene that is
        // never added has not been set up, so it has no shaders, buffers or bound callbacks.
        return std::unique_ptr<RMEntityWorldScene>(
            static_cast<RMEntityWorldScene*>(App()->GetEntityManager()->CreateFromType(Type())));
    }
    VX5RootWindow& Root() const { return *App()->GetRootWindow(); }
    PlatformGraphicsCallLog& CallLog() const
    {
        // The static cast holds only on the headless display that the fixture attaches. The log
        // belongs to that device, so tests clear it just before the calls they want to inspect.
        return static_cast<PlatformHeadlessGraphicsDevice*>(App()->GetDisplay()->GetDevice())->GetCallLog();
    }
    // The scene's set-up needs a terrain engine. Without one AddChild answers 0 rather than 1, so
    // this must run before the scene is added.
    void GiveTerrain() const { Game().SetTerrainEngine(std::make_unique<VX5TerrainEngine>()); }
    // A ready scene under the root window (the game gets a terrain engine first).
    template <class Scene = RMEntityWorldScene> Scene& AddReadyScene()
    {
        // The order matters, because adding the scene to the root is what runs its set-up. The
        // root then owns the scene, and the returned reference lasts until the scene is destroyed
        // as a child. The result is checked with EXPECT because an ASSERT cannot be used in a
        // function that returns a value.
        GiveTerrain();
        auto* scene = new Scene(Type());
        EXPECT_EQ(1u, Root().AddChild(scene, "world", 0.0f));
        return *scene;
    }
    // A plain window of code as a child of the parent under the name.
    // The console's definition: its input line and its output page.
    void DefineConsole() const
    {
        // The console names its input line and output page by class and type, and both are defined
        // further down in the same text. All three must be loaded for the console window to be
        // built with its children.
        m_folder.Write(
            "resources/entities/console.xnt",
            "<?xml version=\"1.0\"?>\n<entity><class>console</class><type>console</type>"
            "<guielement><ent type=\"stringlist\">guiinput, consoleinput</ent><name>Input</name></guielement>"
            "<guielement><ent type=\"stringlist\">guipage, "
            "consoleoutput</ent><name>Output</name></guielement>"
            "</entity>\n<entity><class>guiinput</class><type>consoleinput</type></entity>\n"
            "<entity><class>guipage</class><type>consoleoutput</type></entity>\n");
        App()->GetEntityManager()->LoadEntityFile(VX5FileReference(L"resources\\entities\\console.xnt"));
    }
    // The parent takes ownership of the new window, so the reference is valid only while the
    // parent keeps it.
    static VX5EntityGUIWindow& AddWindow(VX5EntityGUIWindow& parent, const std::string& name)
    {
        auto* window = new VX5EntityGUIWindow(parent.GetApplication());
        parent.AddChild(window, name, 0.0f);
        return *window;
    }
    // Gives the game a regular polygon of the asked number of corners on a circle of radius 100.
    // Four points give about (100, 0), (0, 100), (-100, 0) and (0, -100), so the corners run
    // counter-clockwise with y up.
    void SetBoundary(uint32_t points) const
    {
        auto boundary = std::make_unique<VX5StaticPoly>();
        for (uint32_t i = 0; i < points; ++i)
        {
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(points);
            boundary->AddPoint(VX5Vector(100.0f * std::cos(angle), 100.0f * std::sin(angle)));
        }
        Game().SetLoadedBoundary(std::move(boundary));
    }
    // Copies the first values out of a vertex or index buffer through a lock. The count must not
    // exceed what the buffer holds, since the copy takes count * sizeof(T) bytes unchecked, and T
    // must be plain data.
    template <class T> static std::vector<T> Read(VX5Resource& resource, size_t count)
    {
        void* data = nullptr;
        std::vector<T> values(count);
        // Stays false for a resource that is neither kind of buffer, which then fails the
        // expectation below instead of reading from nowhere.
        bool locked = false;
        if (auto* vertices = dynamic_cast<VX5VBResource*>(&resource))
            locked = vertices->Lock(data);
        else if (auto* indices = dynamic_cast<VX5IBResource*>(&resource))
            locked = indices->Lock(data);
        EXPECT_TRUE(locked && data != nullptr);
        // EXPECT records a failure but carries on, so the function has to leave by itself. The
        // caller gets zeroed values of the right length and can still index them.
        if (!locked || data == nullptr)
            return values;
        std::memcpy(values.data(), data, count * sizeof(T));
        // The buffer has to be released by the kind that locked it. In the other branch the static
        // cast is valid, because a successful lock that was not a vertex buffer's was an index
        // buffer's.
        if (auto* vertices = dynamic_cast<VX5VBResource*>(&resource))
            vertices->Unlock();
        else
            static_cast<VX5IBResource&>(resource).Unlock();
        return values;
    }
};
} // namespace

// ---- Type, defaults and the window tree

TEST_F(RMWorldSceneFixture, ShouldAnswerTheClassIdsOfWorldScenesScenesAndWindowsOnly)
{
    for (uint32_t id : {VX5FourCC("WDSN"), VX5FourCC("SCNE"), VX5FourCC("WIND"), VX5FourCC("UNKN")})
        EXPECT_TRUE(Type()->IsKindOf(id)) << std::hex << id;
    // Codes of other classes must be refused, or a lookup by kind would hand back a world scene
    // where another window is wanted.
    for (uint32_t id : {VX5FourCC("GMSN"), VX5FourCC("GUIE"), VX5FourCC("MSBX"), VX5FourCC("PRTB")})
        EXPECT_FALSE(Type()->IsKindOf(id)) << std::hex << id;
    // MakeScene casts without checking, so this dynamic cast is what proves that the type really
    // creates a world scene.
    EXPECT_NE(nullptr, dynamic_cast<RMEntityWorldScene*>(MakeScene().get()));
}

TEST_F(RMWorldSceneFixture, ShouldStartWithTheDefaultFlagsAndFields)
{
    // The scene is not in the window tree, so its set-up has not run. The values below come from
    // construction alone.
    const std::unique_ptr<RMEntityWorldScene> scene = MakeScene();
    // The mask is the same as the "default" entry of the draw flag names. Its low part 0x3BB
    // leaves out 0x4 and 0x40, which is why "reflectterrain" and "roads" start switched off.
    EXPECT_EQ(0x004083BBu, scene->GetDrawFlags());
    EXPECT_TRUE(scene->IsBottommost());
    EXPECT_EQ(0.0f, scene->GetStrategyMapBlend());
    EXPECT_EQ(1.0f, scene->GetMiniatureFactor());
    EXPECT_EQ(1.0f, scene->GetFogBlend());
    EXPECT_FALSE(scene->IsMouseOverWorld());
    EXPECT_EQ(1u, scene->GetPanelsShown());
    EXPECT_EQ(7u, scene->GetPanelsEnabled());
    EXPECT_EQ(1u, scene->GetPanelsWanted());
    // The two entries start out different, 0 and 1, so they do not name the same buffer.
    EXPECT_EQ(0u, scene->GetTradeRouteBuffers()[0]);
    EXPECT_EQ(1u, scene->GetTradeRouteBuffers()[1]);
    // Shaders are loaded and callbacks are bound only when the scene joins the window tree, so
    // both loops find nothing here.
    for (uint32_t slot = 0; slot < RMEntityWorldScene::ShaderSlotCount; ++slot)
        EXPECT_EQ(nullptr, scene->GetShader(slot));
    for (uint32_t i = 0; i < RMEntityWorldScene::CallbackCount; ++i)
        EXPECT_FALSE(scene->GetCallbackHandle(i).IsBound());
}

// The names the "draw" command switches.
struct DrawFlagCase
{
    const char* name;
    uint32_t bits;
    // Whether all the bits of the name, not just some of them, are set in DrawDefault.
    bool inDefault;
};

class DrawFlagNameTest : public testing::TestWithParam<DrawFlagCase>
{
};

TEST_P(DrawFlagNameTest, ShouldNameItsBit)
{
    uint32_t bits = 0;
    ASSERT_TRUE(FindDrawFlag(GetParam().name, bits));
    EXPECT_EQ(GetParam().bits, bits);
    // Comparing with the bits themselves also works for a name of several bits. For "default" the
    // mask is the whole of DrawDefault, so the test holds trivially.
    EXPECT_EQ(GetParam().inDefault, (DrawDefault & bits) == bits);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DrawFlagNameTest,
    testing::Values(DrawFlagCase{"trees", 0x1, true}, DrawFlagCase{"reflectterrain", 0x4, false},
                    DrawFlagCase{"roads", 0x40, false}, DrawFlagCase{"groundcover", 0x200, true},
                    DrawFlagCase{"nodes", 0x400, false}, DrawFlagCase{"fog", 0x40000, false},
                    DrawFlagCase{"buffs", 0x400000, true}, DrawFlagCase{"music", 0x8000000, false},
                    DrawFlagCase{"default", 0x004083BB, true}));

TEST(DrawFlagNames, ShouldHoldTwentyEightDistinctBitsAndNoOtherName)
{
    uint32_t all = 0;
    // The "default" entry is left out because it combines bits of other names and would break the
    // check for overlap.
    for (const DrawFlagName& entry : DrawFlagNames)
        if (std::string(entry.name) != "default")
        {
            // The overlap is tested before the bit is added to the sum; the other way round each
            // entry would clash with itself.
            EXPECT_EQ(0u, all & entry.bits) << entry.name;
            all |= entry.bits;
        }
    // 28 single flags and the "default" entry make 29. The 28 flags fill the low 28 bits without a
    // gap, which is 0x0FFFFFFF.
    EXPECT_EQ(29u, std::size(DrawFlagNames));
    EXPECT_EQ(0x0FFFFFFFu, all);
    // A value that a failed lookup must leave alone. The first lookup also shows that names are
    // matched by case, since "trees" is a known name and "Trees" is not.
    uint32_t bits = 7;
    EXPECT_FALSE(FindDrawFlag("Trees", bits));
    EXPECT_FALSE(FindDrawFlag("", bits));
    EXPECT_EQ(7u, bits);
}

TEST_F(RMWorldSceneFixture, ShouldLieBeneathScenesAddedBeforeIt)
{
    // The menu is added first, and the scene must still end up in front of it in the list. The
    // front of the child list is the bottom of the stack, so the world is drawn beneath windows
    // that were there before it.
    VX5EntityGUIWindow& earlier = AddWindow(Root(), "menu");
    RMEntityWorldScene& scene = AddReadyScene();
    ASSERT_EQ(2u, Root().GetChildren().size());
    EXPECT_EQ(&scene, Root().GetChildren().front());
    EXPECT_EQ(&earlier, Root().GetChildren().back());
}

TEST_F(RMWorldSceneFixture, ShouldCloseOnlyItsMessageBoxes)
{
    const std::unique_ptr<RMEntityWorldScene> scene = MakeScene();
    DefineType("guimessagebox", "messagebox");
    VX5EntityManager& entities = *App()->GetEntityManager();
    auto* box = dynamic_cast<VX5EntityGUIWindow*>(entities.CreateFromType(
        entities.FindType({"guimessagebox", "messagebox"}, VX5EntityBaseType::ClassId)));
    // Checks both that an entity was created and that it is a message box, since a cast of null is
    // null too.
    ASSERT_NE(nullptr, dynamic_cast<VX5EntityGUIMessageBox*>(box));
    // The scene owns the box from here on.
    scene->AddChild(box, "box", 0.0f);
    VX5EntityGUIWindow& plain = AddWindow(*scene, "plain");
    scene->CloseMessageBoxes();
    // Closing only marks the box. It is still in the tree at this point, which is why the test can
    // read it after the call.
    EXPECT_TRUE(box->IsMarkedForDestruction());
    EXPECT_FALSE(plain.IsMarkedForDestruction());
}

TEST_F(RMWorldSceneFixture, ShouldShowAndHideTheDragWindowOfItsItemsOnly)
{
    const std::unique_ptr<RMEntityWorldScene> scene = MakeScene();
    // The first call finds no "Items" window and the second finds one without a drag window. Both
    // must pass without effect, because the HUD of a scene need not define either.
    scene->ShowDragWindow(false);
    VX5EntityGUIWindow& items = AddWindow(*scene, "Items");
    scene->ShowDragWindow(false);
    VX5EntityGUIWindow& drag = AddWindow(items, "DragWindow");
    scene->ShowDragWindow(false);
    EXPECT_FALSE(drag.IsVisible());
    scene->ShowDragWindow(true);
    EXPECT_TRUE(drag.IsVisible());
    // Hiding and showing must touch the drag window alone; hiding its parent would take the whole
    // HUD with it.
    EXPECT_TRUE(items.IsVisible());
}

TEST_F(RMWorldSceneFixture, ShouldOpenTheTitleSceneAsWideAsItsAspectAndModalUnderTheRoot)
{
    const ScopedSampleGameStrings strings;
    RMDefineHeadlessTitleScene(*App());
    std::unique_ptr<RMEntityWorldScene> scene = MakeScene();
    // The title scene is one screen height tall and as wide as the aspect of the world scene: 2.0
    // / 0.8 = 2.5, which is the width expected below.
    scene->SetSize(2.0f, 0.8f);
    // No terrain engine was given, so the set-up does not succeed and the result is not checked.
    // The scene is in the tree all the same, which is all that opening the title needs.
    Root().AddChild(scene.release(), "world", 0.0f);
    // World scenes go to the bottom of the stack, so the front child is the world and the title
    // opened next is the back one.
    auto* world = static_cast<RMEntityWorldScene*>(Root().GetChildren().front());
    world->OpenTitleScene();
    ASSERT_EQ(2u, Root().GetChildren().size());
    VX5EntityGUIWindow* title = Root().GetChildren().back();
    EXPECT_TRUE(title->GetType()->IsKindOf(VX5EntityGUISceneType::ClassId));
    EXPECT_FLOAT_EQ(2.5f, title->GetSize().x);
    EXPECT_EQ(1.0f, title->GetSize().y);
    EXPECT_TRUE(title->IsModal());
    EXPECT_EQ("", title->GetName());
}

TEST_F(RMWorldSceneFixture, ShouldAddNothingWhenTheTitleSceneIsNotDefined)
{
    Root().AddChild(MakeScene().release(), "world", 0.0f);
    auto* world = static_cast<RMEntityWorldScene*>(Root().GetChildren().front());
    // The undefined type surfaces as an exception. The child count afterwards shows that no
    // half-made window was left under the root.
    EXPECT_THROW(world->OpenTitleScene(), VX5Exception);
    EXPECT_EQ(1u, Root().GetChildren().size());
}

// ---- Shaders and render targets

// The settings that choose other files for the slots.
struct SlotCase
{
    const char* name;
    // A plain function pointer: lambdas that capture nothing convert to it, and so do named
    // functions such as NoReflections.
    void (*change)(RMSettings&);
    // Only the slots that matter for the case, as slot index and expected file. The slots that are
    // not listed are not checked.
    std::vector<std::pair<uint32_t, const char*>> slots;
};

class ShaderSlotChoiceTest : public testing::TestWithParam<SlotCase>
{
};

TEST_P(ShaderSlotChoiceTest, ShouldChooseTheFilesOfTheSettings)
{
    RMSettings settings;
    GetParam().change(settings);
    const std::array<const char*, ShaderSlot::Count> files = ShaderSlot::ChooseFiles(settings);
    for (const auto& [slot, name] : GetParam().slots)
        EXPECT_STREQ(name, files[slot]) << slot;
    // These two slots have no file whatever the settings of the cases, so code that walks the
    // slots has to accept null entries.
    EXPECT_EQ(nullptr, files[15]);
    EXPECT_EQ(nullptr, files[39]);
}

void NoReflections(RMSettings& s)
{
    // Reflections count as off only when all four are off, since a single one is enough to choose
    // a water shader that has them.
    s.terrainReflections = s.cityReflections = s.unitReflections = s.groundCoverReflections = false;
}
void NoRefractions(RMSettings& s)
{
    s.terrainRefractions = s.cityRefractions = s.unitRefractions = s.groundCoverRefractions = false;
}

// Slot 14 shows how settings combine: both effects give "water high.shd", one alone gives the
// reflect or refract variant, and neither gives "water low.shd". A unit LOD distance of 0 makes
// slots 0 and 1 share "UnitBasic.shd", as there is no near range left to treat differently.
INSTANTIATE_TEST_SUITE_P(
    Settings, ShaderSlotChoiceTest,
    testing::Values(
        SlotCase{"Defaults",
                 [](RMSettings&) {},
                 {{0, "UnitFull.shd"},
                  {1, "UnitDistant.shd"},
                  {9, "GroundCover.shd"},
                  {12, "GroundCover Crops.shd"},
                  {13, "Terrain Blend Bump.shd"},
                  {14, "water high.shd"},
                  {17, "Terrain Refract Bump.shd"},
                  {27, "Props.shd"},
                  {33, "Buildings Bump.shd"},
                  {49, "Boundary.shd"}}},
        SlotCase{"UnitLODZero",
                 [](RMSettings& s) { s.unitShaderLODDist = 0.0f; },
                 {{0, "UnitBasic.shd"}, {1, "UnitBasic.shd"}, {2, "UnitReflect.shd"}}},
        SlotCase{"ShadowMapOff",
                 [](RMSettings& s) { s.shadowMap = false; },
                 {{9, "GroundCoverNoShadows.shd"},
                  {12, "GroundCover Crops NoShadows.shd"},
                  {11, "GroundCover Shadows.shd"}}},
        SlotCase{"LowTerrain",
                 [](RMSettings& s) { s.terrainShader = RMSettings::TerrainShader::Low; },
                 {{13, "Terrain Low.shd"}, {17, "Terrain Refract.shd"}, {16, "Terrain Reflect.shd"}}},
        SlotCase{"LowCities",
                 [](RMSettings& s) { s.cityShader = RMSettings::CityShader::Low; },
                 {{27, "Buildings Low.shd"}, {33, "Buildings Low.shd"}, {34, "BuildingReflect.shd"}}},
        SlotCase{"OnlyReflections", NoRefractions, {{14, "water high reflect.shd"}}},
        SlotCase{"OnlyRefractions", NoReflections, {{14, "water high refract.shd"}}},
        SlotCase{"NeitherReflectionsNorRefractions",
                 [](RMSettings& s) { NoReflections(s), NoRefractions(s); },
                 {{14, "water low.shd"}}},
        SlotCase{"OneRefractionIsEnough",
                 [](RMSettings& s)
                 {
                     // Everything is switched off first and then one refraction is switched back
                     // on, so the choice of the refract variant can come only from that single
                     // flag.
                     NoReflections(s);
                     NoRefractions(s);
                     s.groundCoverRefractions = true;
                 },
                 {{14, "water high refract.shd"}}}),
    [](const testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

TEST_F(RMWorldSceneFixture, ShouldLoadTheShaderTableInItsLoadOrder)
{
    RMEntityWorldScene& scene = AddReadyScene();
    // Chosen from the same settings that the scene reads, so the two tables must agree slot by
    // slot: a shader exists exactly where a file is named.
    const std::array<const char*, ShaderSlot::Count> files = ShaderSlot::ChooseFiles(App()->GetSettings());
    for (uint32_t slot = 0; slot < ShaderSlot::Count; ++slot)
        EXPECT_EQ(files[slot] == nullptr, scene.GetShader(slot) == nullptr) << slot;
    // The manager makes its shaders in the order they are first asked for; slots 27 and 33
    // share no file with defaults, so each file is one shader.
    const auto& made = App()->GetShaderManager()->GetShaders();
    // An ASSERT, because the loop below indexes the load order by the number of shaders made and
    // must not run past it.
    ASSERT_EQ(ShaderSlot::LoadedCount, made.size());
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(scene.GetShader(ShaderSlot::LoadOrder()[i]), made[i].get()) << i;
}

// A world scene that shows its scene textures and meshes.
class SceneResourcesScene : public RMEntityWorldScene
{
public:
    using RMEntityWorldScene::RMEntityWorldScene;
    // The index follows the scene's own order of textures, which the file lists in the tests
    // repeat.
    VX5TextureResource* GetSceneTexture(size_t index) const { return sceneTextures[index].Get(); }
    VX5EntityBase* GetShadowPlane() const { return sceneMeshes[0].get(); }
};

TEST_F(RMWorldSceneFixture, ShouldLoadTheSceneTexturesAndTheShadowPlaneAndLetThemGoOnRelease)
{
    const std::array<const char*, 6> files{"shields.dds", "shieldbump.dds", "sails.dds",
                                           "sails_bump.dds", "faces.dds", "Peltast06.dds"};
    // Each texture is a 2 x 2 image of one grey, the least that loads. The content does not
    // matter, only that the file exists before the scene is set up.
    for (const char* file : files)
        m_folder.Write(std::string("resources/images/UV/") + file, MakeDDS(2, 2, std::vector<uint32_t>(4, 0xFF808080u)));
    m_folder.Write("resources/entities/plane.xnt",
                   "<?xml version=\"1.0\"?>\n<entity><class>primitivemesh</class><type>shadowplane</type>"
                   "<primitivetype>plane</primitivetype></entity>\n");
    App()->GetEntityManager()->LoadEntityFile(VX5FileReference(L"resources\\entities\\plane.xnt"));
    auto& scene = AddReadyScene<SceneResourcesScene>();
    for (size_t index = 0; index < files.size(); ++index)
    {
        VX5TextureResource* texture = scene.GetSceneTexture(index);
        ASSERT_NE(nullptr, texture) << files[index];
        std::string expected = std::string("resources\\images\\uv\\") + files[index];
        std::transform(expected.begin(), expected.end(), expected.begin(), [](char c) { return std::tolower(c); });
        EXPECT_EQ(expected, texture->GetName());
        EXPECT_TRUE(texture->IsCached()) << files[index];
    }
    EXPECT_NE(nullptr, dynamic_cast<VX5EntityMesh*>(scene.GetShadowPlane()));

    // A release answers 1 and leaves null behind rather than a stale pointer, which the loop
    // checks for each texture.
    EXPECT_EQ(1u, scene.ReleaseResources());
    for (size_t index = 0; index < files.size(); ++index)
        EXPECT_EQ(nullptr, scene.GetSceneTexture(index)) << files[index];
    EXPECT_EQ(nullptr, scene.GetShadowPlane());
}

TEST_F(RMWorldSceneFixture, ShouldBeReadyWithoutTheTexturesAndTheShadowPlaneTheGameLacks)
{
    GiveTerrain();
    auto* scene = new SceneResourcesScene(Type());
    // The lack of textures and plane must not count as a failed set-up, so the answer is still 1.
    ASSERT_EQ(1u, Root().AddChild(scene, "world", 0.0f));
    for (size_t index = 0; index < 6; ++index)
        EXPECT_EQ(nullptr, scene->GetSceneTexture(index)) << index;
    EXPECT_EQ(nullptr, scene->GetShadowPlane());
    // The screen plane's passes then draw nothing rather than fail.
    CallLog().Clear();
    // The log was cleared just before, so an empty log proves that the call reached the device
    // with nothing at all.
    scene->DrawScreenPlane(scene->GetShader(29), 1.0f);
    EXPECT_TRUE(CallLog().GetTexts().empty());
}

TEST_F(RMWorldSceneFixture, ShouldRaiseTheShaderManagersErrorForAMissingShaderFile)
{
    // The fixture has already written the shader files, so this takes away one that the default
    // settings need.
    std::filesystem::remove(m_folder.Path() / "resources/shaders/Boundary.shd");
    GiveTerrain();
    try
    {
        Root().AddChild(MakeScene().release(), "world", 0.0f);
        // Reached only if the scene came up without raising anything; it records the failure and
        // leaves the test.
        FAIL() << "no error";
    }
    catch (const VX5Exception& error)
    {
        // The message has to name the file, as that is the only clue to which shader is at fault.
        EXPECT_NE(std::string::npos, std::string(error.what()).find("Boundary.shd")) << error.what();
    }
}

// Initialisation errors of the settings, the first that holds raised first.
struct TargetErrorCase
{
    const char* name;
    // The folder is passed as well as the settings, so that a case can spoil a file instead of a
    // value.
    void (*change)(RMSettings&, const TempFolder&);
    const char* message;
};

class RMWorldSceneTargetErrorTest : public RMWorldSceneFixture,
                                    public testing::WithParamInterface<TargetErrorCase>
{
};

TEST_P(RMWorldSceneTargetErrorTest, ShouldRaiseTheFirstErrorOfTheSettings)
{
    // The settings must change before the scene is added, because the render targets are made
    // during its set-up.
    GetParam().change(App()->GetSettings(), m_folder);
    GiveTerrain();
    // The plain pointer is kept because the last check reads the scene after the error has been
    // raised.
    auto* scene = MakeScene().release();
    try
    {
        Root().AddChild(scene, "world", 0.0f);
        FAIL() << "no error";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ(GetParam().message, error.what());
        EXPECT_STREQ("RMWorldScene", error.GetFile());
    }
    // An initialisation that stops with an error must not leave a shadow map behind, and with
    // shadow maps turned off there is none to begin with.
    EXPECT_EQ(nullptr, scene->GetRenderTarget(RMEntityWorldScene::TargetShadowMap));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, RMWorldSceneTargetErrorTest,
    testing::Values(
        TargetErrorCase{"ShadowMapSizeZero",
                        [](RMSettings& s, const TempFolder&)
                        {
                            // Both sizes are zero, so two errors hold at once. The message about
                            // the shadow map shows that it is checked before the water effects.
                            s.shadowMapSize = 0;
                            s.waterEffectsMapSize = 0;
                        },
                        "Shadow map size must be greater than zero if shadow maps are turned on."},
        TargetErrorCase{"BlurShaderUnreadable",
                        [](RMSettings& s, const TempFolder& folder)
                        {
                            // The water size is wrong here too, so the blur shader's error must
                            // come ahead of the water's. The shader text breaks off inside its
                            // first tag and cannot be parsed.
                            s.waterEffectsMapSize = 0;
                            folder.Write("resources/shaders/BlurH.shd", "<shader");
                        },
                        "Error compiling shaders for shadow maps"},
        TargetErrorCase{
            "WaterSizeZero",
            [](RMSettings& s, const TempFolder&)
            {
                // With shadow maps off neither of the earlier checks applies, and the water size
                // is the one error left.
                s.shadowMap = false;
                s.waterEffectsMapSize = 0;
            },
            "Water effects texture size must be greater than zero if reflections or refractions are "
            "turned on."}),
    [](const testing::TestParamInfo<TargetErrorCase>& info) { return std::string(info.param.name); });

TEST_F(RMWorldSceneFixture, ShouldMakeOnlyTheReflectionTargetWhenRefractionsAreOff)
{
    // Changed before the scene is added, since the set-up decides then which targets to create.
    NoRefractions(App()->GetSettings());
    RMEntityWorldScene& scene = AddReadyScene();
    ASSERT_NE(nullptr, scene.GetRenderTarget(RMEntityWorldScene::TargetReflection));
    EXPECT_EQ(nullptr, scene.GetRenderTarget(RMEntityWorldScene::TargetRefraction));
    // The reflection target is cleared to zero, while the shadow map and both blur targets are
    // cleared to all bits set. Swapping the two would change what an untouched pixel means to the
    // shaders that read it.
    EXPECT_EQ(0u, scene.GetRenderTarget(RMEntityWorldScene::TargetReflection)->GetClearColour());
    for (auto target : {RMEntityWorldScene::TargetShadowMap, RMEntityWorldScene::TargetBlurA,
                        RMEntityWorldScene::TargetBlurB})
    {
        ASSERT_NE(nullptr, scene.GetRenderTarget(target));
        EXPECT_EQ(0xFFFFFFFFu, scene.GetRenderTarget(target)->GetClearColour());
    }
}

class RMWorldSceneOverlayTest : public RMWorldSceneFixture,
                                public testing::WithParamInterface<std::pair<float, uint32_t>>
{
};

TEST_P(RMWorldSceneOverlayTest, ShouldSizeTheOverlayTargetsByTheTextureDetail)
{
    App()->GetSettings().textureDetail = GetParam().first;
    RMEntityWorldScene& scene = AddReadyScene();
    for (auto target : {RMEntityWorldScene::TargetOverlayA, RMEntityWorldScene::TargetOverlayB})
    {
        ASSERT_NE(nullptr, scene.GetRenderTarget(target));
        EXPECT_EQ(GetParam().second, scene.GetRenderTarget(target)->GetWidth());
        EXPECT_EQ(GetParam().second, scene.GetRenderTarget(target)->GetHeight());
    }
}

INSTANTIATE_TEST_SUITE_P(Detail, RMWorldSceneOverlayTest,
                         testing::Values(std::make_pair(0.0f, 512u), std::make_pair(0.25f, 1024u),
                                         std::make_pair(1.0f, 1024u)));

// ---- The console

TEST_F(RMWorldSceneFixture, ShouldOpenTheConsoleAndCloseItOnTheNextPress)
{
    // The definition has to be loaded before the first toggle, which creates the console from it.
    DefineConsole();
    RMEntityWorldScene& scene = AddReadyScene();
    scene.ToggleConsole();
    VX5EntityGUIWindow* console = Root().FindChildOfClass(typeid(VX5ConsoleWindow), false);
    ASSERT_NE(nullptr, console);
    EXPECT_EQ("console", console->GetName());
    scene.ToggleConsole();
    // The second press marks the window for destruction, and the pointer is still good at this
    // moment.
    EXPECT_TRUE(console->IsMarkedForDestruction());
}

TEST_F(RMWorldSceneFixture, ShouldOpenASecondConsoleWhenTheFirstIsNoDirectChildOfTheRoot)
{
    DefineConsole();
    RMEntityWorldScene& scene = AddReadyScene();
    VX5EntityGUIWindow& holder = AddWindow(Root(), "holder");
    // Puts a console under another window. The toggle looks for an open console among the direct
    // children of the root only, so it does not count this one and opens its own instead of
    // closing it.
    holder.OpenDialog({"console", "console"});
    ASSERT_NE(nullptr, holder.FindChildOfClass(typeid(VX5ConsoleWindow), false));
    scene.ToggleConsole();
    EXPECT_NE(nullptr, Root().FindChildOfClass(typeid(VX5ConsoleWindow), false));
}

TEST_F(RMWorldSceneFixture, ShouldLeaveTheConsoleAloneWithoutARunningGame)
{
    // The type is defined on purpose, so that the absence of a console can come only from the
    // absence of a game.
    DefineType("console", "console");
    const std::unique_ptr<RMEntityWorldScene> scene = MakeScene();
    // The fixture's own pointer is cleared along with the application's, so that nothing reaches
    // for the game afterwards.
    App()->SetGame(nullptr);
    m_game = nullptr;
    scene->ToggleConsole();
    EXPECT_EQ(nullptr, Root().FindChildOfClass(typeid(VX5ConsoleWindow), false));
}

// ---- Initialisation and the input callbacks

TEST_F(RMWorldSceneFixture, ShouldNotBeReadyWithoutATerrainEngine)
{
    // A scene that cannot start answers 0 and raises no exception, so callers have to check the
    // result of AddChild.
    EXPECT_EQ(0u, Root().AddChild(MakeScene().release(), "world", 0.0f));
}

// The camera controller places the render camera along the zoom path that the set-up reads.
TEST_F(RMWorldSceneFixture, ShouldReadTheCamerasZoomPathInItsSetUp)
{
    // Written before the scene is added, because the path is read once in the set-up. The null
    // check that follows shows that no earlier step had loaded it.
    m_folder.Write("resources/data/camera.xnt", "<camera><zoompath>M 4 3 L 1000 1700</zoompath></camera>");
    ASSERT_EQ(nullptr, Game().GetStrategyCamera().GetZoomPath());
    AddReadyScene();
    EXPECT_NE(nullptr, Game().GetStrategyCamera().GetZoomPath());
}

TEST_F(RMWorldSceneFixture, ShouldBindTheFiveSceneCallbacksAndNoMinimapJumpWithoutAMinimap)
{
    // The mask is shared by all command objects, so it is cleared first. Otherwise a value left by
    // earlier work could pass the last check without the scene setting anything.
    RMCmdObject::SetRefreshMask(0);
    RMEntityWorldScene& scene = AddReadyScene();
    // The callbacks are ordered so that those of the scene come before CallbackMinimapJump and
    // those that need a minimap start there.
    for (uint32_t i = 0; i < RMEntityWorldScene::CallbackCount; ++i)
        EXPECT_EQ(i < RMEntityWorldScene::CallbackMinimapJump, scene.GetCallbackHandle(i).IsBound())
            << RMEntityWorldScene::CallbackNames[i];
    EXPECT_EQ(1u, App()->GetInputManager().GetCallbackCount("Console"));
    EXPECT_EQ(0u, App()->GetInputManager().GetCallbackCount("MinimapJump"));
    // Only the low eight bits are compared, so other bits of the mask may hold anything.
    EXPECT_EQ(0xFFu, RMCmdObject::GetRefreshMask() & 0xFFu);
}

TEST_F(RMWorldSceneFixture, ShouldBindTheMinimapJumpsToTheMinimapOfItsItems)
{
    DefineType("guisprite", "minimap");
    GiveTerrain();
    std::unique_ptr<RMEntityWorldScene> scene = MakeScene();
    // The minimap has to be in the tree under "Items" before the scene joins the root, as the
    // bindings are made during the set-up and look for it there.
    VX5EntityGUIWindow& items = AddWindow(*scene, "Items");
    VX5EntityManager& entities = *App()->GetEntityManager();
    auto* miniMap = dynamic_cast<VX5EntityGUIWindow*>(
        entities.CreateFromType(entities.FindType({"guisprite", "minimap"}, VX5EntityBaseType::ClassId)));
    ASSERT_NE(nullptr, miniMap);
    items.AddChild(miniMap, "MiniMap", 0.0f);
    // Taken before release(), after which the unique_ptr no longer leads to the scene.
    RMEntityWorldScene& world = *scene;
    ASSERT_EQ(1u, Root().AddChild(scene.release(), "world", 0.0f));
    for (uint32_t i = 0; i < RMEntityWorldScene::CallbackCount; ++i)
        EXPECT_TRUE(world.GetCallbackHandle(i).IsBound()) << RMEntityWorldScene::CallbackNames[i];
    // The jump belongs to the minimap and not to the scene, so that only the pointer over that
    // window sets it off.
    EXPECT_EQ(VX5InputOwnerId(miniMap),
              world.GetCallbackHandle(RMEntityWorldScene::CallbackMinimapJump).GetSpec().ownerWindow);
    EXPECT_EQ(1u, App()->GetInputManager().GetCallbackCount("MinimapJumpInstant"));
}

TEST_F(RMWorldSceneFixture, ShouldGiveTheMinimapTheVectorMapsFogOverlayAsTexFog)
{
    // The overlay must exist before the scene is set up, since that is when the minimap is given
    // its texture.
    VX5TextureResource* fog = MakeVectorMapFogOverlay();
    ASSERT_NE(nullptr, fog);
    DefineType("guisprite", "minimap");
    GiveTerrain();
    std::unique_ptr<RMEntityWorldScene> scene = MakeScene();
    VX5EntityGUIWindow& items = AddWindow(*scene, "Items");
    VX5EntityManager& entities = *App()->GetEntityManager();
    // Cast to an element rather than a window, because the shader parameters are read from it
    // below.
    auto* miniMap = dynamic_cast<VX5EntityGUIElement*>(
        entities.CreateFromType(entities.FindType({"guisprite", "minimap"}, VX5EntityBaseType::ClassId)));
    ASSERT_NE(nullptr, miniMap);
    items.AddChild(miniMap, "MiniMap", 0.0f);
    ASSERT_EQ(1u, Root().AddChild(scene.release(), "world", 0.0f));
    const auto* param = dynamic_cast<const VX5ShaderTextureParam*>(miniMap->GetParams().Find("TexFog"));
    ASSERT_NE(nullptr, param);
    // The pointers are compared: the minimap must show the very texture that the vector map draws
    // into, not a copy that would go stale.
    EXPECT_EQ(fog, param->GetTexture());
}

TEST_F(RMWorldSceneFixture, ShouldUnregisterItsCallbacksWhenItGoes)
{
    RMEntityWorldScene& scene = AddReadyScene();
    // Destroys the scene. A callback still registered after this would be run on a scene that no
    // longer exists, so the count must be zero for every name.
    Root().DestroyChild(&scene);
    for (const char* name : RMEntityWorldScene::CallbackNames)
        EXPECT_EQ(0u, App()->GetInputManager().GetCallbackCount(name)) << name;
}

// ---- Shared buffers

TEST_F(RMWorldSceneFixture, ShouldMakeTheSharedBuffersWithTheirNamesAndSizes)
{
    RMEntityWorldScene& scene = AddReadyScene();
    struct Expected
    {
        VX5Resource* resource;
        const char* name;
        uint32_t size;
    };
    // Sizes are in bytes, written as a count times the size of one entry: 24 bytes for a textured
    // vertex, 16 for one with position and colour, and 2 for an index. The blood decals, for
    // instance, take 2000 * 24 = 48000.
    const Expected buffers[] = {
        {scene.GetUnitShadowDots(), "Unit Shadow Dots", 4000 * 24},
        {scene.GetBloodDecalBuffer(), "Blood Decal", 2000 * 24},
        {scene.GetBuffIconBuffer(), "Buff Icons", 88000},
        {scene.GetBrigadeOutlineVB(), "Brigade Outline VB", 3000 * 24},
        {scene.GetBrigadeOutlineIB(), "Brigade Outline IB", 8000 * 2},
        {scene.GetBoundaryVB(), "Boundary VB", 12000},
        {scene.GetBoundaryIB(), "Boundary IB", 1000 * 2},
        {scene.GetSpriteIndexBuffer(), "Shared Sprite Index Buf", 8000 * 2},
        // Position and colour, 16 bytes a vertex.
        {scene.GetRegionViewBuffer(), "Region View (NodeVB)", 32000 * 16},
        {scene.GetWaterBuffer(), "", 20000 * 16},
    };
    for (const Expected& expected : buffers)
    {
        ASSERT_NE(nullptr, expected.resource) << expected.name;
        EXPECT_EQ(expected.name, expected.resource->GetName());
        EXPECT_TRUE(expected.resource->IsCached()) << expected.name;
        // One of the two casts gives null for each buffer. Vertex buffers report bytes but index
        // buffers report a count, hence the factor of 2 for 16-bit indices.
        const auto* vertices = dynamic_cast<VX5VBResource*>(expected.resource);
        const auto* indices = dynamic_cast<VX5IBResource*>(expected.resource);
        EXPECT_EQ(expected.size, vertices != nullptr ? vertices->GetSize() : indices->GetCount() * 2)
            << expected.name;
    }
    // Asking again when everything is already cached must succeed, because the think makes this
    // call on each frame.
    EXPECT_TRUE(scene.CacheResources());
}

TEST_F(RMWorldSceneFixture, ShouldMakeTheDebugFontFromTheRegistryOrDrawNoDebugTextWithoutIt)
{
    // The game's registry names no "Arial" yet: no font, and every debug text is left out.
    RMEntityWorldScene& bare = AddReadyScene();
    EXPECT_EQ(nullptr, bare.GetDebugFont());
    EXPECT_FALSE(bare.DrawDebugLabel("label", 0, 0, 0xFFFFFFFF));
    // The first scene goes before the second is added, so that the root holds one world at a time
    // and the font is looked up afresh.
    Root().DestroyChild(&bare);

    const std::filesystem::path fonts = SampleGameDir() / "Resources" / "fonts";
    m_folder.Write("resources/fonts/DejaVuSans.ttf", ReadWholeFile(fonts / "DejaVuSans.ttf"));
    // The registry maps the family "Arial" to whatever file it names, so a DejaVu face serves
    // here. The scene asks for the family and never for the file.
    m_folder.Write("resources/fonts/fontregistry.xnt",
                   "<fontregistry><family><name>Arial</name><face><style>regular</style>"
                   "<file>resources\\fonts\\DejaVuSans.ttf</file></face></family></fontregistry>");
    // Has to come before the new scene, whose set-up is where the debug font is made.
    App()->GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
    RMEntityWorldScene& scene = AddReadyScene();
    ASSERT_NE(nullptr, scene.GetDebugFont());
    EXPECT_EQ(12u, scene.GetDebugFont()->GetPixelHeight());
    // Releasing the type resources keeps the font object but loses its device side, so labels are
    // refused until it is cached again. ReleaseResources further down drops the object itself.
    scene.ReleaseTypeResources();
    EXPECT_TRUE(scene.GetDebugFont()->IsLost());
    EXPECT_FALSE(scene.DrawDebugLabel("label", 0, 0, 0xFFFFFFFF));
    scene.CacheTypeResources();
    EXPECT_FALSE(scene.GetDebugFont()->IsLost());
    EXPECT_EQ(1u, scene.ReleaseResources());
    EXPECT_EQ(nullptr, scene.GetDebugFont());
}

TEST_F(RMWorldSceneFixture, ShouldWriteTheSixIndicesOfEverySpriteQuad)
{
    RMEntityWorldScene& scene = AddReadyScene();
    // 8000 indices hold 1333 whole quads and two entries over.
    const std::vector<uint16_t> indices = Read<uint16_t>(*scene.GetSpriteIndexBuffer(), 8000);
    // The first two quads and the last whole one. Quad 1332 starts at index 7992 and at vertex 4 *
    // 1332 = 5328, so a pattern that stops early shows up here.
    for (uint32_t quad : {0u, 1u, 1332u})
    {
        const uint16_t k = static_cast<uint16_t>(4 * quad);
        // Two triangles that share the edge from k + 1 to k + 2. Quad 1 gives 4, 5, 6 and 5, 7, 6.
        const std::vector<uint16_t> expected{
            k, uint16_t(k + 1), uint16_t(k + 2), uint16_t(k + 1), uint16_t(k + 3), uint16_t(k + 2)};
        EXPECT_EQ(expected, std::vector<uint16_t>(indices.begin() + 6 * quad, indices.begin() + 6 * quad + 6))
            << quad;
    }
}

TEST_F(RMWorldSceneFixture, ShouldFailWhenTheDeviceRefusesABuffer)
{
    RMEntityWorldScene& scene = AddReadyScene();
    // The buffers have to be gone first, as buffers that are still cached would not be created
    // again and the forced failure would never be met.
    scene.ReleaseResources();
    CallLog().Force(PlatformGraphicsCall::CreateVertexBuffer, PlatformResultOutOfVideoMemory);
    EXPECT_FALSE(scene.CacheResources());
    EXPECT_EQ(nullptr, scene.GetBloodDecalBuffer());
    // Once the device accepts buffers again the same call must complete, so a failed attempt may
    // not leave the scene in a state that blocks the next.
    CallLog().Unforce(PlatformGraphicsCall::CreateVertexBuffer);
    EXPECT_TRUE(scene.CacheResources());
    EXPECT_NE(nullptr, scene.GetBrigadeOutlineIB());
}

// ---- The boundary ribbon

struct BoundaryCase
{
    uint32_t points;
    // The number of points that the scene reports after the build; 0 stands for a boundary that
    // was refused.
    uint32_t written;
};

class RMWorldSceneBoundaryTest : public RMWorldSceneFixture, public testing::WithParamInterface<BoundaryCase>
{
};

TEST_P(RMWorldSceneBoundaryTest, ShouldWriteTheBoundaryWhileItFitsItsBuffers)
{
    RMEntityWorldScene& scene = AddReadyScene();
    // A small boundary is built first, so that the count is 3 before the case runs. A refused
    // boundary must therefore reset the count to 0, or the old ribbon would go on being drawn.
    SetBoundary(3);
    scene.BuildBoundaryRibbon();
    ASSERT_EQ(3u, scene.GetBoundaryPointCount());
    SetBoundary(GetParam().points);
    scene.BuildBoundaryRibbon();
    EXPECT_EQ(GetParam().written, scene.GetBoundaryPointCount());
}

// Each point needs six indices and two vertices. The 1000 indices are the tighter limit: 166
// points take 996, while 167 would take 1002. The 12000 bytes of vertices would hold 250 points at
// 24 bytes a vertex, so 200 and 250 are refused for their indices alone.
INSTANTIATE_TEST_SUITE_P(Sizes, RMWorldSceneBoundaryTest,
                         testing::Values(BoundaryCase{4, 4}, BoundaryCase{166, 166}, BoundaryCase{167, 0},
                                         BoundaryCase{200, 0}, BoundaryCase{250, 0}));

// The outer ring lies 50 along each corner's bisector: against it where the corner turns
// counter-clockwise (y up), with it where it turns clockwise.
TEST_F(RMWorldSceneFixture, ShouldRingTheBoundaryFiftyAlongTheBisectorsOnTheSideOfEachTurn)
{
    using Vertex = RMEntityWorldScene::QuadVertex;
    RMEntityWorldScene& scene = AddReadyScene();
    // Builds the ribbon for three points and returns its six vertices: 0 to 2 are the inner ring
    // and 3 to 5 the outer one, so vertex 3 + i belongs to point i.
    const auto build = [&](const std::vector<VX5Vector>& points)
    {
        auto polygon = std::make_unique<VX5StaticPoly>();
        for (const VX5Vector& point : points)
            polygon->AddPoint(point);
        Game().SetLoadedBoundary(std::move(polygon));
        scene.BuildBoundaryRibbon();
        EXPECT_EQ(3u, scene.GetBoundaryPointCount());
        return Read<Vertex>(*scene.GetBoundaryVB(), 6);
    };
    const std::vector<Vertex> turning = build({{0.0f, 0.0f}, {100.0f, 0.0f}, {0.0f, 100.0f}});
    // Inner ring at the points, map (a, b) at (b, 0, a).
    EXPECT_EQ(100.0f, turning[1].z);
    // Point 1 is (100, 0) on the map, so its first coordinate lands in z and its second in x.
    EXPECT_EQ(0.0f, turning[1].x);
    for (const Vertex& vertex : turning)
    {
        EXPECT_EQ(0x0000FFFFu, vertex.colour);
        EXPECT_EQ(0.0f, vertex.y);
        EXPECT_EQ(0.0f, vertex.u);
        EXPECT_EQ(0.0f, vertex.v);
    }
    for (uint32_t i = 0; i < 3; ++i)
    {
        // The offset between the rings, taken back into map order: z carries the first map
        // coordinate and x the second.
        const float dx = turning[3 + i].z - turning[i].z;
        const float dy = turning[3 + i].x - turning[i].x;
        EXPECT_NEAR(50.0f, std::sqrt(dx * dx + dy * dy), 1e-3f) << i;
    }
    // The two edges at corner 0 run along the axes, so the bisector lies at 45 degrees and each
    // axis gets 50 * 0.7071 = 35.355.
    EXPECT_NEAR(35.355f, turning[3].z, 1e-3f);
    EXPECT_NEAR(35.355f, turning[3].x, 1e-3f);
    // The same three corners in the opposite order. Corner 0 has the same bisector but turns the
    // other way, so only the sign of its offset changes.
    const std::vector<Vertex> clockwise = build({{0.0f, 0.0f}, {0.0f, 100.0f}, {100.0f, 0.0f}});
    EXPECT_NEAR(-35.355f, clockwise[3].z, 1e-3f);
    EXPECT_NEAR(-35.355f, clockwise[3].x, 1e-3f);
    const std::vector<uint16_t> indices = Read<uint16_t>(*scene.GetBoundaryIB(), 18);
    // The quad of the first edge: inner points 0 and 1, outer points 3 and 4.
    EXPECT_EQ((std::vector<uint16_t>{0, 3, 4, 0, 4, 1}),
              std::vector<uint16_t>(indices.begin(), indices.begin() + 6));
    // The last edge has to wrap: after point 2 comes point 0, with outer point 3, which closes the
    // ring. Counting straight on would reach past the six vertices.
    EXPECT_EQ((std::vector<uint16_t>{2, 5, 3, 2, 3, 0}),
              std::vector<uint16_t>(indices.begin() + 12, indices.end()));
}

// ---- Release and device loss

TEST_F(RMWorldSceneFixture, ShouldFreeEveryBufferOnceAndClearTheGame)
{
    RMEntityWorldScene& scene = AddReadyScene();
    // Called for its effect alone, so that there is a path ribbon for the release to drop.
    scene.GetPathRibbon();
    Game().SetBoundaryMessage(3);
    EXPECT_EQ(1u, scene.ReleaseResources());
    EXPECT_EQ(0u, Game().GetBoundaryMessage());
    // The terrain engine belongs to the game and stays. Only its camera pointer is cleared, so
    // that it does not outlast what the scene gave it.
    EXPECT_EQ(nullptr, Game().GetTerrainEngine()->GetCamera());
    EXPECT_FALSE(scene.HasPathRibbon());
    EXPECT_EQ(nullptr, scene.GetUnitShadowDots());
    EXPECT_EQ(nullptr, scene.GetBoundaryVB());
    EXPECT_EQ(nullptr, scene.GetSpriteIndexBuffer());
    CallLog().Clear();
    // The second release must find nothing left to free. The log was cleared in between, so any
    // "Release" in it would be a buffer freed twice.
    EXPECT_EQ(1u, scene.ReleaseResources());
    for (const std::string& call : CallLog().GetTexts())
        EXPECT_EQ(std::string::npos, call.find("Release")) << call;
}

TEST_F(RMWorldSceneFixture, ShouldBringItsBuffersBackOnTheThinkAfterADeviceLoss)
{
    RMEntityWorldScene& scene = AddReadyScene();
    SetBoundary(3);
    scene.BuildBoundaryRibbon();
    // Acts as the device loss: the buffer objects stay, but their device side is gone, as the two
    // checks that follow show.
    App()->GetResourceManager()->FlushDeviceObjects();
    EXPECT_FALSE(scene.GetSpriteIndexBuffer()->IsCached());
    EXPECT_FALSE(scene.GetUnitShadowDots()->IsCached());
    // Caching the resources is the first step of the think, so a single frame is enough to
    // recover.
    scene.Think(16.0f);
    EXPECT_TRUE(scene.GetUnitShadowDots()->IsCached());
    EXPECT_TRUE(scene.GetBoundaryVB()->IsCached());
    EXPECT_EQ(3u, scene.GetBoundaryPointCount());
    // A buffer created again is empty, so being cached is not enough. The first two quads prove
    // that the contents were written anew.
    const std::vector<uint16_t> indices = Read<uint16_t>(*scene.GetSpriteIndexBuffer(), 12);
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6}), indices);
}

// ---- The think

TEST_F(RMWorldSceneFixture, ShouldStandTheClockAndTheSwayStillButMoveTheCameraInAPausedFrame)
{
    auto& scene = AddReadyScene<CameraRecordingScene>();
    scene.Think(20.0f);
    const float day = Game().GetGameTime().GetDay();
    const float phase = scene.GetWavePhase();
    // Makes sure that the sway has moved at all, since the equality checks below would otherwise
    // hold for a phase that never leaves zero.
    EXPECT_GT(phase, 0.0f);
    scene.Think(0.0f);
    EXPECT_EQ(day, Game().GetGameTime().GetDay());
    EXPECT_EQ(phase, scene.GetWavePhase());
    // A frame time of 0 still gives the camera a step of 33, so the player can look around while
    // the world stands still.
    EXPECT_EQ((std::vector<float>{20.0f, 33.0f}), scene.cameraFrames);
    Game().GetGameTime().SetPaused(true);
    scene.Think(16.0f);
    EXPECT_EQ(day, Game().GetGameTime().GetDay());
    EXPECT_EQ(phase, scene.GetWavePhase());
    // With the clock paused the frame time is not zero, and the camera gets it unchanged instead
    // of the substitute step.
    EXPECT_EQ(16.0f, scene.cameraFrames.back());
}

TEST_F(RMWorldSceneFixture, ShouldSwayByGameTimeAndSetTheFogBlend)
{
    RMEntityWorldScene& scene = AddReadyScene();
    scene.SetFogBlend(0.25f);
    scene.Think(1250.0f);
    // 1250 of frame time gives a phase of 0.25, so a full cycle takes 5000.
    EXPECT_FLOAT_EQ(0.25f, scene.GetWavePhase());
    EXPECT_NEAR(0.05f, scene.GetWaveOffset(), 1e-6f);
    float* fog = nullptr;
    // Hands back the address of the shared shader vector, so the values read below are those that
    // the shaders are given.
    ASSERT_TRUE(App()->GetShaderManager()->AccessVectorParam(RMShaderParamFogBlend, fog));
    ASSERT_NE(nullptr, fog);
    EXPECT_EQ(0.25f, fog[0]);
    EXPECT_EQ(0.0f, fog[1]);
}

struct SeasonCase
{
    float day;
    float position;
};

class RMWorldSceneSeasonTest : public RMWorldSceneFixture, public testing::WithParamInterface<SeasonCase>
{
};

TEST_P(RMWorldSceneSeasonTest, ShouldSetTheTerrainsSeasonFromTheDay)
{
    RMEntityWorldScene& scene = AddReadyScene();
    // The four seasons form a ring of length 4 that starts at day 45, with 90 days to a season of
    // a 360-day year. Day 135 gives (135 - 45) / 90 = 1, and day 0 gives -0.5, which wraps to 3.5.
    EXPECT_NEAR(GetParam().position, RMEntityWorldScene::SeasonPosition(GetParam().day, 360.0f), 1e-3f);
    Game().GetGameTime().SetDay(GetParam().day);
    // A frame time of 0 leaves the clock alone, so the season is worked out from exactly the day
    // just set.
    scene.Think(0.0f);
    EXPECT_NEAR(GetParam().position, Game().GetTerrainEngine()->GetSeasonTime(), 1e-3f);
}

// The cases sit on both sides of the wrap: day 44 is just under 4 and day 45 is back at 0. A day
// past the year and a negative one must fall into the same range, 405 at 0 and -45 at 3.
INSTANTIATE_TEST_SUITE_P(Days, RMWorldSceneSeasonTest,
                         testing::Values(SeasonCase{0.0f, 3.5f}, SeasonCase{44.0f, 3.989f},
                                         SeasonCase{45.0f, 0.0f}, SeasonCase{135.0f, 1.0f},
                                         SeasonCase{359.0f, 3.489f}, SeasonCase{405.0f, 0.0f},
                                         SeasonCase{-45.0f, 3.0f}));

TEST_F(RMWorldSceneFixture, ShouldThinkInItsOrderInsideItsProfilerSection)
{
    RMEntityWorldScene& scene = AddReadyScene();
    // Both thinks run within one profiled frame, so they appear as two children of it in the order
    // they ran.
    const VX5ProfilerSection* frame = RMProfileOneFrame(
        [&]
        {
            scene.Think(16.0f);
            // Zoomed out past 60 the view is the strategy map's alone.
            Game().GetStrategyCamera().SetZoom(100.0f);
            scene.Think(16.0f);
        });
    ASSERT_NE(nullptr, frame);
    Texts thinks;
    std::vector<Texts> steps;
    for (const VX5ProfilerSection& think : frame->children)
    {
        thinks.push_back(think.name);
        // Keeps one list of steps for each think, at the same index as its name.
        steps.emplace_back();
        for (const VX5ProfilerSection& step : think.children)
            steps.back().push_back(step.name);
    }
    // An ASSERT, since the checks below read the first two lists and need both to exist.
    ASSERT_EQ((Texts{"RMEntityWorldScene::Think", "RMEntityWorldScene::Think"}), thinks);
    EXPECT_EQ((Texts{"RMEntityWorldScene::CacheResources", "scriptmanthink", "RMEntityWorldScene::CacheMouseMapPos",
                     "terrainthink", "RMEntityWorldScene::MakeVisibleLists", "VX5EntityGUIScene::Think"}),
              steps[0]);
    // At full strategy-map blend the terrain does not think, and the vector map does.
    EXPECT_EQ((Texts{"RMEntityWorldScene::CacheResources", "scriptmanthink", "RMEntityWorldScene::CacheMouseMapPos",
                     "RMEntityWorldScene::MakeVisibleLists", "RMVectorMap::Think", "VX5EntityGUIScene::Think"}),
              steps[1]);
}

// Where the cursor is and what lies under it.
class RMWorldSceneMouseTest : public RMWorldSceneFixture
{
protected:
    void SetUp() override
    {
        RMWorldSceneFixture::SetUp();
        scene = &AddReadyScene();
        // Scene units make the screen one unit high, so the width of the root is also its aspect.
        scene->SetRect(0.0f, 0.0f, Root().GetSize().x, 1.0f);
        items = &AddWindow(*scene, "Items");
        items->SetRect(0.0f, 0.0f, Root().GetSize().x, 1.0f);
        panel = &AddWindow(*items, "Panel");
        // Covers the top left corner only, so that (0.1, 0.1) is on the panel and (0.6, 0.6) is
        // clear of it.
        panel->SetRect(0.0f, 0.0f, 0.2f, 0.2f);
    }
    // The cursor at a point of the scene (scene units: a screen height is 1.0, y down).
    void PointAt(float x, float y) const
    {
        const float aspect = Root().GetSize().x;
        // The cursor runs from -1 to 1 on both axes with y up, so x is scaled by the width and y
        // is turned over. The middle of the scene, at half the aspect and 0.5, gives (0, 0).
        App()->GetCursorManager().SetCursorPosition(VX5Vector(2.0f * x / aspect - 1.0f, 1.0f - 2.0f * y));
    }

    // The window tree owns all three; these pointers only save the tests from looking them up.
    RMEntityWorldScene* scene = nullptr;
    VX5EntityGUIWindow* items = nullptr;
    VX5EntityGUIWindow* panel = nullptr;
};

TEST_F(RMWorldSceneMouseTest, ShouldBeOverTheWorldWhereNoHUDWindowIs)
{
    PointAt(0.6f, 0.6f);
    scene->Think(16.0f);
    // "Items" spans the whole scene and so lies under the pointer here as well. It is only the
    // container and must not count as a HUD window itself.
    EXPECT_TRUE(scene->IsMouseOverWorld());
    PointAt(0.1f, 0.1f);
    // The answer is worked out during the think, so moving the cursor has no effect until the next
    // one.
    scene->Think(16.0f);
    EXPECT_FALSE(scene->IsMouseOverWorld());
}

TEST_F(RMWorldSceneMouseTest, ShouldBeOverTheWorldOverTheQuestTrackersPlainText)
{
    // The same panel at the same place as in the test before, where it blocked the world. The name
    // alone makes the difference.
    panel->SetName("QuestTracker");
    PointAt(0.1f, 0.1f);
    scene->Think(16.0f);
    EXPECT_TRUE(scene->IsMouseOverWorld());
}

TEST_F(RMWorldSceneMouseTest, ShouldNotBeOverTheWorldWhileATitleSceneIsOpenOrTheSceneFades)
{
    const ScopedSampleGameStrings strings;
    RMDefineHeadlessTitleScene(*App());
    PointAt(0.6f, 0.6f);
    scene->SetAlpha(0.5f);
    scene->Think(16.0f);
    EXPECT_FALSE(scene->IsMouseOverWorld());
    // Back to full alpha before the title opens, so that the second refusal can come only from the
    // title scene.
    scene->SetAlpha(1.0f);
    VX5EntityGUIWindow& holder = AddWindow(Root(), "holder");
    // The title hangs under another window rather than directly under the root, and it must still
    // be found.
    holder.OpenDialog({"RMTitleSceneWindow", "RMTitleSceneWindow"});
    scene->Think(16.0f);
    EXPECT_FALSE(scene->IsMouseOverWorld());
}

// ---- The sample game's world scene

TEST_F(RMWorldSceneFixture, ShouldBuildTheSampleGamesWorldSceneWithItsDragWindowHiddenAndItsMinimapBound)
{
    const auto read = [](const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        // An EXPECT, because the lambda returns a value. A file that cannot be opened then yields
        // an empty string along with the recorded failure.
        EXPECT_TRUE(file.good()) << path;
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    m_folder.Write("resources/entities/gui/scenes/world scene.xnt",
                   read(SampleGameDir() / "Resources/Entities/gui/scenes/world scene.xnt"));
    // The HUD's pictures, which its sprites load as they are made.
    for (const auto& image : std::filesystem::directory_iterator(SampleGameDir() / "Resources/images/gui"))
        m_folder.Write("resources/images/gui/" + image.path().filename().string(), read(image.path()));
    VX5EntityManager& entities = *App()->GetEntityManager();
    entities.LoadEntityFile(VX5FileReference(L"resources\\entities\\gui\\scenes\\world scene.xnt"));
    GiveTerrain();
    // The type comes from the loaded definition, under the name RMWorldScene, and is not the bare
    // "world" type that the fixture defines.
    auto* scene = dynamic_cast<RMEntityWorldScene*>(
        entities.AddEntity({"RMWorldScene", "RMWorldScene"}, RMEntityWorldScene::ClassId));
    ASSERT_NE(nullptr, scene);
    ASSERT_EQ(1u, Root().AddChild(scene, "world", 0.0f));
    VX5EntityGUIWindow* items = scene->FindChild("Items", VX5EntityBaseType::ClassId, false);
    ASSERT_NE(nullptr, items);
    VX5EntityGUIWindow* drag = items->FindChild("DragWindow", VX5EntityBaseType::ClassId, false);
    ASSERT_NE(nullptr, drag);
    // The definition leaves the drag window in the tree, and the scene hides it when it is set up.
    EXPECT_FALSE(drag->IsVisible());
    EXPECT_TRUE(scene->GetCallbackHandle(RMEntityWorldScene::CallbackMinimapJump).IsBound());
    // The HUD that the scene lays out and turns: pictures of their own.
    for (const char* name : {"FrameTopLeft", "FrameTopRight", "FrameBottom", "FarLeftPillar", "LeftPillar", "RightPillar",
                             "FarRightPillar", "GUIDetailsBackground", "GUICommandsBackground", "SeasonWheel",
                             "CompassStrip"})
    {
        auto* sprite = dynamic_cast<VX5EntityGUISprite*>(items->FindChild(name, VX5EntityBaseType::ClassId, false));
        ASSERT_NE(nullptr, sprite) << name;
        EXPECT_NE(nullptr, sprite->GetMesh()) << name;
    }
    // Each strip's texture is stretched by its own length.
    const auto meshType = [&](const char* name)
    {
        auto* sprite = dynamic_cast<VX5EntityGUISprite*>(items->FindChild(name, VX5EntityBaseType::ClassId, false));
        return sprite != nullptr && sprite->GetMesh() != nullptr ? sprite->GetMesh()->GetMeshType() : nullptr;
    };
    // Strips that shared a mesh type would share its texture coordinates too, and one length would
    // then stretch all of them.
    EXPECT_NE(meshType("FrameTopLeft"), meshType("FrameTopRight"));
    EXPECT_NE(meshType("FrameTopLeft"), meshType("FrameBottom"));
}

// ---- Selecting through the scene's own bindings

TEST_F(RMWorldSceneFixture, ShouldSelectTheBrigadeClickedThroughGrabAndDeselectItThroughGrabAdd)
{
    // The qualified name calls the base class's own preparation and bypasses any override in the
    // game's class.
    ASSERT_TRUE(Game().VX5Game::Prepare());
    RMEntityWorldScene& scene = AddReadyScene();
    // The cursor's window, which the cursor manager makes once it shows a cursor of sprites; like
    // the manager's it never takes the pointer.
    if (Root().FindChild("Cursor", VX5EntityBaseType::ClassId, false) == nullptr)
        AddWindow(Root(), "Cursor").SetDisabled(true);
    // A camera close to the ground, so that brigades are picked by their units.
    VX5Camera& camera = *Game().GetCamera();
    camera.SetAspectRatio(64.0f / 48.0f);
    camera.SetNearDistance(0.5f);
    camera.SetPosition(VX5Vector3D(100.0f, 3.0f, 105.0f));
    camera.LookAt(100.0f, 0.0f, 110.0f);
    camera.Update();
    // The think comes first because it works out where the pointer is on the map, and the
    // highlight is chosen from that.
    const auto frame = [&]
    {
        scene.Think(16.0f);
        scene.DoHighlight();
    };
    // A brigade of one unit on the ground below the middle of the screen, under the pointer.
    const VX5Vector ground = scene.ScreenToGround(VX5Vector(0.0f, -0.2f), 0.0f);
    RMSelfTypedBrigade brigade(App());
    // Marked as discovered and not hidden by fog, so that visibility cannot keep the brigade from
    // being highlighted.
    brigade.discovered = 1;
    brigade.fogHidden = 0;
    brigade.centre = ground;
    brigade.radius = 1.0f;
    RMPlacedUnits units(App());
    brigade.units.push_back(RMBrigade::UnitEntry{nullptr, units.At(ground)});
    // The map point (a, b) lies at (b, height, a) in the world. The aim is 0.25 above the ground,
    // so that the pointer meets the unit and not just the spot it stands on.
    const VX5Vector3D middle =
        VX5Matrix::TransformCoord(VX5Vector3D(ground.y, 0.25f, ground.x), camera.GetViewProjectionMatrix());
    App()->GetCursorManager().SetCursorPosition(VX5Vector(middle.x, middle.y));
    frame();
    // The clicks act on what is highlighted, so without this the selection checks below would say
    // nothing about the callbacks.
    ASSERT_TRUE(brigade.IsHovered());
    // The press and the release of the bound callbacks, as the input manager runs them.
    const auto click = [&](RMEntityWorldScene::Callback callback)
    {
        // A copy, since the callbacks take the spec by reference and may change it. The same copy
        // goes from the press to the release, so anything the press notes down reaches the
        // release.
        VX5InputCallbackSpec spec = scene.GetCallbackHandle(callback).GetSpec();
        const VX5InputCallbackBinding binding{};
        ASSERT_TRUE(spec.onBegin(binding, spec));
        // A frame passes between press and release, as it would with a real click.
        frame();
        spec.onEnd(binding, spec);
    };
    click(RMEntityWorldScene::CallbackGrab);
    EXPECT_TRUE(brigade.IsSelected());
    // With the brigade already selected the adding click takes it out again, and the next one puts
    // it back. A plain grab selects.
    click(RMEntityWorldScene::CallbackGrabAdd);
    EXPECT_FALSE(brigade.IsSelected());
    click(RMEntityWorldScene::CallbackGrabAdd);
    EXPECT_TRUE(brigade.IsSelected());
    // The entries point to units owned by the helper declared after the brigade, which is
    // destroyed first. Clearing them keeps the brigade from going with pointers to units that are
    // gone.
    brigade.units.clear();
}

TEST_F(RMWorldSceneFixture, ShouldOfferGrabAddAndTheGroupMemberBindingsOnlyWhileTheirConditionsHold)
{
    ASSERT_TRUE(Game().VX5Game::Prepare());
    RMEntityWorldScene& scene = AddReadyScene();
    if (Root().FindChild("Cursor", VX5EntityBaseType::ClassId, false) == nullptr)
        AddWindow(Root(), "Cursor").SetDisabled(true);
    // Whether the input manager would find the binding: its filter, asked as the window walk asks it.
    const auto offered = [&](RMEntityWorldScene::Callback callback)
    {
        VX5InputCallbackSpec spec = scene.GetCallbackHandle(callback).GetSpec();
        const VX5InputCallbackBinding binding{};
        // A binding without a filter counts as not offered here, which also keeps an empty
        // function from being called.
        return spec.filter != nullptr && spec.filter(binding, spec, VX5WindowIteratorPhase::Unclaimed);
    };
    const auto groupMemberOffered = [&]
    {
        const bool select = offered(RMEntityWorldScene::CallbackSelectGroupMember);
        // The select and toggle bindings must share one condition, so each question also checks
        // that the two agree.
        EXPECT_EQ(select, offered(RMEntityWorldScene::CallbackToggleSelectGroupMember));
        return select;
    };
    // No think has run yet, so the scene still has its initial answer wherever the cursor is.
    EXPECT_FALSE(scene.IsMouseOverWorld());
    EXPECT_FALSE(offered(RMEntityWorldScene::CallbackGrabAdd)) << "the pointer is not over the world yet";
    App()->GetCursorManager().SetCursorPosition(VX5Vector(0.0f, 0.0f));
    scene.Think(16.0f);
    ASSERT_TRUE(scene.IsMouseOverWorld());
    EXPECT_TRUE(offered(RMEntityWorldScene::CallbackGrabAdd)) << "over the world with nothing chosen";
    EXPECT_FALSE(groupMemberOffered()) << "nothing highlighted";

    // A brigade of the player's in a group with another, highlighted.
    RMSelfTypedBrigade member(App());
    RMSelfTypedBrigade partner(App());
    member.faction = static_cast<int32_t>(Game().GetPlayerFaction());
    // Makes the two brigades a group; a brigade that stands alone has no group members to select.
    member.formationManager.Link(RMFormationManager::LinkDir::right, 0, partner.GetAnchorLink());
    // The highlight is set directly, without a pointer, so the filters are tested apart from the
    // picking.
    Game().AddHover(member.GetGameListLink(), false);
    EXPECT_TRUE(offered(RMEntityWorldScene::CallbackGrabAdd)) << "a brigade highlighted";
    EXPECT_TRUE(groupMemberOffered()) << "one own group member highlighted";
    // The dummy leader of a group is still highlighted and still the player's, so this flag alone
    // withdraws the offer.
    member.dummy = true;
    EXPECT_FALSE(groupMemberOffered()) << "the group's dummy leader";
    // Restored first, so that the refusal below can come only from the number of highlighted
    // brigades.
    member.dummy = false;
    // Passing true keeps the brigade highlighted before, which leaves two in the list and no
    // single member to act on.
    Game().AddHover(partner.GetGameListLink(), true);
    EXPECT_FALSE(groupMemberOffered()) << "two highlighted";
}
