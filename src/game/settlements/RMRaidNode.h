// RMRaidNode: a raid node of the map, as far as the running game's collections need it.
#pragma once

#include "game/objects/RMCmdObjectNeutralAnswers.h"
#include "vx5/VX5Exception.h"

class VX5TerrainRecordReader;

// Stands in for the raid node until the settlements are built: a commandable object of kinds 19
// and 0 (answering the pure operations neutrally) that the game's raid-node list keeps and whose
// update state the game's reset renews. Its map record is not read yet: the reader refuses it.
class RMRaidNode : public RMCmdObjectNeutralAnswers<RMCmdObject>
{
public:
    explicit RMRaidNode(RMApp* application)
        : RMWorldObject(application), RMCmdObjectNeutralAnswers(application)
    {
    }

    // A commandable object by class that answers only for its own kind and the world object.
    bool IsKindOf(uint32_t kind) const override
    {
        return kind == KindRaidNode || RMWorldObject::IsKindOf(kind);
    }
    uint32_t GetKind() const override { return KindRaidNode; }

    void ReadMapRecord(VX5TerrainRecordReader&, uint32_t)
    {
        VX5_THROW(VX5Exception, L"Error loading raid node. Raid node map records cannot be read yet.");
    }
};
