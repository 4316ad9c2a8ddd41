// RMEntityBuff: a buff on a commandable object, as far as the object's icons need it.
#pragma once

#include "vx5/Entities/VX5EntityBase.h"

#include <cstdint>

class RMEntityBuffType;

/*
 Stands in for the buff until the units are built: an entity of a buff type with its state (0
 and 1 shown, 2 on its way out) and its strength. The object that carries it owns it.
*/
class RMEntityBuff : public VX5EntityBase
{
public:
    explicit RMEntityBuff(RMEntityBuffType* type);

    // The buff's own type (the entity's type as a buff type).
    const RMEntityBuffType* GetBuffType() const { return m_buffType; }
    uint32_t GetState() const { return m_state; }
    void SetState(uint32_t state) { m_state = state; }
    float GetStrength() const { return m_strength; }
    void SetStrength(float strength) { m_strength = strength; }

private:
    const RMEntityBuffType* m_buffType;
    uint32_t m_state = 0;
    float m_strength = 0.0f;
};
