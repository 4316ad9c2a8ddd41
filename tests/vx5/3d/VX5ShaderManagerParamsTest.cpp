// Tests of the shader manager's setters and getters by id and by name, the change counts, the
// parameter declarations of shader files and their transfer into the registry.
#include "vx5/3d/VX5ShaderManager.h"

#include "support/ScopedEngineMessages.h"
#include "support/ScopedLanguageTables.h"
#include "support/ShaderTestApplication.h"
#include "vx5/3d/VX5ShaderFloatParam.h"
#include "vx5/3d/VX5ShaderMatrixParam.h"
#include "vx5/3d/VX5ShaderTextureParam.h"
#include "vx5/3d/VX5ShaderVectorParam.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace
{
// The tests share one pattern: change a parameter through the manager, then read its value and its
// change count. GoogleTest builds the fixture anew for each test, so counts start from what Init
// leaves, which is 0 for the parameters checked here.
class VX5ShaderManagerParams : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(1u, app.Init()); }

    VX5ShaderManager& Shaders() { return app.Shaders(); }
    // The identifier must have a parameter, since the result of GetParam is used without a null
    // check.
    uint32_t ChangeCount(uint32_t id) { return Shaders().GetParam(id)->GetChangeCount(); }
    // A tree of the shader file text, whose declarations LoadParams reads.
    std::unique_ptr<VX5ConfigNode> Tree(const std::string& text)
    {
        // XML allows a single root element, while a test may pass several declarations in a row,
        // so they are wrapped in one. FirstChild makes that element current before AdoptChild is
        // called.
        auto tree = VX5ConfigNode::FromXMLText(&app, "<shader>" + text + "</shader>");
        tree->FirstChild("shader");
        tree->AdoptChild();
        return tree;
    }

    ShaderTestApplication app;
};

TEST_F(VX5ShaderManagerParams, ShouldSetAVectorByIdAndRaiseItsChangeCount)
{
    const float tint[4] = {0.5f, 0.25f, 1.0f, 0.75f};
    EXPECT_TRUE(Shaders().SetVectorParam(VX5ShaderParamTint, tint));
    EXPECT_EQ(1u, ChangeCount(VX5ShaderParamTint));
    float* value = nullptr;
    // The manager cannot see what is written through the pointer, so it counts the moment it hands
    // it out, even though this test merely reads.
    EXPECT_TRUE(Shaders().AccessVectorParam(VX5ShaderParamTint, value));
    EXPECT_EQ(0.25f, value[1]);
    EXPECT_EQ(2u, ChangeCount(VX5ShaderParamTint)) << "handing out for writing counts too";
}

TEST_F(VX5ShaderManagerParams, ShouldRefuseAnIdWithoutAParameterOrOfAnotherType)
{
    // The other thirteen elements are zero. The first is 1, so a matrix wrongly written over Tint
    // would show in the value check below.
    const std::array<float, 16> matrix{1, 2, 3};
    EXPECT_FALSE(Shaders().SetVectorParam(5, matrix.data()));
    EXPECT_FALSE(Shaders().SetMatrixParam(VX5ShaderParamTint, matrix.data()));
    // A refused call must leave the count alone as well as the value. A raised count would
    // announce a change that never happened.
    EXPECT_EQ(0u, ChangeCount(VX5ShaderParamTint));
    EXPECT_EQ(0.0f,
              static_cast<VX5ShaderVectorParam*>(Shaders().GetParam(VX5ShaderParamTint))->GetValue()[0]);
    float single = 0.0f;
    // The getters check the type too: the parameter with this identifier is not a float.
    EXPECT_FALSE(Shaders().GetFloatParam(VX5ShaderParamWorldMat, single));
    EXPECT_FALSE(Shaders().SetFloatParam(200, 1.0f));
    VX5TextureResource* texture = nullptr;
    EXPECT_FALSE(Shaders().GetTextureParam(VX5ShaderParamAlpha, texture));
}

// Setting by name differs from setting by identifier: an unknown name is not refused but
// registered with the type of the setter used. That type then stays, so a float setter with the
// same name fails and leaves the count at 1.
TEST_F(VX5ShaderManagerParams, ShouldSetAMatrixByNameRegisteringTheName)
{
    std::array<float, 16> matrix{};
    // Using the last element shows that the whole matrix is copied, not just its start.
    matrix[15] = 4.0f;
    EXPECT_TRUE(Shaders().SetMatrixParamByName("BoneMat", matrix.data()));
    auto* param = dynamic_cast<VX5ShaderMatrixParam*>(Shaders().FindParam("BoneMat"));
    ASSERT_NE(nullptr, param);
    EXPECT_EQ(4.0f, param->GetValue()[15]);
    EXPECT_EQ(1u, param->GetChangeCount());
    EXPECT_FALSE(Shaders().SetFloatParamByName("BoneMat", 1.0f)) << "held with another type";
    EXPECT_EQ(1u, param->GetChangeCount());
}

TEST_F(VX5ShaderManagerParams, ShouldGetByNameWithoutRegistering)
{
    // Starts at a value other than 0.5, so the successful read below cannot pass by chance.
    float value = 3.0f;
    EXPECT_FALSE(Shaders().GetFloatParamByName("Missing", value));
    float* vector = nullptr;
    EXPECT_FALSE(Shaders().AccessVectorParamByName("Missing", vector));
    // Neither failed read may leave a parameter behind, or a mistyped name would enter the
    // registry.
    EXPECT_EQ(nullptr, Shaders().FindParam("Missing"));
    EXPECT_TRUE(Shaders().SetFloatParamByName("Fade", 0.5f));
    EXPECT_TRUE(Shaders().GetFloatParamByName("Fade", value));
    EXPECT_EQ(0.5f, value);
    EXPECT_EQ(1u, Shaders().FindParam("Fade")->GetChangeCount()) << "reading by name leaves the count";
}

// Setting and reading a texture by identifier leave the count at 0. Reading by name raises it to
// 1, unlike the float getter by name, so the order of the calls matters for the numbers checked.
TEST_F(VX5ShaderManagerParams, ShouldLeaveTheChangeCountOfTexturesAlone)
{
    EXPECT_TRUE(Shaders().SetTextureParam(VX5ShaderParamTexClr, nullptr));
    VX5TextureResource* texture = nullptr;
    EXPECT_TRUE(Shaders().GetTextureParam(VX5ShaderParamTexClr, texture));
    EXPECT_EQ(0u, ChangeCount(VX5ShaderParamTexClr));
    EXPECT_TRUE(Shaders().GetTextureParamByName("TexClr", texture));
    EXPECT_EQ(1u, ChangeCount(VX5ShaderParamTexClr)) << "the getter by name counts";
}

// Covers a parameter set by identifier and one registered by name, since the reset has to reach
// both.
TEST_F(VX5ShaderManagerParams, ShouldSetEveryChangeCountBackToZero)
{
    Shaders().SetFloatParamByName("Fade", 0.5f);
    const float tint[4] = {};
    Shaders().SetVectorParam(VX5ShaderParamTint, tint);
    Shaders().ResetParamCounters();
    EXPECT_EQ(0u, ChangeCount(VX5ShaderParamTint));
    EXPECT_EQ(0u, Shaders().FindParam("Fade")->GetChangeCount());
}

TEST_F(VX5ShaderManagerParams, ShouldReadTheDeclarationsOfAShaderFile)
{
    // A string list holds the name first and then the values, separated by commas. The other form
    // uses child elements. Two of the seven entries are meant to be skipped: Lonely has no value,
    // and Short has two numbers where a vector needs four.
    auto tree = Tree(R"(<floatparam type="stringlist">Fade, 0.5</floatparam>
<floatparam>Lonely</floatparam>
<vectorparam type="stringlist">LineColour, 1, 0.5, 0.25, 1</vectorparam>
<vectorparam type="stringlist">Short, 1, 2</vectorparam>
<matrixparam><name>Offset</name><x0y0>2</x0y0><x3y1>7</x3y1></matrixparam>
<textureparam><name>Detail</name><texfile>detail.dds</texfile></textureparam>
<textureparam type="stringlist">Noise, noise.dds</textureparam>)");
    VX5ShaderParamList list;
    Shaders().LoadParams(*tree, list);
    ASSERT_EQ(5u, list.GetCount()) << "entries that do not scan are skipped";
    EXPECT_EQ(0.5f, static_cast<VX5ShaderFloatParam*>(list.Find("Fade"))->GetValue());
    EXPECT_EQ(0.25f, static_cast<VX5ShaderVectorParam*>(list.Find("LineColour"))->GetValue()[2]);
    const auto& matrix = static_cast<VX5ShaderMatrixParam*>(list.Find("Offset"))->GetValue();
    EXPECT_EQ(2.0f, matrix[0]);
    // In a cell name the x number counts in fours and the y number in ones, so x3y1 lands at 3 * 4
    // + 1 = 13.
    EXPECT_EQ(7.0f, matrix[13]);
    // Index 5 lies on the diagonal. Cells that are not named stay 0, so a declared matrix does not
    // start as the identity.
    EXPECT_EQ(0.0f, matrix[5]);
    EXPECT_EQ("detail.dds", static_cast<VX5ShaderTextureParam*>(list.Find("Detail"))->GetFileName());
    EXPECT_EQ("noise.dds", static_cast<VX5ShaderTextureParam*>(list.Find("Noise"))->GetFileName());
    EXPECT_EQ(nullptr, Shaders().FindParam("Fade")) << "declarations stay in their list";
}

// One declaration that must be refused, with the message expected from a filled message table and
// the one expected from an empty table.
struct BadDeclaration
{
    const char* text;
    const char* message;         // from the test's own engine table
    const char* fallbackMessage; // when the engine table has no strings at all
};

// Takes both the fixture's helpers and a parameter, so that Refusal can build its tree from the
// current row.
class VX5ShaderManagerBadDeclaration : public VX5ShaderManagerParams,
                                       public testing::WithParamInterface<BadDeclaration>
{
protected:
    // The message the declaration of this case is refused with ("accepted" when it is not).
    std::string Refusal()
    {
        // Built outside the try block, so that a failure to parse the text is not mistaken for a
        // refusal.
        auto tree = Tree(GetParam().text);
        VX5ShaderParamList list;
        try
        {
            Shaders().LoadParams(*tree, list);
        }
        catch (const VX5Exception& error)
        {
            // The text is copied into the returned string before the exception object goes away.
            return error.what();
        }
        // Matches none of the expected messages, so a declaration that gets through shows up
        // plainly in the failure.
        return "accepted";
    }
};

TEST_P(VX5ShaderManagerBadDeclaration, ShouldRefuseADeclarationWithoutANameOrFile)
{
    // Replaces the messages for the length of this test. The placeholder is filled with the
    // parameter's name, so a nameless file entry for Detail reads "Texture Detail has no file."
    const ScopedEngineMessages messages("%%NAME=NoFileTextureParam\n%%STRING=Texture %NAME% has no file.\n"
                                        "%%NAME=UnnamedMatrixParam\n%%STRING=A matrix has no name.\n"
                                        "%%NAME=UnnamedTextureParam\n%%STRING=A texture has no name.\n");
    EXPECT_EQ(GetParam().message, Refusal());
}

TEST_P(VX5ShaderManagerBadDeclaration, ShouldRefuseItWithTheEnglishTextWhenTheEngineTableIsEmpty)
{
    // With no strings to look up, the refusal must still carry a readable text, and that text must
    // still contain the parameter's name.
    const ScopedLanguageTables emptyTables({VX5LanguageEngineTable});
    EXPECT_EQ(GetParam().fallbackMessage, Refusal());
}

// The missing file is tried in both forms, child elements and string list, and must give the same
// message in each.
INSTANTIATE_TEST_SUITE_P(
    Entries, VX5ShaderManagerBadDeclaration,
    testing::Values(
        BadDeclaration{"<matrixparam><x0y0>1</x0y0></matrixparam>", "A matrix has no name.",
                       "A shader matrix parameter has no name."},
        BadDeclaration{"<textureparam><texfile>a.dds</texfile></textureparam>", "A texture has no name.",
                       "A shader texture parameter has no name."},
        BadDeclaration{"<textureparam><name>Detail</name></textureparam>", "Texture Detail has no file.",
                       "The shader texture parameter Detail names no texture file."},
        BadDeclaration{R"(<textureparam type="stringlist">Detail</textureparam>)",
                       "Texture Detail has no file.",
                       "The shader texture parameter Detail names no texture file."}));

// Both entries scan correctly on their own. It is the second use of Tint in one list, as a vector
// after a float, that must throw.
TEST_F(VX5ShaderManagerParams, ShouldRefuseADeclarationOfANameWithAnotherType)
{
    auto tree = Tree(R"(<floatparam type="stringlist">Tint, 1</floatparam>
<vectorparam type="stringlist">Tint, 1, 2, 3, 4</vectorparam>)");
    VX5ShaderParamList list;
    EXPECT_THROW(Shaders().LoadParams(*tree, list), VX5Exception);
}

// A texture that counts how often it gave its device object back.
class CountingTexture : public VX5TextureResource
{
public:
    // Reports success without touching the device, so the test needs no real texture file.
    bool Cache() override { return true; }
    bool Flush() override
    {
        ++flushes;
        return true;
    }
    int flushes = 0;
};

TEST_F(VX5ShaderManagerParams, ShouldLetGoOfATextureWhoseFileChanged)
{
    auto first = Tree(R"(<textureparam type="stringlist">Detail, a.dds</textureparam>)");
    VX5ShaderParamList list;
    Shaders().LoadParams(*first, list);
    // The pointer is used across the later loads, which relies on LoadParams updating the entry in
    // place when the name is already in the list.
    auto* param = static_cast<VX5ShaderTextureParam*>(list.Find("Detail"));
    // Declared after the list and so destroyed before it. The parameter must have let go of it by
    // the end of the test, which the last load brings about.
    CountingTexture texture;
    param->SetTexture(&texture);
    // Loading the same file name again must not cost the texture already held.
    Shaders().LoadParams(*first, list);
    EXPECT_EQ(0, texture.flushes) << "the same file";
    EXPECT_EQ(&texture, param->GetTexture());
    auto changed = Tree(R"(<textureparam type="stringlist">Detail, b.dds</textureparam>)");
    Shaders().LoadParams(*changed, list);
    // A new file name makes the old texture wrong. It is flushed once, the pointer is cleared and
    // the reference returned, leaving a count of 0.
    EXPECT_EQ(1, texture.flushes);
    EXPECT_EQ(nullptr, param->GetTexture());
    EXPECT_EQ(0, texture.GetReferenceCount());
    EXPECT_EQ("b.dds", param->GetFileName());
}

TEST_F(VX5ShaderManagerParams, ShouldPushDeclaredValuesIntoTheRegistry)
{
    // The three entries cover the three outcomes: Tint is registered with the same type, Fade is
    // not registered yet, and TexClr is registered as a texture but declared here as a float.
    auto tree = Tree(R"(<vectorparam type="stringlist">Tint, 1, 0.5, 0.25, 1</vectorparam>
<floatparam type="stringlist">Fade, 0.75</floatparam>
<floatparam type="stringlist">TexClr, 1</floatparam>)");
    VX5ShaderParamList list;
    Shaders().LoadParams(*tree, list);
    Shaders().SetParams(list);
    const auto* tint = static_cast<VX5ShaderVectorParam*>(Shaders().GetParam(VX5ShaderParamTint));
    EXPECT_EQ(0.5f, tint->GetValue()[1]);
    EXPECT_EQ(1u, tint->GetChangeCount());
    // The list entry remembers the registry parameter it was matched with, and an entry of the
    // wrong type stays unlinked.
    EXPECT_EQ(tint, list.Find("Tint")->GetLinked());
    ASSERT_NE(nullptr, Shaders().FindParam("Fade")) << "a missing name is registered";
    EXPECT_EQ(0.75f, static_cast<VX5ShaderFloatParam*>(Shaders().FindParam("Fade"))->GetValue());
    EXPECT_EQ(nullptr, list.Find("TexClr")->GetLinked()) << "held with another type";

    Shaders().SetParams(list);
    // A second push raises the count although the values are the same, so values are not compared.
    EXPECT_EQ(2u, tint->GetChangeCount());
}

TEST_F(VX5ShaderManagerParams, ShouldForgetEveryShaderAndParameterOnReleaseAll)
{
    // An empty shader element is enough for the file to load, which gives ReleaseAll something to
    // forget.
    app.Write("resources/shaders/a.shd", "<shader/>");
    ASSERT_NE(nullptr, Shaders().LoadShader("a.shd"));
    Shaders().ReleaseAll();
    EXPECT_TRUE(Shaders().GetShaders().empty());
    // Even the parameters present since Init are gone, so a lookup by identifier gives null
    // afterwards.
    EXPECT_EQ(nullptr, Shaders().GetParam(VX5ShaderParamTint));
}
} // namespace
