// RMScriptCommandDump: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandDump.h"

#include "game/app/RMApp.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/scripting/RMScriptUsage.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5SoundManager.h"

#include <cstdio>

// Works out which reports are wanted, makes sure their managers exist, and only then prints,
// resources before sounds.
uint32_t RMScriptCommandDump::Execute(float, float, VX5Script& script)
{
    RMApp* application = RMScriptAppOf(script);
    if (application == nullptr)
        return CannotAct;
    const VX5ResourceManager* resources = application->GetResourceManager();
    const VX5SoundManager* sounds = application->GetSoundManager();
    // Each test excludes only the other report, so All makes both flags true.
    const bool wantsResources = m_report != Report::SoundStats;
    const bool wantsSounds = m_report != Report::ResourceStats;
    // Checked for both before any output, so "all" with one manager absent prints nothing instead
    // of half. A manager that is not wanted may be null.
    if ((wantsResources && resources == nullptr) || (wantsSounds && sounds == nullptr))
        return CannotAct;
    if (wantsResources)
        resources->DumpResources();
    if (wantsSounds)
    {
        std::fputs(sounds->FormatStats().c_str(), stdout);
        // Pushes buffered text out at once, so it is not held back until the buffer fills.
        std::fflush(stdout);
    }
    return Done;
}

void RMScriptCommandDump::ReadParams(SerializerKeyList& list)
{
    RM_READ_OR_USAGE(VX5ReadCommandParam(list, m_report, Report::All),
                     "Syntax: dump [all|resstats|soundstats]");
}

void RMScriptCommandDump::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_report, Report::All);
}
