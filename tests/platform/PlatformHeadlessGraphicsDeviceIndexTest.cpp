// Tests of the headless graphics device's index buffers and indexed draws.
#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "platform/PlatformHeadlessWindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Texts = std::vector<std::string>;
using Level = PlatformHeadlessGraphicsDevice::CooperativeLevel;
using Type = PlatformPrimitiveType;

// A vertex of this format takes 16 bytes, so the 64-byte vertex buffers made below hold four of
// them.
constexpr uint32_t FVF = PlatformFVFXYZ | PlatformFVFDiffuse;

class PlatformHeadlessIndexedDrawing : public testing::Test
{
protected:
    void SetUp() override
    {
        PlatformWindowParams windowParams;
        windowParams.width = 32;
        windowParams.height = 32;
        ASSERT_TRUE(window.Create(windowParams));
        ASSERT_EQ(PlatformResultOk,
                  PlatformHeadlessGraphicsDevice::Create(window, PlatformPresentParams(), device));
    }

    // Makes a buffer of two bytes per value and fills it through a lock. It returns a value, so it
    // checks with EXPECT, as ASSERT needs a void function. The caller gets the shared pointer,
    // which counts as holding the buffer when the device is reset.
    std::shared_ptr<PlatformGraphicsIndexBuffer> Indices(const std::vector<uint16_t>& values)
    {
        std::shared_ptr<PlatformGraphicsIndexBuffer> buffer;
        const auto length = static_cast<uint32_t>(values.size() * 2);
        EXPECT_EQ(PlatformResultOk,
                  device->CreateIndexBuffer(length, PlatformUsageWriteOnly, PlatformFormatIndex16, buffer));
        void* data = nullptr;
        // Offset 0 with size 0 locks the whole buffer: the upload test counts 6 bytes after three
        // indices are written this way.
        EXPECT_EQ(PlatformResultOk, buffer->Lock(0, 0, data, 0));
        std::memcpy(data, values.data(), length);
        EXPECT_EQ(PlatformResultOk, buffer->Unlock());
        return buffer;
    }

    // Declared before the device made on it, so the device is destroyed first.
    PlatformHeadlessWindow window;
    std::unique_ptr<PlatformHeadlessGraphicsDevice> device;
};

// One creation request and the answer it must get. The length is in bytes, and the name becomes
// the suffix of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct CreationCase
{
    const char* name;
    uint32_t length;
    uint32_t usage;
    uint32_t format;
    PlatformResult expected;
};

// Takes the parameter through WithParamInterface because TestWithParam would bring in
// testing::Test a second time next to the fixture.
class PlatformHeadlessIndexBufferCreation : public PlatformHeadlessIndexedDrawing,
                                            public testing::WithParamInterface<CreationCase>
{
};
} // namespace

TEST_P(PlatformHeadlessIndexBufferCreation, ShouldMakeOnlySixteenBitBuffersOfAnEvenLength)
{
    const CreationCase& c = GetParam();
    std::shared_ptr<PlatformGraphicsIndexBuffer> buffer;
    EXPECT_EQ(c.expected, device->CreateIndexBuffer(c.length, c.usage, c.format, buffer));
    // The out pointer and the result must agree: a refused request leaves the pointer null.
    EXPECT_EQ(c.expected == PlatformResultOk, buffer != nullptr);
    if (buffer)
    {
        EXPECT_EQ(c.length, buffer->GetLength());
        EXPECT_EQ(c.usage, buffer->GetUsage());
        EXPECT_EQ(PlatformFormatIndex16, buffer->GetFormat());
    }
    // One record is expected for refused requests too, and it holds the arguments as they were
    // asked for. Making the device in SetUp leaves no record of its own.
    ASSERT_EQ(1u, device->GetCallLog().GetRecords().size());
    EXPECT_EQ("CreateIndexBuffer " + std::to_string(c.length) + " usage " + std::to_string(c.usage) +
                  " format " + std::to_string(c.format),
              device->GetCallLog().GetTexts()[0]);
}

// TooLarge adds 2 rather than 1 to the limit, so the length stays even and its size is the sole
// reason for the refusal. HalfAnIndex tests the odd length by itself.
INSTANTIATE_TEST_SUITE_P(
    Requests, PlatformHeadlessIndexBufferCreation,
    testing::Values(CreationCase{"Dynamic", 600, PlatformUsageDynamic | PlatformUsageWriteOnly,
                                 PlatformFormatIndex16, PlatformResultOk},
                    CreationCase{"WriteOnly", 2, PlatformUsageWriteOnly, PlatformFormatIndex16,
                                 PlatformResultOk},
                    CreationCase{"Largest", PlatformHeadlessGraphicsDevice::MaxIndexBufferLength, 0,
                                 PlatformFormatIndex16, PlatformResultOk},
                    CreationCase{"Empty", 0, 0, PlatformFormatIndex16, PlatformResultInvalidCall},
                    CreationCase{"HalfAnIndex", 7, 0, PlatformFormatIndex16, PlatformResultInvalidCall},
                    CreationCase{"TooLarge", PlatformHeadlessGraphicsDevice::MaxIndexBufferLength + 2, 0,
                                 PlatformFormatIndex16, PlatformResultInvalidCall},
                    CreationCase{"ThirtyTwoBit", 8, 0, 102, PlatformResultInvalidCall},
                    CreationCase{"RenderTargetUsage", 8, PlatformUsageRenderTarget, PlatformFormatIndex16,
                                 PlatformResultInvalidCall}),
    [](const testing::TestParamInfo<CreationCase>& info) { return info.param.name; });

TEST_F(PlatformHeadlessIndexedDrawing, ShouldAnswerAForcedFailureOfTheCreation)
{
    device->ForceResult(PlatformGraphicsCall::CreateIndexBuffer, PlatformResultOutOfVideoMemory);
    std::shared_ptr<PlatformGraphicsIndexBuffer> buffer;
    EXPECT_EQ(PlatformResultOutOfVideoMemory,
              device->CreateIndexBuffer(8, PlatformUsageWriteOnly, PlatformFormatIndex16, buffer));
    EXPECT_EQ(nullptr, buffer);
}

TEST_F(PlatformHeadlessIndexedDrawing, ShouldCheckIndexedDrawsAgainstTheSceneAndBothBuffers)
{
    std::shared_ptr<PlatformGraphicsVertexBuffer> vertices;
    ASSERT_EQ(PlatformResultOk, device->CreateVertexBuffer(64, PlatformUsageWriteOnly, FVF, vertices));
    // The offset of 16 leaves 48 of the 64 bytes, room for vertices 0 to 2. The last argument, the
    // stride, is 0 here, and the draws below are judged by the 16 bytes of the vertex format.
    ASSERT_EQ(PlatformResultOk, device->SetStreamSource(0, vertices, 16, 0));
    ASSERT_EQ(PlatformResultOk, device->SetFVF(FVF));
    const auto indices = Indices({0, 1, 2, 1, 2, 3});

    // Refused because no scene is open. The same draw is refused again after BeginScene, this time
    // because no indices are set.
    EXPECT_EQ(PlatformResultInvalidCall, device->DrawIndexedPrimitive(Type::TriangleList, 0, 0, 3, 0, 1));
    ASSERT_EQ(PlatformResultOk, device->BeginScene());
    EXPECT_EQ(PlatformResultInvalidCall, device->DrawIndexedPrimitive(Type::TriangleList, 0, 0, 3, 0, 1));
    // Drops the records of the setup, so that the list compared further down begins with
    // SetIndices.
    device->GetCallLog().Clear();
    ASSERT_EQ(PlatformResultOk, device->SetIndices(indices));
    EXPECT_EQ(PlatformResultOk, device->DrawIndexedPrimitive(Type::TriangleList, 0, 0, 3, 0, 1));
    // Starting at position 3 the draw reads indices 1, 2 and 3; the base of -1 turns them into
    // vertices 0, 1 and 2, which fit. The named range, from 1 with 3 vertices, is checked against
    // the indices before the base is added.
    EXPECT_EQ(PlatformResultOk, device->DrawIndexedPrimitive(Type::TriangleList, -1, 1, 3, 3, 1));
    // Three vertices fit after the 16-byte offset: without a base vertex, index 3 names a fourth.
    EXPECT_EQ(PlatformResultInvalidCall, device->DrawIndexedPrimitive(Type::TriangleList, 0, 0, 4, 0, 2));
    // The base of 1 moves indices 0, 1 and 2 to vertices 1, 2 and 3, and vertex 3 lies past the
    // end of the buffer.
    EXPECT_EQ(PlatformResultInvalidCall, device->DrawIndexedPrimitive(Type::TriangleList, 1, 0, 3, 0, 1));
    // An index outside the range the draw names, and indices past the index buffer.
    EXPECT_EQ(PlatformResultInvalidCall, device->DrawIndexedPrimitive(Type::TriangleList, 0, 0, 2, 0, 1));
    // One triangle from position 4 needs positions 4, 5 and 6, while the buffer's six indices end
    // at position 5.
    EXPECT_EQ(PlatformResultInvalidCall, device->DrawIndexedPrimitive(Type::TriangleList, 0, 0, 3, 4, 1));
    // Refused draws are logged like accepted ones. The numbers are the primitive type, base
    // vertex, lowest index, vertex count, start index and primitive count.
    EXPECT_EQ(
        (Texts{"SetIndices 12 bytes", "DrawIndexedPrimitive 4 0 0 3 0 1", "DrawIndexedPrimitive 4 -1 1 3 3 1",
               "DrawIndexedPrimitive 4 0 0 4 0 2", "DrawIndexedPrimitive 4 1 0 3 0 1",
               "DrawIndexedPrimitive 4 0 0 2 0 1", "DrawIndexedPrimitive 4 0 0 3 4 1"}),
        device->GetCallLog().GetTexts());
    // Takes the vertex format away while indices and stream stay set, so the missing format alone
    // must refuse the draw. Afterwards the format returns and the stream is removed instead.
    ASSERT_EQ(PlatformResultOk, device->SetFVF(0));
    EXPECT_EQ(PlatformResultInvalidCall, device->DrawIndexedPrimitive(Type::TriangleList, 0, 0, 3, 0, 1));
    ASSERT_EQ(PlatformResultOk, device->SetFVF(FVF));
    ASSERT_EQ(PlatformResultOk, device->SetStreamSource(0, nullptr, 0, 0));
    EXPECT_EQ(PlatformResultInvalidCall, device->DrawIndexedPrimitive(Type::TriangleList, 0, 0, 3, 0, 1));
    // No stream is bound at this point, so the draw would be an invalid call anyway. Getting the
    // forced code shows that it takes precedence over the checks.
    device->ForceResult(PlatformGraphicsCall::DrawIndexedPrimitive, PlatformResultDriverInternalError);
    EXPECT_EQ(PlatformResultDriverInternalError,
              device->DrawIndexedPrimitive(Type::TriangleList, 0, 0, 3, 0, 1));
    ASSERT_EQ(PlatformResultOk, device->EndScene());
}

TEST_F(PlatformHeadlessIndexedDrawing, ShouldRefuseIndicesOfAnotherDevice)
{
    PlatformHeadlessWindow otherWindow;
    ASSERT_TRUE(otherWindow.Create(PlatformWindowParams()));
    std::unique_ptr<PlatformHeadlessGraphicsDevice> other;
    ASSERT_EQ(PlatformResultOk,
              PlatformHeadlessGraphicsDevice::Create(otherWindow, PlatformPresentParams(), other));
    std::shared_ptr<PlatformGraphicsIndexBuffer> foreign;
    ASSERT_EQ(PlatformResultOk, other->CreateIndexBuffer(8, 0, PlatformFormatIndex16, foreign));
    // A buffer belongs to the device that made it. The refusal must leave the binding as it was,
    // here empty, while a null pointer is a valid way to unbind.
    EXPECT_EQ(PlatformResultInvalidCall, device->SetIndices(foreign));
    EXPECT_EQ(nullptr, device->GetStateBlock().GetIndices());
    EXPECT_EQ(PlatformResultOk, device->SetIndices(nullptr));
}

TEST_F(PlatformHeadlessIndexedDrawing, ShouldRefuseAResetWhileAnIndexBufferIsHeldButNotWhileOnlyBound)
{
    auto indices = Indices({0, 1, 2});
    ASSERT_EQ(PlatformResultOk, device->SetIndices(indices));
    // The test's own pointer still holds the buffer, and that blocks the reset.
    EXPECT_EQ(PlatformResultInvalidCall, device->Reset(PlatformPresentParams()));
    device->SetCooperativeLevel(Level::NotReset);
    // Lets go of the test's pointer. A binding in the device does not count as a hold: Reset
    // releases it by itself, and GetIndices then answers null.
    indices = nullptr;
    EXPECT_EQ(PlatformResultOk, device->Reset(PlatformPresentParams()));
    EXPECT_EQ(nullptr, device->GetStateBlock().GetIndices());
}

// The bytes sent: the ranges a lock marks written (joined where they overlap, none for a lock that
// asks for no dirty update) and the constants set, 4 bytes a value; refused calls send nothing.
TEST_F(PlatformHeadlessIndexedDrawing, ShouldCountTheBytesWrittenIntoBuffersAndTheConstantsSet)
{
    // Making the device has sent nothing yet. The counter is never set back in this test, so the
    // later figures are running totals.
    EXPECT_EQ(0u, device->GetUploadedBytes());
    std::shared_ptr<PlatformGraphicsVertexBuffer> vertices;
    ASSERT_EQ(PlatformResultOk, device->CreateVertexBuffer(64, PlatformUsageDynamic, FVF, vertices));
    void* data = nullptr;
    ASSERT_EQ(PlatformResultOk, vertices->Lock(16, 16, data, 0));
    // The lock covers bytes 16 to 31 and the added range bytes 24 to 39. Joined they are bytes 16
    // to 39, so 24 bytes count and not 16 + 16 = 32.
    ASSERT_EQ(PlatformResultOk, vertices->AddDirtyRange(24, 16));
    ASSERT_EQ(PlatformResultOk, vertices->Unlock());
    EXPECT_EQ(24u, device->GetUploadedBytes());
    ASSERT_EQ(PlatformResultOk, vertices->Lock(0, 0, data, PlatformLockNoDirtyUpdate));
    ASSERT_EQ(PlatformResultOk, vertices->Unlock());
    EXPECT_EQ(24u, device->GetUploadedBytes());
    // Three indices of two bytes add 6 to the 24. The returned buffer is dropped at once, yet its
    // bytes stay counted.
    Indices({0, 1, 2});
    EXPECT_EQ(30u, device->GetUploadedBytes());

    const float values[8] = {};
    const int32_t flags[3] = {1, 0, 1};
    // Two registers of four floats are 8 values, or 32 bytes. The three flags of the next call
    // count 4 bytes apiece, or 12, though they are booleans.
    ASSERT_EQ(PlatformResultOk, device->SetVertexShaderConstantF(0, values, 2));
    ASSERT_EQ(PlatformResultOk, device->SetPixelShaderConstantB(0, flags, 3));
    EXPECT_EQ(30u + 32u + 12u, device->GetUploadedBytes());
    device->ForceResult(PlatformGraphicsCall::SetVertexShaderConstant, PlatformResultInvalidCall);
    EXPECT_EQ(PlatformResultInvalidCall, device->SetVertexShaderConstantF(0, values, 2));
    EXPECT_EQ(30u + 32u + 12u, device->GetUploadedBytes());
}
