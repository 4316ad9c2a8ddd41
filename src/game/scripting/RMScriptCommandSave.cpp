// RMScriptCommandSave: the two frames of a save and the numbered names.
#include "game/scripting/RMScriptCommandSave.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5UTF8String.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstdint>
#include <filesystem>
#include <limits>

// Spreads a save over two runs of Execute, so that the saving message is queued a run before the
// save itself. The first run settles the name, keeps it in m_builtName and returns Blocked; the
// next finds m_builtName filled, saves under it and returns Done. m_done is both the mark of a
// finished save and the value of "-nevermind", so a line read with that option returns Done at
// once.
uint32_t RMScriptCommandSave::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    if (m_done)
        return Done;
    if (!m_builtName.empty())
    {
        // Set before SaveGame, because the saved game can hold this very script: the flag must
        // already be up when the line is written into it.
        m_done = true;
        game->SaveGame(m_builtName, m_xml);
        ShowMessage(*game, SavedMessage);
        return Done;
    }
    std::wstring name = m_numbered ? NextFreeName(*game, m_fileName) : m_fileName;
    // Refused now, before the first frame's message says that it saves.
    game->GetSavedGamePath(name);
    // Must be in place before ShowMessage, which puts m_builtName into the text.
    m_builtName = std::move(name);
    ShowMessage(*game, SavingMessage);
    return Blocked;
}

// Splits off the trailing digits and counts up from them until no file has the name. "Raid7" tries
// Raid7, then Raid8; "Raid" tries Raid, then Raid2. A counter of 0 or 1 adds no number, so "Raid1"
// begins at Raid, and leading zeros are dropped: "Raid007" begins at Raid7.
std::wstring RMScriptCommandSave::NextFreeName(const RMGame& game, const std::wstring& name)
{
    size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= L'0' && name[digits - 1] <= L'9')
        --digits;
    const std::wstring base = name.substr(0, digits);
    int64_t counter = 1;
    if (digits < name.size())
    {
        counter = 0;
        for (size_t k = digits; k < name.size(); ++k)
        {
            counter = counter * 10 + (name[k] - L'0');
            // Checked after each digit, so the 64-bit counter cannot overflow however many digits
            // the name has.
            if (counter > std::numeric_limits<int32_t>::max())
                VX5_THROW(VX5Exception, "Bad lexical cast.");
        }
    }
    for (;; ++counter)
    {
        // Reached when 2147483647 itself is taken and the counter moves one past it.
        if (counter > std::numeric_limits<int32_t>::max())
            VX5_THROW(VX5Exception, "Bad lexical cast.");
        const std::wstring candidate = counter > 1 ? base + std::to_wstring(counter) : base;
        std::error_code error;
        // This overload of exists does not throw; a path that cannot be examined counts as free.
        if (!std::filesystem::exists(game.GetSavedGamePath(candidate), error))
            return candidate;
    }
}

void RMScriptCommandSave::ShowMessage(RMGame& game, uint32_t message) const
{
    // Without a scene there is nowhere to show the text, but the save goes on.
    RMEntityGameScene* scene = game.GetGameScene();
    if (scene == nullptr)
        return;
    VX5UTF8String text;
    if (!VX5Language::FindTable(VX5LanguageGameTable).TryGetString(message, text))
    {
        VX5WriteLog("The message of a scripted save (game string " + std::to_string(message) + ") is missing.");
        return;
    }
    VX5XMLTree content(text, true);
    // The name goes in as CDATA, so characters such as & and < in it are text and not markup.
    if (VX5XMLTree* field = content.FindChildByAttribute(L"name", true))
        field->AddChild(new VX5XMLCData(m_builtName));
    scene->GetCaptionManager().QueueCaption(content, 2.0);
}

void RMScriptCommandSave::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandOption(list, L"-xml", m_xml, false);
    VX5ReadCommandOption(list, L"-nevermind", m_done, false);
    VX5ReadCommandOption(list, L"-numbered", m_numbered, false);
    VX5ReadCommandParam(list, m_fileName);
}

// Writes the name as it was given, not the built one, so a numbered save picks its number anew
// after loading.
void RMScriptCommandSave::AppendParams(std::wstring& line)
{
    VX5AppendCommandOption(line, L"-xml", m_xml, false);
    VX5AppendCommandOption(line, L"-nevermind", m_done, false);
    VX5AppendCommandOption(line, L"-numbered", m_numbered, false);
    VX5AppendCommandParam(line, m_fileName);
}
