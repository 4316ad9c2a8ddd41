// RMPressurePlateStatic: registering the plate on its regions, and its saved form.
#include "game/world/RMPressurePlateStatic.h"

#include "game/settlements/RMCity.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMDefaultSerializer.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"

#include <algorithm>
#include <cmath>

namespace
{
// Each region lists the plate once.
void RegisterOn(RMPathRegion& region, RMPressurePlate* plate)
{
    // A plate can reach the same region twice, for example when its region list holds an id twice.
    // A second entry would make StepOn test the plate again, and Unbind and Clear rely on no
    // count, so the search here is what keeps entries single.
    std::vector<RMPressurePlate*>& plates = region.GetPlates();
    if (std::find(plates.begin(), plates.end(), plate) == plates.end())
        plates.push_back(plate);
}
} // namespace

void RMPressurePlateStatic::Initialize(RMGame& game)
{
    if (!m_city.empty())
    {
        const RMCity* city = game.FindCityByName(m_city);
        if (city == nullptr)
            VX5_THROW(VX5Exception, L"Could not find city named '" + m_city + L"' while initializing pressure plate named '" +
                                        GetName() + L"'.");
        // The city's position replaces any origin set or loaded before, so the city wins when both
        // are given. The lookup runs even for a plate with regions, and an unknown city raises
        // there too.
        city->GetPosition(m_origin);
    }
    if (!m_regions.empty())
    {
        for (const uint32_t id : m_regions)
        {
            RMPathRegion* region = game.FindPathRegionById(id);
            if (region == nullptr)
                VX5_THROW(VX5Exception, "Path finding region " + std::to_string(id) +
                                            " does not exist while initializing the pressure plate manager.");
            // Regions registered before a missing id raises stay registered at this point;
            // AddPlate's Unbind removes the plate from them.
            RegisterOn(*region, this);
        }
        // Leaves before the origin and radius checks, which apply only to circles.
        return;
    }
    // Both coordinates must be zero to count as no origin: (0, 5) is accepted.
    if (m_origin.x == 0.0f && m_origin.y == 0.0f)
        VX5_THROW(VX5Exception, L"Pressure plate named '" + GetName() + L"' defines no regions and no origin.");
    if (std::isinf(m_radius) && m_radius > 0.0f)
        VX5_THROW(VX5Exception, L"Pressure plate named '" + GetName() + L"' defines no regions and no radius.");
    std::vector<RMPathRegion*> regions;
    // The radius is finite or not positive infinity here. The regions found only decide where the
    // plate is looked up; StepOn still measures each brigade's distance. They are not added to
    // m_regions, so the plate is saved as a circle and collects its regions anew when initialised.
    game.CollectRegionsInRadius(m_origin, m_radius, regions);
    for (RMPathRegion* region : regions)
        RegisterOn(*region, this);
}

void RMPressurePlateStatic::ReadName(SerializerKeyList& list)
{
    // Read into a local first, so a missing name raises before the plate's name is changed.
    std::wstring name;
    VX5Serializer<std::wstring>().Bind(name)->ReadNextParam(list);
    SetName(name);
}

void RMPressurePlateStatic::AppendName(std::wstring& line)
{
    std::wstring name = GetName();
    VX5Serializer<std::wstring>().Bind(name)->AppendParam(line);
}

void RMPressurePlateStatic::ReadParameters(SerializerKeyList& list)
{
    RMDefaultSerializer(std::wstring()).Bind(m_city)->ReadNamedParam(L"-city", list);
    RMDefaultSerializer(VX5Vector()).Bind(m_origin)->ReadNamedParam(L"-origin", list);
    RMDefaultSerializer(NoRadius).Bind(m_radius)->ReadNamedParam(L"-radius", list);
    // The name has no option of its own, so it is read after the named ones have taken their
    // tokens: from "-radius 8 gate" the radius takes 8 and "gate" is left as the name. Region ids
    // have no parameter.
    ReadName(list);
}

void RMPressurePlateStatic::AppendParameters(std::wstring& line)
{
    RMDefaultSerializer(std::wstring()).Bind(m_city)->AppendNamedParam(L"-city", line);
    RMDefaultSerializer(VX5Vector()).Bind(m_origin)->AppendNamedParam(L"-origin", line);
    RMDefaultSerializer(NoRadius).Bind(m_radius)->AppendNamedParam(L"-radius", line);
    AppendName(line);
}

void RMPressurePlateStatic::SaveName(VX5XMLTree& element)
{
    std::wstring name = GetName();
    VX5Serializer<std::wstring>().Bind(name)->SaveChild(L"name", element);
}

void RMPressurePlateStatic::LoadName(const VX5XMLTree& element)
{
    std::wstring name;
    VX5Serializer<std::wstring>().Bind(name)->LoadChildren(L"name", element);
    SetName(name);
}

void RMPressurePlateStatic::SaveTo(VX5XMLTree& element)
{
    SaveName(element);
    VX5SznContainer regions(m_regions);
    VX5Serializer<decltype(regions)>().Bind(regions)->SaveChild(L"region", element);
    RMDefaultSerializer(NoRadius).Bind(m_radius)->SaveChild(L"radius", element);
    RMDefaultSerializer(std::wstring()).Bind(m_city)->SaveChild(L"city", element);
    // After Initialize the origin of a city plate holds the city's position, so both are saved;
    // the next Initialize looks the city up again and overwrites the loaded origin.
    RMDefaultSerializer(VX5Vector()).Bind(m_origin)->SaveChild(L"origin", element);
}

void RMPressurePlateStatic::LoadFrom(const VX5XMLTree& element)
{
    LoadName(element);
    VX5SznContainer regions(m_regions);
    VX5Serializer<decltype(regions)>().Bind(regions)->LoadChildren(L"region", element);
    RMDefaultSerializer(NoRadius).Bind(m_radius)->LoadChildren(L"radius", element);
    RMDefaultSerializer(std::wstring()).Bind(m_city)->LoadChildren(L"city", element);
    RMDefaultSerializer(VX5Vector()).Bind(m_origin)->LoadChildren(L"origin", element);
}
