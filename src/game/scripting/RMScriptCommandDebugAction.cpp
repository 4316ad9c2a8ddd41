// RMScriptCommandDebugAction: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandDebugAction.h"

#include "game/units/RMUnitAction.h"
#include "game/world/RMProcessWideObjects.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/SerializerKeyList.h"

namespace
{
// The type of a name read from the line: none for the empty name.
int32_t ReadActionType(SerializerKeyList& list)
{
    std::string name;
    VX5ReadCommandParam(list, name, std::string());
    return RMUnitAction::ActionTypeFromName(name);
}

// The name a type is written back as: the empty text for none.
std::wstring TypeText(int32_t type)
{
    return type == RMUnitAction::None ? std::wstring()
                                      : std::wstring(VX5ToWide(RMUnitAction::ActionTypeName(type)));
}
} // namespace

uint32_t RMScriptCommandDebugAction::Execute(float, float, VX5Script&)
{
    DebugActionOverride filter;
    filter.actionType = m_actionType;
    filter.secondActionType = m_targetType;
    filter.secondVariant = m_targetName;
    filter.unitFilter = m_unit;
    filter.brigadeFilter = m_brigade;
    g_debugActionOverride = filter;
    return Done;
}

void RMScriptCommandDebugAction::ReadParams(SerializerKeyList& list)
{
    m_actionType = -1;
    m_targetType = -1;
    m_targetName.clear();
    m_unit = -1;
    m_brigade = -1;
    // A filter word needs a word after it; a lone word is the action type.
    if (list.GetTokens().size() >= 2 && !list.AtEnd() &&
        (list.Current() == L"unit" || list.Current() == L"brigade"))
    {
        const bool unit = list.Current() == L"unit";
        std::wstring word;
        VX5ReadCommandParam(list, word);
        uint32_t id = 0;
        VX5ReadCommandParam(list, id);
        (unit ? m_unit : m_brigade) = static_cast<int32_t>(id);
    }
    m_actionType = ReadActionType(list);
    if (m_actionType == RMUnitAction::None)
        return;
    m_targetType = ReadActionType(list);
    VX5ReadCommandParam(list, m_targetName, std::string());
}

void RMScriptCommandDebugAction::AppendParams(std::wstring& line)
{
    if (m_unit != -1 || m_brigade != -1)
    {
        std::wstring word = m_unit != -1 ? L"unit" : L"brigade";
        uint32_t id = static_cast<uint32_t>(m_unit != -1 ? m_unit : m_brigade);
        VX5AppendCommandParam(line, word);
        VX5AppendCommandParam(line, id);
    }
    std::wstring type = TypeText(m_actionType);
    VX5AppendCommandParam(line, type);
    if (m_actionType == RMUnitAction::None)
        return;
    std::wstring target = TypeText(m_targetType);
    VX5AppendCommandParam(line, target);
    VX5AppendCommandParam(line, m_targetName);
}
