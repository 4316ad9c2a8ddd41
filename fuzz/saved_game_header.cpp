// Fuzz target: any bytes read as a saved game either have no header (the stream is back at its
// start), are refused with VX5SavedGameException, or give a record whose thumbnail lies inside the
// bytes, which leaves the stream at the document and which writes and reads back the same. The
// details the saved-game scenes build of an accepted header never throw and hold its texts as text.
#include "game/frontend/RMSavedGameFrame.h"
#include "vx5/VX5SavedGame.h"
#include "vx5/VX5UTF16Strings.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream in(bytes);
    VX5SavedGame game;
    bool read = false;
    try
    {
        read = game.Read(in);
    }
    catch (const VX5SavedGameException&)
    {
        return 0; // refused as damaged
    }
    if (!read)
    {
        if (in.tellg() != std::streampos(0))
            __builtin_trap();
        return 0;
    }
    const size_t end = VX5SavedGame::HeaderSize + game.GetThumbnail().size();
    if (end > size || in.tellg() != std::streampos(static_cast<std::streamoff>(end)))
        __builtin_trap();

    try
    {
        const std::unique_ptr<VX5XMLTree> details = RMSavedGameFrame::BuildDetails(game);
        // Only the two paragraphs and line breaks: no element of the file's making.
        if (details->FindChild(L"a", true) != nullptr || details->GetChildren().size() != 2)
            __builtin_trap();
    }
    catch (...)
    {
        __builtin_trap();
    }

    std::stringstream again;
    game.Write(again);
    if (again.str().size() != end)
        __builtin_trap();
    VX5SavedGame second;
    if (!second.Read(again))
        __builtin_trap();
    if (!(second.GetGameId() == game.GetGameId()) || second.GetThumbnail() != game.GetThumbnail())
        __builtin_trap();
    for (uint32_t n = 1; n <= VX5SavedGame::TextCount; ++n)
    {
        // A text that fills its whole field comes back cut; every other text comes back whole.
        const std::wstring& first = game.GetText(n);
        const std::wstring& back = second.GetText(n);
        const bool fits = VX5ToUTF16(first).size() < VX5SavedGame::TextUnits;
        if (fits ? back != first : first.compare(0, back.size(), back) != 0)
            __builtin_trap();
    }
    return 0;
}
