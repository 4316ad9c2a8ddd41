// RMTerrainPropFixture: a running game whose entity manager knows object meshes, terrain props and a test particle class, with prop types read from definitions and props made of them, for the tests of terrain props.
#pragma once

#include "game/RMGameTestSupport.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/scene/RMEntityTerrainPropType.h"
#include "game/world/RMGame.h"
#include "support/EntityTestSupport.h"
#include "support/TestParticleEmitter.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <memory>
#include <string>
#include <vector>

/*
 The manager holds the one-triangle object mesh ("objectmesh", "rock"), the particle types
 ("testparticles", "smoke") and ("testparticles", "fire") with emitters of the tests' own, and
 whatever prop types a test defines (class "terrainprop"). Props made here are the fixture's and
 go before the game.
*/
class RMTerrainPropFixture : public RMGameFixture
{
protected:
    RMTerrainPropFixture()
    {
        VX5EntityManager* entities = App()->GetEntityManager();
        if (entities == nullptr)
        {
            entities = new VX5EntityManager();
            App()->SetEntityManager(entities);
            entities->Init(App());
        }
        App()->RegisterPrototypes();
        entities->RegisterPrototype(&m_particles, "testparticles");
        Define("<entity><class>objectmesh</class><type>rock</type><numfaces>1</numfaces>"
               "<indices type=\"short\" numvals=\"3\">0, 1, 2</indices><numvertices>3</numvertices>"
               "<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" numvals=\"9\">"
               "0, 0, 0, 0, 1, 0, 1, 0, 0</vertexmap></entity>");
        entities->DefineType({.className = "testparticles", .typeName = "smoke"});
        entities->DefineType({.className = "testparticles", .typeName = "fire"});
        Game().GetGameTime().SetSpeedTable({1.0f});
    }
    ~RMTerrainPropFixture() override { m_props.clear(); }

    // Defines the type of one "entity" element.
    void Define(const std::string& xml)
    {
        m_definitions.push_back(ParseDefinition(App(), xml));
        App()->GetEntityManager()->CreateTypeFromNode(m_definitions.back().definition, false);
    }
    // The prop type named "test" with these keys, defined anew under a name of its own.
    RMEntityTerrainPropType& PropType(const std::string& keys)
    {
        const std::string name = "test" + std::to_string(m_types++);
        Define("<entity><class>terrainprop</class><type>" + name + "</type>" + keys + "</entity>");
        auto* type = dynamic_cast<RMEntityTerrainPropType*>(App()->GetEntityManager()->FindType(
            {.className = "terrainprop", .typeName = name}, RMEntityTerrainPropType::ClassId));
        EXPECT_NE(nullptr, type) << keys;
        return *type;
    }
    // A new prop of the type, kept by the fixture, its clock started now.
    RMEntityTerrainProp& Prop(RMEntityTerrainPropType& type)
    {
        auto* prop = dynamic_cast<RMEntityTerrainProp*>(App()->GetEntityManager()->CreateFromType(&type));
        m_props.emplace_back(prop);
        prop->StampUpdateTime();
        return *prop;
    }
    // Listed (state 2) at the view level, then told so as the register tells it.
    static void List(RMEntityTerrainProp& prop, uint32_t viewLevel)
    {
        prop.viewState = viewLevel != 0 ? 2 : 0;
        prop.viewLevel = viewLevel;
        prop.ReleaseResources();
    }
    // Lets the real milliseconds pass and runs the prop's update as its scheduler does.
    void Pass(RMEntityTerrainProp& prop, float milliseconds)
    {
        Game().GetGameTime().Advance(milliseconds);
        prop.Update();
        prop.StampUpdateTime();
    }

    static const char* RuinKeys()
    {
        return "<mesh type=\"stringlist\">objectmesh, rock</mesh>"
               "<particles type=\"stringlist\">testparticles, smoke, 0.5, 2, -1</particles>"
               "<particles type=\"stringlist\">testparticles, fire, 0, 1, 0</particles>"
               "<particles type=\"stringlist\">testparticles, smoke, -1, 0, 3</particles>";
    }

private:
    TestEmittingPrototype m_particles;
    std::vector<ParsedDefinition> m_definitions;
    std::vector<std::unique_ptr<RMEntityTerrainProp>> m_props;
    int m_types = 0;
};
