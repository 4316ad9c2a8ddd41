// RMPressurePlateStatic: a pressure plate over path regions, or a circle around an origin or a city.
#pragma once

#include "game/world/RMPressurePlate.h"
#include "vx5/types/VX5Serialize.h"

#include "vx5/types/SerializerKeyList.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

/*
 A plate whose area is either a list of path regions (a brigade in one of them is on it; radius
 and origin play no part) or a circle: an origin, or the position of a named city, and a radius.
 Positive infinity is the radius of no circle and (0, 0) the origin of none.

 Initialize registers the plate on its regions, or on every region that the flood fill around
 the origin reaches within the radius (RMGame::CollectRegionsInRadius). Its errors are
 VX5Exception: a city or region that does not exist, no regions and no origin, no regions and
 no radius.

 Saved form: the child "name", one child "region" per region id, "radius" (left out for no
 circle, which a missing one reads as), "city" (empty by default) and "origin" ((0, 0) by
 default).
*/
class RMPressurePlateStatic : public RMPressurePlate
{
public:
    static constexpr float NoRadius = std::numeric_limits<float>::infinity();

    explicit RMPressurePlateStatic(const std::wstring& name = std::wstring(), float radius = NoRadius)
        : RMPressurePlate(name), m_radius(radius)
    {
    }

    void Initialize(RMGame& game) override;
    VX5Vector GetOrigin() const override { return m_origin; }
    float GetRadius() const override { return m_radius; }

    std::vector<uint32_t>& GetRegions() { return m_regions; }
    const std::vector<uint32_t>& GetRegions() const { return m_regions; }
    void SetRadius(float radius) { m_radius = radius; }
    const std::wstring& GetCity() const { return m_city; }
    void SetCity(const std::wstring& city) { m_city = city; }
    void SetOrigin(const VX5Vector& origin) { m_origin = origin; }

    virtual void SaveTo(VX5XMLTree& element);
    virtual void LoadFrom(const VX5XMLTree& element);
    // The script command's parameters: the options "-city" (none by default), "-origin" ((0, 0))
    // and "-radius" (no circle), wherever they stand, then the name, the first token they leave.
    // The reader's errors pass on (a missing name, an option without its value, a value that does
    // not read).
    virtual void ReadParameters(SerializerKeyList& list);
    // The same parameters as text, in the order they are read; values at their defaults are left
    // out.
    virtual void AppendParameters(std::wstring& line);

protected:
    // The name as the next positional parameter, and written back as one.
    void ReadName(SerializerKeyList& list);
    void AppendName(std::wstring& line);
    // The child "name" of every plate's saved form.
    void SaveName(VX5XMLTree& element);
    void LoadName(const VX5XMLTree& element);

private:
    std::vector<uint32_t> m_regions;
    float m_radius;
    std::wstring m_city;
    VX5Vector m_origin;
};

template <> class VX5BoundSerializer<RMPressurePlateStatic> : public VX5BoundSerializerBase<RMPressurePlateStatic>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override { Object().SaveTo(element); }
    void DoLoad(const VX5XMLTree& element) override { Object().LoadFrom(element); }
};
