// Fuzz target: game command lines (script files, the console, key bindings, saved games' running
// scripts). Every line that reads is written back, and the written text reads again and writes
// back to the same text; a line that does not read raises an error and nothing else.
#include "game/app/RMApp.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/VX5UTF8Strings.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

namespace
{
// The application registers every game command; made once, as the program makes it once.
VX5ScriptManager& Manager()
{
    static RMApp* application = new RMApp(nullptr);
    return application->GetScriptManager();
}

// The command's saved line, or empty when the line makes no command.
std::wstring Written(std::unique_ptr<VX5ScriptCommand> command)
{
    std::wstring text;
    if (command == nullptr)
        return text;
    VX5Script script(&Manager());
    script.AddCommand(std::move(command));
    Manager().WriteScriptText(script, text);
    if (!text.empty() && text.back() == L'\n')
        text.pop_back();
    return text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::wstring line = VX5WidenBytes(std::string(reinterpret_cast<const char*>(data), size));
    // One command a line: what follows a line break is another line.
    line = line.substr(0, line.find_first_of(L"\r\n"));
    std::wstring first;
    try
    {
        first = Written(Manager().ParseCommand(line));
    }
    catch (const VX5Exception&)
    {
        return 0;
    }
    catch (const std::bad_cast&)
    {
        return 0;
    }
    if (first.empty())
        return 0;
    // The written form must read (a saved script's line never fails) and stay as it is.
    std::wstring second;
    try
    {
        second = Written(Manager().ParseCommand(first));
    }
    catch (...)
    {
        __builtin_trap();
    }
    if (second != first)
        __builtin_trap();
    return 0;
}
