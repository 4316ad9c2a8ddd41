// RMPediaWindow: the in-game encyclopedia: one article of the game's strings at a time, with a history.
#pragma once

#include "game/frontend/RMDialogBase.h"
#include "game/frontend/RMPediaHistory.h"

#include <cstdint>
#include <memory>
#include <string>

class RMPediaWindowType;
class VX5EntityGUIButton;
class VX5XMLTree;

/*
 Every article is a string of the game's table, addressed by its index (0: the home article
 "Table_of_Contents"). Its body is the string's mark-up; the window adds an "h2" title from the
 string N + "::ARTICLETITLE" when there is one, fills an element of id "index" with links to the
 strings of the category N, one of id "placeholder-stats" with the numbers of the brigade type
 that its "brigadetype" names, one of id "quendralobjectivelist" with the campaign's critical
 tasks, and ends with the links of the categories N belongs to. Links are "a" elements whose
 "href" names an article; the game's anchor handler opens them.

 Back, Forward and Home move through a browser-like history (RMPediaHistory). The layout must
 hold "Message" and the three buttons; without one the set-up fails with "Dialog control not
 found: <name>". An article that cannot be built (a missing string raises the table's error, an
 unknown brigade type "Unknown brigade stat reference (%s) in pedia article (%s).") leaves the
 text, the current article and the history as they were. Main thread only; nothing is saved.
*/
class RMPediaWindow : public RMDialogBase
{
public:
    explicit RMPediaWindow(RMPediaWindowType* type);

    // The dialog's set-up: "Pedia::TITLE" as the title, Back and Forward disabled, the home
    // article shown; 1.
    uint32_t Initialize() override;
    // The first of Back, Forward and Home that was clicked and can act, then the scene's update.
    void Think(float frameTime) override;

    // Shows the article and records the one shown before it (see RMPediaHistory).
    void NavigateTo(uint32_t article);
    // Builds and shows the article without touching the history.
    void ShowArticle(uint32_t article);
    // The article's mark-up as the window shows it; for the article of index 0, the home article.
    std::unique_ptr<VX5XMLTree> BuildArticle(uint32_t article) const;

    const RMPediaHistory& GetHistory() const { return m_history; }

private:
    void UpdateButtons();
    void PlayButtonSound() const;

    RMPediaHistory m_history;
    VX5EntityGUIButton* m_back = nullptr;
    VX5EntityGUIButton* m_forward = nullptr;
    VX5EntityGUIButton* m_home = nullptr;
};
