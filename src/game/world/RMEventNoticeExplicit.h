// RMEventNoticeExplicit: an event notice whose title, headline and command are given as string indexes.
#pragma once

#include "game/world/RMEventNotice.h"

// The notice that the news command and the tutorial tips make: its title, headline and command
// are string indexes of the game's table given when it is made (a command of 0 for none); its text
// index is 0, so nothing is looked up by name.
class RMEventNoticeExplicit : public RMEventNotice
{
public:
    RMEventNoticeExplicit(RMApp* application, uint32_t portraitSlot, uint32_t maskSlot, const Colour& colour,
                          uint32_t sound, float eventX, float eventZ, uint32_t titleId, uint32_t headlineId,
                          uint32_t commandId, const std::wstring& pageText, const std::wstring& primaryScript,
                          const std::wstring& secondaryScript)
        : RMEventNotice(application, portraitSlot, maskSlot, colour, sound, eventX, eventZ, 0, pageText, primaryScript,
                        secondaryScript),
          m_titleId(titleId), m_commandId(commandId), m_headlineId(headlineId)
    {
    }

    uint32_t GetHeadlineId() const override { return m_headlineId; }
    uint32_t GetTitleId() const override { return m_titleId; }
    uint32_t GetCommandId() const override { return m_commandId; }

private:
    uint32_t m_titleId;
    uint32_t m_commandId;
    uint32_t m_headlineId;
};
