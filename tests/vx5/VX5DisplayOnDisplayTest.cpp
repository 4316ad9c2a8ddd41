// Tests of the display on a real display (directly when there is one, under a virtual display with Mesa's
// software rasteriser otherwise): the window and the OpenGL device it makes, a frame, and its screenshot.
#include "vx5/VX5Display.h"

#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformSDLWindow.h"
#include "support/BMPReader.h"
#include "support/DrawingOnDisplay.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"
#include "vx5/Resources/VX5ScreenResource.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Each test opens the display itself: its making is what they test.
class VX5DisplayOnDisplay : public DrawingOnDisplay
{
protected:
    void SetUp() override
    {
        // The base may skip the test, but a skip only returns from the base's own SetUp. The check
        // that follows keeps this one from going on.
        DrawingOnDisplay::SetUp();
        if (IsSkipped())
            return;
        app.GetIdentity().windowTitle = VX5ToWide(WindowTitle);
    }

    // A member of the fixture, so it outlives the display that each test makes as a local and
    // hands this address to.
    VX5App app;
};

// The layout has to match the vertex format set below: three floats for the position, then the
// 32-bit colour, 16 bytes in all. Its size is also the stride of the stream.
struct Vertex
{
    float x, y, z;
    uint32_t colour;
};
} // namespace

TEST_F(VX5DisplayOnDisplay, ShouldDrawAFrameOnOpenGLAndSaveWhatItShowsAsABMP)
{
    VX5Display display(&app);
    display.Create(std::make_unique<PlatformSDLWindow>(), 96, 64, 20, 20, false);
    PlatformGraphicsDevice* device = display.GetDevice();
    ASSERT_NE(nullptr, device);
    EXPECT_FALSE(device->IsHeadless());
    EXPECT_EQ(96u, display.GetPrimaryScreen()->GetWidth());
    EXPECT_EQ(64u, device->GetBackBuffer()->GetHeight());

    // A frame as the application draws one: the screen as target, cleared, a triangle, presented.
    ASSERT_EQ(PlatformResultOk, device->SetRenderTarget(0, device->GetBackBuffer()));
    // The clear colour has a blue of 0x40, which the check of the corner pixel looks for at the
    // end.
    ASSERT_EQ(PlatformResultOk,
              device->Clear(PlatformClearTarget | PlatformClearZBuffer | PlatformClearStencil, 0xFF000040u,
                            1.0f, 0));
    // No transforms are set, so the positions span the middle of the view: on 96 by 64 pixels, x
    // from -0.5 to 0.5 covers columns 24 to 72 and y covers rows 16 to 48. All three corners are
    // the same green, so each pixel inside has that colour.
    const std::vector<Vertex> triangle = {
        {-0.5f, -0.5f, 0.5f, 0xFF00FF00u}, {0.0f, 0.5f, 0.5f, 0xFF00FF00u}, {0.5f, -0.5f, 0.5f, 0xFF00FF00u}};
    std::shared_ptr<PlatformGraphicsVertexBuffer> buffer;
    ASSERT_EQ(PlatformResultOk,
              device->CreateVertexBuffer(sizeof(Vertex) * 3, PlatformUsageWriteOnly, 0, buffer));
    void* data = nullptr;
    ASSERT_EQ(PlatformResultOk, buffer->Lock(0, 0, data, PlatformLockDiscard));
    std::memcpy(data, triangle.data(), sizeof(Vertex) * 3);
    ASSERT_EQ(PlatformResultOk, buffer->Unlock());
    // With lighting on, the colour would be computed from lights and normals, which these vertices
    // lack. Off, the vertex colour is drawn as it is.
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::Lighting, 0));
    ASSERT_EQ(PlatformResultOk, device->SetStreamSource(0, buffer, 0, sizeof(Vertex)));
    ASSERT_EQ(PlatformResultOk, device->SetFVF(PlatformFVFXYZ | PlatformFVFDiffuse));
    ASSERT_EQ(PlatformResultOk, device->BeginScene());
    ASSERT_EQ(PlatformResultOk, device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 0, 1));
    ASSERT_EQ(PlatformResultOk, device->EndScene());
    PlatformImage drawn;
    // The picture is read before it is presented, while the back buffer still holds the frame. The
    // screenshot is taken afterwards and compared with it pixel by pixel.
    ASSERT_EQ(PlatformResultOk, device->ReadSurface(device->GetBackBuffer(), drawn));
    EXPECT_EQ(PlatformResultOk, display.WaitForFrameQuery());
    ASSERT_TRUE(display.PresentDevice());

    TempFolder folder;
    display.SetScreenshotFolder(folder.Text());
    ASSERT_TRUE(display.SaveScreenshot("frame.bmp"));
    const std::string bytes = ReadWholeFile(folder.Path() / "frame.bmp");
    PlatformImage saved;
    ASSERT_TRUE(ReadBMP(std::vector<uint8_t>(bytes.begin(), bytes.end()), saved));
    ASSERT_EQ(drawn.GetWidth(), saved.GetWidth());
    ASSERT_EQ(drawn.GetHeight(), saved.GetHeight());
    for (uint32_t y = 0; y < saved.GetHeight(); ++y)
        for (uint32_t x = 0; x < saved.GetWidth(); ++x)
            ASSERT_EQ(drawn.GetPixel(x, y), saved.GetPixel(x, y)) << x << "," << y;
    // Pixel (48, 32) is the middle of the picture, inside the triangle, and (2, 2) lies outside it
    // and shows the clear colour.
    EXPECT_EQ((PlatformRGBA{0, 0xFF, 0, 0xFF}), saved.GetPixel(48, 32));
    EXPECT_EQ((PlatformRGBA{0, 0, 0x40, 0xFF}), saved.GetPixel(2, 2));
    // The buffer is held here and by the stream. Both references are dropped while the device
    // still exists.
    buffer = nullptr;
    device->SetStreamSource(0, nullptr, 0, 0);
}

TEST_F(VX5DisplayOnDisplay, ShouldResizeTheSameWindowAndDeviceOnAModeChange)
{
    VX5Display display(&app);
    display.Create(std::make_unique<PlatformSDLWindow>(), 96, 64, 0, 0, false);
    // Kept to show later that the mode change reused the window and the device instead of making
    // new ones.
    PlatformWindow* window = display.GetWindow();
    PlatformGraphicsDevice* device = display.GetDevice();
    display.RequestModeChange(120, 80, 10, 10, false);
    display.ApplyPendingModeChange(16.0f);
    // The plain application's reset hook leaves the device to the display's owner: reset it here.
    display.ResetDevice();
    EXPECT_EQ(window, display.GetWindow());
    EXPECT_EQ(device, display.GetDevice());
    EXPECT_EQ(120u, device->GetBackBuffer()->GetWidth());
    EXPECT_EQ(80u, display.GetPrimaryScreen()->GetHeight());
    EXPECT_TRUE(display.GetPrimaryScreen()->IsCached());
}

TEST_F(VX5DisplayOnDisplay, ShouldFailClearlyWithoutAnOpenGL33Context)
{
    // The driver offers no more than OpenGL 3.0.
    environment.Set("MESA_GL_VERSION_OVERRIDE", "3.0");
    // Both variables have to be set before Create, because the driver reads them when the context
    // is made. 130 is the shading language version that goes with OpenGL 3.0.
    environment.Set("MESA_GLSL_VERSION_OVERRIDE", "130");
    VX5Display display(&app);
    try
    {
        display.Create(std::make_unique<PlatformSDLWindow>(), 96, 64, 0, 0, false);
        FAIL() << "a device was made";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ(
            "Unable to create DirectX device. Make sure you have the latest version of DirectX installed on "
            "your machine.\nNot available\nResolution: 0, 0",
            error.what());
    }
    // The window was handed over to the display, and a failed Create lets it go again.
    EXPECT_EQ(nullptr, display.GetWindow());
}

// This suite has another name on purpose: the filter passed on below would otherwise match this
// test too, and the run would start itself again.
TEST(VX5DisplayOnVirtualDisplay, ShouldPassTheDisplayTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the display tests run on it directly.";
    // A missing Xvfb is a failure and not a skip, so the display tests can't drop out unnoticed.
    ASSERT_FALSE(FindProgram("Xvfb").empty())
        << "The display on OpenGL is tested under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("VX5DisplayOnDisplay.*"));
}
