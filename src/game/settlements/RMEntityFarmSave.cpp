// RMEntityFarm: the farm's part of the building's saved record.
#include "game/settlements/RMEntityFarm.h"

#include "vx5/types/VX5Serialize.h"

// Saves and restores the farm's burnlevel as a child element of that name, each time through a
// local float. Loading starts from 0, and activeburnlevel is not part of this record.
void RMEntityFarm::SaveOwnRecord(VX5XMLTree& element) const
{
    float level = burnlevel;
    VX5Serializer<float> key;
    key.SetDefault(0.0f);
    key.Bind(level)->SaveChild(L"burnlevel", element);
}

void RMEntityFarm::LoadOwnRecord(const VX5XMLTree& element)
{
    float level = 0.0f;
    VX5Serializer<float> key;
    key.SetDefault(0.0f);
    key.Bind(level)->LoadChildren(L"burnlevel", element);
    burnlevel = level;
}
