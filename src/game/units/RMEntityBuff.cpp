// RMEntityBuff: construction from its type.
#include "game/units/RMEntityBuff.h"

#include "game/units/RMEntityBuffType.h"

RMEntityBuff::RMEntityBuff(RMEntityBuffType* type) : VX5EntityBase(type), m_buffType(type) {}
