// VX5ScriptCommandSetText: the script command "settext", which puts a language string into a page.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class VX5Script;

/*
 * Sets the text of the page-layout window of the name to a language string found by name in the
 * loaded tables (the scene that holds the page is told). A missing page or string ends the
 * script.
 */
class VX5ScriptCommandSetText : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::string m_page;
    std::string m_string;
};
