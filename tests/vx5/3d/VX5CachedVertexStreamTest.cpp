// Tests of the cached vertex stream records: the key they copy, the search by key and the buffer
// reference they hold.
#include "vx5/3d/VX5CachedVertexStream.h"

#include "support/HeadlessApplication.h"
#include "vx5/3d/VX5VertexStream.h"
#include "vx5/Resources/VX5DynamicVBResource.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Makes a stream of two elements from the given names. The types stay fixed at three and two
// floats, so the names and their order tell the streams apart.
VX5VertexStream Stream(const char* first, const char* second)
{
    VX5VertexStream stream;
    stream.AddElement(VX5VertexElement(first, first, "float3"));
    stream.AddElement(VX5VertexElement(second, second, "float2"));
    return stream;
}

TEST(VX5CachedVertexStream, ShouldFindTheFirstRecordOfTheSameKey)
{
    const VX5VertexStream a = Stream("position", "texcoord");
    const VX5VertexStream b = Stream("normal", "texcoord");
    VX5CachedVertexStreamList records;
    // The record of b comes first and a is stored twice, so the search for a must pass over a
    // foreign key and then stop at index 1, not at index 2.
    records.push_back(std::make_unique<VX5CachedVertexStream>(b));
    records.push_back(std::make_unique<VX5CachedVertexStream>(a));
    records.push_back(std::make_unique<VX5CachedVertexStream>(a));
    EXPECT_EQ(a.GetKeys(), records[1]->GetKey());
    EXPECT_EQ(records[1].get(), VX5FindCachedStream(records, a));
    EXPECT_EQ(records[0].get(), VX5FindCachedStream(records, b));
    // The same two names in the other order make a different key.
    EXPECT_EQ(nullptr, VX5FindCachedStream(records, Stream("texcoord", "position")));
    EXPECT_EQ(nullptr, records[0]->GetVertexBuffer());
}

TEST(VX5CachedVertexStream, ShouldGiveItsBufferBackWhenItGoes)
{
    HeadlessApplication app;
    ASSERT_EQ(1u, app.Init());
    auto buffer = app.GetResourceManager()->CreateDynamicVB(64, "cached");
    ASSERT_TRUE(buffer);
    ASSERT_TRUE(buffer->Cache());
    // The record takes over a reference without adding its own, so one is added for it beforehand.
    buffer->AddRef();
    {
        VX5CachedVertexStream record(Stream("position", "texcoord"));
        record.AdoptVertexBuffer(buffer.Get());
        // One reference belongs to the local handle and one to the record.
        EXPECT_EQ(2, buffer->GetReferenceCount());
    }
    // The record released its reference at the end of the block. The handle's reference keeps the
    // buffer alive for these checks.
    EXPECT_EQ(1, buffer->GetReferenceCount());
    EXPECT_FALSE(buffer->IsCached()) << "its device object given back";
}
} // namespace
