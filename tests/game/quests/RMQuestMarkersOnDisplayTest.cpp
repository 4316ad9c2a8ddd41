// System test on a real display (directly when there is one, under a virtual display with Mesa's software rasteriser otherwise): objective pillars queued in the world scene's marker list and drawn by their pieces' own draw, seen from the side and read back.
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestMarker.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestTestSupport.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/world/RMGame.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace
{
// 16 world units over 160 pixels: 10 pixels a unit, across and up.
constexpr int32_t Size = 160;
constexpr float Span = 16.0f;

// Every piece is a quad 2 wide and 1.77 tall, standing on its foot, as the segment mesh is.
const char* const PieceMesh =
    "<entity><class>objectmesh</class><type>pillarpiece</type><numfaces>2</numfaces>"
    "<indices type=\"short\" numvals=\"6\">0, 1, 2, 0, 2, 3</indices><numvertices>4</numvertices>"
    "<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" numvals=\"12\">"
    "-1, 0, 0, 1, 0, 0, 1, 1.77, 0, -1, 1.77, 0</vertexmap></entity>";

// The piece in the colour its draw sets in "Diffuse", opaque.
const char* const PieceShader = R"(<shader><method>
<vertexstream><vertexelement type="stringlist">position, position, float3</vertexelement></vertexstream>
<pass><culling>none</culling>
<vertexshader language="hlsl" version="vs_2_0"><![CDATA[
float4x4 WorldViewProjMat;
float4 VX5VertexShader(float4 position : POSITION) : POSITION
{
	return mul(position, WorldViewProjMat);
}
]]></vertexshader>
<vertexconstant type="stringlist">WorldViewProjMat, 0, 4</vertexconstant>
<pixelshader language="hlsl" version="ps_2_0"><![CDATA[
float4 Diffuse;
float4 VX5PixelShader() : COLOR0
{
	return float4(Diffuse.rgb, 1.0);
}
]]></pixelshader>
<pixelconstant type="stringlist">Diffuse, 0, 1</pixelconstant>
</pass></method></shader>)";

const PlatformRGBA Bright = OpaqueRGB(230, 230, 230);
const PlatformRGBA Dim = OpaqueRGB(77, 77, 77);
const PlatformRGBA Dark = OpaqueRGB(26, 26, 26);
const PlatformRGBA Black = OpaqueRGB(0, 0, 0);

/*
 A world scene on the display; objective "known" at map (5, 4) with four tasks, the first complete,
 discovered, and "unknown" at map (5, 12) with the same tasks, undiscovered. Map (x, y) stands at
 world (y, height, x), so seen from the side along the world's z the known pillar stands 4 from the
 left, the unknown one 12.
*/
class RMQuestMarkersOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        shader = App()->GetShaderManager()->LoadShader(WriteShader());
        ASSERT_NE(nullptr, shader);
        const VX5XMLTree definition(std::string_view(PieceMesh), false);
        VX5EntitySpec spec;
        App()->GetEntityManager()->DefineTypeFromElement(definition, spec);
        VX5EntityBaseType* type = App()->GetEntityManager()->FindType(spec, VX5EntityMeshType::ClassId);
        ASSERT_NE(nullptr, type);
        mesh.reset(static_cast<VX5EntityMesh*>(App()->GetEntityManager()->CreateFromType(type)));
        ASSERT_NE(nullptr, mesh);
        ASSERT_TRUE(mesh->GetMeshType()->CacheShaderResources(false, shader));
        DefineType("RMWorldScene", "world");
        ASSERT_TRUE(Game().VX5Game::Prepare());
        scene.reset(new RMEntityWorldScene(static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId))));

        RMQuestTestKinds::Register();
        std::string quest = "<quest>";
        for (const auto& [name, y, discovered] : {std::tuple{"known", 4, true}, std::tuple{"unknown", 12, false}})
        {
            std::string text = std::string("<o><name>") + name + "</name><pos><x>5</x><y>" + std::to_string(y) + "</y></pos>";
            for (const char* task : {"a", "b", "c", "d"})
                text += std::string("<task><name>") + task + "</name><testsimple><name>s</name></testsimple></task>";
            m_folder.Write(std::string(name) + ".xml", text + "</o>");
            quest += "<ObjectiveFile>" + (m_folder.Path() / (std::string(name) + ".xml")).string() +
                     "</ObjectiveFile><ObjectiveData><name>" + name + "</name><discovered>" +
                     (discovered ? "true" : "false") + "</discovered></ObjectiveData>";
            quest += std::string("<SubTaskSimpleData><name>") + name +
                     ".a.s</name><accomplished>true</accomplished><complete>true</complete></SubTaskSimpleData>";
        }
        Game().GetQuestManager().Load(VX5XMLTree(std::string_view(quest + "</quest>"), false));
        view.blend = 1.0f;
        view.pulse = 1.0f;
        view.meshes.fill(mesh.get());
        view.meshes[static_cast<size_t>(RMQuestMarker::Mesh::Crown)] = nullptr;
        view.shaders = App()->GetShaderManager();
    }
    void TearDown() override
    {
        Game().GetQuestManager().Clear();
        scene.reset();
        mesh.reset();
    }
    std::string WriteShader()
    {
        m_folder.Write("resources/shaders/pillar piece.shd", PieceShader);
        return "pillar piece.shd";
    }
    // Both pillars queued, then the marker list drawn by its pieces' own callback.
    PlatformImage DrawPillars()
    {
        scene->ClearRenderLists();
        for (const wchar_t* name : {L"known", L"unknown"})
            Game().GetQuestManager().FindObjective(name)->DrawMarker(*scene, view);
        return DrawFromSide(Span, [&] {
            for (const RenderObject& object : scene->GetRenderList(RMQuestMarker::MarkerList).GetObjects())
                object.callback(object.a, object.b, shader, object.c);
        });
    }
    // The pixel at world x across and height h up.
    static PlatformRGBA At(const PlatformImage& frame, float x, float h)
    {
        const float perUnit = static_cast<float>(Size) / Span;
        return frame.GetPixel(static_cast<int32_t>(x * perUnit), static_cast<int32_t>((Span - h) * perUnit));
    }

    VX5Shader* shader = nullptr;
    std::unique_ptr<VX5EntityMesh> mesh;
    std::unique_ptr<RMEntityWorldScene> scene;
    RMQuestMarker::View view;
};

TEST_F(RMQuestMarkersOnDisplay, ShouldLightTheCompletedTasksSegmentAndLeaveTheUndiscoveredPillarDark)
{
    ASSERT_TRUE(Game().GetQuestManager().FindObjective(L"known")->GetTasks().front()->IsComplete());
    const PlatformImage frame = DrawPillars();
    // Four segments 2.85 tall from 1.705, 3.0 apart: their middles at 3.13, 6.13, 9.13 and 12.13.
    ExpectPixelNear(Bright, At(frame, 4.0f, 3.13f), "the completed task's segment");
    for (const float h : {6.13f, 9.13f, 12.13f})
        ExpectPixelNear(Dim, At(frame, 4.0f, h), "an open task's segment at " + std::to_string(h));
    ExpectPixelNear(Bright, At(frame, 4.0f, 0.5f), "the base");
    ExpectPixelNear(Bright, At(frame, 4.0f, 14.5f), "the cap");
    for (const float h : {0.5f, 3.13f, 9.13f, 14.5f})
        ExpectPixelNear(Dark, At(frame, 12.0f, h), "the undiscovered pillar at " + std::to_string(h));
    // The pieces are two wide about the pillar's foot: nothing beside or between the pillars.
    ExpectPixelNear(Black, At(frame, 8.0f, 6.0f), "between the pillars");
    ExpectPixelNear(Black, At(frame, 1.5f, 6.0f), "left of the known pillar");
}

} // namespace

TEST(RMQuestMarkersOnVirtualDisplay, ShouldPassTheMarkerDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the marker drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "Markers are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMQuestMarkersOnDisplay.*"));
}
