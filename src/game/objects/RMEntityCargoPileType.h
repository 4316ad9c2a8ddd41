// RMEntityCargoPileType: the cargo pile type, as far as the entity manager needs it.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"

// Stands in for the cargo pile type until the cargo piles are built: of its definition it reads the
// variables and the bool "autodestruct" (default false: a pile that the game's clearing deletes),
// and its entities are plain entities.
class RMEntityCargoPileType : public VX5EntityBaseType
{
public:
    RMEntityCargoPileType(VX5App* application, VX5ConfigNode* node);

    VX5EntityBase* CreateEntity() override;
    bool IsAutoDestruct() const { return m_autoDestruct; }
    void SetAutoDestruct(bool autoDestruct) { m_autoDestruct = autoDestruct; }

private:
    bool m_autoDestruct = false;
};
