// RMEntityFormation: a brigade's formation, as far as the commandable objects' reach test needs it.
#pragma once

#include "vx5/types/VX5Vector.h"

#include <limits>
#include <vector>

/*
 Stands in for the formation until the formations are built: the world positions of its unit
 places, and the squared distance from a point to the nearest of them (infinite for a formation
 without places).
*/
class RMEntityFormation
{
public:
    void AddPlace(const VX5Vector& place) { m_places.push_back(place); }
    float GetDistanceSquaredTo(const VX5Vector& point) const
    {
        float nearest = std::numeric_limits<float>::infinity();
        for (const VX5Vector& place : m_places)
        {
            const float distance = VX5Vector::DistanceSquared(place, point);
            if (distance < nearest)
                nearest = distance;
        }
        return nearest;
    }

private:
    std::vector<VX5Vector> m_places;
};
