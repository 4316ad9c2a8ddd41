// RMBrigadePediaStats: the block of a brigade type's numbers that its encyclopedia article shows.
#pragma once

#include <memory>

class RMBrigadeType;
class VX5XMLTree;

// Stands in for the brigade type's own statistics block until the type builds it: an element
// without name holding one paragraph that names the type. The caller owns the tree.
std::unique_ptr<VX5XMLTree> RMBuildBrigadePediaStats(const RMBrigadeType& type);
