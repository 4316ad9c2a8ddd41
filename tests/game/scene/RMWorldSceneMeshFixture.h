// RMWorldSceneMeshFixture: a running game on a headless display with a world scene and a one-triangle mesh type, for the tests of what objects queue in the scene's render lists and the parameters they draw with.
#pragma once

#include "game/RMLoadingTestSupport.h"
#include "game/brigades/RMBrigadeSceneTestSupport.h"
#include "game/world/RMGame.h"
#include "support/EntityTestSupport.h"
#include "support/HeadlessApplication.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

/*
 The application drawn headless at 64 × 48 with the shader parameters registered, the game prepared
 and a world scene of type ("RMWorldScene", "world"). The mesh type is one triangle: what is queued
 and what is set are tested with it, not what it looks like. Derived fixtures call SetUp first and
 stop on its fatal failures; the scene goes in TearDown.
*/
class RMWorldSceneMeshFixture : public RMLoadingFixture
{
protected:
    void SetUp() override
    {
        AttachHeadlessRendering(*App(), 64, 48);
        ASSERT_EQ(1u, App()->VX5App::Init());
        App()->RegisterShaderParams();
        ASSERT_TRUE(App()->GetShaderManager()->RegisterBuiltInParams(App()));
        DefineType("RMWorldScene", "world");
        ASSERT_TRUE(Game().VX5Game::Prepare());
        scene.reset(new RMShaderSlotScene(static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId))));
        m_definition = std::make_unique<ParsedDefinition>(ParseDefinition(
            App(), "<entity><class>objectmesh</class><type>triangle</type><numfaces>1</numfaces>"
                   "<indices type=\"short\" numvals=\"3\">0, 1, 2</indices><numvertices>3</numvertices>"
                   "<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" numvals=\"9\">"
                   "0, 0, 0, 0, 1, 0, 1, 0, 0</vertexmap></entity>"));
        m_meshType = std::make_unique<VX5EntityObjectMeshType>(App(), m_definition->definition);
        m_meshType->IncrementUseCount();
    }
    void TearDown() override { scene.reset(); }

    // A new mesh of the triangle type; the caller owns it.
    VX5EntityMesh* NewMesh() const { return static_cast<VX5EntityMesh*>(m_meshType->CreateEntity()); }
    // The four values of a vector parameter of the shader manager.
    std::vector<float> Vector(uint32_t id) const
    {
        float* value = nullptr;
        EXPECT_TRUE(App()->GetShaderManager()->AccessVectorParam(id, value));
        return value != nullptr ? std::vector<float>(value, value + 4) : std::vector<float>();
    }

    // A shader written into the game's shader folder whose one pass feeds the vertex constants.
    VX5Shader* Shader(const std::string& name, const std::string& constants)
    {
        m_folder.Write("resources/shaders/" + name,
                       "<shader><method><pass><vertexshader language=\"asm\">vs_1_1</vertexshader>" + constants +
                           "</pass></method></shader>");
        VX5Shader* shader = App()->GetShaderManager()->LoadShader(name);
        EXPECT_NE(nullptr, shader);
        return shader;
    }

    std::unique_ptr<RMShaderSlotScene> scene;

private:
    std::unique_ptr<ParsedDefinition> m_definition;
    std::unique_ptr<VX5EntityObjectMeshType> m_meshType;
};
