// RMLoadGameScene: the load-game scene: the saved-game list, a chosen saved game loaded on the next frame.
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

class RMLoadGameSceneType;
class RMTitleSceneWindow;

/*
 Opened by the title scene inside its "Items"; its layout holds the controls of RMSavedGameFrame,
 "Activate" showing the string "MenuLoadGame" with the links "activate" and "delete".

 "activate" only asks for the load; the next Think loads the selected saved game (the game is then
 paused), closes the menu and marks the scene closing. A saved game that cannot be read
 (RMScenarioLoadRecoverableException) or whose name the game refuses shows the "Error" box and
 leaves the scene open with its selection; other errors of the load go on to the program's error
 report. Action links do nothing while closing or with nothing selected. Main thread only.
*/
class RMLoadGameScene : public VX5GUIDialog, public RMFrontEndSubScene
{
public:
    explicit RMLoadGameScene(RMLoadGameSceneType* type);
    ~RMLoadGameScene() override;

    // The frame's set-up and list; 0 when the dialog's own set-up fails.
    uint32_t Initialize() override;
    // The requested load, the end of a fade-out, then the children.
    void Think(float frameTime) override;
    void SetOpener(RMTitleSceneWindow* opener) override { m_owner = opener; }

    void OnFileLink(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor);
    void OnActionLink(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor);
    void OnDeleteConfirmed();
    // Once: the menu shown again, the scene fading out and closing.
    void OnBack();

    bool IsClosing() const { return m_closing; }
    bool IsLoadRequested() const { return m_loadRequested; }
    const std::wstring& GetSelectedName() const { return m_selectedName; }
    const VX5SavedGame& GetHeader() const { return m_header; }
    const VX5MemoryTextureResource* GetScreenshotTexture() const { return m_screenshotTexture.get(); }

private:
    void PerformLoad();

    RMTitleSceneWindow* m_owner = nullptr;
    bool m_closing = false;
    std::wstring m_selectedName;
    bool m_loadRequested = false;
    VX5SavedGame m_header;
    std::unique_ptr<VX5MemoryTextureResource> m_screenshotTexture;
    std::unique_ptr<RMSavedGameFrame> m_frame;
};
