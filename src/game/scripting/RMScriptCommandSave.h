// RMScriptCommandSave: the script command "savegame", which saves the running game in two frames.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class RMGame;

/*
 * "savegame [-xml] [-nevermind] [-numbered] <name>": the first run fixes the name (refused
 * names raise RMGame's error) and shows the saving message, blocking; the second saves, as text
 * with "-xml", and shows the saved message. "-numbered" takes the first name from the given one,
 * counting its trailing digits (or 2, 3 and so on after a name without them) up past every saved
 * game that exists; digits that do not fit a 32-bit integer raise "Bad lexical cast.". Once it
 * has saved it is done, and written back with "-nevermind" so that a saved script does not save
 * again. The built name is its state between the two frames; it is not written back. No game:
 * CannotAct.
 */
class RMScriptCommandSave : public VX5ScriptCommand
{
public:
    // The game's messages that the command shows while it saves and once it has saved.
    static constexpr uint32_t SavingMessage = 1348;
    static constexpr uint32_t SavedMessage = 1347;

    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    // The first name of the numbered names of base that no saved game of the game has.
    static std::wstring NextFreeName(const RMGame& game, const std::wstring& name);

    const std::wstring& GetFileName() const { return m_fileName; }
    const std::wstring& GetBuiltName() const { return m_builtName; }
    bool IsText() const { return m_xml; }
    bool IsDone() const { return m_done; }
    bool IsNumbered() const { return m_numbered; }

private:
    // Shows the game's message with the built name in its element of the id "name".
    void ShowMessage(RMGame& game, uint32_t message) const;

    std::wstring m_fileName;
    bool m_xml = false;
    bool m_done = false;
    bool m_numbered = false;
    std::wstring m_builtName;
};
