// VX5PerlinNoise: the lattice tables and the noise evaluations.
#include "vx5/3d/VX5PerlinNoise.h"

#include "vx5/VX5Random.h"

#include <cmath>

namespace
{
// Evaluates gradient noise by hashing the lattice points around a position through a shuffled
// permutation, multiplying each point's gradient with the offset from it and blending the results.
// One set of tables serves all three dimensions, and each noise function makes sure it is filled
// before reading it. The fractal sums get the same check because they call those functions once
// per octave. The cell arithmetic relies on the lattice size being a power of two.
constexpr int32_t LatticeSize = 256;
constexpr int32_t LatticeMask = LatticeSize - 1;
// A table index is a permutation value plus a cell, at most 255 + 255 = 510, so with 514 entries
// the sum can be used without wrapping it again.
constexpr int32_t TableSize = LatticeSize + LatticeSize + 2;
// Lifts coordinates above zero so that truncation rounds them down. As a multiple of 256 (16 ×
// 256) it leaves the cell number unchanged.
constexpr double InputOffset = 4096.0;

struct NoiseTables
{
    // Cleared by BuildTables; while it is true the arrays hold only zeros.
    bool pending = true;
    int32_t permutation[TableSize] = {};
    double gradients1D[TableSize] = {};
    double gradients2D[TableSize][2] = {};
    double gradients3D[TableSize][3] = {};
};

NoiseTables& Tables()
{
    // Constructed on the first call, so use during the static initialisation of another file still
    // finds it initialised.
    static NoiseTables tables;
    return tables;
}

// One drawn coordinate from -1 to 255/256.
double RandomCoordinate()
{
    return static_cast<double>(VX5Rand() % (LatticeSize + LatticeSize) - LatticeSize) / LatticeSize;
}

// Scales the vector to unit length; a drawn vector of length 0 is left at zero rather than
// filled with non-finite values.
template <int N> void ScaleToUnit(double (&v)[N])
{
    double sum = 0.0;
    for (const double c : v)
        sum += c * c;
    const double length = std::sqrt(sum);
    if (length == 0.0)
        return;
    for (double& c : v)
        c /= length;
}

void EnsureTables()
{
    if (Tables().pending)
        VX5PerlinNoise::BuildTables();
}

double Blend(double t)
{
    // 0 stays 0 and 1 stays 1, with slope 0 at both, so neighbouring cells join without a crease.
    // For t = 0.25 the result is 0.0625 × 2.5 = 0.15625.
    return t * t * (3.0 - 2.0 * t);
}

double Lerp(double w, double a, double b)
{
    return a + w * (b - a);
}

// The lattice cells either side of a coordinate and its offsets from them.
struct LatticeCoordinate
{
    int32_t b0;
    int32_t b1;
    double r0;
    double r1;

    explicit LatticeCoordinate(double c)
    {
        // For c = -0.25, t is 4095.75, b0 is 4095 & 255 = 255, b1 wraps to 0, r0 is 0.75 and r1 is
        // -0.25. The whole part must fit 32 bits for the cast.
        const double t = c + InputOffset;
        const double whole = std::trunc(t);
        b0 = static_cast<int32_t>(whole) & LatticeMask;
        b1 = (b0 + 1) & LatticeMask;
        r0 = t - whole;
        r1 = r0 - 1.0;
    }
};

// The four corner indices of a lattice square.
struct CornerIndices
{
    int32_t b00;
    int32_t b10;
    int32_t b01;
    int32_t b11;

    CornerIndices(const LatticeCoordinate& x, const LatticeCoordinate& y)
    {
        // Hashes x first, then adds y and hashes again. The first digit of a corner's name is its
        // x side, the second its y side.
        const int32_t* p = Tables().permutation;
        const int32_t i = p[x.b0];
        const int32_t j = p[x.b1];
        b00 = p[i + y.b0];
        b10 = p[j + y.b0];
        b01 = p[i + y.b1];
        b11 = p[j + y.b1];
    }
};

double Dot2(int32_t index, double x, double y)
{
    const double* g = Tables().gradients2D[index];
    return g[0] * x + g[1] * y;
}

double Dot3(int32_t index, double x, double y, double z)
{
    const double* g = Tables().gradients3D[index];
    return g[0] * x + g[1] * y + g[2] * z;
}

// One z plane of the 3-D noise.
double Plane3D(const CornerIndices& c, const LatticeCoordinate& x, const LatticeCoordinate& y, int32_t bz,
               double rz)
{
    // The z cell is added to the corner hash and used directly as the gradient index, without
    // another permutation lookup.
    const double sx = Blend(x.r0);
    const double a = Lerp(sx, Dot3(c.b00 + bz, x.r0, y.r0, rz), Dot3(c.b10 + bz, x.r1, y.r0, rz));
    const double b = Lerp(sx, Dot3(c.b01 + bz, x.r0, y.r1, rz), Dot3(c.b11 + bz, x.r1, y.r1, rz));
    return Lerp(Blend(y.r0), a, b);
}

// The octave loop shared by the three dimensions.
template <int N, class Noise>
double FractalSum(double (&position)[N], double alpha, double beta, int32_t octaves, Noise noise)
{
    // The position is scaled in place, so callers hand in a local copy. With alpha 2, beta 2 and
    // three octaves the sum is noise(p) + noise(2p) / 2 + noise(4p) / 4.
    double sum = 0.0;
    double divisor = 1.0;
    for (int32_t octave = 0; octave < octaves; ++octave)
    {
        sum += noise(position) / divisor;
        divisor *= alpha;
        for (double& c : position)
            c *= beta;
    }
    return sum;
}
} // namespace

void VX5PerlinNoise::BuildTables()
{
    // Calling this again draws new tables and so changes all later noise.
    NoiseTables& t = Tables();
    t.pending = false;
    // The order of the draws decides the noise for a given generator state. This loop takes 256 ×
    // 6 = 1,536 draws and the shuffle 255 more.
    for (int32_t i = 0; i < LatticeSize; ++i)
    {
        t.permutation[i] = i;
        t.gradients1D[i] = RandomCoordinate();
        for (double& c : t.gradients2D[i])
            c = RandomCoordinate();
        ScaleToUnit(t.gradients2D[i]);
        for (double& c : t.gradients3D[i])
            c = RandomCoordinate();
        ScaleToUnit(t.gradients3D[i]);
    }
    // Swaps only move values, so the table still holds each number from 0 to 255 once.
    for (int32_t i = LatticeSize - 1; i > 0; --i)
    {
        const int32_t j = VX5Rand() % LatticeSize;
        const int32_t k = t.permutation[i];
        t.permutation[i] = t.permutation[j];
        t.permutation[j] = k;
    }
    // Must run upward: the last two passes read entries 256 and 257, which the first two passes
    // have just written.
    for (int32_t i = 0; i < LatticeSize + 2; ++i)
    {
        t.permutation[LatticeSize + i] = t.permutation[i];
        t.gradients1D[LatticeSize + i] = t.gradients1D[i];
        for (int32_t k = 0; k < 2; ++k)
            t.gradients2D[LatticeSize + i][k] = t.gradients2D[i][k];
        for (int32_t k = 0; k < 3; ++k)
            t.gradients3D[LatticeSize + i][k] = t.gradients3D[i][k];
    }
}

double VX5PerlinNoise::Noise1D(double x)
{
    EnsureTables();
    const LatticeCoordinate c(x);
    const NoiseTables& t = Tables();
    // On a lattice point r0 and the blend weight are both 0, so the noise there is 0.
    const double u = c.r0 * t.gradients1D[t.permutation[c.b0]];
    const double v = c.r1 * t.gradients1D[t.permutation[c.b1]];
    return Lerp(Blend(c.r0), u, v);
}

double VX5PerlinNoise::Noise2D(const double point[2])
{
    EnsureTables();
    const LatticeCoordinate x(point[0]);
    const LatticeCoordinate y(point[1]);
    const CornerIndices c(x, y);
    const double sx = Blend(x.r0);
    const double a = Lerp(sx, Dot2(c.b00, x.r0, y.r0), Dot2(c.b10, x.r1, y.r0));
    const double b = Lerp(sx, Dot2(c.b01, x.r0, y.r1), Dot2(c.b11, x.r1, y.r1));
    return Lerp(Blend(y.r0), a, b);
}

double VX5PerlinNoise::Noise3D(const double point[3])
{
    EnsureTables();
    const LatticeCoordinate x(point[0]);
    const LatticeCoordinate y(point[1]);
    const LatticeCoordinate z(point[2]);
    const CornerIndices c(x, y);
    // Both planes share the x and y hashes; they differ only in the z cell and the z offset.
    const double near = Plane3D(c, x, y, z.b0, z.r0);
    const double far = Plane3D(c, x, y, z.b1, z.r1);
    return Lerp(Blend(z.r0), near, far);
}

double VX5PerlinNoise::FractalSum1D(double x, double alpha, double beta, int32_t octaves)
{
    double position[1] = {x};
    return FractalSum(position, alpha, beta, octaves, [](const double(&p)[1]) { return Noise1D(p[0]); });
}

double VX5PerlinNoise::FractalSum2D(double x, double y, double alpha, double beta, int32_t octaves)
{
    double position[2] = {x, y};
    return FractalSum(position, alpha, beta, octaves, [](const double(&p)[2]) { return Noise2D(p); });
}

double VX5PerlinNoise::FractalSum3D(double x, double y, double z, double alpha, double beta, int32_t octaves)
{
    double position[3] = {x, y, z};
    return FractalSum(position, alpha, beta, octaves, [](const double(&p)[3]) { return Noise3D(p); });
}
