// Tests of the game's particle base prototype over the sample game's chimney smoke: the definition of
// class "particlebase" builds a particle type with the sample shader, its colours and its rates.
#include "game/scene/RMEntityParticleBasePrototype.h"
#include "game/scene/RMEntityParticleBaseType.h"

#include "support/MeshTestApplication.h"
#include "support/TestPaths.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

TEST(RMEntityParticleBasePrototype, ShouldBuildTheSampleChimneySmokeAsAParticleType)
{
    MeshTestApplication app(true);
    ASSERT_EQ(1u, app.Init());
    std::ifstream file(SampleGameDir() / "Resources/Entities/meshes/chimney smoke.xnt", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    auto document = app.Definition(text.str());
    ASSERT_TRUE(document->FirstChild("entity"));
    RMEntityParticleBasePrototype prototype;
    const std::unique_ptr<VX5EntityBaseType> built(prototype.CreateType(&app, document->CurrentChild()));
    const auto* type = dynamic_cast<const RMEntityParticleBaseType*>(built.get());
    ASSERT_NE(nullptr, type);
    EXPECT_TRUE(type->IsKindOf(VX5FourCC("PSYS")));
    EXPECT_EQ(app.Shaders().LoadShader("Particles.shd"), type->GetShader());
    EXPECT_EQ(0x142u, type->GetFVF());
    EXPECT_EQ(400, type->GetMaxParticles());
    EXPECT_EQ(2.0f, type->GetMinRate());
    EXPECT_EQ(4.0f, type->GetMaxRate());
}
