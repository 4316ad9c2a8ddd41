// Tests of the OpenGL device's drawing through programs and texture stages, on a display (directly when
// there is one, under a virtual display with Mesa's software rasteriser otherwise): quads drawn through
// HLSL and assembly programs and through stage set-ups, read back and compared with what the program or
// the stages compute.
#include "platform/PlatformGLDrawPipeline.h"
#include "platform/PlatformGLGraphicsDevice.h"
#include "platform/PlatformSDLWindow.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// With this size a clip space x falls on pixel (x + 1) * 32 and a y on row (1 - y) * 24 from the
// top. The pixel positions checked in the tests follow from that, so a change of size means
// working them out again.
constexpr int32_t Width = 64;
constexpr int32_t Height = 48;
using TSS = PlatformTextureStageState;
using Type = PlatformDeclType;
using Usage = PlatformDeclUsage;

// A vertex of the quads: position, diffuse colour, one texture coordinate set.
struct Vertex
{
    float x, y, z;
    // Packed as 0xAARRGGBB: 0x804080FF is alpha 0.5, red 0.25, green 0.5 and blue 1.
    uint32_t colour;
    float u, v;
};

// The offsets have to follow the layout of Vertex: three floats fill bytes 0 to 11, the colour 12
// to 15 and the coordinates 16 to 23. The end marker closes the list.
const std::vector<PlatformVertexElement> VertexElements = {{0, 0, Type::Float3, 0, Usage::Position, 0},
                                                           {0, 12, Type::Colour, 0, Usage::Colour, 0},
                                                           {0, 16, Type::Float2, 0, Usage::TexCoord, 0},
                                                           PlatformVertexElementEnd};

// The whole target as two triangles, texture coordinates from 0 to the given end.
std::vector<Vertex> Quad(uint32_t colour, float end = 1.0f)
{
    // The corners are given in clip space already, so they fill the target without any transform.
    // The depth of 0.5 lies inside the zero-to-one range and in front of the 1.0 that Draw clears
    // to.
    const Vertex topLeft{-1, 1, 0.5f, colour, 0, 0};
    const Vertex topRight{1, 1, 0.5f, colour, end, 0};
    const Vertex bottomLeft{-1, -1, 0.5f, colour, 0, end};
    const Vertex bottomRight{1, -1, 0.5f, colour, end, end};
    // Both triangles run clockwise as seen on the screen and share the edge from bottom left to
    // top right.
    return {topLeft, topRight, bottomLeft, bottomLeft, topRight, bottomRight};
}

// Channels within one step of each other.
testing::AssertionResult Near(PlatformRGBA expected, PlatformRGBA actual)
{
    // The subtraction is done on signed 32-bit values, so it can go below zero before abs. The
    // step of tolerance is needed because 0.5 * 255 is 127.5, which may be stored as 127 or 128.
    // Alpha is not compared at all.
    const auto close = [](uint8_t a, uint8_t b) { return std::abs(static_cast<int32_t>(a) - b) <= 1; };
    if (close(expected.r, actual.r) && close(expected.g, actual.g) && close(expected.b, actual.b))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "expected " << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << " got "
           << int(actual.r) << "," << int(actual.g) << "," << int(actual.b);
}

// Adds the drawing helpers to the device fixture. A test sets programs, textures and states on the
// device, then Draw uploads a quad, renders it with whatever is set at that moment and reads the
// picture back for Pixel and Near. Programs come from Compile or Assemble, which return null on
// failure, so tests check the pointer before they bind it.
class PlatformGLDrawPipelineOnDisplay : public GLDeviceOnDisplay
{
protected:
    PlatformGLDrawPipelineOnDisplay() : GLDeviceOnDisplay(Width, Height) {}

    void SetUp() override
    {
        GLDeviceOnDisplay::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, not this one.
        // Without the check the lines below would use a device that may not have been made.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(PlatformResultOk, device->CreateVertexDeclaration(VertexElements, declaration));
        // With culling off the winding of the quads does not matter, and with lighting off the
        // vertex colour reaches the stages as it is. A device reset undoes this set-up, and the
        // reset test repeats it.
        ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::CullMode, PlatformCullNone));
        ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::Lighting, 0));
    }

    std::shared_ptr<PlatformGraphicsShader> Compile(const char* source, const char* entry,
                                                    const char* profile)
    {
        PlatformCompiledShader compiled;
        // Fatal assertions cannot be used in a function that returns a value, so a failure is
        // recorded here with the compiler's messages and the function carries on.
        EXPECT_EQ(PlatformResultOk, device->GetShaderCompiler().Compile(source, entry, profile, 0, compiled))
            << compiled.messages;
        // Each call overwrites the table. A test that needs the constants of its vertex program
        // has to copy them before it compiles the pixel program.
        constants = compiled.constants;
        std::shared_ptr<PlatformGraphicsShader> shader;
        // The first letter of the profile picks the side: "vs_2_0" makes a vertex shader, "ps_2_0"
        // a pixel shader.
        const bool vertex = profile[0] == 'v';
        EXPECT_EQ(PlatformResultOk, vertex ? device->CreateVertexShader(compiled.code, shader)
                                           : device->CreatePixelShader(compiled.code, shader));
        return shader;
    }

    // There is no profile argument here, so the caller names the side, and the flag has to agree
    // with the version line at the top of the source. The constants table is left as the last
    // Compile set it.
    std::shared_ptr<PlatformGraphicsShader> Assemble(const char* source, bool vertex)
    {
        PlatformCompiledShader compiled;
        EXPECT_EQ(PlatformResultOk, device->GetShaderCompiler().Assemble(source, 0, compiled))
            << compiled.messages;
        std::shared_ptr<PlatformGraphicsShader> shader;
        EXPECT_EQ(PlatformResultOk, vertex ? device->CreateVertexShader(compiled.code, shader)
                                           : device->CreatePixelShader(compiled.code, shader));
        return shader;
    }

    // A managed 2 x 2 texture of the four texels (top-left, top-right, bottom-left, bottom-right).
    std::shared_ptr<PlatformGraphicsTexture> Texture(const std::array<uint32_t, 4>& texels)
    {
        std::shared_ptr<PlatformGraphicsTexture> texture;
        EXPECT_EQ(PlatformResultOk, device->CreateTexture(2, 2, 1, 0, PlatformFormat::A8R8G8B8,
                                                          PlatformPool::Managed, texture));
        PlatformLockedRect locked;
        EXPECT_EQ(PlatformResultOk, texture->LockRect(0, 0, nullptr, 0, locked));
        auto* bytes = static_cast<uint8_t*>(locked.bits);
        // Two texels of four bytes make a row of 8 bytes. The rows are copied one by one because
        // the pitch may be larger than 8.
        std::memcpy(bytes, texels.data(), 8);
        std::memcpy(bytes + locked.pitch, texels.data() + 2, 8);
        EXPECT_EQ(PlatformResultOk, texture->UnlockRect(0, 0));
        return texture;
    }

    // Draws the vertices through the declaration and answers the back buffer.
    PlatformImage Draw(const std::vector<Vertex>& vertices)
    {
        const auto length = static_cast<uint32_t>(vertices.size() * sizeof(Vertex));
        std::shared_ptr<PlatformGraphicsVertexBuffer> buffer;
        // Each call makes and fills a buffer of its own, so a test can draw several quads in turn
        // without one depending on the data of another.
        EXPECT_EQ(PlatformResultOk, device->CreateVertexBuffer(length, PlatformUsageWriteOnly, 0, buffer));
        void* data = nullptr;
        EXPECT_EQ(PlatformResultOk, buffer->Lock(0, 0, data, 0));
        std::memcpy(data, vertices.data(), length);
        EXPECT_EQ(PlatformResultOk, buffer->Unlock());
        EXPECT_EQ(PlatformResultOk, device->SetVertexDeclaration(declaration));
        EXPECT_EQ(PlatformResultOk, device->SetStreamSource(0, buffer, 0, sizeof(Vertex)));
        // Opaque black shows up wherever the quad does not reach or its pixels are dropped. The
        // depth has to be cleared as well: the quads of one test all lie at 0.5, and an earlier
        // one must not decide whether the next is drawn.
        EXPECT_EQ(PlatformResultOk,
                  device->Clear(PlatformClearTarget | PlatformClearZBuffer, 0xFF000000u, 1.0f, 0));
        EXPECT_EQ(PlatformResultOk, device->BeginScene());
        EXPECT_EQ(PlatformResultOk, device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 0,
                                                          static_cast<uint32_t>(vertices.size() / 3)));
        EXPECT_EQ(PlatformResultOk, device->EndScene());
        // Leaves stream 0 empty, so no vertex data carries over from this draw to the next.
        EXPECT_EQ(PlatformResultOk, device->SetStreamSource(0, nullptr, 0, 0));
        PlatformImage image;
        // The picture is read after EndScene, once the draw is complete, and from the back buffer,
        // so nothing has to be presented first.
        EXPECT_EQ(PlatformResultOk, device->ReadSurface(device->GetBackBuffer(), image));
        return image;
    }

    // The back buffer's pixel counted from the top (the picture is bottom-up).
    static PlatformRGBA Pixel(const PlatformImage& image, uint32_t x, uint32_t y)
    {
        // Row 0 from the top is row 47 of the image, and row 47 is row 0.
        return image.GetPixel(x, static_cast<uint32_t>(Height) - 1 - y);
    }

    // Made in SetUp and bound by each Draw; after a device reset it has to be created again.
    std::shared_ptr<PlatformGraphicsVertexDeclaration> declaration;
    // Holds the table of the latest Compile only.
    PlatformShaderConstantTable constants;
};

// Only Tint is tied to a register, c6. The compiler places the matrix and Strength, which is why
// their registers are looked up by name in the first test. The colour is a plain product, so a
// white vertex shows Tint * Strength.
const char* const HLSLVertexProgram = R"(
float4x4 WorldViewProjMat;
float4 Tint : register(c6);
float Strength;
struct Output
{
    float4 position : POSITION;
    float4 colour : COLOR0;
    float2 uv : TEXCOORD0;
};
Output VX5VertexShader(float4 position : POSITION, float4 colour : COLOR0, float2 uv : TEXCOORD0)
{
    Output output;
    output.position = mul(position, WorldViewProjMat);
    output.colour = colour * Tint * Strength;
    output.uv = uv;
    return output;
}
)";

// Factor has no register of its own in the source; the test writes it to c0. The texture
// coordinates are taken but not used, so they match the vertex program's outputs without changing
// the colour.
const char* const HLSLPixelProgram = R"(
float4 Factor;
float4 VX5PixelShader(float4 colour : COLOR0, float2 uv : TEXCOORD0) : COLOR
{
    return colour * Factor;
}
)";
} // namespace

TEST_F(PlatformGLDrawPipelineOnDisplay, ShouldDrawThroughHLSLProgramsFedFromTheirConstantRegisters)
{
    const auto vertex = Compile(HLSLVertexProgram, "VX5VertexShader", "vs_2_0");
    // Copied now, because the next Compile replaces the table.
    const PlatformShaderConstantTable vertexConstants = constants;
    const auto pixel = Compile(HLSLPixelProgram, "VX5PixelShader", "ps_2_0");
    ASSERT_NE(nullptr, vertex);
    ASSERT_NE(nullptr, pixel);
    ASSERT_EQ(PlatformResultOk, device->SetVertexShader(vertex));
    ASSERT_EQ(PlatformResultOk, device->SetPixelShader(pixel));

    // p · T with T a half-size scale moved a quarter to the right; a column-major matrix's registers
    // hold T's columns.
    const float transform[16] = {0.5f, 0, 0, 0.25f, 0, 0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const PlatformShaderConstant* matrix = vertexConstants.Find("WorldViewProjMat");
    const PlatformShaderConstant* strength = vertexConstants.Find("Strength");
    ASSERT_NE(nullptr, matrix);
    ASSERT_NE(nullptr, strength);
    // A 4 x 4 matrix fills four registers, the same count that is passed when the transform is
    // set.
    EXPECT_EQ(4u, matrix->registerCount);
    const float tint[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    // A single float still takes a whole register of four; the program reads only the first
    // component.
    const float half[4] = {0.5f, 0, 0, 0};
    const float factor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    ASSERT_EQ(PlatformResultOk, device->SetVertexShaderConstantF(matrix->registerIndex, transform, 4));
    ASSERT_EQ(PlatformResultOk, device->SetVertexShaderConstantF(6, tint, 1));
    ASSERT_EQ(PlatformResultOk, device->SetVertexShaderConstantF(strength->registerIndex, half, 1));
    ASSERT_EQ(PlatformResultOk, device->SetPixelShaderConstantF(0, factor, 1));

    // White times the tint (1, 0.5, 0) times the strength 0.5 gives (0.5, 0.25, 0), which is (128,
    // 64, 0) in bytes.
    const PlatformImage image = Draw(Quad(0xFFFFFFFFu));
    // x from -0.25 to 0.75 (pixels 24 to 56), y from -0.5 to 0.5 (rows 12 to 36).
    EXPECT_TRUE(Near(OpaqueRGB(128, 64, 0), Pixel(image, 40, 24)));
    // Just inside the top left corner at pixel 24, row 12, so an error of two pixels in the scale
    // or the shift would show. The three checks after it lie left of, above and right of the quad.
    EXPECT_TRUE(Near(OpaqueRGB(128, 64, 0), Pixel(image, 25, 13)));
    EXPECT_TRUE(Near(OpaqueRGB(0, 0, 0), Pixel(image, 10, 24)));
    EXPECT_TRUE(Near(OpaqueRGB(0, 0, 0), Pixel(image, 40, 5)));
    EXPECT_TRUE(Near(OpaqueRGB(0, 0, 0), Pixel(image, 60, 24)));
}

TEST_F(PlatformGLDrawPipelineOnDisplay, ShouldFeedARowMajorMatrixOfThreeColumnsFromItsRows)
{
    // With row_major each of the four rows takes a register, c10 to c13, of which three components
    // count. Stored by columns, the same matrix would take three registers and the fourth row
    // would be spread over them.
    const auto vertex = Compile(R"(
row_major float4x3 Bone : register(c10);
float4 VX5VertexShader(float4 position : POSITION) : POSITION
{
    return float4(mul(position, Bone), 1.0);
}
)",
                                "VX5VertexShader", "vs_2_0");
    const auto pixel = Compile("float4 VX5PixelShader() : COLOR { return float4(0.0, 1.0, 0.0, 1.0); }",
                               "VX5PixelShader", "ps_2_0");
    ASSERT_NE(nullptr, vertex);
    ASSERT_NE(nullptr, pixel);
    ASSERT_EQ(PlatformResultOk, device->SetVertexShader(vertex));
    ASSERT_EQ(PlatformResultOk, device->SetPixelShader(pixel));
    // Each register a row: a half-size scale, then the fourth row moves a quarter to the right.
    const float rows[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1, 0, 0.25f, 0, 0, 0};
    // The position's w is 1, so x becomes 0.5 * x + 0.25: the left edge -1 lands on -0.25, which
    // is pixel 24, and the right edge 1 on 0.75, pixel 56. Were the rows taken for columns, the
    // shift in c13 would be lost.
    ASSERT_EQ(PlatformResultOk, device->SetVertexShaderConstantF(10, rows, 4));
    const PlatformImage image = Draw(Quad(0xFFFFFFFFu));
    EXPECT_TRUE(Near(OpaqueRGB(0, 255, 0), Pixel(image, 40, 24)));
    EXPECT_TRUE(Near(OpaqueRGB(0, 0, 0), Pixel(image, 10, 24)));
    EXPECT_TRUE(Near(OpaqueRGB(0, 0, 0), Pixel(image, 40, 5)));
}

TEST_F(PlatformGLDrawPipelineOnDisplay, ShouldDrawThroughAssembledProgramsAndTheirOwnConstants)
{
    // The position goes through the matrix in c0 to c3, and the colour output is the vertex colour
    // times c4. With white vertices the pixel program's v0 is therefore c4 itself.
    const auto vertex =
        Assemble("vs_1_1\ndcl_position v0\ndcl_color v1\nm4x4 oPos, v0, c0\nmul oD0, v1, c4\n", true);
    const auto pixel = Assemble("ps_2_0\ndef c1, 0.0, 1.0, 0.0, 0.0\ndcl v0\nadd r0, v0, c1\nmul r0, r0, c0\n"
                                "mov oC0, r0\n",
                                false);
    ASSERT_NE(nullptr, vertex);
    ASSERT_NE(nullptr, pixel);
    ASSERT_EQ(PlatformResultOk, device->SetVertexShader(vertex));
    ASSERT_EQ(PlatformResultOk, device->SetPixelShader(pixel));
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float colour[4] = {0.5f, 0.0f, 1.0f, 1.0f};
    const float scale[4] = {1.0f, 0.5f, 0.5f, 1.0f};
    // Chosen so that a mix-up shows: were this c1 used, the sum would be (1.5, 1, 2) and, after
    // the scale, red and blue would be full instead of half.
    const float ignored[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    ASSERT_EQ(PlatformResultOk, device->SetVertexShaderConstantF(0, identity, 4));
    ASSERT_EQ(PlatformResultOk, device->SetVertexShaderConstantF(4, colour, 1));
    ASSERT_EQ(PlatformResultOk, device->SetPixelShaderConstantF(0, scale, 1));
    // The program's own c1 wins over the device's.
    ASSERT_EQ(PlatformResultOk, device->SetPixelShaderConstantF(1, ignored, 1));

    const PlatformImage image = Draw(Quad(0xFFFFFFFFu));
    // (0.5, 0, 1) + (0, 1, 0), times (1, 0.5, 0.5).
    EXPECT_TRUE(Near(OpaqueRGB(128, 128, 128), Pixel(image, 20, 30)));
    // The identity matrix leaves the quad over the whole target, so a pixel near the corner has
    // the same colour.
    EXPECT_TRUE(Near(OpaqueRGB(128, 128, 128), Pixel(image, 2, 2)));
}

TEST_F(PlatformGLDrawPipelineOnDisplay, ShouldDiscardPixelsThatFailTheAlphaTestAfterAPixelProgram)
{
    const auto pixel = Compile("float4 VX5PixelShader(float4 colour : COLOR0) : COLOR { return colour; }",
                               "VX5PixelShader", "ps_2_0");
    // No vertex program is set: the vertices go through the fixed stages and only the pixels
    // through a program, whose alpha is the vertex alpha.
    ASSERT_EQ(PlatformResultOk, device->SetPixelShader(pixel));
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::AlphaTestEnable, 1));
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::AlphaFunc, PlatformCmpGreater));
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::AlphaRef, 0x80));
    // An alpha of 0x7F is below the reference 0x80, so the pixel is dropped and the black of the
    // clear stays; 0x81 is above it and is drawn. The pair sits one step either side of the
    // reference.
    EXPECT_TRUE(Near(OpaqueRGB(0, 0, 0), Pixel(Draw(Quad(0x7F00FF00u)), 20, 30)));
    EXPECT_TRUE(Near(OpaqueRGB(0, 255, 0), Pixel(Draw(Quad(0x8100FF00u)), 20, 30)));
}

// The plane (1, 0, 0, 0) of the zero-to-one clip space keeps the right half; with and without a
// vertex program, and nothing clipped once the plane's enable bit is off.
TEST_F(PlatformGLDrawPipelineOnDisplay, ShouldClipAtTheUserPlaneWhileItsEnableBitIsOn)
{
    ASSERT_EQ(PlatformResultOk, device->SetClipPlane(0, {1.0f, 0.0f, 0.0f, 0.0f}));
    // Planes are numbered from 0, so the count itself is the first index out of range, and the
    // call is refused.
    EXPECT_EQ(PlatformResultInvalidCall, device->SetClipPlane(PlatformGraphicsStateBlock::MaxClipPlanes, {}));
    const auto vertex = Compile(R"(
struct Output
{
    float4 position : POSITION;
    float4 colour : COLOR0;
};
Output VX5VertexShader(float4 position : POSITION, float4 colour : COLOR0)
{
    Output output;
    output.position = position;
    output.colour = colour;
    return output;
}
)",
                                "VX5VertexShader", "vs_2_0");
    ASSERT_NE(nullptr, vertex);
    for (bool program : {false, true})
    {
        // The first round draws through the fixed stages and the second through the program, which
        // passes the position on unchanged. The same plane therefore has to cut at the same place
        // in both.
        ASSERT_EQ(PlatformResultOk, device->SetVertexShader(program ? vertex : nullptr));
        // The value is a set of bits, one for each plane; 1 is the bit of plane 0.
        ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::ClipPlaneEnable, 1));
        PlatformImage image = Draw(Quad(0xFF00FF00u));
        EXPECT_TRUE(Near(OpaqueRGB(0, 0, 0), Pixel(image, 10, 24))) << "program " << program;
        EXPECT_TRUE(Near(OpaqueRGB(0, 255, 0), Pixel(image, 50, 24))) << "program " << program;
        ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::ClipPlaneEnable, 0));
        image = Draw(Quad(0xFF00FF00u));
        // The same pixel turns green once the bit is off, which shows that the plane, and not the
        // quad or the program, had kept it black. The plane's own numbers stay set for the next
        // round.
        EXPECT_TRUE(Near(OpaqueRGB(0, 255, 0), Pixel(image, 10, 24))) << "program " << program;
    }
    ASSERT_EQ(PlatformResultOk, device->SetVertexShader(nullptr));
}

TEST_F(PlatformGLDrawPipelineOnDisplay, ShouldRefuseCodeOfTheOtherSideAndCompileFailures)
{
    PlatformCompiledShader compiled;
    ASSERT_EQ(PlatformResultOk,
              device->GetShaderCompiler().Compile(HLSLPixelProgram, "VX5PixelShader", "ps_2_0", 0, compiled));
    std::shared_ptr<PlatformGraphicsShader> shader;
    // The code is valid, but it was compiled for the pixel side, so creating a vertex shader from
    // it is refused.
    EXPECT_EQ(PlatformResultInvalidCall, device->CreateVertexShader(compiled.code, shader));
    // Words that neither Compile nor Assemble produced are refused as well. The output pointer has
    // to stay null after both refusals.
    EXPECT_EQ(PlatformResultInvalidCall, device->CreatePixelShader({0xFFFF0200u, 1, 2, 3}, shader));
    EXPECT_EQ(nullptr, shader);
    // A source that does not compile answers Fail, not the InvalidCall of a wrong argument, and
    // the reason is in the messages.
    EXPECT_EQ(PlatformResultFail,
              device->GetShaderCompiler().Compile("float4 VX5PixelShader() : COLOR { return x; }",
                                                  "VX5PixelShader", "ps_2_0", 0, compiled));
    EXPECT_NE(std::string::npos, compiled.messages.find("'x' : unknown variable")) << compiled.messages;
}

TEST_F(PlatformGLDrawPipelineOnDisplay, ShouldLinkAnHLSLVertexProgramWithAnAssembledPixelProgram)
{
    const auto vertex = Compile(HLSLVertexProgram, "VX5VertexShader", "vs_2_0");
    // The two programs meet by meaning, not by name: v0 is fed from the vertex program's COLOR0
    // and t0 from its TEXCOORD0. The value read by "tex t0" does not go into the result, so no
    // texture is needed.
    const auto pixel = Assemble("ps_1_1\ntex t0\nmul r0, v0, c0\n", false);
    ASSERT_NE(nullptr, vertex);
    ASSERT_NE(nullptr, pixel);
    ASSERT_EQ(PlatformResultOk, device->SetVertexShader(vertex));
    ASSERT_EQ(PlatformResultOk, device->SetPixelShader(pixel));
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float one[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const float tint[4] = {1.0f, 0.0f, 1.0f, 1.0f};
    const float half[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    // The registers are written by number here. That relies on the compiler placing the matrix in
    // c0 to c3 and Strength in c4, so adding or reordering globals in HLSLVertexProgram can break
    // this test while the one that looks them up still passes.
    ASSERT_EQ(PlatformResultOk, device->SetVertexShaderConstantF(0, identity, 4));
    ASSERT_EQ(PlatformResultOk, device->SetVertexShaderConstantF(4, one, 1));
    ASSERT_EQ(PlatformResultOk, device->SetVertexShaderConstantF(6, tint, 1));
    ASSERT_EQ(PlatformResultOk, device->SetPixelShaderConstantF(0, half, 1));
    // White times the tint (1, 0, 1) and a strength of 1, then times 0.5 in the pixel program,
    // gives (128, 0, 128).
    EXPECT_TRUE(Near(OpaqueRGB(128, 0, 128), Pixel(Draw(Quad(0xFFFFFFFFu)), 20, 30)));
}

TEST_F(PlatformGLDrawPipelineOnDisplay, ShouldSampleThroughTheSamplerTheHLSLConstantTableNames)
{
    // BaseTexture is put on s1 so that a device which fed every program from stage 0 would fail
    // here.
    const auto pixel = Compile(R"(
sampler2D Unused;
sampler2D BaseTexture : register(s1);
float4 VX5PixelShader(float4 colour : COLOR0, float2 uv : TEXCOORD0) : COLOR
{
    return tex2D(BaseTexture, uv) * colour;
}
)",
                               "VX5PixelShader", "ps_2_0");
    ASSERT_NE(nullptr, pixel);
    const PlatformShaderConstant* sampler = constants.Find("BaseTexture");
    ASSERT_NE(nullptr, sampler);
    EXPECT_EQ(PlatformShaderRegisterSet::Sampler, sampler->registerSet);
    EXPECT_EQ(1u, sampler->registerIndex);
    const uint32_t texel = 0xFF20C0FFu;
    // Four equal texels make the result independent of the coordinates and of filtering.
    const auto texture = Texture({texel, texel, texel, texel});
    // The sampler's register index is the number of the texture stage, so s1 reads from stage 1.
    ASSERT_EQ(PlatformResultOk, device->SetTexture(1, texture));
    ASSERT_EQ(PlatformResultOk, device->SetPixelShader(pixel));
    // Each channel of the texel is halved by the vertex colour 0x80: 0x20 becomes 0x10, 0xC0
    // becomes 0x60 and 0xFF becomes 0x80.
    EXPECT_TRUE(Near(OpaqueRGB(0x10, 0x60, 0x80), Pixel(Draw(Quad(0xFF808080u)), 20, 30)));
    ASSERT_EQ(PlatformResultOk, device->SetTexture(1, nullptr));
}

TEST_F(PlatformGLDrawPipelineOnDisplay, ShouldReadEachElementFromItsOwnStream)
{
    // Positions on stream 0, colours on stream 1.
    std::shared_ptr<PlatformGraphicsVertexDeclaration> split;
    // Both offsets are 0 because each element begins its own stream. Draw cannot be used for this,
    // as it uploads a single buffer of whole vertices, so the test goes through the same steps by
    // hand.
    ASSERT_EQ(PlatformResultOk, device->CreateVertexDeclaration({{0, 0, Type::Float3, 0, Usage::Position, 0},
                                                                 {1, 0, Type::Colour, 0, Usage::Colour, 0},
                                                                 PlatformVertexElementEnd},
                                                                split));
    // Only the positions of this quad are used; its colour of 0 never reaches the device.
    const std::vector<Vertex> quad = Quad(0);
    std::vector<float> positions;
    for (const Vertex& vertex : quad)
        positions.insert(positions.end(), {vertex.x, vertex.y, vertex.z});
    const std::vector<uint32_t> colours(quad.size(), 0xFF0080FFu);
    const auto upload = [this](const void* bytes, uint32_t length)
    {
        std::shared_ptr<PlatformGraphicsVertexBuffer> buffer;
        EXPECT_EQ(PlatformResultOk, device->CreateVertexBuffer(length, PlatformUsageWriteOnly, 0, buffer));
        void* data = nullptr;
        EXPECT_EQ(PlatformResultOk, buffer->Lock(0, 0, data, 0));
        std::memcpy(data, bytes, length);
        EXPECT_EQ(PlatformResultOk, buffer->Unlock());
        return buffer;
    };
    const auto positionBuffer = upload(positions.data(), static_cast<uint32_t>(positions.size() * 4));
    const auto colourBuffer = upload(colours.data(), static_cast<uint32_t>(colours.size() * 4));
    ASSERT_EQ(PlatformResultOk, device->SetVertexDeclaration(split));
    // Twelve bytes are the three floats of one position, with nothing in between.
    ASSERT_EQ(PlatformResultOk, device->SetStreamSource(0, positionBuffer, 0, 12));
    // A stride of 0 is accepted. The six colours are equal, so the picture is the same whichever
    // of them a vertex reads.
    ASSERT_EQ(PlatformResultOk, device->SetStreamSource(1, colourBuffer, 0, 0));
    ASSERT_EQ(PlatformResultOk,
              device->Clear(PlatformClearTarget | PlatformClearZBuffer, 0xFF000000u, 1.0f, 0));
    ASSERT_EQ(PlatformResultOk, device->BeginScene());
    EXPECT_EQ(PlatformResultOk, device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 0, 2));
    ASSERT_EQ(PlatformResultOk, device->SetStreamSource(1, nullptr, 0, 0));
    // The declaration still asks for a colour from stream 1, which now has no buffer, so the draw
    // is refused.
    EXPECT_EQ(PlatformResultInvalidCall, device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 0, 2));
    ASSERT_EQ(PlatformResultOk, device->EndScene());
    ASSERT_EQ(PlatformResultOk, device->SetStreamSource(0, nullptr, 0, 0));
    PlatformImage image;
    ASSERT_EQ(PlatformResultOk, device->ReadSurface(device->GetBackBuffer(), image));
    // The refused draw leaves the picture of the first one: 0xFF0080FF is red 0, green 128 and
    // blue 255.
    EXPECT_TRUE(Near(OpaqueRGB(0, 128, 255), Pixel(image, 20, 30)));
}

TEST_F(PlatformGLDrawPipelineOnDisplay, ShouldDrawByTheStagesAgainAfterAResetUnbindsThePrograms)
{
    const auto pixel = Compile("float4 VX5PixelShader() : COLOR { return float4(1.0, 0.0, 0.0, 1.0); }",
                               "VX5PixelShader", "ps_2_0");
    ASSERT_EQ(PlatformResultOk, device->SetPixelShader(pixel));
    // The vertices are green, so red can only come from the program.
    EXPECT_TRUE(Near(OpaqueRGB(255, 0, 0), Pixel(Draw(Quad(0xFF00FF00u)), 20, 30)));
    ASSERT_EQ(PlatformResultOk, device->Reset(device->GetPresentParams()));
    EXPECT_EQ(nullptr, device->GetPixelShader());
    // The reset also drops what SetUp had prepared, so its three steps are repeated before the
    // next draw. Green then shows that the stages pass on the vertex colour again and the program
    // is out of the way.
    ASSERT_EQ(PlatformResultOk, device->CreateVertexDeclaration(VertexElements, declaration));
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::CullMode, PlatformCullNone));
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::Lighting, 0));
    EXPECT_TRUE(Near(OpaqueRGB(0, 255, 0), Pixel(Draw(Quad(0xFF00FF00u)), 20, 30)));
}

namespace
{
// One stage set-up: what is set, and the colour it computes inside the quad for a diffuse
// colour of (0.25, 0.5, 1, 0.5) and a texture whose texels there are (1, 0.5, 0, 0.25).
struct StageCase
{
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters and digits.
    const char* name;
    // Set in the order given, on top of the device's defaults; what a case does not name keeps its
    // default.
    std::vector<std::array<uint32_t, 3>> stages; // stage, state, value
    std::vector<std::pair<PlatformRenderState, uint32_t>> renderStates;
    // Whether the texture is bound to stage 0; without it the default set-up shows the diffuse
    // colour alone.
    bool textured;
    PlatformRGBA expected;
};

// Joins the device fixture with the parameter interface, so that each case gets a fresh SetUp and
// can use Draw and Pixel.
class PlatformGLDrawPipelineStagesOnDisplay : public PlatformGLDrawPipelineOnDisplay,
                                              public testing::WithParamInterface<StageCase>
{
};

// The stages list holds plain numbers, so the state has to be cast on the way in; the test casts
// it back before it sets it.
constexpr uint32_t Op(TSS type)
{
    return static_cast<uint32_t>(type);
}
} // namespace

TEST_P(PlatformGLDrawPipelineStagesOnDisplay, ShouldComputeWhatTheStagesSay)
{
    if (!device)
        return;
    const StageCase& entry = GetParam();
    // In bytes the texture is alpha 0x40, red 0xFF, green 0x80 and blue 0.
    const uint32_t texel = 0x40FF8000u;
    const auto texture = Texture({texel, texel, texel, texel});
    if (entry.textured)
    {
        ASSERT_EQ(PlatformResultOk, device->SetTexture(0, texture));
    }
    // In the two-stage case stage 0 hands on the texture with its alpha of 0.25, and stage 1
    // blends by that: red is 0.25 * 0.25 + 1 * 0.75 = 0.8125, which is 207, and blue is 1 * 0.25 +
    // 0 = 64.
    for (const auto& [stage, type, value] : entry.stages)
        ASSERT_EQ(PlatformResultOk, device->SetTextureStageState(stage, static_cast<TSS>(type), value));
    // In the alpha test case the stages' alpha is the texture's 0x40. It is below the reference
    // 0x41, so the pixel is dropped and black is expected.
    for (const auto& [state, value] : entry.renderStates)
        ASSERT_EQ(PlatformResultOk, device->SetRenderState(state, value));
    const PlatformImage image = Draw(Quad(0x804080FFu));
    EXPECT_TRUE(Near(entry.expected, Pixel(image, 20, 30)));
    ASSERT_EQ(PlatformResultOk, device->SetTexture(0, nullptr));
}

// Worked per channel with texture (1, 0.5, 0) and diffuse (0.25, 0.5, 1). AddSigned is the sum
// less 0.5: (0.75, 0.5, 0.5). Subtract is texture less diffuse, held at 0: (0.75, 0, 0).
// BlendDiffuseAlpha takes half of each: red is 0.625, or 159. BlendTextureAlpha takes a quarter of
// the texture: red is 0.25 + 0.75 * 0.25 = 0.4375, or 112. DotProduct3 is 4 * (0.5 * -0.25 + 0 +
// -0.5 * 0.5) = -1.5, held at 0, so black.
INSTANTIATE_TEST_SUITE_P(
    Stages, PlatformGLDrawPipelineStagesOnDisplay,
    testing::Values(
        StageCase{"DefaultModulateWithoutTexture", {}, {}, false, OpaqueRGB(64, 128, 255)},
        StageCase{"DefaultModulate", {}, {}, true, OpaqueRGB(64, 64, 0)},
        StageCase{"SelectDiffuse",
                  {{0, Op(TSS::ColourOp), PlatformTopSelectArg2}},
                  {},
                  true,
                  OpaqueRGB(64, 128, 255)},
        StageCase{
            "Modulate2x", {{0, Op(TSS::ColourOp), PlatformTopModulate2x}}, {}, true, OpaqueRGB(128, 128, 0)},
        StageCase{"AddFactor",
                  {{0, Op(TSS::ColourOp), PlatformTopAdd}, {0, Op(TSS::ColourArg1), PlatformTaTFactor}},
                  {{PlatformRenderState::TextureFactor, 0xFF402000u}},
                  false,
                  OpaqueRGB(128, 160, 255)},
        StageCase{
            "AddSigned", {{0, Op(TSS::ColourOp), PlatformTopAddSigned}}, {}, true, OpaqueRGB(191, 128, 128)},
        StageCase{"Subtract", {{0, Op(TSS::ColourOp), PlatformTopSubtract}}, {}, true, OpaqueRGB(191, 0, 0)},
        StageCase{"BlendDiffuseAlpha",
                  {{0, Op(TSS::ColourOp), PlatformTopBlendDiffuseAlpha}},
                  {},
                  true,
                  OpaqueRGB(159, 128, 128)},
        StageCase{"BlendTextureAlpha",
                  {{0, Op(TSS::ColourOp), PlatformTopBlendTextureAlpha}},
                  {},
                  true,
                  OpaqueRGB(112, 128, 191)},
        StageCase{"ComplementedTexture",
                  {{0, Op(TSS::ColourOp), PlatformTopSelectArg1},
                   {0, Op(TSS::ColourArg1), PlatformTaTexture | PlatformTaComplement}},
                  {},
                  true,
                  OpaqueRGB(0, 128, 255)},
        StageCase{
            "DotProduct3",
            {{0, Op(TSS::ColourOp), PlatformTopDotProduct3}, {0, Op(TSS::ColourArg2), PlatformTaDiffuse}},
            {},
            true,
            OpaqueRGB(0, 0, 0)},
        StageCase{"SecondStageBlendsCurrentAlpha",
                  {{0, Op(TSS::ColourOp), PlatformTopSelectArg1},
                   {0, Op(TSS::AlphaOp), PlatformTopSelectArg1},
                   {1, Op(TSS::ColourOp), PlatformTopBlendCurrentAlpha},
                   {1, Op(TSS::ColourArg1), PlatformTaDiffuse},
                   {1, Op(TSS::ColourArg2), PlatformTaCurrent}},
                  {},
                  true,
                  OpaqueRGB(207, 128, 64)},
        StageCase{"AlphaTestOnTheStagesAlpha",
                  {},
                  {{PlatformRenderState::AlphaTestEnable, 1},
                   {PlatformRenderState::AlphaFunc, PlatformCmpGreaterEqual},
                   {PlatformRenderState::AlphaRef, 0x41}},
                  true,
                  OpaqueRGB(0, 0, 0)}),
    [](const testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

TEST_F(PlatformGLDrawPipelineOnDisplay, ShouldSampleAsTheSamplerStatesSay)
{
    // Left column red, right column blue; coordinates run to 2, so wrapping repeats the texture.
    const auto texture = Texture({0xFFFF0000u, 0xFF0000FFu, 0xFFFF0000u, 0xFF0000FFu});
    ASSERT_EQ(PlatformResultOk, device->SetTexture(0, texture));
    // Shows the texture alone, without the vertex colour.
    ASSERT_EQ(PlatformResultOk, device->SetTextureStageState(0, TSS::ColourOp, PlatformTopSelectArg1));
    PlatformImage image = Draw(Quad(0xFFFFFFFFu, 2.0f));
    // The texture spans 32 pixels and each of its columns 16, so red covers pixels 0 to 15 and 32
    // to 47, and blue the rest. One pixel is checked in each of the four bands.
    EXPECT_TRUE(Near(OpaqueRGB(255, 0, 0), Pixel(image, 2, 24)));
    EXPECT_TRUE(Near(OpaqueRGB(0, 0, 255), Pixel(image, 20, 24)));
    EXPECT_TRUE(Near(OpaqueRGB(255, 0, 0), Pixel(image, 34, 24)));
    EXPECT_TRUE(Near(OpaqueRGB(0, 0, 255), Pixel(image, 60, 24)));
    // Clamped, the right half repeats the last column.
    ASSERT_EQ(PlatformResultOk,
              device->SetSamplerState(0, PlatformSamplerState::AddressU, PlatformAddressClamp));
    image = Draw(Quad(0xFFFFFFFFu, 2.0f));
    EXPECT_TRUE(Near(OpaqueRGB(255, 0, 0), Pixel(image, 2, 24)));
    // This pixel was red with wrapping. Its coordinate is above 1, so clamping holds it on the
    // blue column.
    EXPECT_TRUE(Near(OpaqueRGB(0, 0, 255), Pixel(image, 34, 24)));
    // Linear filtering mixes the two columns at the texture's middle (between pixels 31 and 32).
    ASSERT_EQ(PlatformResultOk,
              device->SetSamplerState(0, PlatformSamplerState::AddressU, PlatformAddressWrap));
    ASSERT_EQ(PlatformResultOk,
              device->SetSamplerState(0, PlatformSamplerState::MagFilter, PlatformFilterLinear));
    // The coordinates end at 1 now, so the texture is drawn once and enlarged, which is when the
    // magnifying filter applies.
    image = Draw(Quad(0xFFFFFFFFu, 1.0f));
    // Equal shares within one step need pixel 32 to be sampled at exactly 32 / 64 = 0.5. Half a
    // pixel further on, at 32.5 / 64, the mix would be about (123, 0, 132) and the check would
    // fail.
    EXPECT_TRUE(Near(OpaqueRGB(128, 0, 128), Pixel(image, 32, 24)));
    ASSERT_EQ(PlatformResultOk, device->SetTexture(0, nullptr));
}

TEST(PlatformGLDrawPipeline, ShouldPassTheDisplayTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the display tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The OpenGL device is tested under Xvfb, which is missing.";
    // The leading star takes in the "Stages/" prefix of the parameterised suite and the middle one
    // the "Stages" in its class name. This test's own name does not fit the pattern, so the inner
    // run does not start itself again.
    EXPECT_EQ(0, RunTestsUnderVirtualDisplay("*PlatformGLDrawPipeline*OnDisplay.*", "1024x768x24"));
}

TEST(PlatformGLDrawPipeline, ShouldDescribeEveryVertexFormatAsElements)
{
    // Each offset is the sum of the sizes before it: 12 for the position, 12 for the normal, then
    // 4 for each colour, which puts the first coordinate set at 32 and the second at 32 + 12 = 44.
    // The specular colour is the colour with usage index 1. The result carries no end marker.
    const std::vector<PlatformVertexElement> expected = {
        {0, 0, Type::Float3, 0, Usage::Position, 0},  {0, 12, Type::Float3, 0, Usage::Normal, 0},
        {0, 24, Type::Colour, 0, Usage::Colour, 0},   {0, 28, Type::Colour, 0, Usage::Colour, 1},
        {0, 32, Type::Float3, 0, Usage::TexCoord, 0}, {0, 44, Type::Float2, 0, Usage::TexCoord, 1}};
    // 0x200 asks for two coordinate sets and 0x10000 makes the first of them three floats; the
    // second, with no size given, has two.
    EXPECT_EQ(expected, PlatformFVFElements(PlatformFVFXYZ | PlatformFVFNormal | PlatformFVFDiffuse |
                                            PlatformFVFSpecular | 0x200 | 0x10000));
    const std::vector<PlatformVertexElement> screen = {{0, 0, Type::Float4, 0, Usage::PositionT, 0},
                                                       {0, 16, Type::Float1, 0, Usage::TexCoord, 0}};
    // 0x100 asks for one set and 0x30000 makes it a single float. The screen position has four
    // floats, so the set starts at 16.
    EXPECT_EQ(screen, PlatformFVFElements(PlatformFVFXYZRHW | 0x100 | 0x30000));
    // A format without a position yields no elements, even though it names a colour.
    EXPECT_TRUE(PlatformFVFElements(PlatformFVFDiffuse).empty());
}
