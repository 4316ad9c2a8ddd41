// RMEventNotice: its sequence number, its strings and its scripts.
#include "game/world/RMEventNotice.h"

#include "game/app/RMApp.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Language.h"

namespace
{
// Reads the list's last notice while the new one is still being built, so the number is settled
// before the notice is posted: after a last notice numbered 4 the new one gets 5. Two notices made
// before either is posted share a number, and an emptied list starts again at 0. A null
// application or a missing game also gives 0.
uint32_t NextSequence(const RMApp* application)
{
    const RMGame* game = application != nullptr ? application->GetGame() : nullptr;
    if (game == nullptr || game->GetNotices().empty())
        return 0;
    return game->GetNotices().back()->GetSequence() + 1;
}
} // namespace

RMEventNotice::RMEventNotice(RMApp* application, uint32_t portraitSlot, uint32_t maskSlot, const Colour& colour,
                             uint32_t sound, float eventX, float eventZ, uint32_t textIndex,
                             const std::wstring& pageText, const std::wstring& primaryScript,
                             const std::wstring& secondaryScript)
    : m_application(application), m_sequence(NextSequence(application)), m_portraitSlot(portraitSlot),
      m_maskSlot(maskSlot), m_sound(sound), m_colour(colour), m_eventX(eventX), m_eventZ(eventZ),
      m_textIndex(textIndex), m_pageText(pageText), m_primaryScript(primaryScript), m_secondaryScript(secondaryScript)
{
}

bool RMEventNotice::ToggleMarked()
{
    m_marked = !m_marked;
    return m_marked;
}

uint32_t RMEventNotice::CompoundIndex(const char* part) const
{
    // The table and the name are looked up again at each call, as the notice keeps only the index.
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    return strings.FindIndex(strings.GetName(m_textIndex) + "::" + part);
}

uint32_t RMEventNotice::GetTitleId() const
{
    return CompoundIndex("TITLE");
}

uint32_t RMEventNotice::GetCommandId() const
{
    return CompoundIndex("COMMAND");
}

void RMEventNotice::RunPrimaryScript() const
{
    RunScript(m_primaryScript);
}

void RMEventNotice::RunSecondaryScript() const
{
    RunScript(m_secondaryScript);
}

void RMEventNotice::RunScript(const std::wstring& script) const
{
    // Without an application the script is silently dropped. Both actions pass the same script
    // name, so the name does not tell them apart.
    if (m_application != nullptr)
        m_application->GetScriptManager().RunScriptText(script, L"Unnamed script");
}
