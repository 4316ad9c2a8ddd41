// RMCaptionManager: the caption records, the writers' operations and the choice of what shows.
#include "game/hud/RMCaptionManager.h"

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/world/RMGame.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5MacroString.h"

#include <cmath>
#include <string>

// Works on its own clone, so the caller's tree stays unchanged and may go away. Placeholders are
// filled once, here; a key rebound later does not alter a caption that already exists.
RMCaptionManager::Caption::Caption(uint32_t id, const VX5XMLTree& text, const RMCaptionManager& manager)
    : id(id), text(text.Clone())
{
    // The parameter hides the member of the same name, so this-> is needed to reach the clone and
    // not the const source.
    if (manager.m_input != nullptr)
        manager.m_input->ExpandBindingPlaceholders(*this->text);
}

RMCaptionManager::Caption::Caption(uint32_t id, const VX5XMLTree& text, double seconds,
                                   const RMCaptionManager& manager)
    : Caption(id, text, manager)
{
    duration = seconds;
}

void RMCaptionManager::Caption::Clear()
{
    id = 0;
    // A new empty tree and not null, so the pointer can still be dereferenced after clearing.
    text = std::make_unique<VX5XMLTree>();
    start = 0.0;
}

void RMCaptionManager::Init()
{
    m_element = m_owner != nullptr ? m_owner->FindPageLayout("Caption", false) : nullptr;
    if (m_element == nullptr)
        VX5_THROW(VX5Exception, "Error initializing caption layout. Caption gui element not found in scene.");
}

void RMCaptionManager::ShowErrorCaption(const VX5XMLTree& text)
{
    // Raised before use, so the first record gets id 1 and 0 stays free to mean that nothing is
    // shown.
    ++m_lastId;
    m_error = Caption(m_lastId, text, *this);
}

void RMCaptionManager::ShowPathNotFoundCaption()
{
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    VX5MacroString notice(L"", strings.FindIndex(ErrorNoticeString), VX5LanguageGameTable);
    // The argument has to be set before Expand, which produces the text that is then parsed as
    // mark-up.
    notice.SetStringArgument(L"%ERROR%", strings.FindIndex(PathNotFoundString), VX5LanguageGameTable);
    ShowErrorCaption(VX5XMLTree(VX5ToNarrow(notice.Expand()), true));
}

void RMCaptionManager::QueueCaption(const VX5XMLTree& text, double seconds)
{
    ++m_lastId;
    m_queue.emplace_back(m_lastId, text, seconds, *this);
}

void RMCaptionManager::ShowCaption(uint32_t stringId, bool withSuffix)
{
    // Scripts may repeat the request every frame.
    if (stringId == m_currentString && withSuffix == m_currentSuffix)
        return;
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    // Read before anything changes, so that a text that does not read leaves the caption shown.
    VX5XMLTree text(strings.GetString(stringId), true);
    if (withSuffix)
    {
        VX5XMLTree joined;
        joined.AddChild(text.Clone());
        joined.AddChild(new VX5XMLTree(strings.GetStringByName(CancelSuffixString), true));
        ++m_lastId;
        m_persistent = Caption(m_lastId, joined, *this);
    }
    else
    {
        ++m_lastId;
        m_persistent = Caption(m_lastId, text, *this);
    }
    // Stored last: if building the caption throws, the old pair remains and the next request tries
    // again.
    m_currentString = stringId;
    m_currentSuffix = withSuffix;
}

// Touches only the record. The text leaves the element in a later Think, once that finds another
// source or nothing to show.
void RMCaptionManager::ClearCaption()
{
    m_persistent.Clear();
    m_currentString = 0;
}

void RMCaptionManager::Think()
{
    const RMGame* game = m_owner != nullptr && m_owner->GetApplication() != nullptr
                             ? m_owner->GetApplication()->GetGame()
                             : nullptr;
    if (game == nullptr)
        return;
    Think(game->GetGameTime().GetRealSeconds(), game->GetGamePhase() == RMGame::GamePhase::TarvicLost);
}

// Each branch returns, so the order of the tests is the priority of the sources.
void RMCaptionManager::Think(double now, bool defeated)
{
    if (defeated)
    {
        // The campaign is lost: only the defeat text shows, whatever the records hold.
        SetFade(1.0f);
        const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
        const uint32_t defeat = strings.FindIndex(DefeatString);
        // The string index serves as the shown id, so the text is set once and not again every
        // frame.
        if (m_shownId != defeat)
            Show(VX5XMLTree(strings.GetString(defeat), true), defeat);
        return;
    }
    if (!m_error.IsEmpty())
    {
        // Pulses between 0.5 and 1.0 once a second, on the clock as it stood before this frame.
        double whole = 0.0;
        // With a start of 10.0, the time 10.25 gives a fraction of 0.25 and a fade of 0.75, and
        // 10.5 gives the minimum of 0.5. A difference of -0.3 wraps to 0.7, since modf keeps the
        // sign.
        const double phase = std::modf(now - m_error.start, &whole);
        const double fraction = phase < 0.0 ? phase + 1.0 : phase;
        SetFade(static_cast<float>(0.5 + std::fabs(fraction - 0.5)));
        Present(m_error, now);
        // Present has just set start to now for a new record, so it cannot expire in its first
        // frame. The absolute value also ends the caption when the clock has jumped back by more
        // than the limit.
        if (std::fabs(now - m_error.start) > ErrorSeconds)
            m_error.Clear();
        return;
    }
    if (!m_queue.empty())
    {
        SetFade(1.0f);
        Caption& front = m_queue.front();
        Present(front, now);
        // The reference to the front dies with pop_front, hence the return straight after. Even a
        // duration of 0 shows for one frame, as the comparison is strict.
        if (std::fabs(now - front.start) > front.duration)
            m_queue.pop_front();
        return;
    }
    if (!m_persistent.IsEmpty())
    {
        SetFade(1.0f);
        Present(m_persistent, now);
        return;
    }
    // Blanks the element once; with the shown id at 0, later idle frames skip this.
    if (m_shownId != 0)
    {
        m_shownId = 0;
        SetFade(0.0f);
        if (m_element != nullptr)
            m_element->SetString(VX5XMLTree(), true);
    }
}

void RMCaptionManager::Present(Caption& caption, double now)
{
    // Leaving start alone while the record stays on screen is what lets its elapsed time grow.
    if (m_shownId == caption.id)
        return;
    caption.start = now;
    Show(*caption.text, caption.id);
}

void RMCaptionManager::Show(const VX5XMLTree& text, uint32_t id)
{
    // Set even without an element, so that captions still start and expire on time.
    m_shownId = id;
    if (m_element == nullptr)
        return;
    m_element->SetString(text, true);
    m_element->Think(0.0f);
}

void RMCaptionManager::SetFade(float fade)
{
    if (m_element != nullptr)
        m_element->SetAlpha(fade);
}
