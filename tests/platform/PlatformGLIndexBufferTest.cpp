// Tests of the OpenGL device's index buffers, indexed draws and buffer uploads on a display (directly when
// there is one, under a virtual display otherwise): draws read back and compared pixel by pixel.
#include "platform/PlatformGLGraphicsDevice.h"

#include "platform/PlatformGLIndexBuffer.h"
#include "platform/PlatformGLVertexBuffer.h"
#include "platform/PlatformSDLWindow.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Type = PlatformPrimitiveType;

// One vertex given in screen pixels.
struct ScreenVertex
{
    // The fields must lie in the order that FVF describes: position with rhw first, then the
    // colour as 0xAARRGGBB. A change here needs the same change in FVF.
    float x, y, z, rhw;
    uint32_t colour;
};
constexpr uint32_t FVF = PlatformFVFXYZRHW | PlatformFVFDiffuse;
// Four floats and one 32-bit colour make 20 bytes, the unit of the byte offsets in the tests.
constexpr uint32_t Stride = sizeof(ScreenVertex);

// The four corners of the square of pixels from (left, top) on, size pixels wide, in one colour.
std::vector<ScreenVertex> Square(float left, float top, float size, uint32_t colour)
{
    // Direct3D 9 puts pixel centres at whole coordinates, so the edges are moved by half a pixel
    // to run between centres. A square from 20 with size 16 spans 19.5 to 35.5 and covers exactly
    // the pixels 20 to 35.
    const float x = left - 0.5f;
    const float y = top - 0.5f;
    return {{x, y, 0.5f, 1.0f, colour},
            {x + size, y, 0.5f, 1.0f, colour},
            {x + size, y + size, 0.5f, 1.0f, colour},
            {x, y + size, 0.5f, 1.0f, colour}};
}

// Two triangles over a square's corners 0 to 3, clockwise on the screen.
const std::vector<uint16_t> SquareIndices = {0, 1, 2, 0, 2, 3};

class PlatformGLIndexedDrawingOnDisplay : public GLDeviceOnDisplay
{
protected:
    // A back buffer of 64 by 48 pixels; the squares of all tests must fit into it, the farthest
    // reaching x 47 and y 31.
    PlatformGLIndexedDrawingOnDisplay() : GLDeviceOnDisplay(64, 48) {}

    void SetUp() override
    {
        GLDeviceOnDisplay::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so without this check
        // the lines below would go on with a device that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Opaque black is the colour the tests expect wherever nothing was drawn, and depth 1.0
        // lies behind the squares, which are all at 0.5.
        ASSERT_EQ(PlatformResultOk,
                  device->Clear(PlatformClearTarget | PlatformClearZBuffer, 0xFF000000u, 1.0f, 0));
        ASSERT_EQ(PlatformResultOk, device->SetFVF(FVF));
    }

    // Writes the values at the byte offset of a buffer through a lock that marks only that range.
    template <class Value>
    void Write(PlatformGraphicsBuffer& buffer, uint32_t offset, const std::vector<Value>& values)
    {
        const auto length = static_cast<uint32_t>(values.size() * sizeof(Value));
        void* data = nullptr;
        // Sizes of 0 lock the whole buffer, so data points to its start and the offset is added by
        // hand. As ASSERT leaves only this function, a test goes on after a failed write, though
        // it is marked as failed.
        ASSERT_EQ(PlatformResultOk, buffer.Lock(0, 0, data, PlatformLockNoDirtyUpdate));
        std::memcpy(static_cast<uint8_t*>(data) + offset, values.data(), length);
        // The lock was told to mark nothing itself, so this call is what names the bytes to
        // upload. The range has to cover all that was copied.
        ASSERT_EQ(PlatformResultOk, buffer.AddDirtyRange(offset, length));
        ASSERT_EQ(PlatformResultOk, buffer.Unlock());
    }

    PlatformResult DrawIndexed(const PlatformIndexedDraw& draw)
    {
        // Every draw gets a scene of its own, which is closed even when the draw is refused, so
        // several draws can follow each other. The draw's result is handed back unchecked because
        // some tests want a refusal.
        EXPECT_EQ(PlatformResultOk, device->BeginScene());
        const PlatformResult result = device->DrawIndexedPrimitive(draw);
        EXPECT_EQ(PlatformResultOk, device->EndScene());
        return result;
    }

    std::shared_ptr<PlatformGraphicsVertexBuffer> MakeVertices(uint32_t length, uint32_t usage)
    {
        std::shared_ptr<PlatformGraphicsVertexBuffer> buffer;
        EXPECT_EQ(PlatformResultOk, device->CreateVertexBuffer(length, usage, FVF, buffer));
        return buffer;
    }
    std::shared_ptr<PlatformGraphicsIndexBuffer> MakeIndices(uint32_t count)
    {
        std::shared_ptr<PlatformGraphicsIndexBuffer> buffer;
        // The length is in bytes, two for each 16-bit index.
        EXPECT_EQ(PlatformResultOk, device->CreateIndexBuffer(count * 2, PlatformUsageWriteOnly,
                                                              PlatformFormatIndex16, buffer));
        return buffer;
    }
};
} // namespace

TEST_F(PlatformGLIndexedDrawingOnDisplay, ShouldDrawFromAStreamOffsetAStartIndexAndABaseVertex)
{
    // Vertices: a red square, then a green one; the stream starts at the green square's first
    // vertex minus one and the indices at the second square of the index buffer.
    const auto vertices = MakeVertices(16 * Stride, PlatformUsageWriteOnly);
    Write(*vertices, 0, Square(0, 0, 8, 0xFFFF0000u));
    // The green square takes vertices 8 to 11, bytes 160 to 239.
    Write(*vertices, 8 * Stride, Square(20, 10, 16, 0xFF00FF00u));
    const auto indices = MakeIndices(12);
    // Six zero indices fill the first half. A draw that ignored the start index would make
    // triangles of a single point and leave the picture black.
    Write(*indices, 0, std::vector<uint16_t>(6, 0));
    // The offset is in bytes: 12 bytes are six indices, so the square's indices start at index 6.
    Write(*indices, 12, SquareIndices);
    ASSERT_EQ(PlatformResultOk, device->SetStreamSource(0, vertices, 7 * Stride, Stride));
    ASSERT_EQ(PlatformResultOk, device->SetIndices(indices));
    // Base vertex 1, lowest index 0, four vertices, start index 6, two triangles. Index 0 thus
    // reads vertex 7 + 1 + 0 = 8, the green square's first corner; losing any of the three offsets
    // misses it.
    EXPECT_EQ(PlatformResultOk, DrawIndexed({Type::TriangleList, 1, 0, 4, 6, 2}));

    const PlatformImage image = BackBuffer();
    // The first and the last pixel of the square are green and their neighbours outside are black,
    // so a shift by a single pixel in x fails. The black pixel at (2, 2) shows that the red square
    // was not drawn.
    EXPECT_EQ(OpaqueRGB(0, 0xFF, 0), image.GetPixel(20, 10));
    EXPECT_EQ(OpaqueRGB(0, 0xFF, 0), image.GetPixel(35, 25));
    EXPECT_EQ(OpaqueRGB(0, 0xFF, 0), image.GetPixel(28, 18));
    EXPECT_EQ(OpaqueRGB(0, 0, 0), image.GetPixel(19, 10));
    EXPECT_EQ(OpaqueRGB(0, 0, 0), image.GetPixel(36, 25));
    EXPECT_EQ(OpaqueRGB(0, 0, 0), image.GetPixel(2, 2));
}

TEST_F(PlatformGLIndexedDrawingOnDisplay, ShouldUploadOnlyTheRangesWrittenAndKeepTheRest)
{
    const uint32_t length = 1024 * 1024;
    const auto vertices = MakeVertices(length, PlatformUsageWriteOnly);
    const auto& gl = static_cast<const PlatformGLVertexBuffer&>(*vertices);
    // Making the buffer may already have uploaded something, so only the growth from here on is
    // compared.
    const uint64_t made = gl.GetUploadedBytes();
    const uint32_t blue = 1000 * Stride;
    const uint32_t white = 2000 * Stride;
    Write(*vertices, blue, Square(0, 0, 16, 0xFF0000FFu));
    Write(*vertices, white, Square(32, 16, 16, 0xFFFFFFFFu));
    // Two squares of four vertices are 160 bytes, against 1048576 for the whole buffer. The count
    // is taken before any draw.
    EXPECT_EQ(made + 8 * Stride, gl.GetUploadedBytes());

    const auto indices = MakeIndices(6);
    Write(*indices, 0, SquareIndices);
    ASSERT_EQ(PlatformResultOk, device->SetIndices(indices));
    // The same six indices draw both squares; only the stream's offset moves, from byte 20000 to
    // byte 40000.
    ASSERT_EQ(PlatformResultOk, device->SetStreamSource(0, vertices, blue, Stride));
    EXPECT_EQ(PlatformResultOk, DrawIndexed({Type::TriangleList, 0, 0, 4, 0, 2}));
    ASSERT_EQ(PlatformResultOk, device->SetStreamSource(0, vertices, white, Stride));
    EXPECT_EQ(PlatformResultOk, DrawIndexed({Type::TriangleList, 0, 0, 4, 0, 2}));

    const PlatformImage image = BackBuffer();
    EXPECT_EQ(OpaqueRGB(0, 0, 0xFF), image.GetPixel(8, 8));
    EXPECT_EQ(OpaqueRGB(0xFF, 0xFF, 0xFF), image.GetPixel(40, 24));
    EXPECT_EQ(OpaqueRGB(0, 0, 0), image.GetPixel(24, 8));
}

TEST_F(PlatformGLIndexedDrawingOnDisplay, ShouldDrawWhatTheLatestDiscardingLockWroteIntoADynamicBuffer)
{
    const uint32_t length = 4 * Stride;
    const auto vertices = MakeVertices(length, PlatformUsageDynamic | PlatformUsageWriteOnly);
    const auto indices = MakeIndices(6);
    Write(*indices, 0, SquareIndices);
    ASSERT_EQ(PlatformResultOk, device->SetIndices(indices));
    // Bound once, before the loop: each draw must find the buffer's new contents without the
    // stream being set again.
    ASSERT_EQ(PlatformResultOk, device->SetStreamSource(0, vertices, 0, Stride));
    for (const uint32_t colour : {0xFFFF0000u, 0xFF00FFFFu})
    {
        void* data = nullptr;
        // A discarding lock gives up the old contents, so the whole buffer has to be written
        // again; length is its full size.
        ASSERT_EQ(PlatformResultOk, vertices->Lock(0, 0, data, PlatformLockDiscard));
        const std::vector<ScreenVertex> square = Square(0, 0, 16, colour);
        std::memcpy(data, square.data(), length);
        ASSERT_EQ(PlatformResultOk, vertices->Unlock());
        EXPECT_EQ(PlatformResultOk, DrawIndexed({Type::TriangleList, 0, 0, 4, 0, 2}));
    }
    const PlatformImage image = BackBuffer();
    EXPECT_EQ(OpaqueRGB(0, 0xFF, 0xFF), image.GetPixel(8, 8));
}

TEST_F(PlatformGLIndexedDrawingOnDisplay, ShouldRefuseIndexedDrawsThatWouldReadPastABuffer)
{
    const auto vertices = MakeVertices(4 * Stride, PlatformUsageWriteOnly);
    Write(*vertices, 0, Square(0, 0, 16, 0xFFFF0000u));
    const auto indices = MakeIndices(6);
    // The buffer holds vertices 0 to 3. The first triangle stays within them, while the second one
    // ends in 4, one past the last.
    Write(*indices, 0, std::vector<uint16_t>{0, 1, 2, 0, 2, 4});
    ASSERT_EQ(PlatformResultOk, device->SetStreamSource(0, vertices, 0, Stride));
    // No index buffer is set yet, so even a draw with good numbers is refused.
    EXPECT_EQ(PlatformResultInvalidCall, DrawIndexed({Type::TriangleList, 0, 0, 3, 0, 1}));
    ASSERT_EQ(PlatformResultOk, device->SetIndices(indices));
    // The first triangle alone is valid, which shows that the refusals below come from their
    // numbers and not from the setup.
    EXPECT_EQ(PlatformResultOk, DrawIndexed({Type::TriangleList, 0, 0, 3, 0, 1}));
    // Five vertices are announced, but the stream holds four.
    EXPECT_EQ(PlatformResultInvalidCall, DrawIndexed({Type::TriangleList, 0, 0, 5, 0, 2}));
    // The announced range fits this time, but the second triangle holds index 4, so the indices
    // themselves must be looked at.
    EXPECT_EQ(PlatformResultInvalidCall, DrawIndexed({Type::TriangleList, 0, 0, 4, 0, 2}));
    // Three indices from index 4 on would need seven, and the buffer has six.
    EXPECT_EQ(PlatformResultInvalidCall, DrawIndexed({Type::TriangleList, 0, 0, 3, 4, 1}));
    // Base vertex 2 moves indices 0 to 2 onto vertices 2 to 4, again one past the end.
    EXPECT_EQ(PlatformResultInvalidCall, DrawIndexed({Type::TriangleList, 2, 0, 3, 0, 1}));
}

TEST(PlatformGLIndexBuffer, ShouldPassTheDisplayTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the display tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The OpenGL device is tested under Xvfb, which is missing.";
    // The filter leaves out this test's own suite, so the run under the virtual display cannot
    // start another one.
    EXPECT_EQ(0, RunTestsUnderVirtualDisplay("PlatformGLIndexedDrawingOnDisplay.*", "1024x768x24"));
}
