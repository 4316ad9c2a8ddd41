// RMBrigadeSceneTestSupport: brigades whose units stand ready to be drawn by the world scene, for the tests of brigades on screen.
#pragma once

#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMUnitMode.h"
#include "support/EntityTestSupport.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5EntitySkeletonType.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5ResourceManager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// A scene whose shader slots a test fills itself.
class RMShaderSlotScene : public RMEntityWorldScene
{
public:
    using RMEntityWorldScene::RMEntityWorldScene;
    void SetShader(uint32_t slot, VX5Shader* shader) { shaders[slot] = shader; }
};

/*
 The parts of drawable brigades, made for an application with a resource manager: a flat square
 mesh (side 8 in the model, scaled by the mode's height range over 0.075), a one-bone rest
 skeleton, the unit type "sampleinfantry" whose one mode "foot" draws that mesh as its only level
 of detail with the skin texture "skin.png" (never read from disk), and a line formation. A
 brigade made here is of a type of its own with that unit and formation, in the game's brigade
 list, discovered and out of fog.
*/
class RMBrigadeSceneParts
{
public:
    RMBrigadeSceneParts(RMApp* application, float heightRange) : m_application(application)
    {
        m_definitions.push_back(ParseDefinition(
            application,
            "<entity><class>objectmesh</class><type>square</type><numfaces>2</numfaces>"
            "<indices type=\"short\" numvals=\"6\">0, 1, 2, 2, 1, 3</indices><numvertices>4</numvertices>"
            "<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" numvals=\"12\">"
            "-4, 0, -4, 4, 0, -4, -4, 0, 4, 4, 0, 4</vertexmap></entity>"));
        m_mesh = std::make_unique<VX5EntityObjectMeshType>(application, m_definitions.back().definition);
        m_mesh->IncrementUseCount();
        m_definitions.push_back(ParseDefinition(
            application, "<entity><class>skeleton</class><type>rest</type><numbones>1</numbones>"
                         "<restoffsets type=\"stringlist\">1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1</restoffsets>"
                         "<skeletonstate><duration>1</duration></skeletonstate></entity>"));
        m_skeleton = std::make_unique<VX5EntitySkeletonType>(application, m_definitions.back().definition);
        m_skeleton->IncrementUseCount();
        m_definitions.push_back(ParseDefinition(
            application, "<entity><class>unit</class><type>sampleinfantry</type><mode><id>foot</id><heightrange "
                         "type=\"stringlist\">" +
                             std::to_string(heightRange) + ", " + std::to_string(heightRange) +
                             "</heightrange><action actiontype=\"Idle\"/></mode></entity>"));
        m_unit = std::make_unique<RMEntityUnitType>(application, m_definitions.back().definition);
        RMUnitMode& foot = *m_unit->GetMode(0);
        auto lod = std::make_unique<RMUnitLod>();
        lod->mesh = m_mesh.get();
        foot.lod.push_back(std::move(lod));
        foot.skinTexture = VX5ResourceHolder<VX5TextureResource>(
            application->GetResourceManager()->GetTexture("skin.png", VX5ResourceManager::TextureNoCache));
        m_definitions.push_back(ParseDefinition(application, "<entity><class>formationbox</class><type>line</type></entity>"));
        m_line = std::make_unique<RMEntityFormationBoxType>(application, m_definitions.back().definition);
    }
    ~RMBrigadeSceneParts()
    {
        // The brigades let their units go before the types do.
        m_brigades.clear();
    }

    RMEntityUnitType& UnitType() const { return *m_unit; }
    VX5EntityObjectMeshType& Mesh() const { return *m_mesh; }

    // A brigade of the faction at the map point facing +y, with count units recruited but not
    // made (the brigade is not cached).
    RMSelfTypedBrigade& Brigade(int32_t faction, const VX5Vector& point, uint32_t count)
    {
        m_brigades.push_back(std::make_unique<RMSelfTypedBrigade>(m_application));
        RMSelfTypedBrigade& brigade = *m_brigades.back();
        brigade.faction = faction;
        RMBrigadeType& type = brigade.OwnType();
        type.unit = {{m_unit.get(), 0, 0, 1.0f}};
        type.formation[1] = m_line.get();
        type.defaultformation = 1;
        brigade.SetPosition(point);
        brigade.centre = point;
        brigade.dir = VX5Vector(0.0f, 1.0f);
        brigade.discovered = 1;
        brigade.fogHidden = 0;
        brigade.InitUnits();
        brigade.RecruitUnits(count);
        return brigade;
    }
    // A brigade whose units were made by hand at the map points, marked cached (caching itself
    // needs the map's regions, which these tests do without); the units are not seen yet.
    RMSelfTypedBrigade& MadeBrigade(const VX5Vector& point, const std::vector<VX5Vector>& unitPoints)
    {
        RMSelfTypedBrigade& brigade = Brigade(0, point, 0);
        for (const VX5Vector& at : unitPoints)
            UnitOf(brigade, at, 0.0f).visible = 0;
        brigade.SetFlag(RMBrigade::FlagCached, true);
        return brigade;
    }
    // The brigade goes, as the scheduler deletes a defunct one: out of the game with its units.
    void Destroy(const RMBrigade& brigade)
    {
        std::erase_if(m_brigades, [&](const auto& held) { return held.get() == &brigade; });
    }
    // A unit of the brigade's unit type made by hand for it, standing at the map point and height
    // and seen by the scene.
    RMEntityUnit& UnitOf(RMBrigade& brigade, const VX5Vector& point, float height)
    {
        auto& unit = *new RMEntityUnit(m_unit.get());
        unit.SetBrigade(&brigade);
        brigade.units.emplace_back(m_unit.get(), &unit);
        unit.position = point;
        unit.height = height;
        unit.visible = 1;
        Pose(unit);
        return unit;
    }
    // Gives the unit the rest skeleton, so that it can be drawn, and has its pose rebuilt.
    void Pose(RMEntityUnit& unit) const
    {
        unit.poseDirty = 1;
        m_skeleton->IncrementUseCount();
        unit.skeleton.reset(m_skeleton->CreateEntity());
    }

    // The game's render camera at the world position looking at the world target.
    static void PlaceCamera(VX5Camera& camera, const VX5Vector3D& position, const VX5Vector3D& target)
    {
        camera.SetAspectRatio(1.0f);
        camera.SetNearDistance(1.0f);
        camera.SetPosition(position);
        camera.LookAt(target.x, target.y, target.z);
        camera.Update();
    }

private:
    RMApp* m_application;
    std::vector<ParsedDefinition> m_definitions;
    std::unique_ptr<VX5EntityObjectMeshType> m_mesh;
    std::unique_ptr<VX5EntitySkeletonType> m_skeleton;
    std::unique_ptr<RMEntityUnitType> m_unit;
    std::unique_ptr<RMEntityFormationBoxType> m_line;
    std::vector<std::unique_ptr<RMSelfTypedBrigade>> m_brigades;
};
