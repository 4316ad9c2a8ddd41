// RMLevelUpWindow: the skill sheet of the one selected brigade, where its skill points are spent.
#pragma once

#include "game/frontend/RMDialogBase.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/types/VX5PtrListIterTypes.h"

class RMApp;
class RMBrigade;
class RMGame;
class RMLevelUpWindowType;

/*
 Shows in its "Stats" page the sheet of the brigade it is linked to: while exactly one brigade is
 selected the window follows it (a new brigade at once, the same one again after it gained more
 than 1.0 experience); otherwise it drops the link and says why. A "stat" link buys the next level
 of the named skill when it is below the top and affordable, and always plays "buttonsmall" and
 recomputes the brigade's skills; an "href" link opens the encyclopedia there. Without "Stats" the
 window shows nothing and takes no clicks. The strings are the game's, whose errors pass to the
 caller, as does the XML reader's error for a sheet that is not well-formed after its macros are
 filled. Main thread only.
*/
class RMLevelUpWindow : public RMDialogBase
{
public:
    explicit RMLevelUpWindow(RMLevelUpWindowType* type);

    // Title, the link handler of "Stats", the one selected brigade linked, the sheet; 1.
    uint32_t Initialize() override;
    // Follows the selection, then the scene's update.
    void Think(float frameTime) override;

    void AnchorCallback(const VX5EntityGUIPageLayout::AnchorCallbackStruct& link);
    // The sheet or the reason there is none, into "Stats".
    void Refresh();
    // Links the brigade and makes it the only selected object.
    void SetObject(const VX5PtrListIterTypes::tracked_iterator<RMBrigade>& brigade);

    RMBrigade* GetBrigade() const { return m_brigade.Get(); }
    // The content that Refresh shows: the sheet's text, or the explanation's string.
    std::wstring BuildContent() const;

private:
    void Link(RMBrigade& brigade);
    // The first selected brigade when exactly one brigade is selected, else null.
    RMBrigade* SingleSelectedBrigade() const;
    RMApp* App() const;
    RMGame* Game() const;

    VX5PtrListIterTypes::tracked_iterator<RMBrigade> m_brigade;
    float m_rememberedExperience = 0.0f;
    VX5EntityGUIPageLayout* m_stats = nullptr;
};
