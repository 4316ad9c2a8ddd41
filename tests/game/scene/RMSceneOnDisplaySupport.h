// RMSceneOnDisplaySupport: a real display with the engine's device resources and shader parameters, and a frame drawn from straight above the map, for the world scene's drawing tests on a display.
#pragma once

#include "game/RMLoadingTestSupport.h"
#include "game/app/RMSettings.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/scene/ShaderSlot.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformSDLWindow.h"
#include "support/EntityTestSupport.h"
#include "support/FrameReadBack.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// Where map units land on the frame that DrawFromAbove reads back, for a window of size pixels over span map units.
struct RMMapPixels
{
    int32_t size;
    float span;
    int32_t operator()(float mapUnits) const { return static_cast<int32_t>(mapUnits * static_cast<float>(size) / span); }
};

// The sample definition of that particle type, cut from the sample's file of the units' particles;
// empty when the file defines no such type.
inline std::string SampleParticleType(const std::string& typeName)
{
    const std::string effects = ReadWholeFile(SampleGameDir() / "Resources/Entities/particles/unit effects.xnt");
    const size_t type = effects.find("<type>" + typeName + "</type>");
    if (type == std::string::npos)
        return std::string();
    const size_t begin = effects.rfind("<entity>", type);
    const size_t end = effects.find("</entity>", type) + std::string("</entity>").size();
    return effects.substr(begin, end - begin);
}

// A pixel that something drawn over the black clear colour lit.
inline bool IsLitPixel(const PlatformRGBA& pixel)
{
    return pixel.r > 16 || pixel.g > 16 || pixel.b > 16;
}

// The lit pixels of the frame in the columns from left to right (map units), down all its rows.
inline int32_t CountLitColumns(const PlatformImage& frame, const RMMapPixels& pixels, float left, float right)
{
    return CountPixelsIn(frame, PixelArea{pixels(left), 0, pixels(right) - pixels(left), pixels.size}, IsLitPixel);
}

// The loading fixture's application on a real display of size x size pixels (or width x height).
class RMSceneOnDisplayFixture : public RMLoadingFixture
{
protected:
    // Where there is no display the test is skipped (the run under the virtual display takes it); otherwise the
    // display is opened. Answers whether the set-up goes on.
    bool OpenDisplayOrSkip(int32_t size) { return OpenDisplayOrSkip(size, size); }
    bool OpenDisplayOrSkip(int32_t width, int32_t height)
    {
        if (!HasDisplay())
        {
            [] { GTEST_SKIP() << "No display here; the virtual-display test runs these."; }();
            return false;
        }
        OpenDisplay(width, height);
        return !HasFatalFailure();
    }
    // The display, the resource and shader managers, the engine started with the game's shader
    // parameters and the shared vertex and index pools. The caller stops on a fatal failure.
    void OpenDisplay(int32_t size) { OpenDisplay(size, size); }
    void OpenDisplay(int32_t width, int32_t height)
    {
        // Mesa's software rasteriser without a code generator, whose frames the sanitizer cannot walk.
        m_environment.Set("GALLIUM_DRIVER", "softpipe");
        auto* display = new VX5Display(App());
        App()->SetDisplay(display);
        display->Create(std::make_unique<PlatformSDLWindow>(), width, height, 0, 0, false);
        ASSERT_NE(nullptr, display->GetDevice());
        ASSERT_FALSE(display->GetDevice()->IsHeadless());
        auto* resources = new VX5ResourceManager();
        App()->SetResourceManager(resources);
        resources->Init(App());
        App()->SetShaderManager(new VX5ShaderManager(App()));
        ASSERT_EQ(1u, App()->VX5App::Init());
        App()->RegisterShaderParams();
        ASSERT_TRUE(App()->GetShaderManager()->RegisterBuiltInParams(App()));
        resources->CreateSharedVB(256 * 1024);
        resources->CreateSharedIB(64 * 1024);
    }
    // Every shader file the default settings choose for the world scene's slots, as one flat pass.
    void WriteFlatSlotShaders()
    {
        for (const char* name : ShaderSlot::ChooseFiles(RMSettings()))
            if (name != nullptr)
                m_folder.Write(std::string("resources/shaders/") + name,
                               "<shader><method><pass><culling>none</culling></pass></method></shader>");
    }
    // The game prepared with an empty terrain engine and a world scene of type ("RMWorldScene",
    // "world") under the root window, its resources not yet cached; null on a failure.
    RMEntityWorldScene* AddWorldScene()
    {
        DefineType("RMWorldScene", "world");
        if (!Game().VX5Game::Prepare())
            return nullptr;
        Game().SetTerrainEngine(std::make_unique<VX5TerrainEngine>());
        auto* type = static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId));
        auto* scene = new RMEntityWorldScene(type);
        return App()->GetRootWindow()->AddChild(scene, "world", 0.0f) == 1u ? scene : nullptr;
    }
    // The same with its resources cached.
    RMEntityWorldScene* AddReadyWorldScene()
    {
        RMEntityWorldScene* scene = AddWorldScene();
        return scene != nullptr && scene->CacheResources() ? scene : nullptr;
    }
    // A ready world scene whose slots are flat passes but for the sample's line shader of the debug
    // views; null on a failure.
    RMEntityWorldScene* AddReadyDebugLineScene()
    {
        WriteFlatSlotShaders();
        if (LoadSampleShader("NodeLines.shd") == nullptr)
            return nullptr;
        return AddReadyWorldScene();
    }
    // The scene writes its debug texts in the sample's debug face, 12 pixels high; a fatal failure
    // when the font cannot be made.
    void UseSampleDebugFont(RMEntityWorldScene& scene)
    {
        m_folder.Write("resources/fonts/fontregistry.xnt",
                       "<fontregistry><family><name>Arial</name><face><style>regular</style>"
                       "<file>resources\\fonts\\DejaVuSans.ttf</file></face></family></fontregistry>");
        m_folder.Write("resources/fonts/DejaVuSans.ttf",
                       ReadWholeFile(SampleGameDir() / "Resources/fonts/DejaVuSans.ttf"));
        App()->GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
        scene.CreateDebugFont(12);
        ASSERT_NE(nullptr, scene.GetDebugFont());
    }
    // The sample game's path-ribbon shader with its texture, loaded; null when it does not load.
    VX5Shader* LoadSampleRibbonShader()
    {
        m_folder.Write("resources/images/path ribbon.tga",
                       ReadWholeFile(SampleGameDir() / "Resources/images/path ribbon.tga"));
        return LoadSampleShader("PathLine.shd");
    }
    // The sample game's two particle shaders with their puff texture, loaded, the particles facing a view
    // from the side (up +y, right +x); false when a shader does not load.
    bool LoadSampleParticleShaders()
    {
        m_folder.Write("resources/images/particles/puff.tga",
                       ReadWholeFile(SampleGameDir() / "Resources/images/particles/puff.tga"));
        if (LoadSampleShader("Particles.shd") == nullptr || LoadSampleShader("ParticlesGlow.shd") == nullptr)
            return false;
        const float up[4] = {0.0f, 1.0f, 0.0f, 0.0f};
        const float right[4] = {1.0f, 0.0f, 0.0f, 0.0f};
        App()->GetShaderManager()->SetVectorParam(VX5ShaderParamCamUp, up);
        App()->GetShaderManager()->SetVectorParam(VX5ShaderParamCamRight, right);
        return true;
    }
    // Defines the sample game's particle types of those names, each cut from the sample's file of the
    // units' particles; false when one is not there.
    bool DefineSampleParticleTypes(std::initializer_list<const char*> typeNames)
    {
        for (const char* name : typeNames)
        {
            const std::string definition = SampleParticleType(name);
            if (definition.empty())
                return false;
            m_particleDefinitions.push_back(ParseDefinition(App(), definition));
            App()->GetEntityManager()->CreateTypeFromNode(m_particleDefinitions.back().definition, false);
        }
        return true;
    }
    // The sample game's shader of that file, copied from its archive folder into the test's folder
    // and loaded; null when it does not load.
    VX5Shader* LoadSampleShader(const std::string& file)
    {
        m_folder.Write("resources/shaders/" + file,
                       ReadWholeFile(SampleGameDir() / "../packs/Resources/shaders.vxa/resources/shaders" / file));
        return App()->GetShaderManager()->LoadShader(file);
    }
    // A shader of the test's under that file name, which draws whatever it is given in one opaque
    // colour: for the tests that read the shapes of meshes, not the sample shader's look. Null when it
    // does not load.
    VX5Shader* LoadFlatShader(const std::string& file, float red, float green, float blue)
    {
        m_folder.Write("resources/shaders/" + file,
                       "<shader><method><vertexstream><vertexelement type=\"stringlist\">position, position, float3"
                       "</vertexelement></vertexstream><pass><culling>none</culling>"
                       "<vertexshader language=\"hlsl\" version=\"vs_2_0\"><![CDATA[\nfloat4x4 WorldViewProjMat;\n"
                       "float4 VX5VertexShader(float3 position : POSITION) : POSITION\n"
                       "{\n\treturn mul(float4(position, 1), WorldViewProjMat);\n}\n]]></vertexshader>"
                       "<vertexconstant type=\"stringlist\">WorldViewProjMat, 0, 4</vertexconstant>"
                       "<pixelshader language=\"hlsl\" version=\"ps_2_0\"><![CDATA[\nfloat4 VX5PixelShader() : COLOR0\n"
                       "{\n\treturn float4(" +
                           std::to_string(red) + ", " + std::to_string(green) + ", " + std::to_string(blue) +
                           ", 1);\n}\n]]></pixelshader></pass></method></shader>");
        return App()->GetShaderManager()->LoadShader(file);
    }
    // Defines the types of the sample game's definition files (paths below its "Entities" folder),
    // each file one definition.
    void DefineSampleTypes(std::initializer_list<const char*> files) const
    {
        for (const char* file : files)
        {
            VX5XMLTree definition;
            definition.LoadFile((SampleGameDir() / "Resources/Entities" / file).wstring());
            VX5EntitySpec spec;
            App()->GetEntityManager()->DefineTypeFromElement(definition, spec);
        }
    }
    // Draws over black with the map seen from straight above: map (x, y), at world (y, 0, x), lands
    // on pixel (x, y) scaled by the window over span map units. Answers the frame read back.
    template <class Work> PlatformImage DrawFromAbove(float span, Work work) const
    {
        return DrawFromAboveAt(0.0f, 0.0f, span, work);
    }
    // The same over map units left to left + span and top to top + span.
    template <class Work> PlatformImage DrawFromAboveAt(float left, float top, float span, Work work) const
    {
        float viewProjection[16] = {};
        viewProjection[0 * 4 + 1] = -2.0f / span;
        viewProjection[2 * 4 + 0] = 2.0f / span;
        viewProjection[3 * 4 + 0] = -1.0f - 2.0f * left / span;
        viewProjection[3 * 4 + 1] = 1.0f + 2.0f * top / span;
        viewProjection[3 * 4 + 2] = 0.5f;
        viewProjection[3 * 4 + 3] = 1.0f;
        return DrawThrough(viewProjection, work);
    }
    // Draws over black seen from the side, looking along the world's z: world x from 0 to span
    // lands on pixel columns left to right, heights from 0 to span on pixel rows bottom to top.
    template <class Work> PlatformImage DrawFromSide(float span, Work work) const
    {
        float viewProjection[16] = {};
        viewProjection[0 * 4 + 0] = 2.0f / span;
        viewProjection[1 * 4 + 1] = 2.0f / span;
        viewProjection[3 * 4 + 0] = -1.0f;
        viewProjection[3 * 4 + 1] = -1.0f;
        viewProjection[3 * 4 + 2] = 0.5f;
        viewProjection[3 * 4 + 3] = 1.0f;
        return DrawThrough(viewProjection, work);
    }
    // Draws over black through the view-projection matrix (row vectors, row after row); answers
    // the frame read back.
    template <class Work> PlatformImage DrawThrough(const float (&viewProjection)[16], Work work) const
    {
        PlatformGraphicsDevice& device = *App()->GetDisplay()->GetDevice();
        App()->GetShaderManager()->SetMatrixParam(VX5ShaderParamViewProjMat, viewProjection);
        // As the passes set it: the product transposed, for the shaders that read it.
        float transposed[16];
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                transposed[column * 4 + row] = viewProjection[row * 4 + column];
        App()->GetShaderManager()->SetMatrixParam(VX5ShaderParamWorldViewProjMat, transposed);
        EXPECT_EQ(PlatformResultOk, device.BeginScene());
        EXPECT_EQ(PlatformResultOk, device.Clear(PlatformClearTarget, 0xFF000000u, 1.0f, 0));
        work();
        EXPECT_EQ(PlatformResultOk, device.EndScene());
        PlatformImage image;
        EXPECT_EQ(PlatformResultOk, device.ReadSurface(device.GetBackBuffer(), image));
        return image;
    }

private:
    std::vector<ParsedDefinition> m_particleDefinitions;
};
