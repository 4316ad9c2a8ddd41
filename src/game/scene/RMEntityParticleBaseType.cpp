// RMEntityParticleBaseType: the flag, the class id and the view rule.
#include "game/scene/RMEntityParticleBaseType.h"

#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Random.h"

#include <cmath>
#include <memory>

// Supplies what the particle kinds share: reading keys, drawing random values, storing new
// particles and locating an emitter. It also decides each frame whether a type's particles are
// advanced or thrown away, from the strategy-map flag read here and two blends passed in by the
// caller.
RMEntityParticleBaseType::RMEntityParticleBaseType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityParticleSystemType(application, node)
{
    if (node != nullptr && node->FirstChild("showstrategymap"))
        node->ReadChildBool(m_showStrategyMap);
}

bool RMEntityParticleBaseType::IsKindOf(uint32_t classId) const
{
    // Answers for its own id first, then defers to the parent, so a type also counts as each of
    // its ancestors' kinds.
    return classId == ClassId || VX5EntityParticleSystemType::IsKindOf(classId);
}

RMEntityParticleBaseType::ViewStep RMEntityParticleBaseType::ChooseViewStep(bool showStrategyMap,
                                                                            float strategyMapBlend,
                                                                            float secondBlend)
{
    // Must come first: at full blend an unflagged type is cleared even if the second blend would
    // let it update.
    if (strategyMapBlend >= 1.0f && !showStrategyMap)
        return ViewStep::Clear;
    // Mid-transition, blends 0.5 and 0.3 update both sorts; 0.5 and 0.1 fall through, clearing a
    // flagged type.
    if (strategyMapBlend > 0.0f && secondBlend >= 0.25f)
        return ViewStep::Update;
    return showStrategyMap ? ViewStep::Clear : ViewStep::Update;
}

void RMEntityParticleBaseType::UpdateForView(float frameTime, float strategyMapBlend, float secondBlend)
{
    // Clearing discards the particles rather than hiding them, so none reappear when the view
    // returns.
    if (ChooseViewStep(m_showStrategyMap, strategyMapBlend, secondBlend) == ViewStep::Clear)
        ClearParticles();
    else
        UpdateParticles(frameTime);
}

float RMEntityParticleBaseType::DrawU()
{
    return static_cast<float>(VX5Rand() % 1000) / 1000.0f;
}

float RMEntityParticleBaseType::DrawW()
{
    // Remainder 0 gives -1, 1000 gives 0 and 1999 gives 0.999; 1 itself is never reached.
    return static_cast<float>(VX5Rand() % 2000 - 1000) / 1000.0f;
}

void RMEntityParticleBaseType::ReadKey(VX5ConfigNode* node, const char* key, float* out, uint32_t count)
{
    // FirstChild has to run before the read, which takes no key and works on the child just found.
    if (node != nullptr && node->FirstChild(key))
        node->ReadChildFloats(out, count);
}

void RMEntityParticleBaseType::ReadKey(VX5ConfigNode* node, const char* key, Range& out)
{
    // Preloading the current bounds lets a missing key write the same values back.
    float values[2] = {out.first, out.second};
    ReadKey(node, key, values, 2);
    out = Range{values[0], values[1]};
}

void RMEntityParticleBaseType::Spawn(const VX5Vector3D& position, const VX5Vector3D& velocity, float size, float alpha)
{
    // The particle is handed over by unique_ptr, so the type owns it from here. Its progress
    // starts at 0.
    AppendParticle(std::make_unique<VX5Particle>(position, velocity, size, VX5Colour{1.0f, 1.0f, 1.0f, alpha}, 0.0f));
}

void RMEntityParticleBaseType::Normalize2D(float& a, float& b)
{
    const float length = std::sqrt(a * a + b * b);
    if (length == 0.0f)
        return;
    a /= length;
    b /= length;
}

VX5Vector3D RMEntityParticleBaseType::EmitterPosition(const VX5EntityMesh& emitter)
{
    const VX5Matrix& world = emitter.GetWorldMatrix();
    // The translation sits in the matrix's fourth row, not its fourth column.
    return VX5Vector3D(world.m[3][0], world.m[3][1], world.m[3][2]);
}
