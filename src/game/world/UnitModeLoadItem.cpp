// UnitModeLoadItem: the shader lists and the walk over the unit, building and brigade types.
#include "game/world/UnitModeLoadItem.h"

#include "game/app/RMApp.h"
#include "game/app/RMSettings.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/frontend/RMEntityLoadingScene.h"
#include "game/settlements/RMBuildingEntities.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/units/RMEntityUnitType.h"
#include "platform/PlatformClock.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5UTF8Strings.h"

// Prepares unit, building and brigade types for the shaders that the settings call for, one type a
// step. The first step loads the shader lists, and each step then prepares the type under m_cursor
// and lets NextKey find the following one. The cursor is a key of the entity manager's type map,
// and an empty cursor means that the walk is over. Start sets the cursor once, whether Step or
// IsDone is called first.
UnitModeLoadItem::ShaderFiles UnitModeLoadItem::ShaderFilesFor(const RMSettings& settings)
{
    ShaderFiles files;
    // A distance of zero or less selects the single basic shader instead of the full and distant
    // pair. With distance 0 and shadow maps on, the unit list is UnitBasic.shd and then
    // SkinnedUnitShadowMap.shd.
    if (settings.unitShaderLODDist <= 0.0f)
        files.unit.push_back("UnitBasic.shd");
    else
    {
        files.unit.push_back("UnitFull.shd");
        files.unit.push_back("UnitDistant.shd");
    }
    if (settings.shadowMap)
        files.unit.push_back("SkinnedUnitShadowMap.shd");
    if (settings.unitReflections)
        files.unit.push_back("UnitReflect.shd");
    if (settings.unitRefractions)
        files.unit.push_back("UnitRefract.shd");
    files.building.push_back(settings.cityShader == RMSettings::CityShader::High ? "Buildings Bump.shd"
                                                                                : "Buildings Low.shd");
    if (settings.shadowVolumes)
    {
        files.building.push_back("ShadowVolumeFront.shd");
        files.building.push_back("ShadowVolumeBack.shd");
    }
    // The reflection shader follows the reflection setting.
    if (settings.cityReflections)
        files.building.push_back("BuildingReflect.shd");
    return files;
}

// Answers the first key after the given one whose type is a unit, building or brigade type, or an
// empty string when none is left or there is no entity manager. An empty argument starts from the
// beginning.
std::string UnitModeLoadItem::NextKey(const std::string& after) const
{
    const VX5EntityManager* entities = m_application != nullptr ? m_application->GetEntityManager() : nullptr;
    if (entities == nullptr)
        return std::string();
    const auto& types = entities->GetTypes();
    // Searching by key instead of keeping an iterator lets the walk resume correctly even if types
    // were added to the map between steps; upper_bound leaves out the key just done.
    for (auto it = after.empty() ? types.begin() : types.upper_bound(after); it != types.end(); ++it)
    {
        const VX5EntityBaseType* type = it->second;
        if (type->IsKindOf(RMEntityUnitType::ClassId) || type->IsKindOf(RMEntityBuildingType::ClassId) ||
            type->IsKindOf(RMBrigadeType::ClassId))
            return it->first;
    }
    return std::string();
}

// Only finds the first key. Shader loading stays in Step, so asking IsDone early does not trigger
// it.
void UnitModeLoadItem::Start()
{
    if (m_started)
        return;
    m_started = true;
    m_cursor = NextKey(std::string());
}

void UnitModeLoadItem::LoadShaders()
{
    VX5ShaderManager* shaders = m_application != nullptr ? m_application->GetShaderManager() : nullptr;
    if (shaders == nullptr)
        return;
    const ShaderFiles files = ShaderFilesFor(m_application->GetSettings());
    for (const std::string& file : files.unit)
        m_unitShaders.push_back(shaders->LoadShader(file));
    for (const std::string& file : files.building)
        m_buildingShaders.push_back(shaders->LoadShader(file));
    // Kept apart from the lists because it serves both the buildings and the miniatures of
    // brigades.
    m_miniatureShader = shaders->LoadShader(MiniatureShaderFile);
}

// Answers false when the key is unknown or its type is not a unit type, which tells Step to try
// the other kinds. The caller must have an application and an entity manager.
bool UnitModeLoadItem::PrepareUnitType(const std::string& key) const
{
    const auto& types = m_application->GetEntityManager()->GetTypes();
    const auto found = types.find(key);
    auto* type = found != types.end() ? dynamic_cast<RMEntityUnitType*>(found->second) : nullptr;
    if (type == nullptr)
        return false;
    // Every definition is read by now, so a missile named by no type is refused here, before a
    // throw in play would meet it.
    type->CheckMissileType();
    const float lodBias = m_application->GetSettings().unitLODBias;
    // Every mode that exists is cached once for each unit shader, so three shaders mean three
    // calls per mode; empty mode slots are passed over.
    for (int32_t index = 0; index < RMEntityUnitType::ModeCount; ++index)
        if (RMUnitMode* mode = type->GetMode(index))
            for (VX5Shader* shader : m_unitShaders)
                mode->CacheShaderResources(shader, lodBias);
    return true;
}

// The progress argument is left unnamed and is never written; the work counter and the cursor are
// what move.
int32_t UnitModeLoadItem::Step(float*)
{
    // The shaders must be loaded before any type is prepared: with empty lists the loops over them
    // would cache nothing for that type, and the walk does not come back to it.
    if (!m_stepped)
    {
        m_stepped = true;
        m_startTime = PlatformSystemClock().GetMilliseconds();
        LoadShaders();
    }
    Start();
    if (!m_cursor.empty())
    {
        // A cursor that is not empty came from NextKey, which needs the application and its entity
        // manager, so neither is checked again here.
        VX5EntityBaseType* type = m_application->GetEntityManager()->GetTypes().at(m_cursor);
        if (PrepareUnitType(m_cursor))
            VX5WriteLog("Meshes: " + m_cursor + " prepared with " + std::to_string(m_unitShaders.size()) +
                        " unit shaders.");
        else if (auto* building = dynamic_cast<RMEntityBuildingType*>(type))
            building->PrepareForShaders(m_buildingShaders, m_miniatureShader);
        else if (auto* brigade = dynamic_cast<RMBrigadeType*>(type); brigade != nullptr &&
                                                                    !brigade->miniatureent.typeName.empty())
            RMPrepareForShader(m_application->GetEntityManager()->FindType(brigade->miniatureent,
                                                                           VX5EntityMeshType::ClassId),
                               m_miniatureShader);
        // Counts each type visited, including a brigade type that names no miniature and so had
        // nothing to prepare.
        ++m_workCounter;
        m_cursor = NextKey(m_cursor);
    }
    // Tested after the cursor has moved, so the step that prepares the last type also writes the
    // time; with no types at all the first step does.
    if (m_cursor.empty() && !m_statsWritten)
    {
        m_statsWritten = true;
        RMEntityLoadingScene::WriteLoadStats("Meshes", m_startTime, PlatformSystemClock().GetMilliseconds());
    }
    return 1;
}

bool UnitModeLoadItem::IsDone()
{
    Start();
    return m_cursor.empty();
}

// Shows the type that the next step will prepare, without the part of its key up to the first bar:
// "a|b" gives "b", and a key without a bar is shown whole.
std::wstring UnitModeLoadItem::GetDetail() const
{
    const size_t bar = m_cursor.find('|');
    return VX5ToWide(bar == std::string::npos ? m_cursor : m_cursor.substr(bar + 1));
}
