// RMSaveGameScene: the set-up, the new-saved-game row and its name box, saving, deletion and the way back of the save-game scene.
#include "game/frontend/RMSaveGameScene.h"

#include "game/frontend/RMFrontEndSupport.h"
#include "game/frontend/RMSaveGameSceneType.h"
#include "game/frontend/RMTitleSceneWindow.h"
#include "game/world/RMGame.h"
#include "vx5/GUI/VX5EntityGUIInput.h"
#include "vx5/GUI/VX5EntityGUIInputBox.h"
#include "vx5/GUI/VX5EntityGUIMessageBox.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLTree.h"

#include <filesystem>
#include <system_error>

// Runs the save-game scene on top of RMSavedGameFrame, which owns the work on the controls and
// files while this class keeps the selected name, header, screenshot texture and closing flag. A
// click on a file row selects it for the action links, and the new-game row leads through the name
// box to a save. Both ways of saving end in Save. Once m_closing is set, the link handlers ignore
// further clicks, and Think removes the scene when it has faded out.
RMSaveGameScene::RMSaveGameScene(RMSaveGameSceneType* type) : VX5GUIDialog(type) {}

RMSaveGameScene::~RMSaveGameScene()
{
    // The sprite that holds a use of the texture is still a child here.
    if (m_frame != nullptr)
        m_frame->ReleaseScreenshot(m_screenshotTexture);
}

uint32_t RMSaveGameScene::Initialize()
{
    if (VX5GUIDialog::Initialize() != 1)
        return 0;
    // The frame looks up the scene's controls as it is built, so this has to follow the dialog's
    // own set-up.
    m_frame = std::make_unique<RMSavedGameFrame>(*this);
    // The handlers capture this scene, and SetUp also starts the fade-in.
    m_frame->SetUp(
        "MenuSaveGame", [this](const VX5EntityGUIPageLayout::AnchorCallbackStruct&) { OnBack(); },
        [this](const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor) { OnActionLink(anchor); });
    m_closing = false;
    m_frame->FillList(true,
                      [this](const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor) { OnFileLink(anchor); });
    return 1;
}

void RMSaveGameScene::OnFileLink(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor)
{
    if (m_closing || m_frame == nullptr)
        return;
    // Only the new-game row carries this attribute; a row without it, or with one that is not a
    // true boolean, is treated as a saved game.
    VX5XMLDataAny* newGame =
        anchor.anchor != nullptr ? anchor.anchor->GetAttribute(RMSavedGameFrame::NewGameAttribute) : nullptr;
    VX5XMLBool* flag = newGame != nullptr ? newGame->AsBool() : nullptr;
    if (flag != nullptr && flag->value)
    {
        m_frame->HideSelection();
        OpenNameBox();
        m_frame->PlayClick();
        return;
    }
    // The name is stored first and dropped again if the file cannot be shown, so OnActionLink then
    // finds nothing to act on.
    m_selectedName = RMSavedGameFrame::AttributeOf(anchor, RMSavedGameFrame::FileNameAttribute);
    if (!m_frame->ShowSelection(m_selectedName, m_header, m_screenshotTexture))
        m_selectedName.clear();
}

void RMSaveGameScene::OpenNameBox()
{
    VX5EntityGUIInputBox* box = ShowInputBox(RMFrontEndText("MenuNameSavedGame"), std::wstring(), NameBoxFlags);
    if (box == nullptr)
        return;
    // The answers capture the box by pointer, because each one works on the box that raised it.
    box->SetCallback(static_cast<uint32_t>(MsgBox::OK), [this, box]() { OnNameConfirmed(*box); });
    // The box does not close on an answer of its own: OK keeps it open for a refused name.
    box->SetCallback(static_cast<uint32_t>(MsgBox::Cancel), [box]() { box->MarkForDestruction(); });
    box->SetDefaultButton(true);
    if (VX5EntityGUIInput* input = box->GetInput())
        input->SetPattern(NamePattern);
}

// Refuses an empty name and leaves the box open, closes it on a name the game rejects, asks before
// replacing an existing file, and otherwise saves at once.
void RMSaveGameScene::OnNameConfirmed(VX5EntityGUIInputBox& box)
{
    const std::wstring name = box.GetInputText();
    if (name.empty())
    {
        box.ShowMessageBox(RMFrontEndText("MenuSavedGameBlank"), std::wstring(), NoticeFlags);
        return;
    }
    RMGame* game = m_frame != nullptr ? m_frame->Game() : nullptr;
    if (game == nullptr)
        return;
    bool exists = false;
    try
    {
        // With an error code, exists reports a file system failure as false instead of throwing,
        // so the save goes ahead and reports its own trouble.
        std::error_code error;
        exists = std::filesystem::exists(std::filesystem::path(game->GetSavedGamePath(name)), error);
    }
    catch (const VX5Exception& error)
    {
        // A name the field lets through but the game's rule refuses.
        m_frame->ShowError(error.GetMessage());
        box.MarkForDestruction();
        return;
    }
    if (exists)
    {
        // The name box stays open behind the question, so answering No returns the player to the
        // typed name.
        VX5EntityGUIMessageBox* question =
            box.ShowMessageBox(RMFrontEndText("MenuSavedGameExists"), std::wstring(), QuestionFlags);
        if (question != nullptr)
            question->SetCallback(static_cast<uint32_t>(MsgBox::Yes), [this, &box]() { OnOverwriteConfirmed(box); });
        return;
    }
    // On success the box stays and goes with the scene when the menu closes.
    if (!Save(name))
        box.MarkForDestruction();
}

void RMSaveGameScene::OnOverwriteConfirmed(VX5EntityGUIInputBox& box)
{
    // The name is read from the box before the box is marked for destruction.
    m_selectedName = box.GetInputText();
    box.MarkForDestruction();
    SaveSelected();
}

bool RMSaveGameScene::SaveSelected()
{
    return Save(m_selectedName);
}

// Both the name box and the "activate" link end here. Without a game it returns false and shows no
// message.
bool RMSaveGameScene::Save(const std::wstring& name)
{
    RMGame* game = m_frame != nullptr ? m_frame->Game() : nullptr;
    if (game == nullptr)
        return false;
    try
    {
        game->SaveGame(name, false);
    }
    catch (const VX5Exception& error)
    {
        m_frame->ShowError(error.GetMessage());
        return false;
    }
    if (m_owner != nullptr)
        m_owner->CloseMenu();
    // Reached only after a successful save; a failed one returns above and leaves the scene open
    // for another try.
    m_closing = true;
    return true;
}

void RMSaveGameScene::OnActionLink(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor)
{
    // Nothing to act on once the scene is going or nothing is chosen.
    if (m_closing || m_frame == nullptr || m_selectedName.empty())
        return;
    const std::wstring id = RMSavedGameFrame::AttributeOf(anchor, L"id");
    // An unknown id does nothing but play the click.
    if (id == L"activate")
        SaveSelected();
    else if (id == L"delete")
        m_frame->AskDelete(m_selectedName, [this]() { OnDeleteConfirmed(); });
    m_frame->PlayClick();
}

void RMSaveGameScene::OnDeleteConfirmed()
{
    // The true keeps the new-saved-game row at the top of the rebuilt list.
    if (m_frame != nullptr)
        m_frame->DeleteSavedGame(m_selectedName, true);
}

void RMSaveGameScene::OnBack()
{
    if (m_closing || m_frame == nullptr)
        return;
    // GoBack starts the fade-out that Think waits for.
    m_frame->GoBack(m_owner);
    m_closing = true;
}

void RMSaveGameScene::Think(float frameTime)
{
    // SetUp starts the scene at alpha 0, so alpha alone would destroy it as it opens; the closing
    // flag tells a finished fade-out from a fade-in that has just begun.
    if (m_closing && GetAlpha() <= 0.0f)
        MarkForDestruction();
    VX5GUIDialog::Think(frameTime);
}
