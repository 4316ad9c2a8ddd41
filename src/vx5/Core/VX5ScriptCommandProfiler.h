// VX5ScriptCommandProfiler: the script command "profiler", which starts or stops the profiler.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class VX5Script;

/*
 * Asks the profiler to start (unless it runs) or to stop (when it runs) at the next frame.
 */
class VX5ScriptCommandProfiler : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    bool m_on = false;
};
