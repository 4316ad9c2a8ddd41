// VX5GUIScriptWindows: finding, adding, showing and closing windows for scripts.
#include "vx5/GUI/VX5GUIScriptWindows.h"

#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIMessageBox.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5GUIScriptMessageBox.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Game.h"

#include <memory>

// Carries out script commands on the window tree. Commands that name a window look it up afresh
// from the root, so no window pointer is kept between calls, and a missing window is reported
// through the return value. New windows pass from the entity manager into the tree, and message
// boxes are returned behind a handle that follows them.
VX5EntityGUIWindow* VX5GUIScriptWindows::FindWindow(const std::string& name, uint32_t classId) const
{
    VX5RootWindow* root = m_application.GetRootWindow();
    return root != nullptr ? root->FindChild(name, classId, true) : nullptr;
}

bool VX5GUIScriptWindows::HasWindow(const std::string& name)
{
    return FindWindow(name, VX5EntityGUIWindowType::ClassId) != nullptr;
}

bool VX5GUIScriptWindows::MarkWindowForDestruction(const std::string& name)
{
    VX5EntityGUIWindow* window = FindWindow(name, VX5EntityGUIWindowType::ClassId);
    if (window == nullptr)
        return false;
    // The window is only marked here. Its parent destroys it and fires event 0 first, so listeners
    // still hear of it.
    window->MarkForDestruction();
    return true;
}

bool VX5GUIScriptWindows::SetWindowVisible(const std::string& name, bool show)
{
    VX5EntityGUIWindow* window = FindWindow(name, VX5EntityGUIWindowType::ClassId);
    if (window == nullptr)
        return false;
    window->SetVisible(show);
    return true;
}

bool VX5GUIScriptWindows::SetWindowAnimationPlaying(const std::string& name, bool play)
{
    VX5EntityGUIWindow* window = FindWindow(name, VX5EntityGUIWindowType::ClassId);
    if (window == nullptr)
        return false;
    window->SetPlayingTree(play);
    return true;
}

VX5ScriptWindows::AddWindowResult VX5GUIScriptWindows::AddWindow(const std::string& type, const std::string& parent,
                                                                 bool setFocus)
{
    VX5RootWindow* root = m_application.GetRootWindow();
    // An empty parent name means the root. Without a root both ways give null, which is answered
    // as NoParent.
    VX5EntityGUIWindow* parentWindow = parent.empty() ? root : FindWindow(parent, VX5EntityGUIWindowType::ClassId);
    if (parentWindow == nullptr)
        return AddWindowResult::NoParent;
    VX5EntityManager* entities = m_application.GetEntityManager();
    // Holds the entity until it proves to be a window, so one of another type is destroyed on the
    // early return. A missing entity manager ends in the same answer, NoWindowType.
    std::unique_ptr<VX5EntityBase> entity(
        entities != nullptr ? entities->AddEntityByTypeName(type, VX5EntityGUIWindowType::ClassId) : nullptr);
    auto* window = dynamic_cast<VX5EntityGUIWindow*>(entity.get());
    if (window == nullptr)
        return AddWindowResult::NoWindowType;
    // From here the tree owns the window; keeping it in the pointer as well would delete it twice.
    entity.release();
    parentWindow->AddChild(window, std::string(), 0.0f);
    // Comes after the window is linked, because focus order is kept among a parent's children.
    if (setFocus)
        window->Activate();
    return AddWindowResult::Added;
}

bool VX5GUIScriptWindows::HasPageLayout(const std::string& name)
{
    return FindWindow(name, VX5EntityGUIPageLayoutType::ClassId) != nullptr;
}

bool VX5GUIScriptWindows::SetPageText(const std::string& name, const std::wstring& markedUpText)
{
    // The cast passes null through, so an unknown name and an object of the wrong class share one
    // check.
    auto* page = dynamic_cast<VX5EntityGUIPageLayout*>(FindWindow(name, VX5EntityGUIPageLayoutType::ClassId));
    if (page == nullptr)
        return false;
    page->SetText(markedUpText);
    // Only a scene is asked to lay the page out again. Under any other parent the text is still
    // set and the answer is true.
    if (VX5EntityGUIWindow* parent = page->GetParent(); parent != nullptr && parent->GetType()->IsKindOf(VX5EntityGUISceneType::ClassId))
        if (auto* scene = dynamic_cast<VX5EntityGUIScene*>(parent))
            scene->RelayoutElement(page->GetName());
    return true;
}

std::unique_ptr<VX5ScriptMessageBox> VX5GUIScriptWindows::ShowMessageBox(const std::wstring& message,
                                                                         const std::wstring& text, MsgBox buttons)
{
    VX5RootWindow* root = m_application.GetRootWindow();
    if (root == nullptr)
        return nullptr;
    VX5EntityGUIWindow* owner = root;
    if (VX5Game* game = m_application.GetGame())
        if (VX5EntityGUIScene* scene = game->GetMainScene())
            owner = scene;
    VX5EntityGUIMessageBox* box = owner->ShowMessageBox(message, text, buttons);
    if (box == nullptr)
        return nullptr;
    // The handle searches from the root, not from the owner. The box stays in the tree's
    // ownership, but destroying the returned handle while the box is open destroys the box, so the
    // caller has to keep it.
    return std::make_unique<VX5GUIScriptMessageBox>(*root, *box);
}
