// RMLoadGameScene: the set-up, the selection, the requested load, deletion and the way back of the load-game scene.
#include "game/frontend/RMLoadGameScene.h"

#include "game/frontend/RMLoadGameSceneType.h"
#include "game/frontend/RMTitleSceneWindow.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioLoadRecoverableException.h"
#include "vx5/VX5Exception.h"

RMLoadGameScene::RMLoadGameScene(RMLoadGameSceneType* type) : VX5GUIDialog(type) {}

RMLoadGameScene::~RMLoadGameScene()
{
    // The sprite that holds a use of the texture is still a child here.
    if (m_frame != nullptr)
        m_frame->ReleaseScreenshot(m_screenshotTexture);
}

uint32_t RMLoadGameScene::Initialize()
{
    if (VX5GUIDialog::Initialize() != 1)
        return 0;
    m_frame = std::make_unique<RMSavedGameFrame>(*this);
    m_frame->SetUp(
        "MenuLoadGame", [this](const VX5EntityGUIPageLayout::AnchorCallbackStruct&) { OnBack(); },
        [this](const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor) { OnActionLink(anchor); });
    m_closing = false;
    m_loadRequested = false;
    m_frame->FillList(false,
                      [this](const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor) { OnFileLink(anchor); });
    return 1;
}

void RMLoadGameScene::OnFileLink(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor)
{
    if (m_closing || m_frame == nullptr)
        return;
    m_selectedName = RMSavedGameFrame::AttributeOf(anchor, RMSavedGameFrame::FileNameAttribute);
    if (!m_frame->ShowSelection(m_selectedName, m_header, m_screenshotTexture))
        m_selectedName.clear();
}

void RMLoadGameScene::OnActionLink(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor)
{
    // Nothing to act on once the scene is going or nothing is chosen.
    if (m_closing || m_frame == nullptr || m_selectedName.empty())
        return;
    const std::wstring id = RMSavedGameFrame::AttributeOf(anchor, L"id");
    if (id == L"activate")
        m_loadRequested = true;
    else if (id == L"delete")
        m_frame->AskDelete(m_selectedName, [this]() { OnDeleteConfirmed(); });
    m_frame->PlayClick();
}

void RMLoadGameScene::OnDeleteConfirmed()
{
    if (m_frame != nullptr)
        m_frame->DeleteSavedGame(m_selectedName, false);
}

void RMLoadGameScene::OnBack()
{
    if (m_closing || m_frame == nullptr)
        return;
    m_frame->GoBack(m_owner);
    m_closing = true;
}

void RMLoadGameScene::PerformLoad()
{
    m_loadRequested = false;
    RMGame* game = m_frame != nullptr ? m_frame->Game() : nullptr;
    if (game == nullptr || m_selectedName.empty())
        return;
    try
    {
        // A name the game refuses is refused before anything of the running game is touched.
        game->GetSavedGamePath(m_selectedName);
    }
    catch (const VX5Exception& error)
    {
        m_frame->ShowError(error.GetMessage());
        return;
    }
    try
    {
        game->LoadGame(m_selectedName);
    }
    catch (const RMScenarioLoadRecoverableException& error)
    {
        // The running game is as it was; the selection stays, so another try or choice follows.
        m_frame->ShowError(error.GetMessage());
        return;
    }
    m_selectedName.clear();
    m_frame->ShowActivate(false);
    if (m_owner != nullptr)
        m_owner->CloseMenu();
    m_closing = true;
}

void RMLoadGameScene::Think(float frameTime)
{
    if (m_loadRequested)
        PerformLoad();
    if (m_closing && GetAlpha() <= 0.0f)
        MarkForDestruction();
    VX5GUIDialog::Think(frameTime);
}
