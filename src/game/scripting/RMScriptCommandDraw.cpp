// RMScriptCommandDraw: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandDraw.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/scene/DrawFlag.h"
#include "game/scripting/RMScriptCommandSetObjectFlags.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5SerializerMessages.h"

// Folds the flag names into one bit mask while the line is read, and a run applies that mask to
// the scene's current draw flags in the chosen mode. The arithmetic is shared with the object
// flags command, so the numeric values of both sets of modes must stay in step.
uint32_t RMScriptCommandDraw::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMEntityGameScene& scene = RMScriptSceneOf(*game);
    // The same four modes as the object flags, in the same order.
    scene.SetDrawFlags(
        RMScriptCommandSetObjectFlags::Apply(static_cast<int32_t>(m_mode), m_mask, scene.GetDrawFlags()));
    return Done;
}

void RMScriptCommandDraw::ReadParams(SerializerKeyList& list)
{
    // Both start afresh because the loop below only adds to them. With no names the mask stays 0:
    // "on", "off" and "toggle" then change nothing, while "set" clears the whole word.
    m_flagNames.clear();
    m_mask = 0;
    VX5ReadCommandParam(list, m_mode);
    while (!list.AtEnd())
    {
        std::wstring word;
        VX5ReadCommandParam(list, word);
        const std::string name = VX5ToNarrow(word);
        uint32_t bits = 0;
        if (!FindDrawFlag(name, bits))
        {
            // The text an enumeration's reader gives for a name it lacks.
            std::wstring message = VX5SerializerMessageText(VX5EngineStrings::EnumNotFoundString,
                                                            L"No enumeration value is named '%NAME%'.");
            VX5StringReplaceAll(message, L"%NAME%", word);
            VX5_THROW(VX5Exception, message);
        }
        // The names are kept beside the mask for writing back, since the mask loses their order
        // and repeats. A name given twice is listed twice but sets its bits once.
        m_flagNames.push_back(name);
        m_mask |= bits;
    }
}

void RMScriptCommandDraw::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_mode);
    for (const std::string& name : m_flagNames)
    {
        std::wstring word = VX5ToWide(name);
        VX5AppendCommandParam(line, word);
    }
}
