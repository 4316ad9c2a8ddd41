// RMEventNotice: the record behind a news tag: icon cells, colour, sound, the event's position, its texts and its two scripts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class RMApp;

/*
 An event the game announces with a news tag. The notice keeps the cells of the 8 x 8 portrait
 and mask atlases shown in the tag's icon, the tag's background colour (RGBA), the GUI sound the
 tag plays when it takes its place, the world position of the event, the string name index from
 which the base class derives its title and command, the page text of the tooltip, the two
 scripts of the primary and secondary actions, and a marked flag.

 Its sequence number is one more than that of the last notice in the game's notice list when it
 is made (0 for the first). The game's notice list owns the notices. Strings are of the game's
 table "RM": the title is the string "A::TITLE" and the command "A::COMMAND", A being the name at
 the text index; asking for one that does not exist raises the string table's error. A command
 of 0 means the notice has none. Main thread only.
*/
class RMEventNotice
{
public:
    using Colour = std::array<float, 4>;

    RMEventNotice(RMApp* application, uint32_t portraitSlot, uint32_t maskSlot, const Colour& colour, uint32_t sound,
                  float eventX, float eventZ, uint32_t textIndex, const std::wstring& pageText,
                  const std::wstring& primaryScript, const std::wstring& secondaryScript);
    RMEventNotice(const RMEventNotice&) = delete;
    RMEventNotice& operator=(const RMEventNotice&) = delete;
    virtual ~RMEventNotice() = default;

    virtual uint32_t GetPortraitSlot() const { return m_portraitSlot; }
    virtual uint32_t GetMaskSlot() const { return m_maskSlot; }
    virtual const Colour& GetColour() const { return m_colour; }
    virtual bool IsMarked() const { return m_marked; }
    // Inverts the marked flag and answers the new value.
    virtual bool ToggleMarked();
    virtual uint32_t GetTextIndex() const { return m_textIndex; }
    // The title in the base class.
    virtual uint32_t GetHeadlineId() const { return GetTitleId(); }
    virtual uint32_t GetTitleId() const;
    virtual uint32_t GetCommandId() const;
    virtual const std::wstring& GetText() const { return m_pageText; }
    // Queue the script text with the script manager as "Unnamed script".
    virtual void RunPrimaryScript() const;
    virtual void RunSecondaryScript() const;
    // The event's world position (x, z).
    virtual std::array<float, 2> GetEventPos() const { return {m_eventX, m_eventZ}; }

    uint32_t GetSequence() const { return m_sequence; }
    uint32_t GetSound() const { return m_sound; }
    RMApp* GetApplication() const { return m_application; }

private:
    // The index of "A::<part>", A being the name at the text index.
    uint32_t CompoundIndex(const char* part) const;
    void RunScript(const std::wstring& script) const;

    RMApp* m_application;
    uint32_t m_sequence;
    uint32_t m_portraitSlot;
    uint32_t m_maskSlot;
    uint32_t m_sound;
    Colour m_colour;
    float m_eventX;
    float m_eventZ;
    uint32_t m_textIndex;
    std::wstring m_pageText;
    std::wstring m_primaryScript;
    std::wstring m_secondaryScript;
    bool m_marked = false;
};
