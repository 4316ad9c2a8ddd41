// Tests of the shared vertex and index buffers on the OpenGL device (on a display when there is one, under a
// virtual display otherwise): chunks at offsets inside the pools drawn with indices and read back.
#include "vx5/Resources/VX5SharedIBChunk.h"
#include "vx5/Resources/VX5SharedVBChunk.h"

#include "platform/PlatformGraphicsDevice.h"
#include "support/EngineDisplayOnDisplay.h"
#include "support/VirtualDisplay.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// One vertex given in screen pixels.
struct ScreenVertex
{
    // The members must stay in this order and without gaps, as FVF describes them to the device:
    // four floats and a colour, 20 bytes in all.
    float x, y, z, rhw;
    uint32_t colour;
};
// XYZRHW marks positions as already being in screen pixels, so no transform is applied to them.
constexpr uint32_t FVF = PlatformFVFXYZRHW | PlatformFVFDiffuse;

// The corners of the square of pixels from (left, top) on, size pixels wide, in one colour.
std::vector<ScreenVertex> Square(float left, float top, float size, uint32_t colour)
{
    // Pixel centres lie on whole coordinates, so the edges are moved half a pixel outward. From 4
    // with size 16 the square spans 3.5 to 19.5 and covers exactly the pixels 4 to 19.
    const float x = left - 0.5f;
    const float y = top - 0.5f;
    return {{x, y, 0.5f, 1.0f, colour},
            {x + size, y, 0.5f, 1.0f, colour},
            {x + size, y + size, 0.5f, 1.0f, colour},
            {x, y + size, 0.5f, 1.0f, colour}};
}
// Two triangles sharing the diagonal from corner 0 to corner 2. The numbers count from the first
// vertex of a chunk, so each square can use the same list.
const std::vector<uint16_t> SquareIndices = {0, 1, 2, 0, 2, 3};

PlatformRGBA RGB(uint8_t r, uint8_t g, uint8_t b)
{
    return PlatformRGBA{r, g, b, 0xFF};
}

// Copies the values to the start of a vertex or index chunk, which must be large enough for them.
// A failed assertion leaves only this function, not the calling test.
template <class Resource, class Value> void Fill(Resource& resource, const std::vector<Value>& values)
{
    void* data = nullptr;
    ASSERT_TRUE(resource.Lock(data));
    std::memcpy(data, values.data(), values.size() * sizeof(Value));
    ASSERT_TRUE(resource.Unlock());
}

class VX5SharedBuffersOnDisplay : public EngineDisplayOnDisplay
{
protected:
    VX5SharedBuffersOnDisplay() : EngineDisplayOnDisplay(64, 48, Shaders::Manager) {}

    void SetUp() override
    {
        EngineDisplayOnDisplay::SetUp();
        // The base may have skipped or failed, and then there is no device to make the pools on.
        if (IsSkipped() || HasFatalFailure())
            return;
        device = &Device();
        // Both pools have to be there before the tests cut chunks from them.
        resources->CreateSharedVB(FVF, 64);
        resources->CreateSharedIB(64);
    }

    VX5ResourceManager& Resources() { return *app.GetResourceManager(); }

    // Draws each pair of chunks as one indexed square in a scene and reads the back buffer.
    PlatformImage Draw(const std::vector<std::pair<VX5SharedVBChunk*, VX5SharedIBChunk*>>& squares)
    {
        // EXPECT is used throughout because the fatal ASSERT macros cannot stand in a function
        // that returns a value.
        EXPECT_EQ(PlatformResultOk, device->BeginScene());
        for (const auto& [vertices, indices] : squares)
        {
            EXPECT_TRUE(vertices->SetStreamSource(0, 0));
            EXPECT_TRUE(indices->SetIndices());
            // The base vertex is 0, as the stream source already points at the chunk's own
            // vertices. The place in the index pool is given here instead, as the first index to
            // read.
            EXPECT_EQ(PlatformResultOk, device->DrawIndexedPrimitive(PlatformPrimitiveType::TriangleList, 0,
                                                                     0, 4, indices->GetBaseOffset(), 2));
        }
        EXPECT_EQ(PlatformResultOk, device->EndScene());
        PlatformImage image;
        EXPECT_EQ(PlatformResultOk, device->ReadSurface(device->GetBackBuffer(), image));
        return image;
    }

    PlatformGraphicsDevice* device = nullptr;
};
} // namespace

TEST_F(VX5SharedBuffersOnDisplay, ShouldDrawChunksFromTheirOffsetsInsideOneLockOfEachPool)
{
    VX5ResourceHolder<VX5SharedVBChunk> red = Resources().CreateSharedVBChunk(FVF, 4, "red");
    VX5ResourceHolder<VX5SharedVBChunk> green = Resources().CreateSharedVBChunk(FVF, 4, "green");
    VX5ResourceHolder<VX5SharedIBChunk> redIndices = Resources().CreateSharedIBChunk(6, "red");
    VX5ResourceHolder<VX5SharedIBChunk> greenIndices = Resources().CreateSharedIBChunk(6, "green");
    // The second chunk follows the first directly. Vertex offsets are in bytes, 4 vertices of 20
    // bytes giving 80, whereas the index offset counts indices.
    ASSERT_EQ(80u, green->GetOffset());
    ASSERT_EQ(6u, greenIndices->GetBaseOffset());

    // Keeps the pools locked across the four fills, whose own locks and unlocks then work inside
    // it. It has to be ended before drawing.
    Resources().SetLockAllShared(true);
    Fill(*red, Square(4, 4, 16, 0xFFFF0000u));
    Fill(*green, Square(36, 20, 16, 0xFF00FF00u));
    Fill(*redIndices, SquareIndices);
    Fill(*greenIndices, SquareIndices);
    Resources().SetLockAllShared(false);

    ASSERT_EQ(PlatformResultOk, device->SetRenderTarget(0, device->GetBackBuffer()));
    ASSERT_EQ(PlatformResultOk,
              device->Clear(PlatformClearTarget | PlatformClearZBuffer, 0xFF000000u, 1.0f, 0));
    ASSERT_EQ(PlatformResultOk, device->SetFVF(FVF));
    const std::vector<std::pair<VX5SharedVBChunk*, VX5SharedIBChunk*>> squares = {
        {red.Get(), redIndices.Get()}, {green.Get(), greenIndices.Get()}};
    PlatformImage image = Draw(squares);
    // First and last pixel of each square: red covers 4 to 19 both ways, green 36 to 51 across and
    // 20 to 35 down.
    EXPECT_EQ(RGB(0xFF, 0, 0), image.GetPixel(4, 4));
    EXPECT_EQ(RGB(0xFF, 0, 0), image.GetPixel(19, 19));
    EXPECT_EQ(RGB(0, 0xFF, 0), image.GetPixel(36, 20));
    EXPECT_EQ(RGB(0, 0xFF, 0), image.GetPixel(51, 35));
    // Between the squares, then one pixel beyond green's last corner and one before red's first,
    // where the black of the clear must remain.
    EXPECT_EQ(RGB(0, 0, 0), image.GetPixel(28, 10));
    EXPECT_EQ(RGB(0, 0, 0), image.GetPixel(52, 36));
    EXPECT_EQ(RGB(0, 0, 0), image.GetPixel(3, 3));

    // A chunk refilled alone changes its own pixels only.
    Fill(*red, Square(4, 4, 16, 0xFF0000FFu));
    // Drawn over the earlier picture without a clear, with green coming again from its untouched
    // chunk.
    image = Draw(squares);
    EXPECT_EQ(RGB(0, 0, 0xFF), image.GetPixel(10, 10));
    EXPECT_EQ(RGB(0, 0xFF, 0), image.GetPixel(40, 30));
}

TEST(VX5SharedBuffersOnVirtualDisplay, ShouldPassTheDisplayTestsUnderAVirtualDisplay)
{
    // Skipped here because the fixture's tests then run by themselves in the same program.
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the display tests run on it directly.";
    // A missing Xvfb fails the test instead of skipping it, otherwise nothing would tell that the
    // drawing went untested.
    ASSERT_FALSE(FindProgram("Xvfb").empty())
        << "The buffers on OpenGL are tested under Xvfb, which is missing.";
    // The filter holds the fixture's name, so both must be renamed together. It does not match
    // this test, which therefore does not start itself again.
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("VX5SharedBuffersOnDisplay.*"));
}
