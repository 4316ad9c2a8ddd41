// RMEntityDifficultyMessageBox: the box that starts a new campaign at the difficulty the player picks.
#pragma once

#include "vx5/GUI/VX5EntityGUIMessageBox.h"

#include <cstdint>
#include <functional>
#include <string>

class RMEntityDifficultyMessageBoxType;

/*
 A modal OK/Cancel box whose message (the string "DifficultyMsgBox") offers the three difficulties
 as links of the ids "casual", "normal" and "expert", each beside a checked and an unchecked
 picture ("casualchecked", "casualunchecked", ...): of each pair the one to be seen is an "img",
 the other an "img-placeholder". A click on a choice selects it and redraws the message; OK reads
 the campaign file at once, sets the game's difficulty and runs the completion action the opener
 gave. A campaign that cannot be read is reported in a modal "Error" box; the difficulty and the
 action are then left alone. Main thread only.
*/
class RMEntityDifficultyMessageBox : public VX5EntityGUIMessageBox
{
public:
    // Button flags: OK, Cancel, close when answered, modal.
    static constexpr MsgBox Flags = MsgBox::OK | MsgBox::Cancel | MsgBox::CloseOnAnswer | MsgBox::Modal;

    explicit RMEntityDifficultyMessageBox(RMEntityDifficultyMessageBoxType* type);
    ~RMEntityDifficultyMessageBox() override;

    // Starts again at normal, shows the message and the title "DifficultyMsgBoxTitle" with the
    // box's flags, then binds the links of "Message" and the OK button; 0 when the message box's
    // set-up fails. Raises "Front-end control not found: Message" without that page layout.
    uint32_t Initialize() override;

    // The link handler of "Message": the link's id chooses the difficulty; any other id only
    // redraws the message.
    void OnAnchor(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor);
    // The mark-up of "DifficultyMsgBox" with the pictures of the current difficulty shown.
    std::wstring BuildMessageText() const;
    // The OK action: the campaign file read at once, then the difficulty set and the completion
    // action run (an empty one does nothing). A failed read shows its message in an "Error" box.
    void StartNewCampaign();

    int32_t GetDifficulty() const { return m_difficulty; }
    void SetCompletionAction(std::function<void()> action) { m_completion = std::move(action); }

private:
    int32_t m_difficulty = 1;
    std::function<void()> m_completion;
};
