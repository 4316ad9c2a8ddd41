// RMCaptionManager: the caption records and how each is stored.
#include "game/hud/RMCaptionManager.h"

#include "vx5/VX5InputManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5MacroString.h"

#include <string>

RMCaptionManager::Caption RMCaptionManager::MakeCaption(const VX5XMLTree& text)
{
    Caption caption;
    caption.id = ++m_lastId;
    caption.text.reset(text.Clone());
    if (m_input != nullptr)
        m_input->ExpandBindingPlaceholders(*caption.text);
    return caption;
}

void RMCaptionManager::ShowErrorCaption(const VX5XMLTree& text)
{
    m_error = MakeCaption(text);
}

void RMCaptionManager::ShowPathNotFoundCaption()
{
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    VX5MacroString notice(L"", strings.FindIndex(ErrorNoticeString), VX5LanguageGameTable);
    notice.SetStringArgument(L"%ERROR%", strings.FindIndex(PathNotFoundString), VX5LanguageGameTable);
    ShowErrorCaption(VX5XMLTree(VX5ToNarrow(notice.Expand()), true));
}

void RMCaptionManager::QueueCaption(const VX5XMLTree& text, double seconds)
{
    Caption caption = MakeCaption(text);
    caption.duration = seconds;
    m_queue.push_back(std::move(caption));
}

void RMCaptionManager::ShowCaption(uint32_t stringIndex, bool marked)
{
    if (stringIndex == m_tutorialIndex && marked == m_tutorialMarked)
        return;
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    std::string markup = strings.GetString(stringIndex).GetBytes();
    if (marked)
        markup += strings.GetStringByName(CaptionMarkString).GetBytes();
    // Read before anything changes, so that a text that does not read leaves the caption shown.
    const VX5XMLTree text(std::string_view(markup), true);
    m_tutorial = MakeCaption(text);
    m_tutorialIndex = stringIndex;
    m_tutorialMarked = marked;
}

void RMCaptionManager::ClearCaption()
{
    m_tutorial = Caption();
    m_tutorial.text = std::make_unique<VX5XMLTree>();
    m_tutorialIndex = 0;
}
