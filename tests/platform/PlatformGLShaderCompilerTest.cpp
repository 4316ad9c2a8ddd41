// Tests of the OpenGL device's shader compiler and the words of its code: HLSL through the HLSL front end,
// assembly through the assembler, the constant table and the compilers' messages.
#include "platform/PlatformGLShaderCompiler.h"
#include "platform/PlatformGLShaderCode.h"
#include "platform/PlatformGLShaderTranslation.h"
#include "platform/PlatformGraphicsCaps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Set = PlatformShaderRegisterSet;

// Bones is pinned to register 10, so the other two constants must be placed around it. It is also
// the only row-major matrix, and the three inputs include a second position; the test below relies
// on all of this.
const char* const VertexProgram = R"(
float4x4 WorldViewProjMat;
row_major float4x3 Bones[2] : register(c10);
float4 TweenFactor;
struct Output { float4 position : POSITION; float2 uv : TEXCOORD0; };
Output VX5VertexShader(float4 position : POSITION, float2 uv : TEXCOORD0, float4 next : POSITION1)
{
    Output output;
    float4 blended = lerp(position, next, TweenFactor.y);
    output.position = mul(float4(mul(blended, Bones[0]), 1.0), WorldViewProjMat);
    output.uv = uv;
    return output;
}
)";
} // namespace

TEST(PlatformGLShaderCompilerTest, ShouldCompileHLSLIntoCodeWithItsConstantTableAndSPIRV)
{
    PlatformGLShaderCompiler compiler;
    PlatformCompiledShader out;
    ASSERT_EQ(PlatformResultOk, compiler.Compile(VertexProgram, "VX5VertexShader", "vs_2_0", 0, out))
        << out.messages;
    // Each entry gives the first register and the number of registers. The matrix takes 0 to 3,
    // TweenFactor the next free one, 4, and Bones two matrices of four registers from 10 on. The
    // order is that of the declarations.
    const std::vector<PlatformShaderConstant> expected = {{"WorldViewProjMat", Set::Float4, 0, 4},
                                                          {"Bones", Set::Float4, 10, 8},
                                                          {"TweenFactor", Set::Float4, 4, 1}};
    EXPECT_EQ(expected, out.constants.GetConstants());
    PlatformGLShaderCode code;
    // The packed words carry the version, the constant table and the SPIR-V together, so the code
    // can be used later without the rest of the compiler's answer.
    ASSERT_TRUE(PlatformGLShaderCode::Unpack(out.code, code));
    EXPECT_EQ(PlatformVertexShaderVersion(2, 0), code.version);
    EXPECT_EQ(expected, code.constants.GetConstants());
    ASSERT_FALSE(code.spirv.empty());
    // The magic number that opens every SPIR-V module.
    EXPECT_EQ(0x07230203u, code.spirv.front());

    PlatformGLShaderTranslation translation;
    std::string error;
    ASSERT_TRUE(
        PlatformGLShaderTranslation::Translate(PlatformShaderKind::Vertex, out.code, translation, error))
        << error;
    ASSERT_EQ(3u, translation.inputs.size());
    // Inputs keep the order of the entry point's parameters, so the third is next, with usage 0
    // (position) and usage index 1.
    EXPECT_EQ(PlatformGLInputName(0, 1), translation.inputs[2].name);
    ASSERT_EQ(3u, translation.uniforms.size());
    EXPECT_EQ("vx5_vertexGlobals.Bones", translation.uniforms[1].name);
    // Only Bones was declared row_major; HLSL matrices are column-major by default. Mixing up the
    // flag would transpose the matrix when its registers are set.
    EXPECT_FALSE(translation.uniforms[1].columnMajor);
    EXPECT_EQ(2u, translation.uniforms[1].arrayLength);
    EXPECT_TRUE(translation.uniforms[0].columnMajor);
    EXPECT_NE(std::string::npos, translation.source.find("void vx5_main()"));
    EXPECT_NE(std::string::npos, translation.source.find("vx5_v_TEXCOORD0 = vec4("));
}

TEST(PlatformGLShaderCompilerTest, ShouldAnswerTheFrontEndsMessagesForAProgramThatDoesNotCompile)
{
    PlatformGLShaderCompiler compiler;
    PlatformCompiledShader out;
    EXPECT_EQ(PlatformResultFail,
              compiler.Compile("float4 VX5PixelShader() : COLOR\n{\n    return Missing;\n}\n",
                               "VX5PixelShader", "ps_2_0", 0, out));
    // The message counts lines from 1 in the given text, where the return statement is the third
    // line.
    EXPECT_NE(std::string::npos, out.messages.find("0:3: 'Missing' : unknown variable")) << out.messages;
    EXPECT_TRUE(out.code.empty());
    EXPECT_EQ(PlatformResultFail, compiler.Compile(VertexProgram, "Elsewhere", "vs_2_0", 0, out));
    // Compared as a whole: out still held the messages of the failed compile above, so they must
    // be replaced and not added to.
    EXPECT_EQ("entry point 'Elsewhere' not found", out.messages);
    EXPECT_EQ(PlatformResultFail, compiler.Compile(VertexProgram, "VX5VertexShader", "", 0, out));
    EXPECT_EQ("invalid target ''", out.messages);
}

TEST(PlatformGLShaderCompilerTest, ShouldAssembleD3D9AssemblyAndAnswerTheAssemblersMessages)
{
    PlatformGLShaderCompiler compiler;
    PlatformCompiledShader out;
    ASSERT_EQ(PlatformResultOk, compiler.Assemble("ps_1_4\ntexld r0, t0\nmov r0, r0\n", 0, out))
        << out.messages;
    ASSERT_GE(out.code.size(), 2u);
    // Assembled code is a plain Direct3D 9 token stream, from the version word to the end token
    // 0x0000FFFF, and not the packed form that compiled HLSL has. The two forms must stay
    // distinguishable.
    EXPECT_EQ(PlatformPixelShaderVersion(1, 4), out.code.front());
    EXPECT_EQ(0x0000FFFFu, out.code.back());
    EXPECT_FALSE(PlatformGLShaderCode::IsPacked(out.code));
    EXPECT_TRUE(out.constants.GetConstants().empty());
    EXPECT_EQ(PlatformResultFail, compiler.Assemble("vs_2_0\nfrobnicate r0, v0\n", 0, out));
    EXPECT_FALSE(out.messages.empty());
    // The same out held the assembled pixel shader until this call, so a failure has to clear the
    // old code.
    EXPECT_TRUE(out.code.empty());
}

TEST(PlatformGLShaderCompilerTest, ShouldRefusePackedCodeThatRunsPastItsEnd)
{
    PlatformGLShaderCode code;
    code.version = PlatformPixelShaderVersion(2, 0);
    code.constants.Add({"Factor", Set::Float4, 3, 1});
    // Packing does not need a real module; three words are enough to compare after unpacking.
    code.spirv = {0x07230203u, 1, 2};
    const std::vector<uint32_t> words = code.Pack();
    PlatformGLShaderCode back;
    ASSERT_TRUE(PlatformGLShaderCode::Unpack(words, back));
    EXPECT_EQ(code.constants.GetConstants(), back.constants.GetConstants());
    EXPECT_EQ(code.spirv, back.spirv);
    // Cuts the code at every length from empty to one word short. The full length is left out,
    // since it was accepted above.
    for (size_t length = 0; length < words.size(); ++length)
        EXPECT_FALSE(
            PlatformGLShaderCode::Unpack(std::vector<uint32_t>(words.begin(), words.begin() + length), back))
            << length;
    std::vector<uint32_t> longName = words;
    // A length near the top of 32 bits would wrap to a small number if it were rounded up or added
    // to an offset in 32 bits, and so pass a careless bounds check. The index of this word, like
    // that of the set below, follows from Pack's layout and must change with it.
    longName[6] = 0xFFFFFFF0u; // the name's length
    EXPECT_FALSE(PlatformGLShaderCode::Unpack(longName, back));
    std::vector<uint32_t> badSet = words;
    // The constant's register set, replaced by a number that stands for none of them.
    badSet[3] = 9;
    EXPECT_FALSE(PlatformGLShaderCode::Unpack(badSet, back));
    PlatformGLShaderTranslation translation;
    std::string error;
    // Translation takes the same words, so it must refuse them too, with a message instead of a
    // result.
    EXPECT_FALSE(
        PlatformGLShaderTranslation::Translate(PlatformShaderKind::Pixel, badSet, translation, error));
    EXPECT_EQ("damaged program code", error);
}
