// RMScriptCommandSelect: the script command "select", which selects one object or clears the selection.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "select [-tag t] [-id n] [-add]": the object of the tag ("-tag" wins over "-id"), else of the
 * id, is selected alone, or joins the selection with "-add"; with neither (or "-id 0") the
 * selection is cleared. Either way the panels are asked to refresh (the low eight bits of the
 * interface-refresh flags). "%s tag not found." and "ID %d not found." before anything changes.
 * Any read error becomes the syntax text. No game: CannotAct.
 */
class RMScriptCommandSelect : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    void ReadTokens(SerializerKeyList& list);

    std::wstring m_tag;
    uint32_t m_id = 0;
    bool m_add = false;
};
