// RMParticleTypeTestSupport: a fixture that defines the game's particle types from definition text,
// and the draws the kinds' rules take from a seeded generator.
#pragma once

#include "game/app/RMGamePrototypes.h"
#include "support/MeshTestApplication.h"
#include "vx5/3d/VX5Particle.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class RMParticleTypeFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1u, m_app.Init());
        if (m_app.GetEntityManager() == nullptr)
        {
            // The application owns it from here.
            auto* entities = new VX5EntityManager();
            m_app.SetEntityManager(entities);
            entities->Init(&m_app);
        }
        RMRegisterGamePrototypes(Entities());
    }

    VX5EntityManager& Entities() const { return *m_app.GetEntityManager(); }
    MeshTestApplication& App() { return m_app; }

    // The type of the class named "test" with the keys (XML elements) after the class and type.
    VX5EntityBaseType* Define(const std::string& className, const std::string& keys, const std::string& name = "test")
    {
        std::unique_ptr<VX5ConfigNode> document = m_app.Definition("<entity><class>" + className + "</class><type>" +
                                                                   name + "</type>" + keys + "</entity>");
        if (!document->FirstChild("entity"))
            return nullptr;
        const VX5EntitySpec* spec = Entities().CreateTypeFromNode(document->CurrentChild(), false);
        return spec != nullptr ? Entities().FindType(*spec, VX5EntityManager::AnyClass) : nullptr;
    }
    // A type of its own name each time ("test", "test1", ...).
    template <class Type> Type& DefineAs(const std::string& className, const std::string& keys = "")
    {
        const std::string name = m_defined == 0 ? "test" : "test" + std::to_string(m_defined);
        ++m_defined;
        auto* type = dynamic_cast<Type*>(Define(className, keys, name));
        EXPECT_NE(nullptr, type) << className;
        if (type == nullptr)
            throw std::runtime_error("no type of " + className);
        return *type;
    }

    // The type's particles, oldest first.
    static std::vector<VX5Particle> Particles(const VX5EntityParticleSystemType& type)
    {
        std::vector<VX5Particle> out;
        for (const auto& particle : type.GetParticles())
            out.push_back(*particle);
        return out;
    }

private:
    MeshTestApplication m_app;
    int m_defined = 0;
};

// The values u and w that the seeded generator gives, in order, computed here from its raw draws.
class RMSeededDraws
{
public:
    explicit RMSeededDraws(uint32_t seed) : m_generator(seed) { VX5SRand(seed); }
    float U() { return static_cast<float>(m_generator.Next() % 1000) / 1000.0f; }
    float W() { return static_cast<float>(m_generator.Next() % 2000 - 1000) / 1000.0f; }

private:
    VX5Random m_generator;
};
