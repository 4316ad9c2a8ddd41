// Tests of VX5PerlinNoise: values for fixed seeds (worked out apart from the engine by a direct
// re-derivation of the reference formulas), lattice zeros, the period and the fractal sums.
#include "vx5/3d/VX5PerlinNoise.h"

#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

namespace
{
// Fills the tables from a known generator state, as the first evaluation after srand(seed) does.
void BuildFromSeed(uint32_t seed)
{
    // The seed must be set first, because BuildTables draws its values from the shared generator.
    // The tables are shared by the whole process, so each test rebuilds them and does not depend
    // on which tests ran before it.
    VX5SRand(seed);
    VX5PerlinNoise::BuildTables();
}

enum class Form
{
    Noise1D,
    Noise2D,
    Noise3D,
    Fractal2D
};

// Coordinates and the octave count that a form does not use are given as 0 in the table.
struct NoiseCase
{
    const char* name;
    uint32_t seed;
    Form form;
    double x;
    double y;
    double z;
    int32_t octaves;
    double expected;
};

double Evaluate(const NoiseCase& c)
{
    // The noise functions take a pointer to their coordinates. Noise2D reads the first two of the
    // three, so one array serves both forms.
    const double point[3] = {c.x, c.y, c.z};
    switch (c.form)
    {
    case Form::Noise1D:
        return VX5PerlinNoise::Noise1D(c.x);
    case Form::Noise2D:
        return VX5PerlinNoise::Noise2D(point);
    case Form::Noise3D:
        return VX5PerlinNoise::Noise3D(point);
    case Form::Fractal2D:
        return VX5PerlinNoise::FractalSum2D(c.x, c.y, 2.0, 2.0, c.octaves);
    }
    // Each enumerator returns above, so only a value outside the enum gets here.
    return 0.0;
}

class VX5PerlinNoiseValues : public testing::TestWithParam<NoiseCase>
{
};

TEST_P(VX5PerlinNoiseValues, ShouldMatchTheReferenceAlgorithmForTheSeed)
{
    const NoiseCase& c = GetParam();
    BuildFromSeed(c.seed);
    // The expected values were worked out separately and may round differently in the last bits,
    // hence a tolerance and not an exact comparison.
    EXPECT_NEAR(c.expected, Evaluate(c), 1e-12);
}

// Both seeds use the same points, negative coordinates among them, so a difference between the two
// groups comes from the tables alone. In the sum6 cases the fourth octave is already at a lattice
// point, 5.5 * 8 = 44 and 9.125 * 8 = 73, so that octave and the later ones add nothing.
INSTANTIATE_TEST_SUITE_P(
    FixedSeeds, VX5PerlinNoiseValues,
    testing::Values(
        NoiseCase{"seed1_1d_a", 1, Form::Noise1D, 0.3, 0, 0, 0, -0.08885624999997493},
        NoiseCase{"seed1_1d_b", 1, Form::Noise1D, -7.65, 0, 0, 0, -0.19324169921870324},
        NoiseCase{"seed1_2d_a", 1, Form::Noise2D, 0.25, 0.75, 0, 0, 0.14111845729070271},
        NoiseCase{"seed1_2d_b", 1, Form::Noise2D, 13.37, -2.5, 0, 0, -0.6241116818807547},
        NoiseCase{"seed1_3d_a", 1, Form::Noise3D, 0.1, 0.2, 0.3, 0, 0.082134729311069},
        NoiseCase{"seed1_3d_b", 1, Form::Noise3D, -3.3, 4.4, 100.55, 0, -0.0731773271030083},
        NoiseCase{"seed1_sum4", 1, Form::Fractal2D, 0.37, 0.61, 0, 4, 0.09337073385827216},
        NoiseCase{"seed1_sum6", 1, Form::Fractal2D, 5.5, 9.125, 0, 6, -0.016735944134284687},
        NoiseCase{"seed12345_1d_a", 12345, Form::Noise1D, 0.3, 0, 0, 0, 0.1924781250000826},
        NoiseCase{"seed12345_1d_b", 12345, Form::Noise1D, -7.65, 0, 0, 0, 0.053000390625032534},
        NoiseCase{"seed12345_2d_a", 12345, Form::Noise2D, 0.25, 0.75, 0, 0, 0.01535795496191128},
        NoiseCase{"seed12345_2d_b", 12345, Form::Noise2D, 13.37, -2.5, 0, 0, 0.3600800800754237},
        NoiseCase{"seed12345_3d_a", 12345, Form::Noise3D, 0.1, 0.2, 0.3, 0, -0.08498697017538061},
        NoiseCase{"seed12345_3d_b", 12345, Form::Noise3D, -3.3, 4.4, 100.55, 0, -0.4675784753898385},
        NoiseCase{"seed12345_sum4", 12345, Form::Fractal2D, 0.37, 0.61, 0, 4, -0.10057513384501666},
        NoiseCase{"seed12345_sum6", 12345, Form::Fractal2D, 5.5, 9.125, 0, 6, -0.2439162209869175}),
    [](const testing::TestParamInfo<NoiseCase>& info) { return std::string(info.param.name); });

TEST(VX5PerlinNoise, ShouldAnswerZeroAtLatticePoints)
{
    BuildFromSeed(7);
    const double p2[2] = {3.0, -5.0};
    const double p3[3] = {3.0, -5.0, 17.0};
    EXPECT_EQ(0.0, VX5PerlinNoise::Noise1D(12.0));
    EXPECT_EQ(0.0, VX5PerlinNoise::Noise2D(p2));
    EXPECT_EQ(0.0, VX5PerlinNoise::Noise3D(p3));
    // Doubling a whole coordinate gives a whole coordinate, so all five octaves are sampled at
    // lattice points and the sum is exactly 0.
    EXPECT_EQ(0.0, VX5PerlinNoise::FractalSum2D(3.0, -5.0, 2.0, 2.0, 5));
}

TEST(VX5PerlinNoise, ShouldRepeatWithAPeriodOf256AlongEveryAxis)
{
    BuildFromSeed(7);
    const double a[3] = {1.3, 2.7, 3.1};
    const double bx[3] = {1.3 + 256.0, 2.7, 3.1};
    const double by[3] = {1.3, 2.7 + 256.0, 3.1};
    const double bz[3] = {1.3, 2.7, 3.1 + 256.0};
    // The 2D noise checks the x and y axes and the 3D noise the z axis. Adding 256 to 1.3 drops
    // some low bits of the fraction, so the values agree only within a tolerance.
    EXPECT_NEAR(VX5PerlinNoise::Noise2D(a), VX5PerlinNoise::Noise2D(bx), 1e-9);
    EXPECT_NEAR(VX5PerlinNoise::Noise2D(a), VX5PerlinNoise::Noise2D(by), 1e-9);
    EXPECT_NEAR(VX5PerlinNoise::Noise3D(a), VX5PerlinNoise::Noise3D(bz), 1e-9);
    EXPECT_NEAR(VX5PerlinNoise::Noise1D(1.3), VX5PerlinNoise::Noise1D(1.3 + 256.0), 1e-9);
}

TEST(VX5PerlinNoise, ShouldSumNoOctavesToZeroAndOneOctaveToThePlainNoise)
{
    BuildFromSeed(7);
    const double p2[2] = {0.4, 0.9};
    const double p3[3] = {0.4, 0.9, 1.6};
    EXPECT_EQ(0.0, VX5PerlinNoise::FractalSum2D(0.4, 0.9, 2.0, 2.0, 0));
    // A negative count behaves like no octaves at all.
    EXPECT_EQ(0.0, VX5PerlinNoise::FractalSum2D(0.4, 0.9, 2.0, 2.0, -3));
    // The first octave has frequency 1 and weight 1, so the sums must equal the plain noise to the
    // last bit.
    EXPECT_EQ(VX5PerlinNoise::Noise1D(0.4), VX5PerlinNoise::FractalSum1D(0.4, 2.0, 2.0, 1));
    EXPECT_EQ(VX5PerlinNoise::Noise2D(p2), VX5PerlinNoise::FractalSum2D(0.4, 0.9, 2.0, 2.0, 1));
    EXPECT_EQ(VX5PerlinNoise::Noise3D(p3), VX5PerlinNoise::FractalSum3D(0.4, 0.9, 1.6, 2.0, 2.0, 1));
}

TEST(VX5PerlinNoise, ShouldAddOctavesOfDoubledFrequencyAndHalvedWeight)
{
    BuildFromSeed(7);
    const double p0[2] = {0.4, 0.9};
    const double p1[2] = {0.8, 1.8};
    const double p2[2] = {1.6, 3.6};
    // The last octave sits at four times the start, 0.4 * 4 = 1.6 and 0.9 * 4 = 3.6, with weight 1
    // / 4.
    const double expected =
        VX5PerlinNoise::Noise2D(p0) + VX5PerlinNoise::Noise2D(p1) / 2.0 + VX5PerlinNoise::Noise2D(p2) / 4.0;
    EXPECT_DOUBLE_EQ(expected, VX5PerlinNoise::FractalSum2D(0.4, 0.9, 2.0, 2.0, 3));
}

TEST(VX5PerlinNoise, ShouldDrawExactly1791ValuesWhenItFillsTheTables)
{
    BuildFromSeed(99);
    // A separate generator with the same seed skips 1791 values. Its next value matches the shared
    // generator's only if BuildTables drew just as many. A changed count would also shift whatever
    // is drawn from the shared generator afterwards.
    VX5Random reference(99);
    for (int32_t i = 0; i < 1791; ++i)
        reference.Next();
    EXPECT_EQ(reference.Next(), VX5Rand());
}

TEST(VX5PerlinNoise, ShouldKeepItsTablesWhenTheGeneratorIsReseededLater)
{
    BuildFromSeed(1);
    const double p[2] = {0.25, 0.75};
    const double before = VX5PerlinNoise::Noise2D(p);
    // Reseeding touches the generator only. If the tables were filled again on the next
    // evaluation, the value would come from seed 4242 and differ.
    VX5SRand(4242);
    EXPECT_EQ(before, VX5PerlinNoise::Noise2D(p));
}
} // namespace
