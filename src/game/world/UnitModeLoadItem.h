// UnitModeLoadItem: the loading step that prepares the meshes of the unit, building and brigade types for their shaders.
#pragma once

#include "game/world/LoadItem.h"

#include <cstdint>
#include <string>
#include <vector>

class RMSettings;
class VX5Shader;

/*
 A cursor over the entity manager's types (in key order) moves, one type a step, to the next
 type of class "UNIT", "BLDG" or "BRGD". The shaders the meshes are prepared for come from the
 settings (ShaderFilesFor) and are loaded at the first step. A unit type has the level-of-detail
 meshes of each of its modes prepared with every unit shader (RMUnitMode::CacheShaderResources,
 with the "UnitLODBias" setting) and is named in the log. The layers that cache a building's and
 a brigade miniature's shaders are not built yet, so the step names those types in the log
 instead. It writes no progress. Done when the cursor is past the last type; the load-time statistics "Meshes"
 are written once then.
*/
class UnitModeLoadItem : public LoadItem
{
public:
    static constexpr const char* MiniatureShaderFile = "miniatures.shd";

    // The shader files of the two lists, in the order they are loaded.
    struct ShaderFiles
    {
        std::vector<std::string> unit;
        std::vector<std::string> building;
    };
    // Unit shaders: "UnitBasic.shd" without a level-of-detail distance, else "UnitFull.shd" and
    // "UnitDistant.shd"; then "SkinnedUnitShadowMap.shd", "UnitReflect.shd", "UnitRefract.shd" as
    // shadow maps, unit reflections and refractions are on. Building shaders: "Buildings Bump.shd"
    // for the high city shader, else "Buildings Low.shd"; "ShadowVolumeFront.shd" and
    // "ShadowVolumeBack.shd" with shadow volumes; "BuildingReflect.shd" with city reflections.
    static ShaderFiles ShaderFilesFor(const RMSettings& settings);

    using LoadItem::LoadItem;

    int32_t Step(float* progress) override;
    bool IsDone() override;
    std::wstring GetTitle() const override { return L"Loading Meshes"; }
    // The name of the type at the cursor.
    std::wstring GetDetail() const override;

    const std::vector<VX5Shader*>& GetUnitShaders() const { return m_unitShaders; }
    const std::vector<VX5Shader*>& GetBuildingShaders() const { return m_buildingShaders; }
    VX5Shader* GetMiniatureShader() const { return m_miniatureShader; }

private:
    // The key of the next type of the three classes after the given key ("" for the start), or
    // "" when there is none.
    std::string NextKey(const std::string& after) const;
    void Start();
    void LoadShaders();
    // Prepares the modes of the unit type of the key with the unit shaders; false when the key
    // names no unit type. Raises what RMEntityUnitType::CheckMissileType raises.
    bool PrepareUnitType(const std::string& key) const;

    bool m_started = false;
    bool m_stepped = false;
    bool m_statsWritten = false;
    std::string m_cursor;
    uint32_t m_startTime = 0;
    std::vector<VX5Shader*> m_unitShaders;
    std::vector<VX5Shader*> m_buildingShaders;
    VX5Shader* m_miniatureShader = nullptr;
};
