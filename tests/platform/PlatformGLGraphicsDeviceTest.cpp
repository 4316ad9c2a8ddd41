// Tests of the OpenGL graphics device on a display (directly when there is one, under a virtual display with
// Mesa's software rasteriser otherwise): clears, draws and read-backs compared pixel by pixel.
#include "platform/PlatformGLGraphicsDevice.h"

#include "platform/PlatformSDLWindow.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/TexturedQuad.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The tests set device states, clear, draw small triangle lists and compare single pixels read
// back from the target with colours worked out by hand. Geometry goes through the fixture's Draw,
// which uploads the vertices, binds them, draws inside a scene of its own and unbinds them, so a
// test has to set its states, textures and targets before calling it. Vertices come either in
// transformed space or directly in screen pixels, and two parameterised suites repeat one drawing
// for a table of stencil operations and of texture formats. Other tests check which calls are
// refused and when a reset is allowed. The last test reruns the display suites under a virtual
// display when there is none.
constexpr int32_t Width = 64;
// Many pixel positions and limits below are plain numbers that fit a 64 x 48 target, such as 63
// and 47 for the last column and row, so a change of size means working them out again.
constexpr int32_t Height = 48;

// One vertex of the untransformed coloured format.
struct ColouredVertex
{
    // The order and the 16 bytes have to match PlatformFVFXYZ | PlatformFVFDiffuse, since the
    // struct is copied as raw bytes and its size is passed as the stride. The colour is
    // 0xAARRGGBB.
    float x, y, z;
    uint32_t colour;
};

// One vertex given in screen pixels.
struct ScreenVertex
{
    // Laid out for PlatformFVFXYZRHW | PlatformFVFDiffuse, 20 bytes in all. The tests keep rhw at
    // 1, so x and y are used as they stand.
    float x, y, z, rhw;
    uint32_t colour;
};

// Fixes the window size the expected pixels are worked out for. Tests reach the device through the
// base class and add no set-up of their own here, so each begins with the device's default states.
class PlatformGLGraphicsDeviceOnDisplay : public GLDeviceOnDisplay
{
protected:
    PlatformGLGraphicsDeviceOnDisplay() : GLDeviceOnDisplay(Width, Height) {}

    // Draws the vertices as a triangle list, three to a triangle; one or two left over are dropped
    // by the division. The flags in fvf must describe Vertex exactly, as nothing here compares the
    // two. It has to return void because of the ASSERT macros, and a failed one leaves only this
    // function: the calling test carries on and then usually fails on its pixels as well.
    template <class Vertex> void Draw(uint32_t fvf, const std::vector<Vertex>& vertices)
    {
        const uint32_t length = static_cast<uint32_t>(vertices.size() * sizeof(Vertex));
        std::shared_ptr<PlatformGraphicsVertexBuffer> buffer;
        ASSERT_EQ(PlatformResultOk, device->CreateVertexBuffer(length, PlatformUsageWriteOnly, fvf, buffer));
        void* data = nullptr;
        // The copy below writes length bytes from the start, so this lock with offset and size 0
        // has to give access to the whole buffer.
        ASSERT_EQ(PlatformResultOk, buffer->Lock(0, 0, data, 0));
        std::memcpy(data, vertices.data(), length);
        ASSERT_EQ(PlatformResultOk, buffer->Unlock());
        ASSERT_EQ(PlatformResultOk, device->SetStreamSource(0, buffer, 0, sizeof(Vertex)));
        ASSERT_EQ(PlatformResultOk, device->SetFVF(fvf));
        ASSERT_EQ(PlatformResultOk, device->BeginScene());
        // An expectation rather than an assertion, so that a refused draw still reaches EndScene
        // and the unbinding. A scene left open would make later calls fail for the wrong reason.
        EXPECT_EQ(PlatformResultOk, device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 0,
                                                          static_cast<uint32_t>(vertices.size() / 3)));
        ASSERT_EQ(PlatformResultOk, device->EndScene());
        // Takes the buffer off the stream, so that it can go when the local pointer does. A vertex
        // buffer still alive makes Reset refuse, and the render-target test resets after drawing.
        ASSERT_EQ(PlatformResultOk, device->SetStreamSource(0, nullptr, 0, 0));
    }
};

// A triangle over the middle of the target, clockwise on the screen.
const std::vector<ColouredVertex> ClockwiseTriangle = {
    {-0.8f, -0.8f, 0.5f, 0xFFFF0000u}, {0.0f, 0.8f, 0.5f, 0xFFFF0000u}, {0.8f, -0.8f, 0.5f, 0xFFFF0000u}};
// The same corners with the last two exchanged, which turns the winding round. Green tells it
// apart from the red one.
const std::vector<ColouredVertex> CounterClockwiseTriangle = {
    {-0.8f, -0.8f, 0.5f, 0xFF00FF00u}, {0.8f, -0.8f, 0.5f, 0xFF00FF00u}, {0.0f, 0.8f, 0.5f, 0xFF00FF00u}};
} // namespace

// Nothing is set before the checks, so these are the states later tests start from: clockwise
// triangles are kept without touching CullMode, and the depth test is on, which is why drawing
// tests clear the depth buffer first.
TEST_F(PlatformGLGraphicsDeviceOnDisplay, ShouldMakeABackBufferOfTheWindowsSizeWithDefaultStates)
{
    EXPECT_FALSE(device->IsHeadless());
    EXPECT_EQ(static_cast<uint32_t>(Width), device->GetPresentParams().backBufferWidth);
    EXPECT_EQ(static_cast<uint32_t>(Height), device->GetBackBuffer()->GetHeight());
    EXPECT_EQ(device->GetAutoDepthStencilSurface(), device->GetDepthStencilSurface());
    EXPECT_EQ((PlatformViewport{0, 0, Width, Height, 0.0f, 1.0f}), device->GetViewport());
    EXPECT_EQ(PlatformCullCCW, device->GetRenderState(PlatformRenderState::CullMode));
    EXPECT_EQ(1u, device->GetRenderState(PlatformRenderState::ZEnable));
    EXPECT_EQ(PlatformResultOk, device->TestCooperativeLevel());
}

TEST_F(PlatformGLGraphicsDeviceOnDisplay, ShouldClearTheBackBufferToTheColour)
{
    // Three different channel values, so that exchanged channels would show up in the comparison.
    ASSERT_EQ(PlatformResultOk,
              device->Clear(PlatformClearTarget | PlatformClearZBuffer | PlatformClearStencil, 0xFF336699u,
                            1.0f, 0));
    const PlatformImage image = BackBuffer();
    ASSERT_EQ(static_cast<uint32_t>(Width), image.GetWidth());
    // The four corners and one inner pixel, to catch a clear that stops short of an edge. Only the
    // first entry names std::pair; the others take their type from it.
    for (const auto& [x, y] : {std::pair{0u, 0u}, {63u, 0u}, {0u, 47u}, {63u, 47u}, {30u, 20u}})
        EXPECT_EQ(OpaqueRGB(0x33, 0x66, 0x99), image.GetPixel(x, y)) << x << "," << y;
}

TEST_F(PlatformGLGraphicsDeviceOnDisplay, ShouldClearOnlyTheViewportCountedFromTheTop)
{
    ASSERT_EQ(PlatformResultOk, device->Clear(PlatformClearTarget, 0xFF000000u, 1.0f, 0));
    // Covers columns 0 to 15 and rows 0 to 7 from the top. OpenGL counts rows from the bottom, so
    // the rectangle has to start at 48 - 0 - 8 = 40 there. Without that turn the white would land
    // in rows 40 to 47, which the check of pixel (0, 47) would catch.
    ASSERT_EQ(PlatformResultOk, device->SetViewport(PlatformViewport{0, 0, 16, 8, 0.0f, 1.0f}));
    ASSERT_EQ(PlatformResultOk, device->Clear(PlatformClearTarget, 0xFFFFFFFFu, 1.0f, 0));
    const PlatformImage image = BackBuffer();
    EXPECT_EQ(OpaqueRGB(0xFF, 0xFF, 0xFF), image.GetPixel(0, 0));
    EXPECT_EQ(OpaqueRGB(0xFF, 0xFF, 0xFF), image.GetPixel(15, 7));
    // The first column and, on the next line, the first row beyond the viewport; together with
    // (15, 7) they pin its edges to the pixel.
    EXPECT_EQ(OpaqueRGB(0, 0, 0), image.GetPixel(16, 7));
    EXPECT_EQ(OpaqueRGB(0, 0, 0), image.GetPixel(15, 8));
    EXPECT_EQ(OpaqueRGB(0, 0, 0), image.GetPixel(0, 47));
}

TEST_F(PlatformGLGraphicsDeviceOnDisplay, ShouldResetTheViewportWhenTheBackBufferBecomesTheTarget)
{
    ASSERT_EQ(PlatformResultOk, device->SetViewport(PlatformViewport{4, 4, 8, 8, 0.0f, 1.0f}));
    // 60 + 8 = 68 reaches past the 64 columns of the target, so the viewport is refused.
    EXPECT_EQ(PlatformResultInvalidCall, device->SetViewport(PlatformViewport{60, 0, 8, 8, 0.0f, 1.0f}));
    // The back buffer is already the target here, and setting it again must still replace the
    // small viewport with the full one.
    ASSERT_EQ(PlatformResultOk, device->SetRenderTarget(0, device->GetBackBuffer()));
    EXPECT_EQ((PlatformViewport{0, 0, Width, Height, 0.0f, 1.0f}), device->GetViewport());
}

TEST_F(PlatformGLGraphicsDeviceOnDisplay, ShouldDrawAColouredTriangleThroughTheTransforms)
{
    ASSERT_EQ(PlatformResultOk,
              device->Clear(PlatformClearTarget | PlatformClearZBuffer, 0xFF0000FFu, 1.0f, 0));
    // Lighting is on by default and, with no lights, would turn the triangle black.
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::Lighting, 0));
    Draw(PlatformFVFXYZ | PlatformFVFDiffuse, ClockwiseTriangle);
    const PlatformImage image = BackBuffer();
    // No transform is set, so the corners are used as clip coordinates: x = 0.8 falls at (0.8 + 1)
    // * 32 = 57.6 and y = 0.8 at (1 - 0.8) * 24 = 4.8. The triangle spans rows 4.8 to 43.2 with
    // its apex at column 32, and this pixel is well inside.
    EXPECT_EQ(OpaqueRGB(0xFF, 0, 0), image.GetPixel(32, 24));
    // The apex points up on the screen: the top row's middle is outside, the bottom's inside.
    EXPECT_EQ(OpaqueRGB(0, 0, 0xFF), image.GetPixel(32, 2));
    EXPECT_EQ(OpaqueRGB(0xFF, 0, 0), image.GetPixel(32, 40));
    // Two opposite corners of the target, outside the triangle's sloping sides and base.
    EXPECT_EQ(OpaqueRGB(0, 0, 0xFF), image.GetPixel(1, 1));
    EXPECT_EQ(OpaqueRGB(0, 0, 0xFF), image.GetPixel(62, 46));
}

TEST_F(PlatformGLGraphicsDeviceOnDisplay, ShouldCullCounterClockwiseTrianglesByDefault)
{
    ASSERT_EQ(PlatformResultOk,
              device->Clear(PlatformClearTarget | PlatformClearZBuffer, 0xFF000000u, 1.0f, 0));
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::Lighting, 0));
    Draw(PlatformFVFXYZ | PlatformFVFDiffuse, CounterClockwiseTriangle);
    // The clear colour is still there, so the default mode dropped the triangle.
    EXPECT_EQ(OpaqueRGB(0, 0, 0), BackBuffer().GetPixel(32, 24));
    // No second clear is needed: the culled triangle wrote neither colour nor depth. Culling the
    // other winding now lets the same vertices through.
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::CullMode, PlatformCullCW));
    Draw(PlatformFVFXYZ | PlatformFVFDiffuse, CounterClockwiseTriangle);
    EXPECT_EQ(OpaqueRGB(0, 0xFF, 0), BackBuffer().GetPixel(32, 24));
}

TEST_F(PlatformGLGraphicsDeviceOnDisplay, ShouldDrawBlackWithLightingOnAsNoLightsExist)
{
    // White, so that a black pixel proves the triangle was drawn unlit rather than left out.
    ASSERT_EQ(PlatformResultOk,
              device->Clear(PlatformClearTarget | PlatformClearZBuffer, 0xFFFFFFFFu, 1.0f, 0));
    Draw(PlatformFVFXYZ | PlatformFVFDiffuse, ClockwiseTriangle);
    EXPECT_EQ(OpaqueRGB(0, 0, 0), BackBuffer().GetPixel(32, 24));
}

TEST_F(PlatformGLGraphicsDeviceOnDisplay, ShouldDrawScreenPositionsAsPixelsFromTheTopLeft)
{
    ASSERT_EQ(PlatformResultOk,
              device->Clear(PlatformClearTarget | PlatformClearZBuffer, 0xFF000000u, 1.0f, 0));
    // A right triangle over the pixels whose centres lie in it: x + y < 16 from the top-left corner.
    const uint32_t green = 0xFF00FF00u;
    // Pixel centres count as whole coordinates, so edges at -0.5 and 15.5 take in columns and rows
    // 0 to 15. The slanted edge runs where column + row = 15: (13, 0) is inside and (12, 12)
    // outside, and the checks keep off the edge itself, where rounding would decide. The corners
    // run clockwise, so default culling keeps them. Lighting stays on, as it does not touch
    // vertices given in screen pixels.
    Draw(PlatformFVFXYZRHW | PlatformFVFDiffuse,
         std::vector<ScreenVertex>{{-0.5f, -0.5f, 0.5f, 1.0f, green},
                                   {15.5f, -0.5f, 0.5f, 1.0f, green},
                                   {-0.5f, 15.5f, 0.5f, 1.0f, green}});
    const PlatformImage image = BackBuffer();
    EXPECT_EQ(OpaqueRGB(0, 0xFF, 0), image.GetPixel(0, 0));
    EXPECT_EQ(OpaqueRGB(0, 0xFF, 0), image.GetPixel(13, 0));
    EXPECT_EQ(OpaqueRGB(0, 0xFF, 0), image.GetPixel(0, 13));
    EXPECT_EQ(OpaqueRGB(0, 0, 0), image.GetPixel(16, 0));
    EXPECT_EQ(OpaqueRGB(0, 0, 0), image.GetPixel(0, 16));
    EXPECT_EQ(OpaqueRGB(0, 0, 0), image.GetPixel(12, 12));
}

TEST_F(PlatformGLGraphicsDeviceOnDisplay, ShouldKeepNearerPixelsWithTheDepthTest)
{
    ASSERT_EQ(PlatformResultOk,
              device->Clear(PlatformClearTarget | PlatformClearZBuffer, 0xFF000000u, 1.0f, 0));
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::Lighting, 0));
    std::vector<ColouredVertex> near = ClockwiseTriangle;
    std::vector<ColouredVertex> far = ClockwiseTriangle;
    // Both copies stay between 0 and the cleared depth of 1.0, so either would be visible on its
    // own. The far one also turns yellow to show which of them won.
    for (ColouredVertex& vertex : near)
        vertex.z = 0.2f;
    for (ColouredVertex& vertex : far)
    {
        vertex.z = 0.8f;
        vertex.colour = 0xFFFFFF00u;
    }
    // The nearer triangle has to come first. Drawn last, it would cover the other even with no
    // depth test, and the check would prove nothing.
    Draw(PlatformFVFXYZ | PlatformFVFDiffuse, near);
    Draw(PlatformFVFXYZ | PlatformFVFDiffuse, far);
    EXPECT_EQ(OpaqueRGB(0xFF, 0, 0), BackBuffer().GetPixel(32, 24));
}

namespace
{
// A stencil operation applied to the left half of the target, and the stencil value the test then
// asks for before the whole target is drawn red.
struct StencilCase
{
    // Goes into failure messages only. The test names use the case's index, since these texts hold
    // spaces and commas, which a GoogleTest name must not contain.
    const char* name;
    uint32_t operation;
    // How often the left half is drawn, and so how often the operation is applied to each of its
    // pixels.
    int passes;
    // Compared for equality with the stored stencil value. The right half keeps the cleared 0, so
    // it turns red exactly when this is 0.
    uint32_t testedValue;
    bool leftRed;
    bool rightRed;
};

// Joins the display fixture to a StencilCase parameter, so Draw and the device work here as in the
// plain tests.
class PlatformGLGraphicsDeviceStencil : public PlatformGLGraphicsDeviceOnDisplay,
                                        public testing::WithParamInterface<StencilCase>
{
protected:
    // Two screen triangles over the pixels from column left to right, all rows.
    static std::vector<ScreenVertex> Columns(float left, float right, uint32_t colour)
    {
        // 47.5, half a pixel below the centre of the last row, so row 47 is covered.
        const float bottom = static_cast<float>(Height) - 0.5f;
        // The triangles meet along the diagonal from top right to bottom left without overlapping.
        // The rasteriser gives a pixel on a shared edge to one of them, so a pass changes each
        // stencil value once; an overlap would count twice and upset the increment cases.
        return {{left, -0.5f, 0.5f, 1.0f, colour},  {right, -0.5f, 0.5f, 1.0f, colour},
                {left, bottom, 0.5f, 1.0f, colour}, {right, -0.5f, 0.5f, 1.0f, colour},
                {right, bottom, 0.5f, 1.0f, colour}, {left, bottom, 0.5f, 1.0f, colour}};
    }
};
} // namespace

// Works in two steps: the first changes the stencil values of the left half without touching
// colour, the second draws the whole target red where the stencil equals the tested value. The
// colours then show what the operation stored.
TEST_P(PlatformGLGraphicsDeviceStencil, ShouldDrawOnlyWhereTheStencilTestPasses)
{
    const StencilCase& c = GetParam();
    using RS = PlatformRenderState;
    // The stencil starts at 0 everywhere, and the expected values of all the cases count from
    // there.
    ASSERT_EQ(PlatformResultOk, device->Clear(PlatformClearTarget | PlatformClearZBuffer | PlatformClearStencil,
                                              0xFF000000u, 1.0f, 0));
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(RS::CullMode, PlatformCullNone));
    // The left half's stencil changes and its colour does not.
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(RS::StencilEnable, 1));
    // Each pixel of the left half passes, so it is the pass operation that gets applied, whatever
    // the stencil holds.
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(RS::StencilFunc, PlatformCmpAlways));
    // Matters to the replace case, which stores this 1; the comparison ignores it while the
    // function is Always.
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(RS::StencilRef, 1));
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(RS::StencilPass, c.operation));
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(RS::ColourWriteEnable, 0));
    // The right edge is 32 - 0.5 = 31.5, so columns 0 to 31 are covered. Depth is still tested and
    // written with colour off. All the quads lie at depth 0.5, so equal depth has to pass for a
    // second pass, and for the red and blue draws after it, to have any effect.
    for (int pass = 0; pass < c.passes; ++pass)
        Draw(PlatformFVFXYZRHW | PlatformFVFDiffuse, Columns(-0.5f, Width / 2 - 0.5f, 0xFF00FF00u));
    // Four bits, one for each colour channel; without this the red quad would leave no trace.
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(RS::ColourWriteEnable, 0xF));
    // From here on the stencil is only read, so the red draw cannot alter the values it is
    // compared with.
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(RS::StencilPass, PlatformStencilOpKeep));
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(RS::StencilFunc, PlatformCmpEqual));
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(RS::StencilRef, c.testedValue));
    Draw(PlatformFVFXYZRHW | PlatformFVFDiffuse, Columns(-0.5f, Width - 0.5f, 0xFFFF0000u));
    const PlatformImage image = BackBuffer();
    const PlatformRGBA red = OpaqueRGB(0xFF, 0, 0), black = OpaqueRGB(0, 0, 0);
    // Column 8 lies in the left half and column 56 in the right, both far from the boundary at 32.
    EXPECT_EQ(c.leftRed ? red : black, image.GetPixel(8, Height / 2)) << c.name;
    EXPECT_EQ(c.rightRed ? red : black, image.GetPixel(Width - 8, Height / 2)) << c.name;
    // With the test off again every pixel is drawn.
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(RS::StencilEnable, 0));
    // Checks the right half, which stayed black in the cases that ask for a value other than 0, so
    // blue there shows that the stencil no longer holds anything back.
    Draw(PlatformFVFXYZRHW | PlatformFVFDiffuse, Columns(-0.5f, Width - 0.5f, 0xFF0000FFu));
    EXPECT_EQ(OpaqueRGB(0, 0, 0xFF), BackBuffer().GetPixel(Width - 8, Height / 2)) << c.name;
}

// Two passes of a saturating increment take the left half from 0 over 1 to 2, so asking for 2
// reddens it alone. A saturating decrement stays at 0, equal to the untouched right half, and both
// turn red. A wrapping decrement goes from 0 to 255 in the 8-bit stencil. In the last case the
// left half holds 1 and the test asks for 0, so only the right half is red.
INSTANTIATE_TEST_SUITE_P(
    Operations, PlatformGLGraphicsDeviceStencil,
    testing::Values(StencilCase{"replaced by the reference", PlatformStencilOpReplace, 1, 1, true, false},
                    StencilCase{"kept", PlatformStencilOpKeep, 1, 0, true, true},
                    StencilCase{"incremented twice", PlatformStencilOpIncrSat, 2, 2, true, false},
                    StencilCase{"decremented at 0, held there", PlatformStencilOpDecrSat, 1, 0, true, true},
                    StencilCase{"decremented at 0, wrapped", PlatformStencilOpDecr, 1, 255, true, false},
                    StencilCase{"incremented, right half asked for", PlatformStencilOpIncr, 1, 0, false, true}),
    [](const testing::TestParamInfo<StencilCase>& info) { return std::to_string(info.index); });

TEST_F(PlatformGLGraphicsDeviceOnDisplay, ShouldRefuseDrawsOutsideAScenePastTheBufferOrWithoutFormat)
{
    std::shared_ptr<PlatformGraphicsVertexBuffer> buffer;
    // Room for three vertices of 16 bytes, 48 in all. They are not filled in, so the test looks at
    // results and not at pixels.
    ASSERT_EQ(PlatformResultOk, device->CreateVertexBuffer(3 * sizeof(ColouredVertex), 0, 0, buffer));
    // With a stride of 0 the size of a vertex has to come from the vertex format, which is set
    // further down.
    ASSERT_EQ(PlatformResultOk, device->SetStreamSource(0, buffer, 0, 0));
    EXPECT_EQ(PlatformResultInvalidCall, device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 0, 1));
    ASSERT_EQ(PlatformResultOk, device->BeginScene());
    // The scene is open now, so the missing vertex format is what refuses this draw.
    EXPECT_EQ(PlatformResultInvalidCall, device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 0, 1));
    ASSERT_EQ(PlatformResultOk, device->SetFVF(PlatformFVFXYZ | PlatformFVFDiffuse));
    EXPECT_EQ(PlatformResultOk, device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 0, 1));
    // Starting at vertex 1 needs vertices 1 to 3, and the buffer ends after vertex 2.
    EXPECT_EQ(PlatformResultInvalidCall, device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 1, 1));
    // Presenting is refused while a scene is open.
    EXPECT_EQ(PlatformResultInvalidCall, device->Present());
    ASSERT_EQ(PlatformResultOk, device->EndScene());
}

TEST_F(PlatformGLGraphicsDeviceOnDisplay, ShouldShowThePresentedFrameInTheFrontBuffer)
{
    ASSERT_EQ(PlatformResultOk, device->Clear(PlatformClearTarget, 0xFF20C040u, 1.0f, 0));
    ASSERT_EQ(PlatformResultOk, device->Present());
    PlatformImage front;
    // Reads what the window shows rather than the back buffer, so the colour can only be found
    // here if Present brought it over.
    ASSERT_EQ(PlatformResultOk, device->GetFrontBufferData(front));
    ASSERT_EQ(static_cast<uint32_t>(Height), front.GetHeight());
    EXPECT_EQ(OpaqueRGB(0x20, 0xC0, 0x40), front.GetPixel(10, 10));
}

TEST_F(PlatformGLGraphicsDeviceOnDisplay, ShouldWaitForTheFrameMarker)
{
    std::unique_ptr<PlatformGraphicsQuery> query;
    ASSERT_EQ(PlatformResultOk, device->CreateEventQuery(query));
    // A marker that has not been issued has nothing to wait for and reports that it is done.
    EXPECT_EQ(PlatformResultOk, query->GetData(true));
    ASSERT_EQ(PlatformResultOk, query->Issue());
    // Starts as False so that the loop asks at least once. It goes on while the marker is pending,
    // and an error code ends it too and then fails the check below.
    PlatformResult result = PlatformResultFalse;
    while (result == PlatformResultFalse)
        result = query->GetData(true);
    EXPECT_EQ(PlatformResultOk, result);
}

TEST_F(PlatformGLGraphicsDeviceOnDisplay, ShouldTakeTheCapabilitiesFromTheContext)
{
    const PlatformGraphicsCaps& caps = device->GetCaps();
    // Lower bounds rather than exact values, as the context may belong to real hardware or to the
    // software rasteriser.
    EXPECT_GE(caps.maxTextureWidth, 1024u);
    // OpenGL gives a single size limit for two-dimensional textures, which serves for both sides.
    EXPECT_EQ(caps.maxTextureWidth, caps.maxTextureHeight);
    EXPECT_EQ(3u, PlatformShaderVersionMajor(caps.vertexShaderVersion));
    EXPECT_EQ(3u, PlatformShaderVersionMajor(caps.pixelShaderVersion));
    EXPECT_EQ(0xFFFFu, caps.pixelShaderVersion >> 16);
    EXPECT_GE(caps.numSimultaneousRTs, 1u);
    EXPECT_FALSE(device->GetRendererName().empty());
}

TEST_F(PlatformGLGraphicsDeviceOnDisplay, ShouldResetToTheWindowsNewSizeWithDefaultStates)
{
    // Moved away from its default, so that finding the default after the reset shows that the
    // states were really restored.
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::CullMode, PlatformCullNone));
    std::shared_ptr<PlatformGraphicsVertexBuffer> buffer;
    // A vertex buffer held by the caller is enough to make the first reset fail; letting it go
    // below is all that changes before the second one succeeds.
    ASSERT_EQ(PlatformResultOk, device->CreateVertexBuffer(64, 0, 0, buffer));
    EXPECT_EQ(PlatformResultInvalidCall, device->Reset(device->GetPresentParams()));
    buffer = nullptr;
    ASSERT_EQ(PlatformResultOk, device->Reset(device->GetPresentParams()));
    EXPECT_EQ(PlatformCullCCW, device->GetRenderState(PlatformRenderState::CullMode));
    // The reset was given the device's own parameters, so the width has to come out as before.
    EXPECT_EQ(static_cast<uint32_t>(Width), device->GetBackBuffer()->GetWidth());
}

// Textures and render-target textures.
namespace
{
// Writes the texel bytes of each row of a level through its lock, at the lock's pitch.
void WriteLevel(PlatformGraphicsTexture& texture, uint32_t rows, const std::vector<uint8_t>& bytes)
{
    // Rows are copied one at a time because the pitch may be larger than the bytes of a row; a
    // single copy would then shift every row after the first. The size of bytes has to be a
    // multiple of rows, and rows must not be 0. A failed assertion leaves this helper but not the
    // test that called it.
    PlatformLockedRect locked;
    ASSERT_EQ(PlatformResultOk, texture.LockRect(0, 0, nullptr, 0, locked));
    // For the 2 x 2 texture 16 / 2 = 8 bytes, two texels of four bytes.
    const size_t rowBytes = bytes.size() / rows;
    for (uint32_t row = 0; row < rows; ++row)
        std::memcpy(static_cast<uint8_t*>(locked.bits) + row * static_cast<uint32_t>(locked.pitch),
                    bytes.data() + row * rowBytes, rowBytes);
    ASSERT_EQ(PlatformResultOk, texture.UnlockRect(0, 0));
}

// Four texels 0xAARRGGBB, 2 x 2: red, green above blue, white.
const std::vector<uint8_t> FourTexels = {0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0xFF,
                                         0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

struct FormatCase
{
    // Becomes part of the test's name, so it must be unique and hold letters and digits only.
    const char* name;
    PlatformFormat format;
    // Serves as the height too: the test makes a square texture.
    uint32_t width;
    // Counts rows of stored data. For DXT1 that is a row of blocks, so a 4 x 4 texture has one row
    // of 8 bytes.
    uint32_t rows;
    std::vector<uint8_t> bytes;
    // What a texel shows drawn with its alpha over white.
    PlatformRGBA shown;
};

// The half-alpha case shows the sum: alpha 0x80 is 128 / 255, so the white behind it adds 255 * (1
// - 128 / 255) = 127 = 0x7F to green and blue, and red stays at 0xFF. The X8R8G8B8 case has 0 in
// its unused byte and must still come out opaque. The transparent one has its alpha bit clear, so
// the white remains.
const FormatCase FormatCases[] = {
    {"A8R8G8B8HalfAlpha", PlatformFormat::A8R8G8B8, 1, 1, {0x00, 0x00, 0xFF, 0x80}, {0xFF, 0x7F, 0x7F, 0xFF}},
    {"X8R8G8B8AlphaOne", PlatformFormat::X8R8G8B8, 1, 1, {0xFF, 0x00, 0x00, 0x00}, {0, 0, 0xFF, 0xFF}},
    {"R8G8B8", PlatformFormat::R8G8B8, 1, 1, {0x00, 0xFF, 0x00}, {0, 0xFF, 0, 0xFF}},
    {"R5G6B5", PlatformFormat::R5G6B5, 1, 1, {0x1F, 0xF8}, {0xFF, 0, 0xFF, 0xFF}},
    {"X1R5G5B5", PlatformFormat::X1R5G5B5, 1, 1, {0xE0, 0x03}, {0, 0xFF, 0, 0xFF}},
    {"A1R5G5B5Transparent", PlatformFormat::A1R5G5B5, 1, 1, {0x00, 0x7C}, {0xFF, 0xFF, 0xFF, 0xFF}},
    {"A4R4G4B4", PlatformFormat::A4R4G4B4, 1, 1, {0x00, 0xFF}, {0xFF, 0, 0, 0xFF}},
    // Alpha alone: black at that alpha.
    {"A8", PlatformFormat::A8, 1, 1, {0xFF}, {0, 0, 0, 0xFF}},
    // One DXT1 block of pure blue (R5G6B5 0x001F) in both end colours.
    {"DXT1", PlatformFormat::DXT1, 4, 1, {0x1F, 0x00, 0x1F, 0x00, 0, 0, 0, 0}, {0, 0, 0xFF, 0xFF}},
};

// Empty, but needed to give the display fixture a FormatCase parameter. Its name also appears in
// the filter of the last test.
class PlatformGLGraphicsDeviceFormats : public PlatformGLGraphicsDeviceOnDisplay,
                                        public testing::WithParamInterface<FormatCase>
{
};
} // namespace

TEST_F(PlatformGLGraphicsDeviceOnDisplay, ShouldDrawATexturedQuadTopRowFirstModulatedByTheDiffuseColour)
{
    std::shared_ptr<PlatformGraphicsTexture> texture;
    ASSERT_EQ(PlatformResultOk,
              device->CreateTexture(2, 2, 1, 0, PlatformFormat::A8R8G8B8, PlatformPool::Managed, texture));
    WriteLevel(*texture, 2, FourTexels);
    // Keeps the quad whichever way its triangles wind.
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::CullMode, PlatformCullNone));
    ASSERT_EQ(PlatformResultOk, device->SetTexture(0, texture));
    ASSERT_EQ(PlatformResultOk,
              device->Clear(PlatformClearTarget | PlatformClearZBuffer, 0xFF000000u, 1.0f, 0));
    Draw(TexturedFVF, TexturedQuad(Width, Height));
    PlatformImage image = BackBuffer();
    // Two texels a side over 64 x 48 give quarters of 32 x 24 pixels, and the four checks lie in
    // one each. A picture upside down would exchange red with blue and green with white.
    EXPECT_EQ(OpaqueRGB(0xFF, 0, 0), image.GetPixel(10, 10));
    EXPECT_EQ(OpaqueRGB(0, 0xFF, 0), image.GetPixel(50, 10));
    EXPECT_EQ(OpaqueRGB(0, 0, 0xFF), image.GetPixel(10, 40));
    EXPECT_EQ(OpaqueRGB(0xFF, 0xFF, 0xFF), image.GetPixel(50, 40));

    // The diffuse colour tints the texture; without a texture it is the colour drawn.
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::ZEnable, 0));
    Draw(TexturedFVF, TexturedQuad(Width, Height, 0xFF00FF00u));
    image = BackBuffer();
    // Channels are multiplied one by one: red times green leaves 0 in all three, and white times
    // green leaves green.
    EXPECT_EQ(OpaqueRGB(0, 0, 0), image.GetPixel(10, 10));
    EXPECT_EQ(OpaqueRGB(0, 0xFF, 0), image.GetPixel(50, 40));
    ASSERT_EQ(PlatformResultOk, device->SetTexture(0, nullptr));
    Draw(TexturedFVF, TexturedQuad(Width, Height, 0xFF808080u));
    EXPECT_EQ(OpaqueRGB(0x80, 0x80, 0x80), BackBuffer().GetPixel(10, 10));
}

TEST_P(PlatformGLGraphicsDeviceFormats, ShouldSampleTheFormatsTexelsWithTheirAlpha)
{
    const FormatCase& c = GetParam();
    std::shared_ptr<PlatformGraphicsTexture> texture;
    // The width is passed for both sides. One level is enough, so WriteLevel fills the whole
    // texture.
    ASSERT_EQ(PlatformResultOk,
              device->CreateTexture(c.width, c.width, 1, 0, c.format, PlatformPool::Managed, texture));
    WriteLevel(*texture, c.rows, c.bytes);
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::CullMode, PlatformCullNone));
    // The result is texel * alpha + white * (1 - alpha), which makes the alpha that was sampled
    // visible in the colour of an opaque target.
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::AlphaBlendEnable, 1));
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::SrcBlend, PlatformBlendSrcAlpha));
    ASSERT_EQ(PlatformResultOk,
              device->SetRenderState(PlatformRenderState::DestBlend, PlatformBlendInvSrcAlpha));
    ASSERT_EQ(PlatformResultOk, device->SetTexture(0, texture));
    ASSERT_EQ(PlatformResultOk,
              device->Clear(PlatformClearTarget | PlatformClearZBuffer, 0xFFFFFFFFu, 1.0f, 0));
    Draw(TexturedFVF, TexturedQuad(Width, Height));
    // The texture has one colour all over, so the choice of pixel does not matter.
    const PlatformRGBA pixel = BackBuffer().GetPixel(20, 20);
    // Blending and widening 5- or 6-bit channels may round differently from one renderer to
    // another, by a step or so. The alpha in the table is not compared.
    EXPECT_NEAR(c.shown.r, pixel.r, 2);
    EXPECT_NEAR(c.shown.g, pixel.g, 2);
    EXPECT_NEAR(c.shown.b, pixel.b, 2);
}

INSTANTIATE_TEST_SUITE_P(Formats, PlatformGLGraphicsDeviceFormats, testing::ValuesIn(FormatCases),
                         [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

TEST_F(PlatformGLGraphicsDeviceOnDisplay, ShouldDrawIntoARenderTargetTextureTopRowFirstAndSampleItUpright)
{
    std::shared_ptr<PlatformGraphicsTexture> target;
    ASSERT_EQ(PlatformResultOk,
              device->CreateTexture(32, 16, 1, PlatformUsageRenderTarget, PlatformFormat::A8R8G8B8, target));
    std::shared_ptr<PlatformGraphicsSurface> depth;
    // The target is 32 x 16, so it gets a depth surface of its own size in place of the window's.
    ASSERT_EQ(PlatformResultOk, device->CreateDepthStencilSurface(32, 16, PlatformFormat::D24S8, depth));
    ASSERT_EQ(PlatformResultOk, device->SetRenderTarget(0, target->GetSurfaceLevel(0)));
    ASSERT_EQ(PlatformResultOk, device->SetDepthStencilSurface(depth));
    // Nobody set this viewport: it follows from the change of target.
    EXPECT_EQ((PlatformViewport{0, 0, 32, 16, 0.0f, 1.0f}), device->GetViewport());
    ASSERT_EQ(PlatformResultOk,
              device->Clear(PlatformClearTarget | PlatformClearZBuffer | PlatformClearStencil, 0xFF0000FFu,
                            1.0f, 0));
    // A red band over the top four rows; clockwise, so the default culling keeps it.
    const uint32_t red = 0xFFFF0000u;
    Draw(PlatformFVFXYZRHW | PlatformFVFDiffuse, std::vector<ScreenVertex>{{-0.5f, -0.5f, 0.5f, 1.0f, red},
                                                                           {31.5f, -0.5f, 0.5f, 1.0f, red},
                                                                           {-0.5f, 3.5f, 0.5f, 1.0f, red},
                                                                           {31.5f, -0.5f, 0.5f, 1.0f, red},
                                                                           {31.5f, 3.5f, 0.5f, 1.0f, red},
                                                                           {-0.5f, 3.5f, 0.5f, 1.0f, red}});
    PlatformImage drawn;
    ASSERT_EQ(PlatformResultOk, device->ReadSurface(target->GetSurfaceLevel(0), drawn));
    // Row 0 of the image is the top one. The band's lower edge at 3.5 takes in rows 0 to 3, so row
    // 3 is the last red one and row 4 the first blue.
    EXPECT_FALSE(drawn.IsBottomUp());
    EXPECT_EQ((PlatformRGBA{0xFF, 0, 0, 0xFF}), drawn.GetPixel(5, 0));
    EXPECT_EQ((PlatformRGBA{0xFF, 0, 0, 0xFF}), drawn.GetPixel(30, 3));
    EXPECT_EQ((PlatformRGBA{0, 0, 0xFF, 0xFF}), drawn.GetPixel(5, 4));
    EXPECT_EQ((PlatformRGBA{0, 0, 0xFF, 0xFF}), drawn.GetPixel(5, 15));

    // Back on the window, the texture shows with its top row at the top.
    ASSERT_EQ(PlatformResultOk, device->SetRenderTarget(0, device->GetBackBuffer()));
    ASSERT_EQ(PlatformResultOk, device->SetDepthStencilSurface(device->GetAutoDepthStencilSurface()));
    ASSERT_EQ(PlatformResultOk, device->SetTexture(0, target));
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::CullMode, PlatformCullNone));
    ASSERT_EQ(PlatformResultOk,
              device->Clear(PlatformClearTarget | PlatformClearZBuffer, 0xFF000000u, 1.0f, 0));
    Draw(TexturedFVF, TexturedQuad(Width, Height));
    const PlatformImage shown = BackBuffer();
    // Stretched from 16 rows to 48, the four red rows fill rows 0 to 11. Upside down they would
    // fill rows 36 to 47 and the check at row 40 would find red.
    EXPECT_EQ(OpaqueRGB(0xFF, 0, 0), shown.GetPixel(20, 2));
    EXPECT_EQ(OpaqueRGB(0, 0, 0xFF), shown.GetPixel(20, 40));
    // Unbound so that the test's own pointers are what keeps the texture and the depth surface
    // alive in the reset checks below.
    ASSERT_EQ(PlatformResultOk, device->SetTexture(0, nullptr));

    // A reset waits until the render target and its depth surface are let go.
    EXPECT_EQ(PlatformResultInvalidCall, device->Reset(device->GetPresentParams()));
    target = nullptr;
    depth = nullptr;
    EXPECT_EQ(PlatformResultOk, device->Reset(device->GetPresentParams()));
}

TEST_F(PlatformGLGraphicsDeviceOnDisplay, ShouldShowASystemMemoryTextureAfterItIsCopiedIntoADefaultOne)
{
    std::shared_ptr<PlatformGraphicsTexture> source;
    std::shared_ptr<PlatformGraphicsTexture> shown;
    ASSERT_EQ(PlatformResultOk, device->CreateTexture(2, 2, 1, PlatformUsageDynamic, PlatformFormat::A8R8G8B8,
                                                      PlatformPool::SystemMemory, source));
    ASSERT_EQ(PlatformResultOk, device->CreateTexture(2, 2, 1, PlatformUsageDynamic, PlatformFormat::A8R8G8B8,
                                                      PlatformPool::Default, shown));
    // A texture in system memory cannot be drawn from; its texels have to go through UpdateTexture
    // into one in the default pool, made here with the same size, format and level count.
    EXPECT_EQ(PlatformResultInvalidCall, device->SetTexture(0, source));
    WriteLevel(*source, 2, FourTexels);
    ASSERT_EQ(PlatformResultOk, device->UpdateTexture(source, shown));
    ASSERT_EQ(PlatformResultOk, device->SetTexture(0, shown));
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::CullMode, PlatformCullNone));
    ASSERT_EQ(PlatformResultOk,
              device->Clear(PlatformClearTarget | PlatformClearZBuffer, 0xFF000000u, 1.0f, 0));
    Draw(TexturedFVF, TexturedQuad(Width, Height));
    // The lower left quarter is blue, so this shows both that the texels arrived and that their
    // rows kept their order.
    EXPECT_EQ(OpaqueRGB(0, 0, 0xFF), BackBuffer().GetPixel(10, 40));
    ASSERT_EQ(PlatformResultOk, device->SetTexture(0, nullptr));
}

TEST_F(PlatformGLGraphicsDeviceOnDisplay, ShouldShowAFurtherSwapChainInItsOwnWindowTopRowFirst)
{
    // Declared before the chain and so destroyed after it: the chain presents into this window and
    // must not outlive it.
    PlatformSDLWindow other;
    PlatformWindowParams otherParams;
    otherParams.title = "second screen";
    otherParams.width = 40;
    otherParams.height = 30;
    // Needed for a further chain; the next test shows that a window without it is refused.
    otherParams.openGL = true;
    ASSERT_TRUE(other.Create(otherParams)) << other.GetErrorText();
    PlatformPresentParams params;
    params.backBufferFormat = PlatformFormat::Unknown;
    std::shared_ptr<PlatformGraphicsSwapChain> chain;
    ASSERT_EQ(PlatformResultOk, device->CreateAdditionalSwapChain(other, params, chain));
    // The call writes into params: the size is that of the other window, not of the device's.
    EXPECT_EQ(40u, params.backBufferWidth);
    EXPECT_EQ(30u, params.backBufferHeight);
    EXPECT_EQ(PlatformFormat::Unknown, params.depthStencilFormat);

    // Blue with the top ten rows red, drawn into the chain's back buffer.
    ASSERT_EQ(PlatformResultOk, device->SetRenderTarget(0, chain->GetBackBuffer()));
    // The chain was made without a depth format, so the window's depth surface, of another size,
    // is taken off and the clears below name the colour target alone.
    ASSERT_EQ(PlatformResultOk, device->SetDepthStencilSurface(nullptr));
    ASSERT_EQ(PlatformResultOk, device->Clear(PlatformClearTarget, 0xFF0000FFu, 1.0f, 0));
    // Covers rows 0 to 9. Upside down they would appear as rows 20 to 29, where the check at row
    // 25 expects blue.
    ASSERT_EQ(PlatformResultOk, device->Clear({PlatformRect{0, 0, 40, 10}}, PlatformClearTarget, 0xFFFF0000u, 1.0f, 0));
    ASSERT_EQ(PlatformResultOk, chain->Present());
    PlatformImage shown;
    ASSERT_EQ(PlatformResultOk, chain->GetFrontBufferData(shown));
    ASSERT_EQ(30u, shown.GetHeight());
    EXPECT_EQ(OpaqueRGB(0xFF, 0, 0), shown.GetPixel(20, 3));
    EXPECT_EQ(OpaqueRGB(0, 0, 0xFF), shown.GetPixel(20, 25));

    // The device's own window keeps its frame, and the context comes back to it.
    ASSERT_EQ(PlatformResultOk, device->SetRenderTarget(0, device->GetBackBuffer()));
    ASSERT_EQ(PlatformResultOk, device->Clear(PlatformClearTarget, 0xFF00FF00u, 1.0f, 0));
    ASSERT_EQ(PlatformResultOk, device->Present());
    PlatformImage front;
    ASSERT_EQ(PlatformResultOk, device->GetFrontBufferData(front));
    EXPECT_EQ(OpaqueRGB(0, 0xFF, 0), front.GetPixel(10, 10));
    ASSERT_EQ(PlatformResultOk, chain->GetFrontBufferData(shown));
    EXPECT_EQ(OpaqueRGB(0xFF, 0, 0), shown.GetPixel(20, 3));
}

TEST_F(PlatformGLGraphicsDeviceOnDisplay, ShouldRefuseAFurtherSwapChainForItsOwnWindowOrOneWithoutOpenGL)
{
    PlatformPresentParams params;
    std::shared_ptr<PlatformGraphicsSwapChain> chain;
    // The device already presents into this window, so it cannot carry a second chain.
    EXPECT_EQ(PlatformResultInvalidCall, device->CreateAdditionalSwapChain(window, params, chain));
    PlatformSDLWindow plain;
    PlatformWindowParams plainParams;
    // openGL is left at its default here, and that is what makes the second call fail.
    plainParams.width = 20;
    plainParams.height = 20;
    ASSERT_TRUE(plain.Create(plainParams)) << plain.GetErrorText();
    EXPECT_EQ(PlatformResultInvalidCall, device->CreateAdditionalSwapChain(plain, params, chain));
    // Neither refusal may leave a chain behind in the output pointer.
    EXPECT_EQ(nullptr, chain);
}

// Runs the display suites a second time through the helper and passes when that run returns 0.
// With a display they have already run directly, so it skips itself.
TEST(PlatformGLGraphicsDevice, ShouldPassTheDisplayTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the display tests run on it directly.";
    // Fails rather than skips, so that a machine with neither a display nor Xvfb does not report
    // the device as tested.
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The OpenGL device is tested under Xvfb, which is missing.";
    EXPECT_EQ(0,
              RunTestsUnderVirtualDisplay(
                  "PlatformGLGraphicsDeviceOnDisplay.*:*/PlatformGLGraphicsDeviceFormats.*:*/PlatformGLGraphicsDeviceStencil.*",
                  "1024x768x24"));
}
