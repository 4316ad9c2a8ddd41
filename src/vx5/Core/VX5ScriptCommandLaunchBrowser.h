// VX5ScriptCommandLaunchBrowser: the script command "launchbrowser", which opens a web address.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class VX5Script;

/*
 * Opens the address with the desktop's opener and, with the flag "-quit", then sets the
 * application's quit flag. Only "http://" and "https://" addresses are opened (scripts come from
 * content and saved games, and any other address could start programs or open local files);
 * any other address ends the script with an error and nothing is started. When the opener cannot
 * be started, the script's log says so; the quit flag is set all the same.
 */
class VX5ScriptCommandLaunchBrowser : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    // An address that starts with "http://" or "https://" (the scheme in any letter case) and has
    // something after it, and holds no blank or control character.
    static bool IsWebAddress(const std::string& address);

private:
    std::string m_address;
    bool m_quit = false;
};
