// Fuzz target: the script text reader must read any text without crashing, and a script written back
// must read back, one command per line, to the same lines.
#include "platform/PlatformOpenURL.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ScriptHost.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/VX5UTF8Strings.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
// An application without game or windows; the scripts are read, never run.
class IdleHost : public VX5ScriptHost
{
public:
    VX5App* GetApplication() override { return nullptr; }
    void SetDebugMode(bool) override {}
    void SetQuitFlag() override {}
    void OnDeviceReset() override {}
    void ReloadShaders() override {}
    bool HasGame() const override { return false; }
    VX5ScriptWindows* GetScriptWindows() override { return nullptr; }
};

std::wstring Decode(const std::string& bytes)
{
    try
    {
        return VX5ToWide(bytes);
    }
    catch (const VX5UnicodeException&)
    {
        return VX5WidenBytes(bytes);
    }
}
} // namespace

// A script whose commands are dropped unexecuted when it goes, so that no must-run command runs
// (they could start programs or read files).
struct QuietScript : VX5Script
{
    using VX5Script::VX5Script;
    ~QuietScript() override { ClearCommands(); }
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlatformSetURLOpener([](const std::string&) { return true; });
    IdleHost host;
    VX5ScriptManager manager(host);
    const std::wstring text = Decode(std::string(reinterpret_cast<const char*>(data), size));
    QuietScript script(&manager);
    try
    {
        manager.ReadScriptText(script, text);
    }
    catch (const VX5ScriptException&)
    {
        return 0;
    }
    std::wstring written;
    manager.WriteScriptText(script, written);
    QuietScript again(&manager);
    manager.ReadScriptLines(again, written);
    std::wstring rewritten;
    manager.WriteScriptText(again, rewritten);
    if (rewritten != written)
        __builtin_trap();
    return 0;
}
