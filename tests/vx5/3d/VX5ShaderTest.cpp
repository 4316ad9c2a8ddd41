// Tests of shader files: finding them by file name, choosing the method, the vertex streams and the
// declaration, and reloading.
#include "vx5/3d/VX5Shader.h"

#include "support/ShaderTestApplication.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderPass.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// A method with one fixed-function pass, after its requirements.
std::string Method(const std::string& requirements, const std::string& rest = std::string())
{
    // The culling value tells which method was chosen: "none" reads back as cull mode 1 and "cw"
    // as 2. Tests with two methods give the second one "cw" and then ask the first pass for its
    // mode.
    return "<method>" + requirements + rest + "<pass><culling>none</culling></pass></method>";
}

// Each test gets its own application, and so its own shader folder and manager; ids, limits and
// conditions set by one test don't reach the next.
class VX5ShaderFile : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(1u, app.Init()); }

    VX5ShaderManager& Shaders() { return app.Shaders(); }
    // Writes the shader file into the shader folder and loads it.
    VX5Shader* Load(const std::string& name, const std::string& body)
    {
        // The file has to exist before LoadShader, which throws for a name it can't find.
        // LoadShader only locates the file; its text is read by SelectMethod, so a test may still
        // change or remove it in between.
        app.Write("resources/shaders/" + name, "<shader>" + body + "</shader>");
        return Shaders().LoadShader(name);
    }

    ShaderTestApplication app;
};

TEST_F(VX5ShaderFile, ShouldAnswerTheSameShaderForTheSameFileName)
{
    VX5Shader* shader = Load("glow.shd", Method(""));
    ASSERT_NE(nullptr, shader);
    // Ids count from 1, and the repeated loads below add no entry to the list.
    EXPECT_EQ(1u, shader->GetId());
    EXPECT_EQ(shader, Shaders().LoadShader("glow.shd"));
    // Only the part after the last separator counts, and its letter case is ignored. A backslash
    // and a drive colon separate as a slash does.
    EXPECT_EQ(shader, Shaders().LoadShader("elsewhere\\GLOW.SHD"));
    EXPECT_EQ(shader, Shaders().LoadShader("c:glow.shd"));
    EXPECT_EQ(1u, Shaders().GetShaders().size());
    // With nothing left after the folder part there is no name to look for: the answer is null,
    // not the exception that an unknown name raises.
    EXPECT_EQ(nullptr, Shaders().LoadShader(""));
    EXPECT_EQ(nullptr, Shaders().LoadShader("folder/"));
}

TEST_F(VX5ShaderFile, ShouldFindAFileOutsideTheShaderFolderByItsName)
{
    // This bypasses Load on purpose, since Load writes into the shader folder and the lookup would
    // then succeed without searching elsewhere.
    app.Write("meshes/deep/rock.shd", "<shader>" + Method("") + "</shader>");
    VX5Shader* shader = Shaders().LoadShader("rock.shd");
    ASSERT_NE(nullptr, shader);
    EXPECT_NE(std::string::npos, shader->GetPath().find("rock.shd"));
    EXPECT_TRUE(shader->SelectMethod());
}

TEST_F(VX5ShaderFile, ShouldRefuseAFileNoSystemHolds)
{
    try
    {
        // The folder is cut off before the search, so the message names only "missing.shd".
        Shaders().LoadShader("folder/missing.shd");
        FAIL() << "accepted";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ("Shader file not found: missing.shd", error.what());
    }
    // The failed lookup must not leave an entry behind, or a later load of the same name would
    // find a shader without a file.
    EXPECT_TRUE(Shaders().GetShaders().empty());
}

TEST_F(VX5ShaderFile, ShouldSelectTheFirstMethodWhoseCapsTheDeviceMeets)
{
    // The first method asks for pixel version 3.0 and the device is limited to 2.0 below, so
    // selection moves on to the second, whose culling "cw" reads back as 2.
    VX5Shader* shader = Load("two.shd", Method("<cap type=\"stringlist\">pixelversion, 3.0</cap>") +
                                            "<method><pass><culling>cw</culling></pass></method>");
    // The limit has to be set before SelectMethod, which compares the requirements while it reads
    // the methods.
    Shaders().SetPixelShaderVersion(2, 0);
    ASSERT_TRUE(shader->SelectMethod());
    ASSERT_EQ(1u, shader->GetPassCount());
    EXPECT_EQ(2u, shader->GetPass(0)->GetCullMode());
}

// One requirement put on the first of two methods, and whether that method should still be chosen.
struct CapCase
{
    const char* requirement;
    // True when the requirement is met or ignored, giving cull mode 1; false when selection falls
    // through to the second method, giving 2.
    bool first;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class VX5ShaderFileCaps : public VX5ShaderFile, public testing::WithParamInterface<CapCase>
{
};

TEST_P(VX5ShaderFileCaps, ShouldCompareTheVersionsWithTheLimits)
{
    // The limits lie on the values used in the table, so "1.4" and "2.0" check that an equal
    // version is enough.
    Shaders().SetPixelShaderVersion(1, 4);
    Shaders().SetVertexShaderVersion(2, 0);
    VX5Shader* shader = Load("caps.shd", Method(GetParam().requirement) +
                                             "<method><pass><culling>cw</culling></pass></method>");
    ASSERT_TRUE(shader->SelectMethod());
    // For example "vertexversion, 3.0" against 2.0 fails and gives 2. The requirement is streamed
    // so that a failure names its case.
    EXPECT_EQ(GetParam().first ? 1u : 2u, shader->GetPass(0)->GetCullMode()) << GetParam().requirement;
}

// An unknown cap, a cap without a version and a condition that was not defined don't exclude a
// method. "PixelVersion, 2.0" is refused, so cap names ignore case: read as an unknown name it
// would have passed as "memory, 9" does.
INSTANTIATE_TEST_SUITE_P(Requirements, VX5ShaderFileCaps,
                         testing::Values(CapCase{R"(<cap type="stringlist">pixelversion, 1.4</cap>)", true},
                                         CapCase{R"(<cap type="stringlist">PixelVersion, 2.0</cap>)", false},
                                         CapCase{R"(<cap type="stringlist">vertexversion, 2.0</cap>)", true},
                                         CapCase{R"(<cap type="stringlist">vertexversion, 3.0</cap>)", false},
                                         CapCase{R"(<cap type="stringlist">memory, 9</cap>)", true},
                                         CapCase{"<cap>pixelversion</cap>", true},
                                         CapCase{R"(<condition type="stringlist">shadows, true</condition>)",
                                                 true}));

TEST_F(VX5ShaderFile, ShouldTestDefinedConditions)
{
    // The same requirement passes in the table above while "shadows" is undefined. Once it is
    // defined as false, "true" no longer matches and the second method is taken.
    Shaders().SetCondition("shadows", false);
    VX5Shader* shader = Load("cond.shd", Method(R"(<condition type="stringlist">shadows, true</condition>)") +
                                             "<method><pass><culling>cw</culling></pass></method>");
    ASSERT_TRUE(shader->SelectMethod());
    EXPECT_EQ(2u, shader->GetPass(0)->GetCullMode());
}

TEST_F(VX5ShaderFile, ShouldRaiseOnceWhenNoMethodIsValid)
{
    const std::string needy = Method(R"(<cap type="stringlist">pixelversion, 9</cap>)");
    // Two methods fail their cap and the third has no pass. Each counts as found, none as loaded,
    // which gives the 3, 0 and 0 of the message.
    VX5Shader* shader = Load("none.shd", needy + needy + "<method/>");
    try
    {
        shader->SelectMethod();
        FAIL() << "accepted";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ("No methods defined in shader '" + shader->GetPath() +
                      "' are valid.\n3 methods found.\n0 successfully loaded.\n0 successfully validated.",
                  std::string(error.what()));
    }
    // The file now holds a usable method, yet the shader counts as loaded from the failed attempt.
    // The second call therefore answers false without throwing, and a caller that selects every
    // frame gets the exception once.
    app.Write("resources/shaders/none.shd", "<shader>" + Method("") + "</shader>");
    EXPECT_FALSE(shader->SelectMethod()) << "the file is not read again";
    EXPECT_TRUE(shader->IsLoaded());
}

TEST_F(VX5ShaderFile, ShouldTryAMissingOrUnreadableFileAgain)
{
    VX5Shader* shader = Load("late.shd", Method(""));
    // Nothing of the text was kept by LoadShader, so removing the file now makes SelectMethod
    // fail. Unlike a file without valid methods, this leaves the shader unloaded and the next call
    // tries again.
    std::filesystem::remove(app.Folder().Path() / "resources/shaders/late.shd");
    EXPECT_FALSE(shader->SelectMethod());
    EXPECT_FALSE(shader->IsLoaded());
    app.Write("resources/shaders/late.shd", "<shader/>");
    EXPECT_FALSE(shader->SelectMethod()) << "too short for a configuration document";
    EXPECT_FALSE(shader->IsLoaded());
    // The same shader object recovers as soon as its file can be read; no reload is needed.
    app.Write("resources/shaders/late.shd", "<shader>" + Method("") + "</shader>");
    EXPECT_TRUE(shader->SelectMethod());
}

TEST_F(VX5ShaderFile, ShouldReadTheBraceTextFormToo)
{
    // The brace form has no shader root element: the method stands at the top level. Load can't be
    // used here because it wraps the body in tags.
    app.Write("resources/shaders/brace.shd", "method = @{\n\tpass = @{\n\t\tculling = cw\n\t}\n}\n");
    VX5Shader* shader = Shaders().LoadShader("brace.shd");
    ASSERT_TRUE(shader->SelectMethod());
    EXPECT_EQ(2u, shader->GetPass(0)->GetCullMode());
}

TEST_F(VX5ShaderFile, ShouldReadTheStreamsOfTheSelectedMethod)
{
    // The elements leave out more and more: name, usage and type, then no type, then the name
    // alone. The checks below show what each gap is filled with.
    VX5Shader* shader = Load("streams.shd", Method("", R"(<vertexstream morphstream="true">
<vertexelement type="stringlist">position, position, float3</vertexelement>
<vertexelement type="stringlist">normal, normal</vertexelement></vertexstream>
<vertexstream><vertexelement type="stringlist">texcoord, texcoord, float2</vertexelement>
<vertexelement>position</vertexelement></vertexstream>)"));
    ASSERT_TRUE(shader->SelectMethod());
    ASSERT_EQ(2u, shader->GetStreams().size());
    const VX5VertexStream& morph = *shader->GetStreams()[0];
    EXPECT_TRUE(morph.IsMorph());
    ASSERT_EQ(2u, morph.GetElements().size());
    EXPECT_EQ(2u, morph.GetElements()[1].type) << "float3 by default";
    EXPECT_EQ(3u, morph.GetElements()[1].floatCount);
    // The usage does not follow from the name: "position" alone becomes a texcoord. Its index is 0
    // although the element before it in the stream is a texcoord too.
    const VX5VertexElement& alone = shader->GetStreams()[1]->GetElements()[1];
    EXPECT_EQ(5u, alone.usage) << "texcoord by default";
    EXPECT_EQ(0u, alone.usageIndex);
    EXPECT_EQ(3u, alone.floatCount);
}

TEST_F(VX5ShaderFile, ShouldDeclareAMorphStreamTwiceAndThenThePlainOne)
{
    VX5Shader* shader = Load("morph.shd", Method("", R"(<vertexstream morphstream="true">
<vertexelement type="stringlist">position, position</vertexelement>
<vertexelement type="stringlist">normal, normal</vertexelement></vertexstream>
<vertexstream><vertexelement type="stringlist">texcoord, texcoord, float2</vertexelement></vertexstream>)"));
    ASSERT_TRUE(shader->SelectMethod());
    // Cleared after the selection, so that the log holds only what the two calls below send to the
    // device.
    app.Device().GetCallLog().Clear();
    ASSERT_TRUE(shader->ApplyVertexDeclaration());
    ASSERT_TRUE(shader->ApplyVertexDeclaration());
    // A morph stream takes two stream numbers, its second copy with usage index 1, so the plain
    // stream moves up to number 2. A float3 position fills 12 bytes, hence the normal's offset of
    // 12.
    const std::string elements = "stream 0 offset 0 type 2 method 0 usage 0 index 0; "
                                 "stream 0 offset 12 type 2 method 0 usage 3 index 0; "
                                 "stream 1 offset 0 type 2 method 0 usage 0 index 1; "
                                 "stream 1 offset 12 type 2 method 0 usage 3 index 1; "
                                 "stream 2 offset 0 type 1 method 0 usage 5 index 0";
    // The first call creates the declaration and sets it; the second finds it made and only sets
    // it.
    EXPECT_EQ(
        (std::vector<std::string>{"CreateVertexDeclaration " + elements, "SetVertexDeclaration " + elements,
                                  "SetVertexDeclaration " + elements}),
        app.Device().GetCallLog().GetTexts())
        << "made once";
}

TEST_F(VX5ShaderFile, ShouldBindThePlainOrTheMorphStreamsFromTheRecordsOfTheirKeys)
{
    VX5Shader* shader = Load("bind.shd", Method("", R"(<vertexstream morphstream="true">
<vertexelement type="stringlist">position, position</vertexelement>
<vertexelement type="stringlist">normal, normal</vertexelement></vertexstream>
<vertexstream><vertexelement type="stringlist">texcoord, texcoord, float2</vertexelement></vertexstream>)"));
    ASSERT_TRUE(shader->SelectMethod());
    VX5CachedVertexStreamList records;
    for (const auto& stream : shader->GetStreams())
    {
        // Room for four vertices of this stream.
        auto buffer = app.GetResourceManager()->CreateDynamicVB(stream->GetStride() * 4, "bind");
        ASSERT_TRUE(buffer);
        // The extra reference is for the record, which adopts the raw pointer below; the local
        // handle ends with each iteration.
        buffer->AddRef();
        records.push_back(std::make_unique<VX5CachedVertexStream>(*stream));
        records.back()->AdoptVertexBuffer(buffer.Get());
    }
    const auto bound = [&](uint32_t mode)
    {
        // Without the reset, what one mode has bound could affect which calls the next one makes.
        app.Shaders().ResetStateCache();
        app.Device().GetCallLog().Clear();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this lambda
        // has to return one.
        EXPECT_TRUE(shader->BindVertexStreams(records, mode));
        std::vector<std::string> streams;
        // Cuts each entry at its second blank, leaving the call and the stream number:
        // "SetStreamSource 2 ..." becomes "SetStreamSource 2".
        for (const std::string& text : app.Device().GetCallLog().GetTexts())
            streams.push_back(text.substr(0, text.find(' ', text.find(' ') + 1)));
        return streams;
    };
    // The numbers are those of the declaration: mode 0 binds the plain stream at 2, modes 1 and 2
    // bind the morph stream at 0 and at 1.
    EXPECT_EQ((std::vector<std::string>{"SetStreamSource 2"}), bound(0));
    EXPECT_EQ((std::vector<std::string>{"SetStreamSource 0"}), bound(1));
    EXPECT_EQ((std::vector<std::string>{"SetStreamSource 1"}), bound(2));

    // The plain stream's record moves to the front, yet mode 0 still finds it: records are matched
    // by their stream's key, not by position. Mode 1 needs the erased record and answers false.
    records.erase(records.begin());
    EXPECT_FALSE(shader->BindVertexStreams(records, 1)) << "no record for the morph stream";
    EXPECT_TRUE(shader->BindVertexStreams(records, 0));
}

TEST_F(VX5ShaderFile, ShouldHaveNoDeclarationWithoutStreams)
{
    VX5Shader* shader = Load("bare.shd", Method(""));
    // Streams are optional, so the method is selected; only the two declaration calls answer
    // false, without throwing.
    ASSERT_TRUE(shader->SelectMethod());
    EXPECT_FALSE(shader->CreateVertexDeclaration());
    EXPECT_FALSE(shader->ApplyVertexDeclaration());
}

TEST_F(VX5ShaderFile, ShouldSkipAMethodWithoutPassesAndItsStreams)
{
    // The first method declares a stream but has no pass, so it is skipped. Its "normal" stream
    // must go with it, or the list would hold two streams and start with the wrong one.
    VX5Shader* shader = Load(
        "skip.shd", R"(<method><vertexstream><vertexelement>normal</vertexelement></vertexstream></method>)" +
                        Method("", "<vertexstream><vertexelement>position</vertexelement></vertexstream>"));
    ASSERT_TRUE(shader->SelectMethod());
    ASSERT_EQ(1u, shader->GetStreams().size());
    EXPECT_EQ(1u, shader->GetStreams()[0]->GetElements()[0].id);
}

TEST_F(VX5ShaderFile, ShouldRefuseAMethodWhoseDeclarationHoldsMoreThanFifteenElements)
{
    std::string elements;
    // Eight elements are within the limit by themselves, but a morph stream is declared twice: 2 x
    // 8 = 16, one over fifteen.
    for (int k = 0; k < 8; ++k)
        elements += "<vertexelement>position</vertexelement>";
    const std::string tooMany = "<vertexstream morphstream=\"true\">" + elements + "</vertexstream>";
    VX5Shader* shader =
        Load("many.shd", Method("", tooMany) + "<method><pass><culling>cw</culling></pass></method>");
    ASSERT_TRUE(shader->SelectMethod());
    EXPECT_EQ(2u, shader->GetPass(0)->GetCullMode()) << "sixteen elements: the next method";
    // The refused method's stream is gone and the second method has none of its own.
    EXPECT_TRUE(shader->GetStreams().empty());
}

TEST_F(VX5ShaderFile, ShouldKeepTheDeclarationsOfTheRootAndOfTheMethodsRead)
{
    // One parameter stands at the root and one in the method that is chosen. Both end up in the
    // same list, and the refused method between them does not clear the root's.
    VX5Shader* shader =
        Load("params.shd", R"(<floatparam type="stringlist">Root, 1</floatparam>)" +
                               Method(R"(<cap type="stringlist">pixelversion, 9</cap>)") +
                               Method("", R"(<floatparam type="stringlist">Chosen, 2</floatparam>)"));
    ASSERT_TRUE(shader->SelectMethod());
    EXPECT_NE(nullptr, shader->GetParams().Find("Root"));
    EXPECT_NE(nullptr, shader->GetParams().Find("Chosen"));
}

TEST_F(VX5ShaderFile, ShouldReadTheFileAgainAfterAReload)
{
    VX5Shader* shader =
        Load("reload.shd", Method("", R"(<floatparam type="stringlist">Old, 1</floatparam>)"));
    ASSERT_TRUE(shader->SelectMethod());
    // The new text drops the parameter and adds a second, empty pass, so both the old content's
    // removal and the new content's reading can be seen.
    app.Write("resources/shaders/reload.shd",
              "<shader><method><pass><culling>cw</culling></pass><pass/></method></shader>");
    // Reloading only empties the shaders; the file is read by the next SelectMethod. The shader
    // object itself stays, so pointers held by callers remain valid.
    Shaders().ReloadShaders();
    EXPECT_FALSE(shader->IsLoaded());
    EXPECT_EQ(nullptr, shader->GetParams().Find("Old"));
    ASSERT_TRUE(shader->SelectMethod());
    EXPECT_EQ(2u, shader->GetPassCount());
    EXPECT_EQ(shader, Shaders().LoadShader("reload.shd"));
    EXPECT_EQ(nullptr, Shaders().GetLastPass());
}

TEST_F(VX5ShaderFile, ShouldAnswerWhetherAPassRunsAVertexProgramOrFeedsAName)
{
    // The first pass is empty and the second has the program and the constant, so both questions
    // must look past the first pass.
    VX5Shader* shader =
        Load("uses.shd", R"(<method><pass/><pass><vertexshader language="asm">vs_1_1</vertexshader>
<vertexconstant type="stringlist">WorldViewProjMat, 0, 4</vertexconstant></pass></method>)");
    ASSERT_TRUE(shader->SelectMethod());
    EXPECT_TRUE(shader->UsesVertexShader());
    EXPECT_TRUE(shader->UsesName("WorldViewProjMat"));
    // Constant names keep their letter case, unlike file names and cap names.
    EXPECT_FALSE(shader->UsesName("worldviewprojmat"));
}
} // namespace
