// Tests of the compound mesh: its parts made through the entity manager, placed with their offsets,
// updated, drawn and asked for numbered variables.
#include "vx5/3d/VX5EntityCompoundMesh.h"

#include "support/MeshTestApplication.h"
#include "support/ThrownMessage.h"
#include "vx5/3d/VX5EntityCompoundMeshType.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/Entities/VX5EntityTypePrototype.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A part that records what reaches it and knows the variable number of its type's "known" value.
class RecordingMesh : public VX5EntityMesh
{
public:
    RecordingMesh(VX5EntityMeshType* type, uint32_t known) : VX5EntityMesh(type), m_known(known) {}
    bool SetFloatProperty(uint32_t id, float value) override
    {
        // Recorded before the number is compared, so a test also sees the writes that this part
        // answers with false.
        written.push_back(id);
        m_value = value;
        return id == m_known;
    }
    bool GetFloatProperty(uint32_t id, float& value) const override
    {
        // An unknown number leaves the output alone, so a value found by another part is not
        // overwritten.
        if (id != m_known)
            return false;
        value = m_value;
        return true;
    }
    // Integers share the float store, which holds small numbers such as the 3 used below exactly.
    bool SetIntProperty(uint32_t id, int32_t value) override { return SetFloatProperty(id, static_cast<float>(value)); }
    bool GetIntProperty(uint32_t id, int32_t& value) const override
    {
        float read = 0;
        const bool known = GetFloatProperty(id, read);
        value = static_cast<int32_t>(read);
        return known;
    }
    void Think(float frameTime) override { thought.push_back(frameTime); }
    bool Draw(VX5Shader*, int32_t pass) override
    {
        drawn.push_back(pass);
        // The answer is false so that a compound which passed on its parts' answers would be
        // caught.
        return false;
    }

    std::vector<uint32_t> written;
    std::vector<float> thought;
    std::vector<int32_t> drawn;

private:
    uint32_t m_known;
    float m_value = 0;
};

class RecordingMeshType : public VX5EntityMeshType
{
public:
    RecordingMeshType(VX5App* application, VX5ConfigNode* node) : VX5EntityMeshType(application, node)
    {
        // A type whose definition has no "known" element keeps the number 0.
        if (node != nullptr && node->FirstChild("known"))
            node->ReadChildUInts(&m_known, 1);
    }
    VX5EntityBase* CreateEntity() override { return new RecordingMesh(this, m_known); }

private:
    uint32_t m_known = 0;
};

// Lets the entity manager make the recording types from definitions, so the compound gets its
// parts the same way as any other mesh.
class RecordingMeshPrototype : public VX5EntityTypePrototype
{
public:
    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override
    {
        return new RecordingMeshType(application, node);
    }
};

class VX5EntityCompoundMeshTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1u, app.Init());
        auto* entities = new VX5EntityManager();
        entities->Init(&app);
        app.SetEntityManager(entities);
        app.RegisterPrototypes();
        // The class has to be registered before the definitions below, since each of them names
        // it.
        entities->RegisterPrototype(&prototype, "recordingmesh");
        Define("<class>recordingmesh</class><type>a</type><known>512</known>");
        Define("<class>recordingmesh</class><type>b</type><known>516</known>");
    }

    void Define(const std::string& xml)
    {
        definitions.push_back(app.Definition("<entity>" + xml + "</entity>"));
        ASSERT_TRUE(definitions.back()->FirstChild("entity"));
        // A failed assertion leaves only this helper, and the calling test goes on.
        ASSERT_NE(nullptr, app.GetEntityManager()->CreateTypeFromNode(definitions.back()->CurrentChild(), false));
    }
    // A compound of the submeshes (the inside of "submesh" children) as the type "c".
    std::unique_ptr<VX5EntityCompoundMesh> Compound(const std::vector<std::string>& submeshes)
    {
        // The number is taken before Define adds its entry, and size() - 1 gives the same number
        // afterwards. With a and b defined in SetUp the first compound is "c2" in both places.
        std::string xml = "<class>compoundmesh</class><type>c" + std::to_string(definitions.size()) + "</type>";
        for (const std::string& submesh : submeshes)
            xml += "<submesh>" + submesh + "</submesh>";
        Define(xml);
        const VX5EntitySpec spec{.className = "compoundmesh", .typeName = "c" + std::to_string(definitions.size() - 1)};
        // The caller owns the entity. As a local of the test it is destroyed before the fixture's
        // application and its types. The cast relies on the class name in the spec being
        // compoundmesh.
        return std::unique_ptr<VX5EntityCompoundMesh>(
            static_cast<VX5EntityCompoundMesh*>(app.GetEntityManager()->AddEntity(spec, VX5FourCC("CMPM"))));
    }
    // Valid only for parts of the class recordingmesh; for a nested compound the cast would be
    // wrong.
    static RecordingMesh& Recording(const VX5EntityCompoundMesh& compound, size_t part)
    {
        return static_cast<RecordingMesh&>(*compound.GetPart(part));
    }

    // Declared before the application and so destroyed after it, because the entity manager was
    // given the address of this prototype.
    RecordingMeshPrototype prototype;
    MeshTestApplication app;
    std::vector<std::unique_ptr<VX5ConfigNode>> definitions;
};

const std::string PartA = R"(<meshent type="stringlist">recordingmesh, a</meshent>)";
const std::string PartB = R"(<meshent type="stringlist">recordingmesh, b</meshent>)";
// Sixteen numbers, row by row. The last row is the translation, so the 2 lands in m[3][1] and
// raises the part along y.
const std::string Raised = R"(<offsetmat type="stringlist">1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 2, 0, 1</offsetmat>)";

TEST_F(VX5EntityCompoundMeshTest, ShouldMakeAPartForEverySubmeshWithASpec)
{
    // The middle submesh has an offset but names no mesh, so it makes no part, and the submesh of
    // b becomes part 1.
    auto compound = Compound({PartA, Raised, PartB + Raised});
    ASSERT_EQ(2u, compound->GetPartCount());
    EXPECT_EQ("a", compound->GetPart(0)->GetType()->GetSpec().typeName);
    EXPECT_EQ("b", compound->GetPart(1)->GetType()->GetSpec().typeName);
    EXPECT_EQ(compound.get(), compound->GetPart(1)->GetParent());
    EXPECT_EQ(2.0f, compound->GetPart(1)->GetWorldMatrix().m[3][1]) << "placed at its offset";
    EXPECT_EQ(1, compound->GetPart(0)->GetType()->GetUseCount());
    // Destroying the compound must destroy its parts as well, which the use count of their type
    // shows by falling back to 0.
    compound.reset();
    EXPECT_EQ(0, app.GetEntityManager()->FindType({.className = "recordingmesh", .typeName = "a"}, VX5FourCC("UNKN"))->GetUseCount());
}

TEST_F(VX5EntityCompoundMeshTest, ShouldHaveNoPartsWithoutSubmeshesAndStillDraw)
{
    auto compound = Compound({});
    EXPECT_EQ(0u, compound->GetPartCount());
    // Having no parts is no failure: the answer is still true.
    EXPECT_TRUE(compound->Draw(nullptr, -1));
}

TEST_F(VX5EntityCompoundMeshTest, ShouldRefuseASubmeshOfAnUnknownType)
{
    // The submeshes are resolved when an entity is made, so this definition is accepted. The good
    // part comes first, so that one part already exists when the second one fails.
    Define("<class>compoundmesh</class><type>broken</type><submesh>" + PartA +
           R"(</submesh><submesh><meshent type="stringlist">objectmesh, nowhere</meshent></submesh>)");
    EXPECT_EQ(L"Cannot add entity. Type and/or class not found: objectmesh, nowhere.", ThrownMessage([&] {
                  // The delete matters only if nothing is raised; it then frees the entity before
                  // the comparison fails.
                  delete app.GetEntityManager()->AddEntity({.className = "compoundmesh", .typeName = "broken"},
                                                           VX5FourCC("CMPM"));
              }));
    EXPECT_EQ(0, app.GetEntityManager()->FindType({.className = "recordingmesh", .typeName = "a"}, VX5FourCC("UNKN"))->GetUseCount())
        << "the part made first is gone again";
}

TEST_F(VX5EntityCompoundMeshTest, ShouldRefuseATypeThatContainsItself)
{
    Define("<class>compoundmesh</class><type>self</type><submesh>" + PartA +
           R"(</submesh><submesh><meshent type="stringlist">compoundmesh, self</meshent></submesh>)");
    // ping names pong before pong is defined, which works because a definition does not look up
    // its submeshes.
    Define(R"(<class>compoundmesh</class><type>ping</type><submesh><meshent type="stringlist">compoundmesh, pong</meshent></submesh>)");
    Define(R"(<class>compoundmesh</class><type>pong</type><submesh><meshent type="stringlist">compoundmesh, ping</meshent></submesh>)");
    Define(R"(<class>compoundmesh</class><type>above</type><submesh><meshent type="stringlist">compoundmesh, ping</meshent></submesh>)");
    // A compound above a cycle is refused by the cycle's first type when its part is made.
    const std::pair<const char*, const wchar_t*> cases[] = {{"self", L"self"}, {"ping", L"ping"}, {"above", L"ping"}};
    for (const auto& [name, refused] : cases)
    {
        // For "above" the chain is above, ping, pong and then ping again. The message names the
        // type that is met twice, not the one that was asked for.
        EXPECT_EQ(std::wstring(L"Compound mesh contains itself: compoundmesh, ") + refused + L".", ThrownMessage([&] {
                      delete app.GetEntityManager()->AddEntity({.className = "compoundmesh", .typeName = name},
                                                               VX5FourCC("CMPM"));
                  }));
    }
    // The type self makes a part of type a before it reaches itself, and that part has to be
    // released when the error is raised.
    EXPECT_EQ(0, app.GetEntityManager()->FindType({.className = "recordingmesh", .typeName = "a"}, VX5FourCC("UNKN"))->GetUseCount());
}

TEST_F(VX5EntityCompoundMeshTest, ShouldKeepEachPartsOffsetWhenPlaced)
{
    auto compound = Compound({PartA, PartB + Raised});
    VX5Matrix place;
    place.m[0][0] = 3.0f; // parts scale three times along x
    place.m[3][0] = 10.0f;
    place.m[3][1] = 1.0f;
    compound->SetWorldMatrixAll(place);
    // Placing it a second time shows that the offset is applied to the given matrix and not to the
    // part's last place; otherwise the raise of 2 would add up.
    compound->SetWorldMatrixAll(place);
    EXPECT_EQ(10.0f, compound->GetWorldMatrix().m[3][0]);
    EXPECT_EQ(1.0f, compound->GetPart(0)->GetWorldMatrix().m[3][1]);
    EXPECT_EQ(3.0f, compound->GetPart(1)->GetWorldMatrix().m[3][1]) << "raised by 2 in the compound, placed at 1";
    EXPECT_EQ(10.0f, compound->GetPart(1)->GetWorldMatrix().m[3][0]);
    EXPECT_EQ(3.0f, compound->GetPart(1)->GetWorldMatrix().m[0][0]);
    // The part's world matrix already contains the compound's place. Its x of 10 is therefore
    // scaled by 3 and moved by 10 again, which gives 40.
    const VX5Matrix chain = compound->GetPart(1)->GetChainWorldMatrix();
    EXPECT_EQ(3.0f * 10.0f + 10.0f, chain.m[3][0]) << "the chain follows the placed part by its parent once more";
}

TEST_F(VX5EntityCompoundMeshTest, ShouldPlaceThePartsOfACompoundInsideACompound)
{
    Define("<class>compoundmesh</class><type>inner</type><submesh>" + PartB + Raised + "</submesh>");
    auto outer = Compound({R"(<meshent type="stringlist">compoundmesh, inner</meshent>)" + Raised});
    VX5Matrix place;
    place.m[3][1] = 1.0f;
    outer->SetWorldMatrixAll(place);
    const auto& inner = static_cast<const VX5EntityCompoundMesh&>(*outer->GetPart(0));
    EXPECT_EQ(3.0f, inner.GetWorldMatrix().m[3][1]);
    // Each level adds its own raise of 2 to the place it is given: 1 + 2 = 3 for the inner
    // compound and 3 + 2 = 5 for its part.
    EXPECT_EQ(5.0f, inner.GetPart(0)->GetWorldMatrix().m[3][1]);
}

TEST_F(VX5EntityCompoundMeshTest, ShouldHandUpdatesAndDrawsToEveryPart)
{
    auto compound = Compound({PartA, PartB});
    compound->Think(16.0f);
    // No shader is needed, since the recording parts ignore it and only note the pass.
    EXPECT_TRUE(compound->Draw(nullptr, 1)) << "the parts' answers do not count";
    for (size_t k = 0; k < 2; ++k)
    {
        EXPECT_EQ(std::vector<float>{16.0f}, Recording(*compound, k).thought);
        EXPECT_EQ(std::vector<int32_t>{1}, Recording(*compound, k).drawn);
    }
}

TEST_F(VX5EntityCompoundMeshTest, ShouldWriteVariablesToEveryPartAndReadTheFirstThatKnowsThem)
{
    auto compound = Compound({PartA, PartB});
    // Only b knows 516. The write still reaches both parts, and one part that knows the number is
    // not enough for a true answer.
    EXPECT_FALSE(compound->SetFloatProperty(516, 0.25f));
    EXPECT_EQ(std::vector<uint32_t>{516}, Recording(*compound, 0).written);
    EXPECT_EQ(std::vector<uint32_t>{516}, Recording(*compound, 1).written);
    float value = 0;
    // Part a does not know the number, so the search has to go on to b.
    EXPECT_TRUE(compound->GetFloatProperty(516, value));
    EXPECT_EQ(0.25f, value);
    EXPECT_FALSE(compound->GetFloatProperty(600, value));
    // The answer is false again, although this time the first part is the one that knows the
    // number.
    EXPECT_FALSE(compound->SetIntProperty(512, 3));
    int32_t integer = 0;
    EXPECT_TRUE(compound->GetIntProperty(512, integer));
    EXPECT_EQ(3, integer);
}
} // namespace
