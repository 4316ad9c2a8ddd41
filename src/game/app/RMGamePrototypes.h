// RMGamePrototypes: the registration of the game's 44 entity prototypes with the entity manager.
#pragma once

#include <cstddef>
#include <span>

class VX5EntityManager;

// The number of game classes, and their class names in registration order.
inline constexpr size_t RMGamePrototypeCount = 44;
std::span<const char* const, RMGamePrototypeCount> RMGamePrototypeClassNames();

// Registers one prototype for each game class under its class name, in the order of the names.
// Each prototype is one process-wide object, made the first time and kept until the program ends;
// the entity manager holds plain pointers to them. A name registered before (an engine class)
// keeps its first prototype, so the game adds classes but replaces none.
void RMRegisterGamePrototypes(VX5EntityManager& entityManager);
