// RMEntityCommand: reading the command error texts.
#include "game/objects/RMEntityCommand.h"

#include "game/world/RMCommandKeys.h"
#include "vx5/Entities/VX5ConfigFiles.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5App.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5Language.h"
#include "vx5/files/VX5FileReference.h"

#include <string>

std::array<uint32_t, RMEntityCommand::ErrorCodeCount> RMEntityCommand::s_errorTexts{};

namespace
{
// Read, binary.
constexpr uint32_t ReadFlags = 5;
} // namespace

void RMEntityCommand::LoadCommandErrors(VX5App* application)
{
    VX5FileManager* files = application != nullptr ? application->GetFileManager() : nullptr;
    if (files == nullptr)
        return;
    const VX5ConfigFilePtr file(
        files->LoadFile(VX5FileReference("resources\\data\\commanderrors.xnt"), ReadFlags));
    if (file == nullptr)
        return;
    VX5ConfigNode root(application, "commanderrors");
    if (root.Load(file.get(), "commanderrors", 0) == 0)
        return;
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    root.Rewind();
    while (root.NextChild("string") != 0)
    {
        const int32_t code = RMCommandErrorFromKey(root.CurrentChild()->GetAttribute("cmderr"));
        std::string name;
        root.ReadChildString(name);
        if (!name.empty())
            s_errorTexts[static_cast<uint32_t>(code)] = strings.FindIndex(name);
    }
}

uint32_t RMEntityCommand::GetErrorTextIndex(int32_t code)
{
    if (code < 0 || static_cast<uint32_t>(code) >= ErrorCodeCount)
        return 0;
    return s_errorTexts[static_cast<uint32_t>(code)];
}
