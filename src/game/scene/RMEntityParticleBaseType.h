// RMEntityParticleBaseType: the base of the game's particle kinds: the strategy-map flag, the class id
// and the per-frame rule that keeps a kind's particles only in the view it belongs to.
#pragma once

#include "vx5/3d/VX5EntityParticleSystemType.h"
#include "vx5/types/VX5Vector3D.h"

#include <cstdint>

class VX5EntityMesh;

/*
 A particle type of the game. Its definition gives, after the engine's particle keys,
 "showstrategymap" (false by default): whether its particles belong to the strategy map rather
 than to the 3-D view. The base type itself creates no entity; the emitter kinds (dust, fire,
 harvest, smoke) make emitters, the pool kinds (blood, splash, splinter, stone impact, wave) refuse
 and have particles spawned into them by game code.

 The kinds draw their random values from the process-wide generator (VX5Rand) in a fixed order,
 so that a seeded generator gives the same particles every time:
   u = (rand % 1000) / 1000 in [0, 0.999], w = (rand % 2000 - 1000) / 1000 in [-1, 0.999].

 Main thread only.
*/
class RMEntityParticleBaseType : public VX5EntityParticleSystemType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("PRTB");

    // What a type does in a frame, by its flag and the scene's two blends.
    enum class ViewStep
    {
        Update,
        Clear,
    };

    RMEntityParticleBaseType(VX5App* application, VX5ConfigNode* node);

    bool IsKindOf(uint32_t classId) const override;

    // With the strategy-map blend at 1 or more, an unflagged type is cleared; otherwise, with the
    // blend above 0 and the second blend (the miniature factor) at least 0.25, any type updates;
    // in the remaining views a flagged type is cleared and an unflagged one updates.
    static ViewStep ChooseViewStep(bool showStrategyMap, float strategyMapBlend, float secondBlend);
    // Once a frame: clears the particles or updates them by frameTime milliseconds, as
    // ChooseViewStep says for this type.
    void UpdateForView(float frameTime, float strategyMapBlend, float secondBlend);

    bool ShowsOnStrategyMap() const { return m_showStrategyMap; }

    // The two random values of the kinds' rules (see the class comment).
    static float DrawU();
    static float DrawW();

    // A key of two values: a lower and an upper bound, in the definition's order.
    struct Range
    {
        float first;
        float second;
        // first + t x (second - first).
        float At(float t) const { return first + t * (second - first); }
    };

    // Where an emitter emits: the translation of its world matrix.
    static VX5Vector3D EmitterPosition(const VX5EntityMesh& emitter);
    // (a, b) scaled to length 1; (0, 0) stays (0, 0), so that a draw of two zeros gives no
    // direction rather than non-finite values.
    static void Normalize2D(float& a, float& b);

protected:
    // Reads count floats of the key into out when the definition has it; a missing key (or
    // missing values) keeps what out held.
    static void ReadKey(VX5ConfigNode* node, const char* key, float* out, uint32_t count);
    static void ReadKey(VX5ConfigNode* node, const char* key, Range& out);
    // A new particle at the position with velocity, size, colour (1, 1, 1, alpha) and progress.
    void Spawn(const VX5Vector3D& position, const VX5Vector3D& velocity, float size, float alpha);

private:
    bool m_showStrategyMap = false;
};
