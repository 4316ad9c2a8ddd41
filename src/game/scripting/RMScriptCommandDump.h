// RMScriptCommandDump: the script command "dump", which prints the resource and sound statistics.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"
#include "vx5/types/VX5Serialize.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

/*
 * "dump [all|resstats|soundstats]" (default "all", matched exactly): prints the resource
 * manager's report, the sound manager's statistics, or both in that order, to the standard
 * output. Any other word fails the line with "Syntax: dump [all|resstats|soundstats]". Needs no
 * game; without the application (or a manager) there is nothing to print: CannotAct.
 */
class RMScriptCommandDump : public VX5ScriptCommand
{
public:
    enum class Report : int32_t
    {
        All = 0,
        ResourceStats = 1,
        SoundStats = 2,
    };

    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    Report GetReport() const { return m_report; }

private:
    Report m_report = Report::All;
};

// The report kinds by name.
template <>
class VX5BoundSerializer<RMScriptCommandDump::Report>
    : public VX5BoundSerializerEnum<RMScriptCommandDump::Report>
{
public:
    VX5BoundSerializer(RMScriptCommandDump::Report* object,
                       std::unique_ptr<VX5Serializer<RMScriptCommandDump::Report>> serializer,
                       std::unique_ptr<VX5PropertySerializerABC> accessor)
        : VX5BoundSerializerEnum(object, std::move(serializer), std::move(accessor),
                                 {{RMScriptCommandDump::Report::All, "all"},
                                  {RMScriptCommandDump::Report::ResourceStats, "resstats"},
                                  {RMScriptCommandDump::Report::SoundStats, "soundstats"}})
    {
    }
};
