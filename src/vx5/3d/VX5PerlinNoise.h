// VX5PerlinNoise: classic lattice gradient noise in one, two and three dimensions, and its
// fractal sums.
#pragma once

#include <cstdint>

// Gradient noise over a 256-cell repeating lattice with a cubic blend between lattice points.
// The tables are filled once, at the first evaluation of any dimension, from the process-wide
// generator (VX5Rand), so they depend on that generator's state at that moment; later seeds
// change nothing. Main thread only: the first evaluation fills the tables without a lock.
// Coordinates below -4096 give the lattice cell of truncation, not of flooring.
namespace VX5PerlinNoise
{
double Noise1D(double x);
double Noise2D(const double point[2]);
double Noise3D(const double point[3]);

// Sum over the octaves of noise(position) / divisor; the divisor is multiplied by alpha and the
// position by beta after each octave. No octaves (0 or negative) give 0.
double FractalSum1D(double x, double alpha, double beta, int32_t octaves);
double FractalSum2D(double x, double y, double alpha, double beta, int32_t octaves);
double FractalSum3D(double x, double y, double z, double alpha, double beta, int32_t octaves);

// Fills the tables from the process-wide generator (1,791 draws). The noise functions call it
// on their first use; users never need to.
void BuildTables();
} // namespace VX5PerlinNoise
