// RMScriptCommandSoundReload: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandSoundReload.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/sound/RMEnvSoundRegion.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"

namespace
{
// The definitions name the shared sound groups, which "loadsoundcache" reads again; reloading a
// group from a definition that only names it would empty the group, so the fresh definitions
// take the groups as they are.
constexpr bool Reload = false;
} // namespace

uint32_t RMScriptCommandSoundReload::Execute(float, float, VX5Script& script)
{
    using SoundScripts::SoundEngine;
    RMSoundDesigner* designer = RMScriptSoundDesignerOf(script);
    if (designer == nullptr)
        return CannotAct;
    const bool all = m_engine == SoundEngine::All;
    const bool atmos = all || m_engine == SoundEngine::Atmos;
    RMGame* game = RMScriptGameOf(script);
    if (atmos && game == nullptr)
        return CannotAct;
    if (all || m_engine == SoundEngine::Objects)
    {
        designer->ClearObjectSounds();
        designer->LoadObjectSounds(Reload);
    }
    if (atmos)
    {
        designer->ClearEnvironmentSounds();
        designer->LoadEnvironmentSounds(Reload);
        const auto& regions = game->GetEnvSoundRegions();
        for (uint32_t index = 0; index < regions.size(); ++index)
        {
            RMEnvSound* sound = designer->GetEnvSound(regions[index]->GetSoundIndex());
            if (sound == nullptr)
                VX5_THROW(VX5ScriptException,
                          "Error loading environment sound region. Environment sound index not found.");
            sound->AddRegion(regions[index].get(), index);
        }
    }
    if (all || m_engine == SoundEngine::GUI)
    {
        designer->ClearGUISounds();
        designer->LoadGUISounds(Reload);
    }
    return Done;
}

void RMScriptCommandSoundReload::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_engine);
}

void RMScriptCommandSoundReload::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_engine);
}
