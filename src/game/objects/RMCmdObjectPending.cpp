// RMCmdObject: the base bodies that belong to the object's later topics (tag texts), neutral, or the least of them, until those topics bring them.
#include "game/objects/RMCmdObject.h"

// Each answer below is the neutral one that lets the rest of the game run while the topic that
// owns the body is missing: nothing happens, nothing is taken, nothing is refused.

void RMCmdObject::BuildProgressTooltip(RMObjectTag&) {}
