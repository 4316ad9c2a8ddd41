// Tests of the marker pillar's queueing in the world scene's lists and of the parameters its pieces are drawn with.
#include "game/quests/RMQuestMarker.h"

#include "game/quests/RMQuestData.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestTestSupport.h"
#include "game/scene/RMWorldSceneMeshFixture.h"
#include "game/world/RMGame.h"
#include "support/EntityTestSupport.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A game on a headless display with a world scene, one mesh standing in for every piece, and the
// objective "pillar" at (10, 20) of a critical task and a plain one, discovered.
class RMQuestMarkerDrawTest : public RMWorldSceneMeshFixture
{
protected:
    void SetUp() override
    {
        RMWorldSceneMeshFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the rest would run on a game that was never set up.
        if (HasFatalFailure())
            return;
        mesh.reset(NewMesh());
        // Registered ahead of Load, which meets the testsimple subtasks of pillar.xml.
        RMQuestTestKinds::Register();
        m_folder.Write("pillar.xml", "<o><name>pillar</name><pos><x>10</x><y>20</y></pos>"
                                     "<task><name>a</name><critical>true</critical><testsimple><name>g</name></testsimple></task>"
                                     "<task><name>b</name><testsimple><name>g</name></testsimple></task></o>");
        // The quest names the objective file by its full path, and the ObjectiveData record finds
        // the objective by its name, pillar, to mark it discovered.
        const std::string quest = "<quest><ObjectiveFile>" + (m_folder.Path() / "pillar.xml").string() +
                                  "</ObjectiveFile><ObjectiveData><name>pillar</name><discovered>true</discovered>"
                                  "</ObjectiveData></quest>";
        Game().GetQuestManager().Load(VX5XMLTree(std::string_view(quest), false));
        // The quest lists a single objective file, so the front objective is the pillar. The
        // manager keeps ownership; this pointer is dead once TearDown clears the manager.
        pillar = Game().GetQuestManager().GetObjectives().front().get();
        view.blend = 1.0f;
        view.pulse = 0.5f;
        view.meshes.fill(mesh.get());
        view.shaders = App()->GetShaderManager();
    }
    // Undoes SetUp backwards: the objectives go first, then the mesh, and last the base fixture
    // that both were built on.
    void TearDown() override
    {
        Game().GetQuestManager().Clear();
        mesh.reset();
        RMWorldSceneMeshFixture::TearDown();
    }
    // Maps a list's queued objects back to the marker's records through the index each object
    // carries in c.values[0]. An index past the end gives a null entry, which the caller can
    // report instead of reading outside the records. The pointers lead into the marker's own
    // storage, so they hold only until the next DrawMarker.
    std::vector<const RMQuestMarker::Record*> Records(uint32_t list) const
    {
        std::vector<const RMQuestMarker::Record*> records;
        for (const RenderObject& object : scene->GetRenderList(list).GetObjects())
        {
            EXPECT_EQ(object.a, &pillar->GetMarker());
            EXPECT_EQ(object.callback, &RMQuestMarker::DrawPiece);
            const uint32_t index = object.c.values[0];
            records.push_back(index < pillar->GetMarker().GetRecords().size() ? &pillar->GetMarker().GetRecords()[index]
                                                                              : nullptr);
        }
        return records;
    }

    std::unique_ptr<VX5EntityMesh> mesh;
    RMQuestObjective* pillar = nullptr;
    RMQuestMarker::View view;
};

// Base, cap, two segments and the crown: lit in the marker list with the pulse (1 - 0.5) × 2 × 0.5,
// and flat without colour in the other.
TEST_F(RMQuestMarkerDrawTest, ShouldQueueEveryPieceLitInOneListAndFlatInTheOther)
{
    pillar->DrawMarker(*scene, view);
    const std::vector<const RMQuestMarker::Record*> lit = Records(RMQuestMarker::MarkerList);
    const std::vector<const RMQuestMarker::Record*> flat = Records(RMQuestMarker::FlatList);
    ASSERT_EQ(lit.size(), 5u);
    ASSERT_EQ(flat.size(), 5u);
    for (const RMQuestMarker::Record* record : lit)
    {
        ASSERT_NE(record, nullptr);
        EXPECT_FALSE(record->flat);
        // An exact comparison works here because 0.5 and the factors it comes from have exact
        // binary values.
        EXPECT_EQ(record->colour[3], 0.5f);
        EXPECT_FALSE(record->highlighted);
    }
    for (const RMQuestMarker::Record* record : flat)
    {
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(record->flat);
        EXPECT_EQ(record->colour, (std::array<float, 4>{}));
    }
    // A frame later the records are made afresh.
    scene->ClearRenderLists();
    // With the lists emptied above, only this frame's pieces are counted; otherwise the marker
    // list would hold 5 + 4 = 9.
    view.meshes[static_cast<size_t>(RMQuestMarker::Mesh::Crown)] = nullptr;
    pillar->DrawMarker(*scene, view);
    EXPECT_EQ(Records(RMQuestMarker::MarkerList).size(), 4u) << "no crown mesh, no crown";
    // Four pieces with a lit and a flat record each make 8; records kept from the first frame
    // would make it 18.
    EXPECT_EQ(pillar->GetMarker().GetRecords().size(), 8u);
}

struct PieceDrawCase
{
    const char* label;
    bool flat;
    bool highlighted;
};

// Draws the first queued piece of one list for each case and reads back what its callback left in
// the shader manager and on the mesh.
class RMQuestMarkerPieceTest : public RMQuestMarkerDrawTest, public testing::WithParamInterface<PieceDrawCase>
{
};

TEST_P(RMQuestMarkerPieceTest, ShouldSetTheWorldMatrixHighlightAndColourBeforeDrawing)
{
    const PieceDrawCase& c = GetParam();
    // The highlight is chosen by objective pointer, and null highlights none. It must be set
    // before DrawMarker, which makes the records from the view.
    view.highlighted = c.highlighted ? pillar : nullptr;
    pillar->DrawMarker(*scene, view);
    const RenderObject& object = scene->GetRenderList(c.flat ? RMQuestMarker::FlatList : RMQuestMarker::MarkerList)
                                     .GetObjects()
                                     .front();
    const RMQuestMarker::Record& record = pillar->GetMarker().GetRecords()[object.c.values[0]];
    // Written before LoadShader looks for it by its bare name. The shader asks for ObjLightDir,
    // the parameter checked after the draw.
    m_folder.Write("resources/shaders/piece.shd",
                   "<shader><method><pass><vertexshader language=\"asm\">vs_1_1</vertexshader>"
                   "<vertexconstant type=\"stringlist\">ObjLightDir, 4, 1</vertexconstant></pass></method></shader>");
    VX5Shader* shader = App()->GetShaderManager()->LoadShader("piece.shd");
    ASSERT_NE(shader, nullptr);
    const float light[4] = {0.0f, -1.0f, 0.5f, 0.0f};
    App()->GetShaderManager()->SetVectorParam(VX5ShaderParamLightDir, light);
    object.Draw(shader);

    EXPECT_EQ(Vector(VX5ShaderParamTint), (std::vector<float>{c.highlighted ? 0.3f : 0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Vector(VX5ShaderParamDiffuse), std::vector<float>(record.colour.begin(), record.colour.end()));
    // The light arrives with the same four values, neither turned nor normalised, though its
    // length is about 1.12.
    EXPECT_EQ(Vector(VX5ShaderParamObjLightDir), std::vector<float>(light, light + 4));
    float* world = nullptr;
    ASSERT_TRUE(App()->GetShaderManager()->AccessMatrixParam(VX5ShaderParamWorldMat, world));
    // The shader parameter holds the record's matrix transposed, for flat pieces too. The
    // translation in m[3][0] to m[3][2] therefore lands at world[3], world[7] and world[11].
    const VX5Matrix transposed = VX5Matrix::Transpose(record.world);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ((&transposed.m[0][0])[i], world[i]) << i;
    // A flat piece leaves the mesh's own matrix at identity, so its place reaches the shader only
    // through the parameter above; a lit piece sets both. Row 3 holds the translation, which is 0
    // on both compared axes for identity.
    const VX5Matrix expected = c.flat ? VX5Matrix::Identity() : record.world;
    EXPECT_EQ(mesh->GetWorldMatrix().m[3][0], expected.m[3][0]);
    EXPECT_EQ(mesh->GetWorldMatrix().m[3][2], expected.m[3][2]);
}

// The labels become the test name suffixes, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RMQuestMarkerPieceTest,
                         testing::Values(PieceDrawCase{"lit", false, false}, PieceDrawCase{"lit_highlighted", false, true},
                                         PieceDrawCase{"flat", true, false}),
                         [](const testing::TestParamInfo<PieceDrawCase>& info) { return std::string(info.param.label); });
} // namespace
