// RMScriptCommandRewardOre: the script command "rewardore", which adds ore to a building's store.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "rewardore <building tag> <amount>": the first building of the building list whose tag equals
 * the text exactly (letter case counted) gets the amount added to its ore cargo, unclamped.
 * A line that cannot be read fails with "Syntax: rewardore <building tag> <amount>"; no building
 * with the tag raises "Building not found: <tag>". No game: CannotAct.
 */
class RMScriptCommandRewardOre : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_buildingTag;
    float m_amount = 0.0f;
};
