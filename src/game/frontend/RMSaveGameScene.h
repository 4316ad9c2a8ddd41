// RMSaveGameScene: the save-game scene: the saved-game list under a new-saved-game row, a checked name and saving.
#pragma once

#include "game/frontend/RMFrontEndSubScene.h"
#include "game/frontend/RMSavedGameFrame.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5GUIDialog.h"
#include "vx5/Resources/VX5MemoryTextureResource.h"
#include "vx5/VX5SavedGame.h"

#include <cstdint>
#include <memory>
#include <string>

class RMSaveGameSceneType;
class RMTitleSceneWindow;
class VX5EntityGUIInputBox;

/*
 Opened by the title scene inside its "Items"; its layout holds the controls of RMSavedGameFrame,
 "Activate" showing the string "MenuSaveGame" with the links "activate" and "delete".

 The first row opens a modal name box whose field takes only what matches NamePattern. An empty
 name is refused, an existing one saved over after a question; "activate" saves over the selected
 saved game at once. A save closes the menu and marks the scene closing; a VX5Exception of the
 save (the game's name rule among them) shows the "Error" box and leaves the scene usable. Action
 links do nothing while closing or with nothing selected. Main thread only.
*/
class RMSaveGameScene : public VX5GUIDialog, public RMFrontEndSubScene
{
public:
    static constexpr const wchar_t* NamePattern = L"[A-Za-z0-9][A-Za-z0-9_ -]*";
    // The name box: OK, Cancel, modal.
    static constexpr MsgBox NameBoxFlags = MsgBox::OK | MsgBox::Cancel | MsgBox::Modal;
    // The blank-name message: OK, close when answered, modal.
    static constexpr MsgBox NoticeFlags = MsgBox::OK | MsgBox::CloseOnAnswer | MsgBox::Modal;
    // The overwrite question: Yes, No, close when answered, modal.
    static constexpr MsgBox QuestionFlags = MsgBox::Yes | MsgBox::No | MsgBox::CloseOnAnswer | MsgBox::Modal;

    explicit RMSaveGameScene(RMSaveGameSceneType* type);
    ~RMSaveGameScene() override;

    // The frame's set-up and the list under the new-saved-game row; 0 when the dialog's own
    // set-up fails.
    uint32_t Initialize() override;
    // The end of a fade-out, then the children.
    void Think(float frameTime) override;
    void SetOpener(RMTitleSceneWindow* opener) override { m_owner = opener; }

    void OnFileLink(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor);
    void OnActionLink(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor);
    void OnNameConfirmed(VX5EntityGUIInputBox& box);
    void OnOverwriteConfirmed(VX5EntityGUIInputBox& box);
    void OnDeleteConfirmed();
    void OnBack();
    // Saves under the selected name at once; true when saved.
    bool SaveSelected();

    bool IsClosing() const { return m_closing; }
    const std::wstring& GetSelectedName() const { return m_selectedName; }
    const VX5SavedGame& GetHeader() const { return m_header; }
    const VX5MemoryTextureResource* GetScreenshotTexture() const { return m_screenshotTexture.get(); }

private:
    // Saves under the name, closes the menu and marks the scene closing; the "Error" box on a
    // VX5Exception, and false.
    bool Save(const std::wstring& name);
    void OpenNameBox();

    RMTitleSceneWindow* m_owner = nullptr;
    bool m_closing = false;
    VX5SavedGame m_header;
    std::wstring m_selectedName;
    std::unique_ptr<VX5MemoryTextureResource> m_screenshotTexture;
    std::unique_ptr<RMSavedGameFrame> m_frame;
};
