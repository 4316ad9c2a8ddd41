// VX5EntityGUIScene: a window that builds its content from its definition's element list.
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"

#include <map>
#include <string>

/*
 The base of every screen and dialog. Its first Initialize creates the elements of its type
 (entities of class "WIND" placed by their records' expressions, each evaluated with the element
 as resolver, so "parent.width" is the scene's width) and finds its "Title" child; re-layouts
 and Reset place the elements by their records again. It closes itself (marks itself for
 destruction) when one of its named OK, Cancel, Yes or No buttons was clicked, shows
 "BackgroundFrame" or "BackgroundFrameDisabled" as it gains or loses the focus and asks to be
 raised when it gains it, releases radio-button groups among its children, is transparent to
 the hit test when its type is not tangible, and draws in two stages: DrawScreen (the 3-D view of
 world scenes), then, unless the application hides the GUI, its visible children.
*/
class VX5EntityGUIScene : public VX5EntityGUIWindow
{
public:
    explicit VX5EntityGUIScene(VX5EntityGUISceneType* type);
    // A scene made by code, of the scene type without a definition.
    explicit VX5EntityGUIScene(VX5App* application);
    // ReleaseResources, then the window's destructor.
    ~VX5EntityGUIScene() override;

    VX5EntityGUISceneType* GetType() const override { return m_sceneType; }
    void Think(float frameTime) override;
    bool Draw() override;
    uint32_t Initialize() override;
    void Reset() override;
    // Its own screen resource (none in the base scene), not the parent's.
    VX5ScreenResource* GetScreenResource() override { return m_screenResource; }
    // Re-lays out the elements when the size changed.
    void SetSize(float width, float height) override;
    bool ContainsPoint(const VX5Vector& local) override;
    // False while the scene has any child.
    bool IsAnimationFinished() override;
    void OnFocusChanged(bool focused) override;
    // Forgets the element record of the child, then unlinks it.
    Position EraseChildAt(Position position) override;

    // Lets go of the scene's screen resource; 1.
    virtual uint32_t ReleaseResources();
    // Nothing in the base scene.
    virtual void DrawScreen() {}
    // Identity view matrices, the visible children in order, and for a scene without parent the
    // cursor.
    virtual void DrawGUI();
    virtual uint32_t RelayoutElement(const std::string& name);
    virtual uint32_t RelayoutElements();
    // Unlatches the other children of the window's option group (properties 1025 and 1026).
    virtual void ReleaseOptionGroup(VX5EntityGUIWindow* window);
    // The "Clicked" / "Lit" variable of the direct child of that name; false without one.
    virtual bool IsChildClicked(const std::string& name);
    virtual bool IsChildLit(const std::string& name);

    // Creates and places the elements, unless the scene has children already; 1. Raises "Unable
    // to load GUI element in scene. (%s, %s)" and "GUI element failed to initialize during scene
    // load. (%s, %s)".
    uint32_t LoadElements();
    // Shows the text as "<text>" + text + "</text>" in the "Title" child.
    void SetTitle(const std::wstring& text);
    const std::wstring& GetTitle() const { return m_titleText; }
    void CenterInParent();
    VX5EntityGUIWindow* GetTitleWindow() const { return m_titleWindow; }

    // Property ids of the buttons that scenes group.
    static constexpr uint32_t PropertyLatched = 1025;
    static constexpr uint32_t PropertyOptionGroup = 1026;
    static constexpr uint32_t PropertyClicked = 1027;

protected:
    void SetScreenResource(VX5ScreenResource* resource) { m_screenResource = resource; }

private:
    // Places the element by its record's expressions.
    void PlaceElement(VX5EntityGUIWindow& element, const VX5EntityGUISceneType::ElementRecord& record);
    bool ReadChildFlag(const std::string& name, int32_t variableId, const char* variableName);

    VX5EntityGUISceneType* m_sceneType;
    VX5EntityGUIWindow* m_titleWindow = nullptr;
    VX5ScreenResource* m_screenResource = nullptr;
    std::wstring m_titleText;
    std::map<const VX5EntityGUIWindow*, const VX5EntityGUISceneType::ElementRecord*> m_elements;
};
