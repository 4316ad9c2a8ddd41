// Tests of the headless shader compiler: constant tables, versions, profiles and failures.
#include "platform/PlatformHeadlessShaderCompiler.h"

#include "platform/PlatformGraphicsCaps.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Set = PlatformShaderRegisterSet;

// Mixes declarations that must become constants with text that must not: a comment, a static
// variable, struct members, a parameter and a local. Colour and BumpTexture name their own
// registers, and the others have to be placed around them.
const char* const Program = R"(
// a comment with float4 NotAConstant;
float4x4 WorldViewProjMat;
uniform float4 Colour : register(c8);
float Strength;
static float Hidden = 2.0;
row_major float4x3 Bones[2];
bool UseFog;
int Count;
sampler2D BaseTexture;
sampler2D BumpTexture : register(s4);
struct Output { float4 position : POSITION; float4 unused; };
Output VX5VertexShader(float4 position : POSITION)
{
    float4 local;
    Output o;
    o.position = mul(position, WorldViewProjMat);
    return o;
}
)";
} // namespace

TEST(PlatformHeadlessShaderCompilerTest, ShouldAnswerTheConstantsDeclaredOutsideFunctionsWithTheirRegisters)
{
    PlatformHeadlessShaderCompiler compiler;
    PlatformCompiledShader out;
    ASSERT_EQ(PlatformResultOk, compiler.Compile(Program, "VX5VertexShader", "vs_2_0", 0, out))
        << out.messages;
    // The list keeps the order of declaration, not of registers. WorldViewProjMat takes c0 to c3
    // and Colour is fixed at c8, so Strength gets c4. Bones needs 2 elements of 4 rows, 8
    // registers in one run; c5 to c7 are too few, so it starts at c9. Bool, int and sampler
    // registers are each counted from 0 on their own.
    const std::vector<PlatformShaderConstant> expected = {{"WorldViewProjMat", Set::Float4, 0, 4},
                                                          {"Colour", Set::Float4, 8, 1},
                                                          {"Strength", Set::Float4, 4, 1},
                                                          {"Bones", Set::Float4, 9, 8},
                                                          {"UseFog", Set::Bool, 0, 1},
                                                          {"Count", Set::Int4, 0, 1},
                                                          {"BaseTexture", Set::Sampler, 0, 1},
                                                          {"BumpTexture", Set::Sampler, 4, 1}};
    EXPECT_EQ(expected, out.constants.GetConstants());
    // Lookup by name is case-sensitive, and a static variable is not a constant that a caller
    // could set.
    ASSERT_NE(nullptr, out.constants.Find("Colour"));
    EXPECT_EQ(nullptr, out.constants.Find("colour"));
    EXPECT_EQ(nullptr, out.constants.Find("Hidden"));
    ASSERT_FALSE(out.code.empty());
    // As in Direct3D 9 shader code, the first token holds the version and the last one is the end
    // token 0x0000FFFF.
    EXPECT_EQ(PlatformVertexShaderVersion(2, 0), out.code.front());
    EXPECT_EQ(0x0000FFFFu, out.code.back());
}

TEST(PlatformHeadlessShaderCompilerTest, ShouldFailWithTheCompilersMessage)
{
    PlatformHeadlessShaderCompiler compiler;
    PlatformCompiledShader out;
    // The entry point exists and the profile is valid, so only the #error line can cause the
    // failure. It is found despite its indentation, and the message is the text after the
    // directive.
    EXPECT_EQ(
        PlatformResultFail,
        compiler.Compile("float4 VX5PixelShader() : COLOR { return 0; }\n  #error X3004: undeclared 'x'\n",
                         "VX5PixelShader", "ps_2_0", 0, out));
    EXPECT_EQ("X3004: undeclared 'x'", out.messages);
    EXPECT_TRUE(out.code.empty());

    // out is used again for every call, so each failure must replace the earlier message and not
    // append to it.
    EXPECT_EQ(PlatformResultFail, compiler.Compile(Program, "VX5VertexShader", "", 0, out));
    EXPECT_EQ("error X3523: invalid target ''", out.messages);
    EXPECT_EQ(PlatformResultFail, compiler.Compile(Program, "Missing", "vs_1_1", 0, out));
    EXPECT_EQ("error X3501: 'Missing': entrypoint not found", out.messages);
    // The array needs 300 registers in one run. When a constant cannot be placed the whole compile
    // fails, and the message names that constant.
    EXPECT_EQ(PlatformResultFail, compiler.Compile("float4 Big[300]; void VX5VertexShader() {}",
                                                   "VX5VertexShader", "vs_3_0", 0, out));
    EXPECT_EQ("error X4500: constant 'Big' does not fit in the registers", out.messages);

    // An injected failure stays in force for every later Compile and Assemble, even with good
    // source, until std::nullopt removes it.
    compiler.FailWith("injected");
    EXPECT_EQ(PlatformResultFail, compiler.Compile(Program, "VX5VertexShader", "vs_2_0", 0, out));
    EXPECT_EQ("injected", out.messages);
    EXPECT_EQ(PlatformResultFail, compiler.Assemble("vs_1_1\nmov oPos, v0\n", 0, out));
    EXPECT_EQ("injected", out.messages);
    compiler.FailWith(std::nullopt);
    EXPECT_EQ(PlatformResultOk, compiler.Compile(Program, "VX5VertexShader", "vs_2_0", 0x10000, out));
    // Five failed calls of Compile and the last good one make 6. Failures count as well, while the
    // call of Assemble does not.
    EXPECT_EQ(6u, compiler.GetCompileCount());
    EXPECT_EQ(0x10000u, compiler.GetLastFlags());
    EXPECT_EQ("vs_2_0", compiler.GetLastProfile());
    EXPECT_EQ("VX5VertexShader", compiler.GetLastEntryPoint());
}

TEST(PlatformHeadlessShaderCompilerTest, ShouldAssembleAProgramOfTheVersionItsFirstInstructionNames)
{
    PlatformHeadlessShaderCompiler compiler;
    PlatformCompiledShader out;
    // The comment line before the version is skipped, and the dotted spelling ps.1.4 is read like
    // the form with underscores. The next program shows that leading spaces are skipped too.
    ASSERT_EQ(PlatformResultOk, compiler.Assemble("; colour pass\nps.1.4\ntexld r0, t0\n", 0, out));
    EXPECT_EQ(PlatformPixelShaderVersion(1, 4), out.code.front());
    EXPECT_TRUE(out.constants.GetConstants().empty());
    ASSERT_EQ(PlatformResultOk, compiler.Assemble("  vs_3_0\ndcl_position v0\n", 0, out));
    EXPECT_EQ(PlatformVertexShaderVersion(3, 0), out.code.front());
    // Without a version there is nothing to tell which kind of shader it is, so the program is
    // refused even though the instruction itself is well formed.
    EXPECT_EQ(PlatformResultFail, compiler.Assemble("mov oPos, v0\n", 0, out));
    EXPECT_EQ("error X5500: the program does not start with its version", out.messages);
}

TEST(PlatformHeadlessShaderCompilerTest, ShouldKnowTheProfilesOfEveryShaderModel)
{
    bool vertex = false;
    uint32_t major = 0;
    uint32_t minor = 0;
    ASSERT_TRUE(PlatformParseShaderProfile("ps_1_4", vertex, major, minor));
    EXPECT_FALSE(vertex);
    EXPECT_EQ(1u, major);
    EXPECT_EQ(4u, minor);
    ASSERT_TRUE(PlatformParseShaderProfile("vs_3_0", vertex, major, minor));
    EXPECT_TRUE(vertex);
    EXPECT_EQ(3u, major);
    // Besides plain major and minor numbers, the suffixes a and b are accepted for model 2, with b
    // only tried for pixel shaders.
    for (const char* profile :
         {"vs_1_1", "vs_2_0", "vs_2_a", "ps_1_1", "ps_1_2", "ps_1_3", "ps_2_0", "ps_2_a", "ps_2_b", "ps_3_0"})
        EXPECT_TRUE(PlatformParseShaderProfile(profile, vertex, major, minor)) << profile;
    // The match is exact: upper case and a trailing space are refused, as are an empty name and
    // versions outside the known list.
    for (const char* profile : {"", "vs_4_0", "ps_1_0", "VS_2_0", "vs_2_0 "})
        EXPECT_FALSE(PlatformParseShaderProfile(profile, vertex, major, minor)) << profile;
}

TEST(PlatformHeadlessShaderCompilerTest, ShouldTakeNoConstantOfAWordThatNamesNoType)
{
    PlatformHeadlessShaderCompiler compiler;
    PlatformCompiledShader out;
    // floatx3 and float5 begin like a type but are none, so they are passed over without an error.
    // Kept still gets register 0, which shows that the skipped lines use up no registers.
    ASSERT_EQ(PlatformResultOk, compiler.Compile("floatx3 Odd;\nfloat5 Wide;\nfloat2 Kept;\nvoid VX5VertexShader() {}",
                                                 "VX5VertexShader", "vs_2_0", 0, out))
        << out.messages;
    EXPECT_EQ((std::vector<PlatformShaderConstant>{{"Kept", Set::Float4, 0, 1}}), out.constants.GetConstants());
}
