// Tests of the terrain texture rule record: its fields in order, the round trip and short records.
#include "vx5/3d/VX5TerrainTextureRule.h"

#include "support/TerrainMapBytes.h"
#include "support/ThrownMessage.h"
#include "vx5/files/VX5Buffer.h"

#include <gtest/gtest.h>

namespace
{
// The tests share one 59-byte rule record with a distinct value in most fields, so a field read
// out of turn shows up as a wrong number. One test decodes it field by field, one writes the
// decoded rule back and compares the bytes, and one cuts the record short and expects the rule to
// stay untouched.
TerrainMapBytes RuleBytes()
{
    TerrainMapBytes bytes;
    // The maximum comes before the minimum for height and slope, while the range further on stores
    // its minimum first. The height -20 goes in as 0xFFFFFFEC and must come back signed.
    bytes.UInt8(3).UInt8(1).UInt32(900).UInt32(static_cast<uint32_t>(-20)).UInt8(1).Float32(45.0f).Float32(5.0f);
    bytes.UInt8(1).UInt8(0).Float32(0.01f).Float32(0.6f).UInt32(1234).UInt32(4);
    bytes.UInt8(0).UInt32(10).UInt32(20).UInt8(1).UInt32(100).UInt32(200).UInt32(50);
    return bytes;
}

TEST(VX5TerrainTextureRule, ShouldReadEveryFieldInOrderAndEnableTheRule)
{
    const auto buffer = RuleBytes().Buffer();
    VX5TerrainTextureRule rule;
    rule.Read(*buffer, 6);
    // The record holds no enabled byte; a successful Read sets the flag.
    EXPECT_TRUE(rule.enabled);
    EXPECT_EQ(3u, rule.slot);
    EXPECT_TRUE(rule.useHeight);
    EXPECT_EQ(900, rule.maxHeight);
    EXPECT_EQ(-20, rule.minHeight);
    EXPECT_TRUE(rule.useSlope);
    EXPECT_FLOAT_EQ(45.0f, rule.maxSlope);
    EXPECT_FLOAT_EQ(5.0f, rule.minSlope);
    EXPECT_TRUE(rule.useNoise);
    EXPECT_FALSE(rule.invertNoise);
    EXPECT_FLOAT_EQ(0.01f, rule.noiseScale);
    EXPECT_FLOAT_EQ(0.6f, rule.noiseThreshold);
    EXPECT_EQ(1234u, rule.seed);
    EXPECT_EQ(4u, rule.octaves);
    EXPECT_FALSE(rule.useRange);
    EXPECT_EQ(10u, rule.rangeMin);
    EXPECT_EQ(20u, rule.rangeMax);
    EXPECT_TRUE(rule.useCircle);
    EXPECT_EQ(100u, rule.centreU);
    EXPECT_EQ(200u, rule.centreV);
    EXPECT_EQ(50u, rule.radius);
    // Read must stop exactly at the record's end, or whatever follows would be decoded from the
    // wrong offset.
    EXPECT_EQ(buffer->GetSize(), buffer->Tell());
}

TEST(VX5TerrainTextureRule, ShouldWriteTheBytesItReads)
{
    const TerrainMapBytes bytes = RuleBytes();
    VX5TerrainTextureRule rule;
    rule.Read(*bytes.Buffer(), 6);
    VX5Buffer written(nullptr);
    rule.Write(written);
    ASSERT_EQ(bytes.Get().size(), written.Tell());
    EXPECT_EQ(bytes.Get(), std::vector<uint8_t>(written.GetData(), written.GetData() + written.Tell()));
}

TEST(VX5TerrainTextureRule, ShouldRefuseARecordThatRunsPastTheEndAndStayDisabled)
{
    const TerrainMapBytes bytes = RuleBytes();
    // The last field is cut short; the one-byte field before it would still read.
    const auto buffer = bytes.Buffer(bytes.Get().size() - 1);
    VX5TerrainTextureRule rule;
    EXPECT_EQ(L"Error reading terrain texture rule. The record ends early.",
              ThrownMessage([&] { rule.Read(*buffer, 6); }));
    // The slot byte, 3, was there to read, so a slot of 0 shows that a failed Read leaves no
    // partial result.
    EXPECT_FALSE(rule.enabled);
    EXPECT_EQ(0u, rule.slot);
}
} // namespace
