// RMDialogManager: opens, closes, toggles and arranges the in-game dialogs over the game scene's HUD.
#pragma once

#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <string>

class RMBrigade;
class RMDialogBase;
class RMEntityBuilding;
class RMEntityGameScene;
class RMQuestObjective;
class RMQuestTask;
class VX5EntityGUIButton;
class VX5EntityGUIWindow;
struct VX5InputCallbackBinding;
class VX5XMLTree;
struct RMTooltipRecord;
struct VX5InputCallbackSpec;

/*
 The game scene's dialogs sit side by side in a row across the top of the screen, each in its
 table width, left to right by falling layout order. Opening one that makes the row wider than
 the screen allows (its aspect less 0.12, but never less than 1.0) closes the open dialogs of
 lowest priority until the row fits; a lone message window is centred and sized to its text
 instead.

 The manager only records which dialog of its nine slots is open: the windows live under the
 game scene's "Items" window, which owns them. Closing marks a window for destruction; "Items"
 removes it on its next per-frame update and tells the manager through the window's event 0, and
 only then is the slot free again, so a dialog cannot be reopened in the frame it was closed in.

 The last manager constructed is the current one, which the slots' toggle handlers reach. Main
 thread only; nothing of it is saved with the game.
*/
class RMDialogManager
{
public:
    static constexpr int32_t SlotCount = 9;
    // The fixed slots that the game scene and the typed openers address.
    static constexpr int32_t LogSlot = 0;
    static constexpr int32_t QuestSlot = 1;
    static constexpr int32_t GeneralPoolSlot = 2;
    static constexpr int32_t PediaSlot = 3;
    static constexpr int32_t MessageSlot = 4;
    static constexpr int32_t LevelUpSlot = 5;
    static constexpr int32_t AssetListSlot = 6;
    static constexpr int32_t DiplomacySlot = 7;

    // The row's geometry, in screen heights.
    static constexpr float RowLeft = 0.06f;
    static constexpr float RowTop = 0.11f;
    static constexpr float RowHeight = 0.675f;
    static constexpr float Gap = 0.005f;
    static constexpr float ScreenMargin = 0.12f;
    static constexpr float MinimumRowWidth = 1.0f;
    // A lone message window: its width, what its height adds to the text's, and the text height
    // taken when the window cannot tell it.
    static constexpr float MessageWidth = 0.6f;
    static constexpr float MessageFrameHeight = 0.19f;
    static constexpr float DefaultMessageTextHeight = 0.4f;

    // One managed dialog: what it becomes, its place in the row and its window while open.
    struct DialogDef
    {
        int32_t id = -1;
        VX5EntitySpec spec;
        // x: the width in the row; y is 0.5 and not used by the layout.
        VX5Vector size{0.0f, 0.0f};
        // The lower, the earlier it is closed to make room.
        float priority = 0.0f;
        // The row runs by falling layout order.
        float layoutOrder = 0.0f;
        // The game clock's real seconds at the last opening.
        float openTime = 0.0f;
        // Owned by the window tree, not by the record.
        RMDialogBase* window = nullptr;

        // The toggle handlers the game scene binds: both close the dialog when it has a window
        // and open it otherwise, through the current manager.
        void OnButtonClick(const VX5EntityGUIButton& button);
        void OnInputCallback(const VX5InputCallbackBinding& binding, VX5InputCallbackSpec& spec);
    };

    // Becomes the current manager.
    RMDialogManager();
    // Forgets the records, not the windows (the window tree owns them); stops being current.
    virtual ~RMDialogManager();
    RMDialogManager(const RMDialogManager&) = delete;
    RMDialogManager& operator=(const RMDialogManager&) = delete;

    // Stores the owning scene and writes the table of the nine slots; true.
    virtual bool Init(RMEntityGameScene* owner);
    // Two operations kept for the dialogs' hosts; they have no effect: one answers true, the
    // other does nothing.
    virtual bool IsReady() const { return true; }
    virtual void Notify(int32_t) {}

    // The last manager constructed, null when it is gone.
    static RMDialogManager* GetCurrent();
    RMEntityGameScene* GetOwner() const { return m_owner; }

    // Opens the record's dialog unless it has a window (an open dialog is left where it is):
    // creates it under "Items", brings it to the front, makes room, lays the row out and plays
    // "buttondefault". Raises "Cannot open dialog. 'Items' window not found." without "Items"
    // and "Error opening dialog." when the entity is not an in-game dialog; the entity
    // manager's errors pass.
    void OpenDialog(DialogDef& def);
    // Marks the record's window for destruction; the record is cleared when it leaves the tree.
    void CloseDialog(DialogDef& def);
    // The same by slot; a number outside the slots does nothing.
    void CloseDialog(int32_t slot);
    void CloseAll();
    void ToggleDialog(DialogDef& def);
    // The same by slot; a number outside the slots does nothing.
    void ToggleDialog(int32_t slot);

    // The record of the slot; raises "Dialog slot out of range." outside 0 to 8.
    DialogDef& GetDialogDef(int32_t slot);
    const DialogDef& GetDialogDef(int32_t slot) const;
    // A window that is not marked for destruction.
    bool IsDialogOpen(int32_t slot) const;
    bool AnyDialogOpen() const;
    // Whether the cursor lies over any dialog's window, closing ones included.
    bool IsPointerOverDialog() const;
    // Asks each window in slot order, closing ones included; the first that fills the tooltip
    // ends the walk with true.
    bool BuildTooltip(RMEntityGameScene& scene, RMTooltipRecord& record) const;

    // Closes the open dialogs of lowest priority until the row, the opened slot counted first,
    // fits the screen.
    void MakeRoom(int32_t openedId);
    // Places the open dialogs in the row, or centres a lone message window sized to its text
    // when centreMessage is asked.
    void LayoutDialogs(bool centreMessage);
    // The removal notice of a window: its slot is free again and the row is laid out anew.
    void OnDialogRemoved(VX5EntityGUIWindow* window);

    // Typed openers: each opens its slot and passes its content to the window; a second call
    // reuses the open window.
    // The message window with the mark-up text and the dialog text; a mark-up that is not
    // well-formed raises the XML reader's error and leaves the window's text as it was.
    void ShowMessage(const std::wstring& markup, const std::wstring& text, bool centre);
    void ShowMessageTree(const VX5XMLTree& markup, const std::wstring& text, bool centre);

    // The quest log on the objective and task (either may be none): opened first with create,
    // otherwise only a quest log that is open already is updated.
    void OpenQuestWindow(RMQuestObjective* quest, RMQuestTask* task, uint32_t create);
    bool IsQuestWindowOpen() const { return IsDialogOpen(QuestSlot); }
    // The encyclopedia at the article of that string index (0: its home article). The errors of
    // building the article pass.
    void OpenPedia(uint32_t article);
    // The encyclopedia at the article of that string name. A name the game's strings lack, or an
    // article whose title or category strings are missing, shows "Page Not Found." on the HUD's
    // error caption instead and raises nothing; other errors pass.
    void OpenPediaArticle(const std::string& article);
    // The same with a name from a link: a name that does not convert to a string name is not
    // found either.
    void OpenPediaArticle(const std::wstring& article);
    // The HUD's two-second error caption of an article that cannot be shown: "Page Not Found."
    // in a paragraph. Nothing without an owning scene.
    void ShowPageNotFound() const;

    // The level-up window (slot 5), opened and given the brigade (an empty link for none).
    void OpenLevelUpWindow(const VX5PtrListIterTypes::tracked_iterator<RMBrigade>& brigade);
    // The general pool (slot 2), opened and given the villa where generals are promoted (an empty
    // link for none).
    void OpenGeneralPool(const VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding>& villa);

private:
    // The open time of an opening: the game clock's real seconds, 0 without a game.
    float ReadRealSeconds() const;
    // The screen's aspect ratio: the width of the owning scene.
    float ReadAspect() const;
    void CentreMessageWindow(RMDialogBase& window);
    void PlayButtonSound() const;

    RMEntityGameScene* m_owner = nullptr;
    std::array<DialogDef, SlotCount> m_defs{};
};
