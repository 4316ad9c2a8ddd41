// Tests of the shader state block: the documented defaults of stages and samplers, range checks and the
// register files.
#include "platform/PlatformGraphicsShaderStateBlock.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace
{
using TSS = PlatformTextureStageState;
using SS = PlatformSamplerState;

// The stage is part of the case because some defaults depend on it: stage 0 modulates colour while
// later stages are disabled.
struct StageDefault
{
    uint32_t stage;
    TSS type;
    uint32_t value;
};

class PlatformGraphicsShaderStateBlockStageTest : public testing::TestWithParam<StageDefault>
{
};

// There is no sampler number here, because the defaults are the same for all samplers and the test
// goes through each of them.
struct SamplerDefault
{
    SS type;
    uint32_t value;
};

class PlatformGraphicsShaderStateBlockSamplerTest : public testing::TestWithParam<SamplerDefault>
{
};
} // namespace

TEST_P(PlatformGraphicsShaderStateBlockStageTest, ShouldStartEveryStageStateAtItsDefault)
{
    const PlatformGraphicsShaderStateBlock block;
    const StageDefault& entry = GetParam();
    // The block takes states as plain numbers, so the enumerator is cast. This lets other tests
    // pass numbers that no enumerator has.
    EXPECT_EQ(entry.value, block.GetTextureStageState(entry.stage, static_cast<uint32_t>(entry.type)));
}

// TexCoordIndex defaults to the number of the stage, 0 for stage 0 and 6 for stage 6, so filling
// all the stages from one set of values would break it. ColourOp and AlphaOp differ at stage 0
// even from each other: modulate against select the first argument.
INSTANTIATE_TEST_SUITE_P(Defaults, PlatformGraphicsShaderStateBlockStageTest,
                         testing::Values(StageDefault{0, TSS::ColourOp, PlatformTopModulate},
                                         StageDefault{1, TSS::ColourOp, PlatformTopDisable},
                                         StageDefault{7, TSS::ColourOp, PlatformTopDisable},
                                         StageDefault{0, TSS::AlphaOp, PlatformTopSelectArg1},
                                         StageDefault{3, TSS::AlphaOp, PlatformTopDisable},
                                         StageDefault{0, TSS::ColourArg1, PlatformTaTexture},
                                         StageDefault{2, TSS::ColourArg2, PlatformTaCurrent},
                                         StageDefault{0, TSS::AlphaArg1, PlatformTaTexture},
                                         StageDefault{5, TSS::AlphaArg2, PlatformTaCurrent},
                                         StageDefault{0, TSS::TexCoordIndex, 0},
                                         StageDefault{6, TSS::TexCoordIndex, 6},
                                         StageDefault{0, TSS::BumpEnvMat00, 0},
                                         StageDefault{0, TSS::TextureTransformFlags, 0},
                                         StageDefault{4, TSS::ColourArg0, PlatformTaCurrent},
                                         StageDefault{4, TSS::AlphaArg0, PlatformTaCurrent},
                                         StageDefault{4, TSS::ResultArg, PlatformTaCurrent},
                                         StageDefault{1, TSS::Constant, 0xFFFFFFFFu}));

TEST_P(PlatformGraphicsShaderStateBlockSamplerTest, ShouldStartEverySamplerStateAtItsDefault)
{
    const PlatformGraphicsShaderStateBlock block;
    for (uint32_t sampler = 0; sampler < PlatformMaxSamplers; ++sampler)
        EXPECT_EQ(GetParam().value, block.GetSamplerState(sampler, static_cast<uint32_t>(GetParam().type)));
}

// Not all defaults are zero or the same for related states: anisotropy starts at 1, and the mip
// filter starts at none while the other two filters start at point.
INSTANTIATE_TEST_SUITE_P(
    Defaults, PlatformGraphicsShaderStateBlockSamplerTest,
    testing::Values(SamplerDefault{SS::AddressU, PlatformAddressWrap},
                    SamplerDefault{SS::AddressV, PlatformAddressWrap},
                    SamplerDefault{SS::AddressW, PlatformAddressWrap}, SamplerDefault{SS::BorderColour, 0},
                    SamplerDefault{SS::MagFilter, PlatformFilterPoint},
                    SamplerDefault{SS::MinFilter, PlatformFilterPoint},
                    SamplerDefault{SS::MipFilter, PlatformFilterNone}, SamplerDefault{SS::MipMapLODBias, 0},
                    SamplerDefault{SS::MaxMipLevel, 0}, SamplerDefault{SS::MaxAnisotropy, 1},
                    SamplerDefault{SS::SRGBTexture, 0}, SamplerDefault{SS::ElementIndex, 0},
                    SamplerDefault{SS::DMapOffset, 0}));

TEST(PlatformGraphicsShaderStateBlockTest, ShouldRefuseStagesSamplersAndStatesOutOfRange)
{
    PlatformGraphicsShaderStateBlock block;
    // The limit itself is the first number refused, as stages and samplers count from 0.
    EXPECT_FALSE(block.SetTextureStageState(PlatformMaxTextureStages, 1, 2));
    // The state numbers have gaps: 12 is refused although 32 is accepted further down, so a check
    // against the highest number alone would not do.
    EXPECT_FALSE(block.SetTextureStageState(0, 12, 2));
    EXPECT_FALSE(block.SetTextureStageState(0, 0, 2));
    EXPECT_FALSE(block.SetTextureStageState(0, 33, 2));
    EXPECT_FALSE(block.SetSamplerState(PlatformMaxSamplers, 1, 2));
    EXPECT_FALSE(block.SetSamplerState(0, 0, 2));
    EXPECT_FALSE(block.SetSamplerState(0, PlatformSamplerStateLimit, 2));
    // A read out of range answers 0 and does not fail, so a caller cannot tell it from a state
    // whose value is 0.
    EXPECT_EQ(0u, block.GetTextureStageState(99, 1));
    EXPECT_EQ(0u, block.GetSamplerState(0, 9999));
    // State 1 is the colour operation. The refused calls above must not have spilled into stage 0.
    EXPECT_EQ(PlatformTopModulate, block.GetTextureStageState(0, 1));

    // A value with four different bytes, so that a lost or swapped byte shows when it is read
    // back.
    EXPECT_TRUE(block.SetTextureStageState(7, 32, 0x11223344u));
    EXPECT_EQ(0x11223344u, block.GetTextureStageState(7, 32));
    EXPECT_TRUE(block.SetSamplerState(15, 5, PlatformFilterLinear));
    EXPECT_EQ(PlatformFilterLinear, block.GetSamplerState(15, 5));
}

TEST(PlatformGraphicsShaderStateBlockTest, ShouldKeepRegistersInsideTheirFiles)
{
    PlatformGraphicsShaderStateBlock block;
    // Eight floats make two registers of four, and the count passed to SetConstantsF is in
    // registers, not floats.
    const std::array<float, 8> values = {1, 2, 3, 4, 5, 6, 7, 8};
    // The vertex file has 256 float registers, so two fit from 254 but not from 255. The pixel
    // file has 224: 222 + 2 fits and 223 + 2 does not.
    EXPECT_TRUE(block.SetConstantsF(PlatformShaderKind::Vertex, 254, values.data(), 2));
    EXPECT_FALSE(block.SetConstantsF(PlatformShaderKind::Vertex, 255, values.data(), 2));
    EXPECT_TRUE(block.SetConstantsF(PlatformShaderKind::Pixel, 222, values.data(), 2));
    EXPECT_FALSE(block.SetConstantsF(PlatformShaderKind::Pixel, 223, values.data(), 2));
    // In 32 bits the largest number plus 2 wraps to 1, and in the next call 1 plus the largest
    // count wraps to 0. Both sums would look as if they fitted, so the check has to avoid them.
    EXPECT_FALSE(block.SetConstantsF(PlatformShaderKind::Pixel, std::numeric_limits<uint32_t>::max(),
                                     values.data(), 2));
    EXPECT_FALSE(block.SetConstantsF(PlatformShaderKind::Pixel, 1, values.data(),
                                     std::numeric_limits<uint32_t>::max()));
    // The range fits here, so it is the null pointer that gets the call refused.
    EXPECT_FALSE(block.SetConstantsF(PlatformShaderKind::Pixel, 0, nullptr, 1));
    // The second four floats went to the second register. The refused call started at 255 and
    // would have put 1 2 3 4 here, so this also shows that a refused write stores nothing, not
    // even the part that fits.
    EXPECT_EQ((std::array<float, 4>{5, 6, 7, 8}), block.GetConstantF(PlatformShaderKind::Vertex, 255));
    EXPECT_EQ((std::array<float, 4>{1, 2, 3, 4}), block.GetConstantF(PlatformShaderKind::Pixel, 222));
    // Register 254 is past the end of the pixel file and reads as zeros, although the vertex file
    // holds 1 2 3 4 under the same number. The two kinds of shader share no registers.
    EXPECT_EQ((std::array<float, 4>{0, 0, 0, 0}), block.GetConstantF(PlatformShaderKind::Pixel, 254));

    const std::array<int32_t, 4> ints = {1, -2, 3, -4};
    // An integer register holds four values and the file has 16 registers, so 15 is the last one.
    EXPECT_TRUE(block.SetConstantsI(PlatformShaderKind::Vertex, 15, ints.data(), 1));
    EXPECT_FALSE(block.SetConstantsI(PlatformShaderKind::Vertex, 16, ints.data(), 1));
    EXPECT_EQ(ints, block.GetConstantI(PlatformShaderKind::Vertex, 15));
    // A boolean register holds a single value, so four values fill registers 12 to 15, and from 13
    // the last would be number 16, past the end.
    EXPECT_TRUE(block.SetConstantsB(PlatformShaderKind::Pixel, 12, ints.data(), 4));
    EXPECT_FALSE(block.SetConstantsB(PlatformShaderKind::Pixel, 13, ints.data(), 4));
    // The value is kept as given, -4, and not reduced to 0 or 1.
    EXPECT_EQ(-4, block.GetConstantB(PlatformShaderKind::Pixel, 15));
    EXPECT_EQ(0, block.GetConstantB(PlatformShaderKind::Vertex, 15));
}

TEST(PlatformGraphicsShaderStateBlockTest, ShouldReturnEverythingToItsDefaultOnRestore)
{
    PlatformGraphicsShaderStateBlock block;
    const std::array<float, 4> values = {1, 2, 3, 4};
    // One change of each sort, a stage state, a sampler state, a float register and the vertex
    // declaration, so that Restore has to reach each of these stores.
    block.SetTextureStageState(0, 1, PlatformTopAdd);
    block.SetSamplerState(3, 1, PlatformAddressClamp);
    block.SetConstantsF(PlatformShaderKind::Vertex, 0, values.data(), 1);
    block.SetVertexDeclaration(std::make_shared<PlatformGraphicsVertexDeclaration>(
        nullptr, std::vector<PlatformVertexElement>{PlatformVertexElementEnd}));
    block.Restore();
    EXPECT_EQ(PlatformTopModulate, block.GetTextureStageState(0, 1));
    EXPECT_EQ(PlatformAddressWrap, block.GetSamplerState(3, 1));
    EXPECT_EQ((std::array<float, 4>{}), block.GetConstantF(PlatformShaderKind::Vertex, 0));
    // Restore lets go of the declaration too, so the block does not keep it alive or offer it to a
    // later draw.
    EXPECT_EQ(nullptr, block.GetVertexDeclaration());
}
