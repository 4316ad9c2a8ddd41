// RMSavedGameFrame: what the load-game and save-game scenes share: their five controls, the saved-game list, a selection's screenshot and details, deletion and the way back.
#pragma once

#include "vx5/GUI/VX5EntityGUIPageLayout.h"

#include <functional>
#include <memory>
#include <string>

class RMApp;
class RMGame;
class RMTitleSceneWindow;
class VX5EntityGUIElement;
class VX5EntityGUIWindow;
class VX5FileManager;
class VX5GUIDialog;
class VX5MemoryTextureResource;
class VX5SavedGame;
class VX5XMLTree;

/*
 The frame over a scene's layout: the page layouts "Files", "Details", "Activate" and "Back" and
 the drawn element "Screenshot" (a sprite in the sample), found among all the scene's descendants when the frame is made (a
 missing one raises "Front-end control not found: <name>").

 The list is the saved games of the saved-games folder, newest first: each an "a" with the
 attribute "filename" and the name as text, one "br" between rows, under a root renamed "p"; the
 save scene puts its new-saved-game row and one "br" first. A selection shows the header's
 thumbnail through the sprite's own texture parameter "TexClr" and the name and description as
 plain text in "Details", which takes no link. A header the reader refuses counts as none. Texts
 from files and errors reach message boxes escaped. Main thread only.
*/
class RMSavedGameFrame
{
public:
    using LinkHandler = std::function<void(const VX5EntityGUIPageLayout::AnchorCallbackStruct&)>;

    static constexpr float FadeTime = 1000.0f;
    static constexpr const wchar_t* NewGameAttribute = L"newgame";
    static constexpr const wchar_t* FileNameAttribute = L"filename";

    explicit RMSavedGameFrame(VX5GUIDialog& scene);

    // Set-up steps 3 to 6: the three selection controls hidden, the link handlers of "Back" and
    // "Activate" (and a do-nothing one for "Details"), the texts of "Back" and of "Activate" (the
    // string of that name), the scene at opacity 0 fading in.
    void SetUp(const char* activateString, LinkHandler onBack, LinkHandler onAction);
    // The list under the "Files" document, which keeps what its layout gave it before the rows;
    // the new-saved-game row first when asked. Then "Files" takes its link handler.
    void FillList(bool newGameRow, LinkHandler onFile);
    // The list again from an emptied document, as after a deletion.
    void RefillList(bool newGameRow);

    // Shows the selection of the saved game of that name: its header read into header, the
    // screenshot (a new texture in texture, the previous one let go) and the details as the header
    // allows, "Activate" always. False, with the "Error" box, for a file that cannot be opened.
    bool ShowSelection(const std::wstring& name, VX5SavedGame& header,
                       std::unique_ptr<VX5MemoryTextureResource>& texture);
    // "Screenshot", "Details" and "Activate" hidden.
    void HideSelection();
    void ShowActivate(bool shown);

    // The delete question for that name, modal; Yes runs the action.
    void AskDelete(const std::wstring& name, std::function<void()> onYes);
    // Removes the saved game's file; false, with the "Error" box naming it, when that fails.
    bool RemoveSavedGame(const std::wstring& name);
    // After the delete question: the file removed, the three selection controls hidden and the
    // list made again; no sound.
    void DeleteSavedGame(const std::wstring& name, bool newGameRow);
    // Back: the opener's menu shown again, the scene fading out, the click.
    void GoBack(RMTitleSceneWindow* owner);

    // The message, escaped, as a left-aligned paragraph in the scene's modal "Error" box.
    void ShowError(const std::wstring& message);
    // GUI sound "buttondefault".
    void PlayClick() const;
    // The screenshot texture let go from the sprite and the shader registry, then deleted.
    void ReleaseScreenshot(std::unique_ptr<VX5MemoryTextureResource>& texture);

    RMApp* App() const;
    RMGame* Game() const;
    VX5EntityGUIPageLayout& Files() const { return *m_files; }
    VX5EntityGUIPageLayout& Details() const { return *m_details; }
    VX5EntityGUIPageLayout& Activate() const { return *m_activate; }
    VX5EntityGUIPageLayout& Back() const { return *m_back; }
    VX5EntityGUIElement& Screenshot() const { return *m_screenshot; }

    // The rows of the saved games, newest first (among equal times the later listed first).
    static void AppendSavedGameList(VX5XMLTree& element, VX5FileManager& files);
    // The header's name and description as plain text: "p" id "name" and "p" id "level" under a
    // root without a name, the description's lines with a "br" between them.
    static std::unique_ptr<VX5XMLTree> BuildDetails(const VX5SavedGame& header);
    // The text of the link element's attribute; empty without one.
    static std::wstring AttributeOf(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor, const wchar_t* name);
    // The new-saved-game row: "a" with the boolean "newgame" true and the string's text.
    static void AppendNewGameRow(VX5XMLTree& element);

private:
    std::wstring PathOf(const std::wstring& name) const;

    VX5GUIDialog& m_scene;
    VX5EntityGUIPageLayout* m_files;
    VX5EntityGUIElement* m_screenshot;
    VX5EntityGUIPageLayout* m_details;
    VX5EntityGUIPageLayout* m_activate;
    VX5EntityGUIPageLayout* m_back;
};
