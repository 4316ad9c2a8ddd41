// UnitModeLoadItem: the walk over the unit, building and brigade types.
#include "game/world/UnitModeLoadItem.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5UTF8Strings.h"

namespace
{
// The unit types' class id.
constexpr uint32_t UnitClassId = VX5FourCC("UNIT");
} // namespace

std::string UnitModeLoadItem::NextKey(const std::string& after) const
{
    const VX5EntityManager* entities = m_application != nullptr ? m_application->GetEntityManager() : nullptr;
    if (entities == nullptr)
        return std::string();
    const auto& types = entities->GetTypes();
    for (auto it = after.empty() ? types.begin() : types.upper_bound(after); it != types.end(); ++it)
    {
        const VX5EntityBaseType* type = it->second;
        if (type->IsKindOf(UnitClassId) || type->IsKindOf(RMEntityBuildingType::ClassId) ||
            type->IsKindOf(RMBrigadeType::ClassId))
            return it->first;
    }
    return std::string();
}

int32_t UnitModeLoadItem::Step(float* progress)
{
    if (!m_started)
    {
        m_started = true;
        m_cursor = NextKey(std::string());
    }
    if (!m_cursor.empty())
    {
        VX5WriteLog("Meshes: the mesh layer is not built yet; " + m_cursor + " is not prepared.");
        ++m_workCounter;
        m_cursor = NextKey(m_cursor);
    }
    if (progress != nullptr)
        *progress = m_cursor.empty() ? 1.0f : 0.5f;
    return 1;
}

bool UnitModeLoadItem::IsDone()
{
    if (!m_started)
    {
        m_started = true;
        m_cursor = NextKey(std::string());
    }
    return m_cursor.empty();
}

std::wstring UnitModeLoadItem::GetDetail() const
{
    const size_t bar = m_cursor.find('|');
    return VX5ToWide(bar == std::string::npos ? m_cursor : m_cursor.substr(bar + 1));
}
