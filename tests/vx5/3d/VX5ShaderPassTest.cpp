// Tests of shader passes: their entries and defaults, the order in which applying sets the device's
// states, programs and their constants, texture stages, and the checks of numbers from the file.
#include "vx5/3d/VX5ShaderPass.h"

#include "platform/PlatformDebugOutput.h"
#include "support/ShaderTestApplication.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderVectorParam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Writes small shader files into a test application, loads them through its manager, applies their
// passes and compares the calls that the headless device logged as text. The helper Pass leaves
// the state cache reset and the log empty, so the first apply afterwards shows the states in full.
// Reading the log through Calls also empties it, so each read covers only what happened since the
// one before. Programs go through the headless shader compiler, whose counters and last arguments
// show what was asked of it.
class VX5ShaderPassTest : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on a working
    // device and manager.
    void SetUp() override { ASSERT_EQ(1u, app.Init()); }

    VX5ShaderManager& Shaders() { return app.Shaders(); }
    PlatformGraphicsCallLog& Log() { return app.Device().GetCallLog(); }
    std::vector<std::string> Calls()
    {
        std::vector<std::string> texts = Log().GetTexts();
        // The texts are copied out before the log is emptied. Tests also call this for the
        // clearing alone, to drop calls they do not want to compare.
        Log().Clear();
        return texts;
    }
    // The calls whose text begins with prefix.
    std::vector<std::string> Calls(const std::string& prefix)
    {
        std::vector<std::string> chosen;
        // Reading goes through the overload above, so calls that do not match are dropped from the
        // log as well. A second filtered read after the same apply finds nothing.
        for (const std::string& text : Calls())
        {
            if (text.rfind(prefix, 0) == 0)
                chosen.push_back(text);
        }
        return chosen;
    }
    // The first pass of a shader file holding one method with the given passes.
    VX5ShaderPass* Pass(const std::string& passes, const std::string& name = "pass.shd")
    {
        // A test that needs two shaders gives the second its own name, since the same name would
        // overwrite the first file.
        app.Write("resources/shaders/" + name, "<shader><method>" + passes + "</method></shader>");
        VX5Shader* shader = Shaders().LoadShader(name);
        EXPECT_TRUE(shader->SelectMethod());
        // Without the reset, states that already hold the wanted value would be left out of the
        // log. The log is cleared last, so that nothing from loading shows up in a comparison.
        Shaders().ResetStateCache();
        Log().Clear();
        return shader->GetPass(0);
    }
    PlatformHeadlessShaderCompiler& Compiler() { return app.Device().GetHeadlessShaderCompiler(); }

    ShaderTestApplication app;
};

TEST_F(VX5ShaderPassTest, ShouldApplyTheDefaultsOfAnEmptyPass)
{
    VX5ShaderPass* pass = Pass("<pass/>");
    EXPECT_EQ(0u, pass->GetFlags());
    EXPECT_EQ(3u, pass->GetCullMode());
    ASSERT_TRUE(pass->ApplyRenderStates());
    // Blending (27), the alpha test (15) and the stencil (52) are sent as off, and the states that
    // go with them are not sent at all; the next test shows those following when the features are
    // on. The pass has no stages, so the stage to be disabled after the last one is stage 0.
    EXPECT_EQ((std::vector<std::string>{"SetRenderState 8 3", "SetRenderState 22 3", "SetRenderState 7 0",
                                        "SetRenderState 14 0", "SetRenderState 137 0", "SetRenderState 27 0",
                                        "SetRenderState 15 0", "SetRenderState 52 0", "SetTransform 256",
                                        "SetTransform 2", "SetTransform 3", "SetTextureStageState 0 1 1",
                                        "SetTextureStageState 0 4 1"}),
              Calls());
    EXPECT_TRUE(pass->End());
}

TEST_F(VX5ShaderPassTest, ShouldApplyBlendingAlphaTestAndStencilAsTheFileSays)
{
    VX5ShaderPass* pass = Pass(R"(<pass><wireframe>true</wireframe><zbuffertest>true</zbuffertest>
<zbufferwrite>false</zbufferwrite><culling>cw</culling><enableblend>true</enableblend><srcblend>one</srcblend>
<dstblend>one</dstblend><enablealphatest>true</enablealphatest><alpharef>64</alpharef>
<enablestencil>true</enablestencil><stencilref>2</stencilref><stencilfunc>equal</stencilfunc>
<stencilpass>incr</stencilpass><lighting>true</lighting><rendershadowpolys>1</rendershadowpolys></pass>)");
    // One bit for each of the seven elements that are switched on, 0x3EC together. The value 1
    // counts as true just as the word does, and zbufferwrite, given as false, adds no bit.
    EXPECT_EQ(0x100u | 0x008 | 0x020 | 0x040 | 0x080 | 0x004 | 0x200, pass->GetFlags());
    ASSERT_TRUE(pass->ApplyRenderStates());
    // The file's alpharef of 64 arrives as "24 64" and its stencilref of 2 as "57 2". The file
    // names no alpha compare function, so "25 7" is the default that the next test checks.
    EXPECT_EQ((std::vector<std::string>{"SetRenderState 8 2", "SetRenderState 22 2", "SetRenderState 7 1",
                                        "SetRenderState 14 0", "SetRenderState 137 1", "SetRenderState 27 1",
                                        "SetRenderState 19 2", "SetRenderState 20 2", "SetRenderState 15 1",
                                        "SetRenderState 24 64", "SetRenderState 25 7", "SetRenderState 52 1",
                                        "SetRenderState 57 2", "SetRenderState 56 3", "SetRenderState 53 1",
                                        "SetRenderState 54 1", "SetRenderState 55 7"}),
              Calls("SetRenderState"));
}

TEST_F(VX5ShaderPassTest, ShouldKeepPixelsAtOrAboveTheReferenceWhenNoCompareFunctionIsGiven)
{
    VX5ShaderPass* pass = Pass("<pass><enablealphatest>true</enablealphatest></pass>");
    // The blend settings exist even though only the alpha test is enabled, and the source factor
    // has its default too. A pass that enables neither has none, as the last check shows, so
    // callers must test for null.
    ASSERT_NE(nullptr, pass->GetBlend());
    EXPECT_EQ(7u, pass->GetBlend()->alphaFunc);
    EXPECT_EQ(128u, pass->GetBlend()->alphaRef);
    EXPECT_EQ(5u, pass->GetBlend()->srcBlend);
    EXPECT_EQ(nullptr, Pass("<pass/>", "plain.shd")->GetBlend());
}

TEST_F(VX5ShaderPassTest, ShouldSendNoRenderStateWhenTheSamePassIsAppliedAgain)
{
    // The constant entry reads as parameter, first register, register count: "Tint, 3, 1" becomes
    // "3 1" in the call, followed by the four zeros of a Tint that was never set.
    VX5ShaderPass* pass = Pass(R"(<pass><vertexshader language="asm">vs_1_1
mov oPos, v0</vertexshader><vertexconstant type="stringlist">Tint, 3, 1</vertexconstant></pass>)");
    ASSERT_TRUE(pass->ApplyRenderStates());
    // Drops the calls of the first apply, so that the comparison sees the second one alone.
    Calls();
    ASSERT_TRUE(pass->ApplyRenderStates());
    EXPECT_EQ((std::vector<std::string>{"SetVertexShaderConstantF 3 1 : 0 0 0 0"}), Calls())
        << "by-register constants go up on every apply";
}

struct SamplerCase
{
    // A single element, placed alone inside a pass.
    const char* entry;
    // The exact sampler calls expected, in order; an empty list means that the entry is ignored.
    std::vector<std::string> states;
};

class VX5ShaderPassSamplers : public VX5ShaderPassTest, public testing::WithParamInterface<SamplerCase>
{
};

TEST_P(VX5ShaderPassSamplers, ShouldExpandTheSamplerEntries)
{
    VX5ShaderPass* pass = Pass(std::string("<pass>") + GetParam().entry + "</pass>");
    // Applying must succeed for the ignored entries too: a bad sampler entry costs its own states,
    // not the whole pass.
    ASSERT_TRUE(pass->ApplyRenderStates());
    EXPECT_EQ(GetParam().states, Calls("SetSamplerState")) << GetParam().entry;
}

// With two items an entry expands to a group of states: "1, point" sets states 5, 6 and 7 of
// sampler 1 to 1. A third item narrows it to one state, so "0, clamp, addressw" sets only state 3.
// The cases with an empty list lack the value, name a sampler outside 0 to 15 or name state 20,
// and none of them may reach the device.
INSTANTIATE_TEST_SUITE_P(
    Entries, VX5ShaderPassSamplers,
    testing::Values(SamplerCase{R"(<texturewrapping type="stringlist">0, clamp</texturewrapping>)",
                                {"SetSamplerState 0 1 3", "SetSamplerState 0 2 3"}},
                    SamplerCase{R"(<texturewrapping type="stringlist">0, clamp, addressw</texturewrapping>)",
                                {"SetSamplerState 0 3 3"}},
                    SamplerCase{R"(<texturefilter type="stringlist">1, point</texturefilter>)",
                                {"SetSamplerState 1 5 1", "SetSamplerState 1 6 1", "SetSamplerState 1 7 1"}},
                    SamplerCase{R"(<texturefilter type="stringlist">2, none, mipfilter</texturefilter>)",
                                {"SetSamplerState 2 7 0"}},
                    SamplerCase{R"(<samplerstate type="stringlist">3, 10, 4</samplerstate>)",
                                {"SetSamplerState 3 10 4"}},
                    SamplerCase{R"(<samplerstate type="stringlist">3, 10</samplerstate>)", {}},
                    SamplerCase{R"(<samplerstate type="stringlist">16, 1, 1</samplerstate>)", {}},
                    SamplerCase{R"(<samplerstate type="stringlist">0, 20, 1</samplerstate>)", {}},
                    SamplerCase{R"(<samplerstate type="stringlist">-1, 1, 1</samplerstate>)", {}},
                    SamplerCase{R"(<texturewrapping type="stringlist">99, clamp</texturewrapping>)", {}}));

TEST_F(VX5ShaderPassTest, ShouldRefuseTextureBindingsOnSamplersPastTheLast)
{
    VX5ShaderPass* pass = Pass(R"(<pass><pixelshader language="asm">ps_1_1</pixelshader>
<texture type="stringlist">TexClr, 1</texture><texture type="stringlist">TexBump, 16</texture>
<texture>TexAlpha</texture></pass>)");
    // Only the first binding survives: sampler 16 is one past the last, and the third entry names
    // no sampler. The kept binding sits at index 0 but belongs to sampler 1, so the position in
    // the list is not the sampler number.
    ASSERT_EQ(1u, pass->GetTextureBindings().size());
    EXPECT_EQ(1u, pass->GetTextureBindings()[0].sampler);
}

TEST_F(VX5ShaderPassTest, ShouldKeepNoMoreStagesThanTheDeviceHas)
{
    std::string stages;
    // Ten stages are written and eight kept, numbered 0 to 7. With all of them in use there is no
    // following stage to disable, and applying must not address a stage 8.
    for (int k = 0; k < 10; ++k)
        stages += "<stage><colourop>modulate</colourop></stage>";
    VX5ShaderPass* pass = Pass("<pass>" + stages + "</pass>");
    EXPECT_EQ(8u, pass->GetStages().size());
    ASSERT_TRUE(pass->ApplyRenderStates());
    for (const std::string& call : Calls("SetTextureStageState"))
        EXPECT_NE("8", call.substr(21, 1)) << call;
}

TEST_F(VX5ShaderPassTest, ShouldApplyStagesAndDisableTheNext)
{
    VX5ShaderPass* pass = Pass(R"(<pass><stage><colourop>modulate</colourop><colourarg1>texture</colourarg1>
<colourarg2>diffuse</colourarg2><colourarg3>specular</colourarg3><alphaop>selectarg1</alphaop>
<alphaarg1>texture</alphaarg1><coordindex>1</coordindex></stage><stage><colourop>add</colourop></stage></pass>)");
    ASSERT_EQ(2u, pass->GetStages().size());
    EXPECT_EQ(4u, pass->GetStages()[0]->colourArg3) << "kept, never sent";
    std::shared_ptr<PlatformGraphicsTexture> texture;
    ASSERT_EQ(PlatformResultOk, app.Device().CreateTexture(2, 2, 1, 0, PlatformFormat::A8R8G8B8, texture));
    // Textures on all eight stages make their removal visible; the list for the empty pass, where
    // none was bound, holds no SetTexture call.
    for (uint32_t stage = 0; stage < 8; ++stage)
        Shaders().SetTexture(stage, texture);
    Calls();
    ASSERT_TRUE(pass->ApplyRenderStates());
    const std::vector<std::string> calls = Calls();
    // The second stage gives only its colour operation, yet its other six states are sent as 0, so
    // that nothing set earlier shows through. Stage 2, the first unused one, is then turned off
    // through states 1 and 4, and textures 2 to 7 are taken away. Textures 0 and 1 stay, because
    // the pass has stages there.
    const std::vector<std::string> expected = {"SetTextureStageState 0 11 1", "SetTextureStageState 0 1 4",
                                               "SetTextureStageState 0 2 2",  "SetTextureStageState 0 3 0",
                                               "SetTextureStageState 0 4 2",  "SetTextureStageState 0 5 2",
                                               "SetTextureStageState 0 6 0",  "SetTextureStageState 1 11 0",
                                               "SetTextureStageState 1 1 7",  "SetTextureStageState 1 2 0",
                                               "SetTextureStageState 1 3 0",  "SetTextureStageState 1 4 0",
                                               "SetTextureStageState 1 5 0",  "SetTextureStageState 1 6 0",
                                               "SetTextureStageState 2 1 1",  "SetTextureStageState 2 4 1",
                                               "SetTexture 2 none",           "SetTexture 3 none",
                                               "SetTexture 4 none",           "SetTexture 5 none",
                                               "SetTexture 6 none",           "SetTexture 7 none"};
    // Skips the render states and transforms that come before the stages. Comparing from here to
    // the end of the log makes a surplus call after the expected ones fail as well.
    const auto first = std::find(calls.begin(), calls.end(), expected.front());
    ASSERT_NE(calls.end(), first);
    EXPECT_EQ(expected, std::vector<std::string>(first, calls.end()));
}

TEST_F(VX5ShaderPassTest, ShouldRegisterAStageTextureInTheManager)
{
    VX5ShaderPass* pass = Pass("<pass><stage><texture>Detail</texture></stage></pass>");
    // Loading the file is enough to register the name, with the texture type; nobody else has to
    // announce it first.
    ASSERT_NE(nullptr, Shaders().FindParam("Detail"));
    EXPECT_EQ(Shaders().FindParam("Detail"), pass->GetStages()[0]->texture);
    EXPECT_EQ(VX5ShaderParamType::Texture, Shaders().FindParam("Detail")->GetType());
    // Detail has no texture set, so the stage is passed over, and that does not count as a
    // failure.
    EXPECT_TRUE(pass->SetupTextureStages());
    EXPECT_TRUE(Calls("SetTextureStageState 0").empty())
        << "a stage whose texture cannot be had sets none of its states";
}

struct ProfileCase
{
    // The vertex shader limit given to the manager, not the version written in the file, which is
    // vs_1_1 in each case.
    uint32_t major;
    uint32_t minor;
    const char* profile;
    // The flags that the compiler must have been given along with the profile.
    uint32_t flags;
};

class VX5ShaderPassProfiles : public VX5ShaderPassTest, public testing::WithParamInterface<ProfileCase>
{
};

TEST_P(VX5ShaderPassProfiles, ShouldPromoteTheFirstProfileOnNewerDevices)
{
    VX5ShaderPass* pass =
        Pass(R"(<pass><vertexshader language="hlsl" version="vs_1_1">float4x4 WorldViewProjMat;
float4 VX5VertexShader(float4 p : POSITION) : POSITION { return mul(p, WorldViewProjMat); }</vertexshader></pass>)");
    // Set after loading and before applying, and still effective: the program is compiled during
    // the apply, against the limit in force then.
    Shaders().SetVertexShaderVersion(GetParam().major, GetParam().minor);
    ASSERT_TRUE(pass->ApplyRenderStates());
    EXPECT_EQ(GetParam().profile, Compiler().GetLastProfile());
    EXPECT_EQ(GetParam().flags, Compiler().GetLastFlags());
    // The file names no entry point, so this name is supplied by the pass.
    EXPECT_EQ("VX5VertexShader", Compiler().GetLastEntryPoint());
}

// A limit of 2.0 raises vs_1_1 to vs_2_0, and 3.0 raises it no further. At 1.1 the profile stays
// as written and the compiler gets the flag 0x10000.
INSTANTIATE_TEST_SUITE_P(Versions, VX5ShaderPassProfiles,
                         testing::Values(ProfileCase{2, 0, "vs_2_0", 0}, ProfileCase{3, 0, "vs_2_0", 0},
                                         ProfileCase{1, 1, "vs_1_1", 0x10000}));

TEST_F(VX5ShaderPassTest, ShouldUploadTableConstantsOnlyWhenTheirParameterChanged)
{
    // Three constants are listed but two uploads expected: Missing is not declared in the program,
    // and its entry neither causes a call nor fails the pass.
    VX5ShaderPass* pass = Pass(R"(<pass><vertexshader language="hlsl" version="vs_2_0">float4 Tint;
float4x4 WorldViewProjMat;
float4 VX5VertexShader(float4 p : POSITION) : POSITION { return mul(p, WorldViewProjMat) * Tint; }</vertexshader>
<vertexconstant type="stringlist">Tint, 9, 1</vertexconstant>
<vertexconstant type="stringlist">WorldViewProjMat, 0, 4</vertexconstant>
<vertexconstant type="stringlist">Missing, 0, 1</vertexconstant></pass>)");
    ASSERT_TRUE(pass->ApplyRenderStates());
    EXPECT_EQ(2u, Calls("SetVertexShaderConstantF").size());
    ASSERT_TRUE(pass->ApplyRenderStates());
    EXPECT_TRUE(Calls("SetVertexShaderConstantF").empty()) << "nothing changed";
    const float tint[4] = {1, 0, 0, 1};
    // Only Tint changes, so the matrix must not go up again. The check below looks at the values
    // alone and leaves open which register they went to.
    Shaders().SetVectorParam(VX5ShaderParamTint, tint);
    ASSERT_TRUE(pass->ApplyRenderStates());
    const std::vector<std::string> calls = Calls("SetVertexShaderConstantF");
    ASSERT_EQ(1u, calls.size());
    EXPECT_NE(std::string::npos, calls[0].find(": 1 0 0 1"));
}

TEST_F(VX5ShaderPassTest, ShouldNeverUploadAMatrixOfMoreThanFourRegisters)
{
    // Five registers are one more than a matrix fills. The upload is left out altogether, not cut
    // down to four, and the pass still applies.
    VX5ShaderPass* pass = Pass(R"(<pass><vertexshader language="asm">vs_1_1</vertexshader>
<vertexconstant type="stringlist">WorldMat, 0, 5</vertexconstant></pass>)");
    ASSERT_TRUE(pass->ApplyRenderStates());
    EXPECT_TRUE(Calls("SetVertexShaderConstantF").empty());
}

TEST_F(VX5ShaderPassTest, ShouldDrawNothingWithAProgramThatCannotBeMade)
{
    std::vector<std::string> output;
    // The sink refers to the local output, so the previous one is put back before the first ASSERT
    // that could leave the test early and end that variable's life.
    const PlatformDebugSink previous =
        PlatformSetDebugSink([&](const std::string& text) { output.push_back(text); });
    app.Write("programs/broken.vsh", "#error the compiler does not like it\n");
    // The empty first pass is the one that Pass returns; the broken program belongs to the second,
    // which is fetched by its index 1.
    VX5ShaderPass* pass = Pass(
        R"(<pass/><pass><vertexshaderfile type="stringlist">programs/broken.vsh, vs_2_0</vertexshaderfile></pass>)");
    VX5ShaderPass* broken = Shaders().LoadShader("pass.shd")->GetPass(1);
    EXPECT_FALSE(broken->ApplyRenderStates());
    EXPECT_FALSE(broken->ApplyRenderStates()) << "tried again";
    PlatformSetDebugSink(previous);
    // The failure is not remembered: each of the two applies tries the program again and reports
    // once. A report names the shader file, the pass counted from 0, the program file and the
    // compiler's own words.
    ASSERT_EQ(2u, output.size());
    EXPECT_NE(std::string::npos, output[0].find("pass.shd")) << output[0];
    EXPECT_NE(std::string::npos, output[0].find("pass 1")) << output[0];
    EXPECT_NE(std::string::npos, output[0].find("programs/broken.vsh")) << output[0];
    EXPECT_NE(std::string::npos, output[0].find("the compiler does not like it")) << output[0];
    // A broken program stops only its own pass.
    EXPECT_TRUE(pass->ApplyRenderStates());
}

TEST_F(VX5ShaderPassTest, ShouldCompileAProgramFileAsHLSLElseAssembleIt)
{
    app.Write("programs/plain.psh", "ps_1_1\nmov r0, v0\n");
    VX5ShaderPass* pass = Pass(
        R"(<pass><pixelshaderfile type="stringlist">programs/plain.psh, ps_9_9, Main</pixelshaderfile></pass>)");
    ASSERT_TRUE(pass->ApplyRenderStates());
    // One compile and one assemble: the file is first tried as HLSL with the given profile and
    // entry point, and only when that yields no program is it assembled.
    EXPECT_EQ(1u, Compiler().GetCompileCount());
    EXPECT_EQ(1u, Compiler().GetAssembleCount());
    EXPECT_EQ(nullptr, pass->GetPixelProgram().constantTable) << "assembled: no table";
}

TEST_F(VX5ShaderPassTest, ShouldFailWithAnEmptyInlineProgram)
{
    VX5ShaderPass* pass = Pass("<pass><vertexshader/></pass>");
    // The element alone sets the flag for a vertex program, even with nothing in it. The pass
    // therefore counts on a program and fails, instead of drawing without one.
    EXPECT_EQ(0x001u, pass->GetFlags());
    EXPECT_FALSE(pass->ApplyRenderStates());
    // A failed apply is not undone: the device keeps the render states that were already sent.
    EXPECT_FALSE(Calls("SetRenderState").empty()) << "render states are set before the program step";
}

TEST_F(VX5ShaderPassTest, ShouldFindAndBindConstantsByParameter)
{
    VX5ShaderPass* pass = Pass(R"(<pass><vertexshader language="asm">vs_1_1</vertexshader>
<vertexconstant type="stringlist">TerrainPatchOffsets, 8, 1</vertexconstant></pass>)");
    VX5ShaderConstant* constant = pass->FindConstantForParam(VX5ShaderParamTerrainPatchOffsets);
    ASSERT_NE(nullptr, constant);
    EXPECT_EQ(Shaders().GetParam(VX5ShaderParamTerrainPatchOffsets), constant->param);
    EXPECT_EQ(nullptr, pass->FindConstantForParam(VX5ShaderParamTint));
    // No parameter has id 5, so the lookup must end in null and not match some constant by
    // accident.
    EXPECT_EQ(nullptr, pass->FindConstantForParam(5));
    EXPECT_EQ(constant, pass->FindVertexConstant("TerrainPatchOffsets"));
    ASSERT_TRUE(pass->ApplyRenderStates());
    Calls();
    const float offsets[4] = {16, 32, 0, 0};
    Shaders().SetVectorParam(VX5ShaderParamTerrainPatchOffsets, offsets);
    // Sends this one constant without applying the pass again, which lets a caller change it
    // between draws. The entry "8, 1" gives register 8 and a count of 1, followed by the new
    // values.
    EXPECT_TRUE(pass->SetConstants(*constant));
    EXPECT_EQ((std::vector<std::string>{"SetVertexShaderConstantF 8 1 : 16 32 0 0"}), Calls());
}

TEST_F(VX5ShaderPassTest, ShouldSetAllStatesAgainAfterAReload)
{
    VX5ShaderPass* pass = Pass("<pass/>");
    ASSERT_TRUE(pass->ApplyRenderStates());
    // Changes state 22 past the pass, whose own value is 3. Applying the same pass again does not
    // notice this and leaves the 1 in place.
    Shaders().SetRenderState(22, 1);
    Calls();
    ASSERT_TRUE(pass->ApplyRenderStates());
    EXPECT_TRUE(Calls("SetRenderState").empty()) << "the same pass again: its states are on the device";

    Shaders().ReloadShaders();
    // The shader is fetched and its method selected anew after the reload; the pass pointer from
    // before is not used again.
    VX5Shader* shader = Shaders().LoadShader("pass.shd");
    ASSERT_TRUE(shader->SelectMethod());
    Calls();
    ASSERT_TRUE(shader->GetPass(0)->ApplyRenderStates());
    // The reload ends the shortcut for a repeated pass but not the manager's record of single
    // states. State 22 stands at 1 and has to return to 3, while the others already match and are
    // not sent.
    EXPECT_EQ((std::vector<std::string>{"SetRenderState 22 3"}), Calls("SetRenderState"));
}

} // namespace
