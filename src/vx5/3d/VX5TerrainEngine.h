// VX5TerrainEngine: the terrain engine, as far as the running game needs it: the patch grid and the light of the day.
#pragma once

#include "vx5/types/VX5Vector3D.h"

#include <cstdint>

/*
 Stands in for the terrain engine until the terrain layer is built. It holds the map header's grid
 settings (height samples along a patch side in x and in z, the spacing between samples) and
 answers the grid arithmetic over them: which patch column and row a world position lies in, a
 patch spanning (samples - 1) x spacing world units per side. A position left of or above the map
 gives column or row 0. The lighting table of the time of day is not here yet: the light vectors
 are set directly and answered as they are.
*/
class VX5TerrainEngine
{
public:
    // The three light vectors GetLightVector answers.
    enum LightKind : uint32_t
    {
        LightDiffuse = 1,
        LightAmbient = 2,
        LightSpecular = 3,
        LightDirection = 4,
    };

    VX5TerrainEngine() = default;
    VX5TerrainEngine(const VX5TerrainEngine&) = delete;
    VX5TerrainEngine& operator=(const VX5TerrainEngine&) = delete;

    // Samples per patch side in x and z, and the world units between neighbouring samples.
    void SetGrid(uint32_t samplesX, uint32_t samplesZ, float spacing);
    uint32_t GetSamplesX() const { return m_samplesX; }
    uint32_t GetSamplesZ() const { return m_samplesZ; }
    float GetSpacing() const { return m_spacing; }

    // The patch column and row of a world position.
    void GetGridCell(float x, float z, uint32_t& column, uint32_t& row) const;

    // Fills out with the light vector of that kind for the current time of day; a kind without a
    // vector gives (0, 0, 0).
    void GetLightVector(VX5Vector3D& out, uint32_t kind) const;
    void SetLightVector(uint32_t kind, const VX5Vector3D& value);

private:
    uint32_t m_samplesX = 0;
    uint32_t m_samplesZ = 0;
    float m_spacing = 0.0f;
    VX5Vector3D m_lights[4];
};
