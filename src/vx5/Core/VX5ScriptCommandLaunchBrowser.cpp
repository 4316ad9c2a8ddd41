// VX5ScriptCommandLaunchBrowser: what the command does and how its line reads.
#include "vx5/Core/VX5ScriptCommandLaunchBrowser.h"

#include "platform/PlatformOpenURL.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5ScriptHost.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <ostream>
#include <string_view>

// Checks the address, hands it to the platform's opener and, if asked, tells the host to quit. The
// check comes first and throws, so a refused address also leaves the quit flag alone.
bool VX5ScriptCommandLaunchBrowser::IsWebAddress(const std::string& address)
{
    const std::string_view text(address);
    bool schemeFound = false;
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
        if (text.size() > scheme.size() && VX5StringEqualsNoCase(text.substr(0, scheme.size()), scheme))
            schemeFound = true;
    if (!schemeFound)
        return false;
    // Reading the bytes as unsigned keeps those of 128 and above, as in UTF-8 sequences, from
    // turning negative where char is signed and being refused as if they were control characters.
    for (unsigned char c : text)
        if (c <= ' ' || c == 127)
            return false;
    return true;
}

uint32_t VX5ScriptCommandLaunchBrowser::Execute(float, float, VX5Script& script)
{
    if (!IsWebAddress(m_address))
        VX5_THROW(VX5ScriptException,
                  L"Only http:// and https:// addresses can be opened, not '" + VX5ToWide(m_address) + L"'.");
    if (!PlatformOpenURL(m_address))
        script.GetLog() << L"Could not start the web browser for '" << VX5ToWide(m_address) << L"'." << std::endl;
    if (m_quit)
        ManagerOf(script).GetHost().SetQuitFlag();
    return Done;
}

void VX5ScriptCommandLaunchBrowser::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_address);
    VX5ReadCommandOption(list, L"-quit", m_quit, false);
}

void VX5ScriptCommandLaunchBrowser::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_address);
    VX5AppendCommandOption(line, L"-quit", m_quit, false);
}
