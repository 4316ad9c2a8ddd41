// Fuzz target: a command error file read with the sample game's string table binds each code to a
// string the table holds or raises its error (a key that names no code, a string the table lacks), and
// every bound text can be set into a command's text in each form.
#include "GameFuzzApp.h"
#include "game/app/RMApp.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/types/VX5MacroString.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
// The running game whose string table is the sample game's, and a command type to set error texts with.
class CommandErrorFuzzApp : public GameFuzzApp
{
public:
    CommandErrorFuzzApp() : GameFuzzApp("quendral-command-error-fuzz-"), m_type(&Application(), nullptr)
    {
        VX5Language& table = VX5Language::FindTable(VX5LanguageGameTable);
        table.RegisterNames(VX5GameStrings::Names, VX5MakeNameCodes(VX5GameStrings::Names));
        table.LoadLanguageFile(QUENDRAL_GAME_DIR "/Resources/Entities/language.str", "en");
        PlatformSetDebugSink([](const std::string&) {});
        MakeGame();
    }

    RMEntityCommandType& Type() { return m_type; }

private:
    RMEntityCommandType m_type;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CommandErrorFuzzApp app;
    app.Write("resources/data/commanderrors.xnt", data, size);
    RMEntityCommand::ClearCommandErrors();
    try
    {
        RMEntityCommand::LoadCommandErrors(&app.Application());
    }
    catch (const VX5Exception&)
    {
        return 0; // a key that names no code
    }
    catch (const VX5LanguageException&)
    {
        return 0; // a string the table lacks
    }
    const VX5Language& table = VX5Language::FindTable(VX5LanguageGameTable);
    RMEntityCommand command(&app.Type());
    for (uint32_t code = 0; code < RMEntityCommand::ErrorCodeCount; ++code)
    {
        const uint32_t text = RMEntityCommand::GetErrorTextIndex(static_cast<int32_t>(code));
        if (text > table.GetCount())
            std::abort();
        command.SetError(code);
        for (uint32_t form = 0; form < 3; ++form)
        {
            VX5MacroString shown;
            command.SetErrorArgument(shown, form);
            if (shown.FindArgument<VX5MacroString>(L"%ERROR%") == nullptr)
                std::abort();
        }
    }
    return 0;
}
