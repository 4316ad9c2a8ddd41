// VX5ScriptCommandTagProfilerFrame: the script command "tagprofilerframe", a note on the profiler's frame.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class VX5Script;

/*
 * Adds its text to the note of the profiler's current frame.
 */
class VX5ScriptCommandTagProfilerFrame : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::string m_text;
};
