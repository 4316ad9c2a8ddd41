// RMEntityBuff: a status buff a commandable object shows: its fade in, flashing and fade out, and its camera-facing icon quad.
#pragma once

#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/types/VX5Vector3D.h"

#include <cstdint>
#include <string_view>

class RMEntityBuffType;
struct RMQuadVertex;

/*
 A buff is an entity of a buff type, owned by the object that carries it (at most one per kind).
 It only animates its display alpha: fading in at 2 per second, shown (with a flash rate, a
 triangle wave between 1.0 and 0.5 once per period), fading out at 2 per second, then gone, after
 which its owner destroys it. Its strength is the number the owner attaches to it; the icon quad
 carries it in every vertex. Main thread only.
*/
class RMEntityBuff : public VX5EntityBase
{
public:
    enum State : uint32_t
    {
        FadingIn = 0,
        Shown = 1,
        FadingOut = 2,
        Gone = 3,
    };
    static constexpr float DefaultSize = 0.4f;
    // Alpha per second while fading.
    static constexpr float FadeRate = 2.0f;

    explicit RMEntityBuff(RMEntityBuffType* type);

    // The kind index of the name, compared exactly with the 32 kind names; raises VX5Exception
    // "Unknown buff type: %s" for any other name.
    static int32_t GetBuffType(std::string_view name);

    // The buff's own type (the entity's type as a buff type).
    const RMEntityBuffType* GetBuffType() const { return m_buffType; }
    uint32_t GetState() const { return m_state; }
    void SetState(uint32_t state) { m_state = state; }
    float GetStrength() const { return m_strength; }
    void SetStrength(float strength) { m_strength = strength; }
    float GetAlpha() const { return m_alpha; }
    float GetFlashTimer() const { return m_flashTimer; }
    float GetSize() const { return m_size; }

    // Advances the alpha by the milliseconds since the owner's last update (see the class comment).
    void Think(float milliseconds) override;
    // The buff starts fading out.
    void FadeOut() { m_state = FadingOut; }
    // With room left (remaining above 0) writes the icon quad at the cursor as four vertices (top
    // left, top right, bottom left, bottom right) about centre along the camera's unit axes right
    // and up (render order), of side size x scale, white at the buff's alpha x alphaFactor, with
    // the corners of the type's three texture rectangles and the strength; then advances the
    // cursor by 4 and lowers remaining by 1. Without room nothing is written.
    void AddBillboard(const VX5Vector3D& centre, const VX5Vector3D& right, const VX5Vector3D& up, float alphaFactor,
                      float scale, RMQuadVertex*& cursor, int32_t& remaining) const;

private:
    const RMEntityBuffType* m_buffType;
    uint32_t m_state = FadingIn;
    float m_size = DefaultSize;
    float m_alpha = 0.0f;
    float m_flashTimer = 0.0f;
    float m_strength = 0.0f;
};
