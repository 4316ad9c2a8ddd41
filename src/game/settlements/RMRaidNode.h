// RMRaidNode: a raid node of the map, as far as the running game's collections need it.
#pragma once

#include "game/objects/RMCmdObject.h"
#include "vx5/VX5Exception.h"

class VX5TerrainRecordReader;

// Stands in for the raid node until the settlements are built: a commandable object that the
// game's raid-node list keeps and whose update state the game's reset renews. Its map record is
// not read yet: the reader refuses it.
class RMRaidNode : public RMCmdObject
{
public:
    using RMCmdObject::RMCmdObject;

    void ReadMapRecord(VX5TerrainRecordReader&, uint32_t)
    {
        VX5_THROW(VX5Exception, L"Error loading raid node. Raid node map records cannot be read yet.");
    }
};
