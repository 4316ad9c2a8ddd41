// RMTurretTestSupport: the sample game's turret type with its meshes, skeleton and missile, defined in a
// test's entity manager, for the tests of turrets and their owners.
#pragma once

#include "game/app/RMApp.h"
#include "game/settlements/RMEntityTurret.h"
#include "game/settlements/RMEntityTurretType.h"
#include "game/units/RMEntityMissileType.h"
#include "support/AITestWorld.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/Entities/VX5EntityTypePrototype.h"
#include "vx5/xml/VX5XMLTree.h"

#include <memory>
#include <string>

// The class and type names of the sample game's turret.
inline const VX5EntitySpec& RMSampleTurretSpec()
{
    static const VX5EntitySpec spec{.className = "turret", .typeName = "smalltowerturret"};
    return spec;
}

// Defines the sample game's turret type, its base and bow meshes, its skeleton and the missile it
// throws in the application's entity manager (made, with the game's prototypes, when missing);
// the type is defined once per manager.
inline RMEntityTurretType& RMDefineSampleTurret(RMApp& application)
{
    VX5EntityManager& entities = AIEntities(application);
    if (!entities.HasPrototype("turret"))
        application.RegisterPrototypes();
    if (auto* type = entities.FindType(RMSampleTurretSpec(), RMEntityTurretType::ClassId))
        return *static_cast<RMEntityTurretType*>(type);
    const std::filesystem::path folder = SampleGameDir() / "Resources/Entities";
    for (const char* file : {"meshes/turret base.xnt", "meshes/turret bow.xnt", "meshes/turret bones.xnt",
                             "buildings/turret.xnt"})
    {
        VX5XMLTree definition;
        definition.LoadFile((folder / file).wstring());
        VX5EntitySpec spec;
        entities.DefineTypeFromElement(definition, spec);
    }
    // The catapult's stone, without its mesh: a missile that only flies.
    if (entities.FindType({.className = "missile", .typeName = "samplestone"},
                          RMEntityMissileType::ClassId) == nullptr)
        entities.DefineType({.className = "missile", .typeName = "samplestone"});
    return *static_cast<RMEntityTurretType*>(
        entities.FindType(RMSampleTurretSpec(), RMEntityTurretType::ClassId));
}

// The sample turret type with one use counted, for a turret that a test makes itself.
inline RMEntityTurretType* RMCountedSampleTurretType(RMApp& application)
{
    RMEntityTurretType& type = RMDefineSampleTurret(application);
    type.IncrementUseCount();
    return &type;
}

// A turret that refuses its placement, as a turret that fails to initialise would.
class RMRefusingTurret : public RMEntityTurret
{
public:
    explicit RMRefusingTurret(RMEntityTurretType* type) : RMWorldObject(RMAppOf(type)), RMEntityTurret(type)
    {
    }
    bool Place(const OwnerLink&, const VX5Vector&, float, float, const VX5Vector&) override { return false; }

private:
    static RMApp* RMAppOf(const RMEntityTurretType* type)
    {
        return dynamic_cast<RMApp*>(type->GetApplication());
    }
};

// The class "refusingturret": the sample turret's parts, whose turrets refuse their placement.
class RMRefusingTurretPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "refusingturret";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override
    {
        class Type : public RMEntityTurretType
        {
        public:
            using RMEntityTurretType::RMEntityTurretType;
            VX5EntityBase* CreateEntity() override { return new RMRefusingTurret(this); }
        };
        return new Type(application, node);
    }
};

// Defines the refusing turret type "refusingturret" (class and type of that name) with the
// sample turret's skeleton; answers its spec.
inline VX5EntitySpec RMDefineRefusingTurret(RMApp& application)
{
    static RMRefusingTurretPrototype prototype;
    RMDefineSampleTurret(application);
    VX5EntityManager& entities = *application.GetEntityManager();
    const VX5EntitySpec spec{.className = RMRefusingTurretPrototype::ClassKeyword,
                             .typeName = "refusingturret"};
    if (!entities.HasPrototype(RMRefusingTurretPrototype::ClassKeyword))
        entities.RegisterPrototype(&prototype, RMRefusingTurretPrototype::ClassKeyword);
    if (entities.FindType(spec, RMEntityTurretType::ClassId) == nullptr)
    {
        const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(
            &application, "<class>refusingturret</class><type>refusingturret</type>"
                          "<skeletonent type=\"stringlist\">skeleton, turretbones</skeletonent>");
        entities.CreateTypeFromNode(node.get(), false);
    }
    return spec;
}
