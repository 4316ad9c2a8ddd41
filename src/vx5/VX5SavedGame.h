// VX5SavedGame: the header of a saved-game file (ids, four texts, thumbnail) and its exception.
#pragma once

#include "vx5/VX5Exception.h"
#include "vx5/types/VX5GUID.h"

#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

// Raised for a file that begins like a saved game but whose header cannot be used.
VX5_DECLARE_EXCEPTION(VX5SavedGameException, VX5Exception);

/*
 The in-memory form of a saved game's header and thumbnail. A saved-game file is this header
 (8232 bytes: the magic "RGMH", version, size, thumbnail offset and size, the game id and four
 texts of 1024 UTF-16 code units each), then the thumbnail's file bytes (the game stores PNG),
 then the game's document, which the caller writes and reads itself.

 Write puts the header and thumbnail on a stream; Read takes them off one and leaves the stream
 at the document, or tells a file without a header and leaves the stream where it was.
 ReadGameId fetches the program's game id from its game-definition resource.

 Texts are kept as wide text and stored as UTF-16 (characters above U+FFFF as surrogate pairs);
 a text longer than 1023 units is stored cut, never with half of a pair at its end.
 Does not read or write the document, and does not look inside the thumbnail.
*/
class VX5SavedGame
{
public:
    static constexpr uint32_t HeaderVersion = 1;
    static constexpr uint32_t HeaderSize = 8232;
    static constexpr uint32_t TextCount = 4;
    // Code units in one text field; the text takes at most one unit less, the rest are zeros.
    static constexpr uint32_t TextUnits = 1024;

    // Empty texts, an all-zero game id and no thumbnail.
    VX5SavedGame() = default;

    // Writes the header and the thumbnail at the stream's position; the document goes after them.
    // Raises VX5Exception when the stream refuses a byte, VX5SavedGameException for a thumbnail
    // of 4 GiB or more.
    void Write(std::ostream& out) const;
    // True: a header and its thumbnail were read and the stream stands at the document. False:
    // the stream does not begin with "RGMH" (it is back where it was and nothing changed).
    // Raises VX5SavedGameException for a header that is not usable or does not fit in the stream;
    // the record is then unchanged.
    bool Read(std::istream& in);
    // Fills the game id from the program's "__GDF_XML" resource. False, id unchanged, when the
    // resource, its "GameDefinition" element or that element's "gameID" attribute is missing; an id
    // text that does not parse gives the all-zero id (and true). A resource that is not a readable
    // XML document raises the document reader's error.
    bool ReadGameId();

    const std::vector<uint8_t>& GetThumbnail() const { return m_thumbnail; }
    void SetThumbnail(std::vector<uint8_t> thumbnail) { m_thumbnail = std::move(thumbnail); }
    const VX5GUID& GetGameId() const { return m_gameId; }
    void SetGameId(const VX5GUID& gameId) { m_gameId = gameId; }
    // Texts by number, 1 to 4: game name, save name, description, comment. Other numbers raise
    // VX5Exception.
    const std::wstring& GetText(uint32_t number) const;
    void SetText(uint32_t number, const std::wstring& text);

private:
    std::vector<uint8_t> m_thumbnail;
    VX5GUID m_gameId;
    std::array<std::wstring, TextCount> m_texts;
};
