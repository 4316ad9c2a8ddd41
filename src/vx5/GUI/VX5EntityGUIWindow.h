// VX5EntityGUIWindow: a window of the engine's user interface: an entity linked into the window tree.
#pragma once

#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/GUI/MsgBox.h"
#include "vx5/GUI/VX5EntityGUIWindowType.h"
#include "vx5/GUI/VX5GUIFocusList.h"
#include "vx5/GUI/VX5GUIScissorState.h"
#include "vx5/GUI/VX5GUIWindowHierarchy.h"
#include "vx5/GUI/VX5GUIWindowListener.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

class VX5App;
class VX5EntityGUIInput;
class VX5EntityGUIInputBox;
class VX5EntityGUIMessageBox;
class VX5EntityGUIPageLayout;
class VX5EntityGUIScene;
class VX5ExpressionPair;
class VX5ScreenResource;

/*
 Every element of the user interface (the root window, scenes, dialogs, message boxes, widgets)
 is a window: an entity made from a VX5EntityGUIWindowType and a node of one tree. GUI lengths
 are screen heights: the root is as wide as the screen's aspect ratio and 1.0 high, origin top
 left, y down; a window's position is relative to its parent's top-left corner. Screen points are
 clip-space points (x, y from -1 to 1, y up), converted by the root only.

 The window owns its children. Their order is the drawing order (first drawn first, beneath the
 others): a bottommost child goes to the front, a child of positive depth before the first child
 of smaller depth, any other at the end. Layout comes from the type's expressions, evaluated with
 the window as resolver ("parent.width"), whenever a component is unset (+infinity): at
 Initialize and Reset. Each frame the parent's Think runs the window's tracks, scheduled scripts
 and fade, its children's Think, destroys the children marked for destruction (firing event 0 at
 them first), raises those that asked for it and, with autoDestruct, restarts or ends the window
 when its animation is over.

 Each window keeps its children in focus order; following the focused children from the root
 gives the focus chain, which receives the keyboard. FindWindowAt is the hit test; the input walk
 (VX5GUIInputWalk) visits windows in the order of its four phases, and a modal window ends it.

 Windows answer the expression variables Parent, Root, Aspect, Width, Height, PosX, PosY, Angle,
 Alpha, Name, Disabled, Visible, Controls and Elements (a direct child by name), Dialogs (0);
 Scene is refused. Main thread only.
*/
class VX5EntityGUIWindow : public VX5EntityBase, public VX5GUIWindowHierarchy
{
public:
    // The value of a layout component that is yet to be resolved.
    static constexpr float Unset = std::numeric_limits<float>::infinity();
    using Matrix = std::array<float, 16>;

    explicit VX5EntityGUIWindow(VX5EntityGUIWindowType* type);
    // A window made by code, of the type without a definition (1 x 1 at (0, 0)), for the
    // application's tree.
    explicit VX5EntityGUIWindow(VX5App* application);
    // Releases the type's resources when it was the type's last window, drops the listeners,
    // destroys the children, gives up its focus and leaves its parent's list.
    ~VX5EntityGUIWindow() override;

    uint32_t ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                             uint32_t mode) override;
    VX5EntityGUIWindowType* GetType() const override { return m_windowType; }
    void Think(float frameTime) override;
    // Draws the children in child order; true.
    bool Draw() override;
    VX5EntityGUIWindow* AsWindow() override { return this; }

    // Resolves the layout, the play mode and the tracks; the animation time starts at 0. 1.
    virtual uint32_t Initialize();
    virtual void ReleaseTypeResources();
    virtual void CacheTypeResources();
    // Lays the window out again from its type and every child after it, each from unset.
    virtual void Reset();
    // Lets the windows that render into textures do so, in child order.
    virtual void DrawTextures();
    virtual void MarkForDestruction() { m_markedForDestruction = true; }
    virtual bool IsMarkedForDestruction() const { return m_markedForDestruction; }
    // The parent's; none without a parent.
    virtual VX5ScreenResource* GetScreenResource();
    // Recomputes the transform when it is dirty: centred maps a unit quad centred on the origin
    // onto the window's rectangle, otherwise GUI units from the top-left corner, y down.
    virtual void UpdateTransform(bool centred);
    // Store the values and make the subtree's transforms dirty when either changed.
    virtual void SetSize(float width, float height);
    virtual void SetRect(float x, float y, float width, float height);
    virtual void SetPosition(float x, float y);
    virtual void FadeIn(float time);
    virtual void FadeOut(float time);
    virtual float GetFadeRate() const { return m_fadeRate; }
    virtual void SetFadeRate(float rate) { m_fadeRate = rate; }
    // Showing a window whose alpha is exactly 0 makes it opaque; hiding sets alpha and fade rate
    // to 0 and gives up the focus.
    virtual void SetVisible(bool visible);
    virtual bool IsVisible() const { return m_visible; }
    // Disabling gives up the focus.
    virtual void SetDisabled(bool disabled);
    virtual bool IsDisabled() const { return m_disabled; }
    virtual VX5Vector ScreenToLocal(const VX5Vector& point);
    virtual VX5Vector LocalToScreen(const VX5Vector& point);
    // 0 <= x <= width and 0 <= y <= height.
    virtual bool ContainsPoint(const VX5Vector& local);
    // Opens the message box or input box of the engine's types among the children; none when
    // it cannot be made.
    virtual VX5EntityGUIMessageBox* ShowMessageBox(const std::wstring& message, const std::wstring& title,
                                                   MsgBox flags);
    virtual VX5EntityGUIInputBox* ShowInputBox(const std::wstring& message, const std::wstring& title,
                                               MsgBox flags);
    // False while an alpha or position key lies ahead; true once the size track is passed too.
    virtual bool IsAnimationFinished();
    // Nothing in the window.
    virtual void OnFocusChanged(bool focused);

    // The tree.
    // Links the child (taking ownership) under its name (when not empty) and depth, in the child
    // order, and answers its Initialize; 0 without a child.
    uint32_t AddChild(VX5EntityGUIWindow* child, const std::string& name, float depth);
    uint32_t AddChild(std::unique_ptr<VX5EntityGUIWindow> child, const std::string& name, float depth)
    {
        return AddChild(child.release(), name, depth);
    }
    // The first child of exactly that name whose type is of the class id ("UNKN": any); deep
    // searches each child's descendants right after the child itself.
    VX5EntityGUIWindow* FindChild(const std::string& name, uint32_t classId, bool deep) const;
    // The first child whose most-derived class is exactly the one given, in the same order.
    VX5EntityGUIWindow* FindChildOfClass(const std::type_info& windowClass, bool deep) const;
    VX5EntityGUIPageLayout* FindPageLayout(const std::string& name, bool deep) const;
    VX5EntityGUIInput* FindTextInput(const std::string& name, bool deep) const;
    // Creates the scene of the entity spec, adds it as the last child, wires its "CloseButton", names it
    // after its type when it has no name and focuses it; none when no scene could be made.
    VX5EntityGUIScene* OpenDialog(const VX5EntitySpec& spec);
    bool IsAncestorOf(const VX5EntityGUIWindow* window) const;
    bool IsDescendantOf(const VX5EntityGUIWindow* window) const;
    void InvalidateTree();
    Position DestroyChildAt(Position position);
    void DestroyChild(VX5EntityGUIWindow* child);
    void DestroyChildByName(const std::string& name);
    void DestroyAllChildren();

    // Listeners and events.
    // Adds the listener unless an equal one is there.
    void AddListener(const VX5GUIWindowListener& listener);
    void RemoveListener(const VX5GUIWindowListener& listener);
    void FireEvent(int32_t eventId, const std::string& name);

    // The scissor test of the device the tree draws on, set from a rectangle of this window
    // (left, top, right, bottom in its own units); answers the state before. Raises "Cannot set
    // scissor test. Rect is NULL." when enabling without a rectangle.
    VX5GUIScissorState SetScissor(bool enable, const VX5FloatRect* rect);
    void RestoreScissor(const VX5GUIScissorState& state);

    // Layout and transforms.
    // Evaluates the type's expression for each component still unset (width and height 1, x and
    // y 0 when the type has none), stored directly.
    void ResolveLayout();
    const VX5Vector& GetPosition() const { return m_position; }
    const VX5Vector& GetSize() const { return m_size; }
    const Matrix& GetTransform() const { return m_transform; }
    bool IsTransformDirty() const { return m_transformDirty; }
    float GetRotation() const { return m_rotation; }
    void SetRotation(float angle);

    // Animation (milliseconds of the window's own clock).
    void RequestRaise() { m_raiseRequested = true; }
    bool IsRaiseRequested() const { return m_raiseRequested; }
    // The animation time of the window and of every descendant.
    void SetAnimationTime(float time);
    float GetAnimationTime() const { return m_animationTime; }
    bool IsPlaying() const { return m_playing; }
    // The playing flag of the window and of every descendant.
    void SetPlayingTree(bool playing);
    using ScalarTrack = std::map<float, float>;
    using VectorTrack = std::map<float, const VX5ExpressionPair*>;
    // The value of the track at t (see the class's algorithms); out stays when the track is empty.
    static void InterpolateScalarTrack(float& out, float t, const ScalarTrack& track, float defaultValue);
    // mask: 1 x, 2 y, 3 both; expressions are evaluated with the resolver.
    static void InterpolateVectorTrack(VX5Vector& out, float t, const VectorTrack& track,
                                       const VX5ExpressionPair& base, uint32_t mask,
                                       VX5ExpressionVarResolver* resolver);

    // Focus.
    VX5EntityGUIWindow* GetFocusedChild() const { return m_focusList.Front(); }
    // The window and every ancestor below the root are their parents' focused children.
    bool HasFocus() const;
    VX5EntityGUIWindow* GetFocusLeaf();
    VX5EntityGUIWindow* FindFocusJoin();
    // Puts the child at the front of the focus list; no notification.
    void SetFocusedChild(VX5EntityGUIWindow* child);
    void Focus();
    void Activate();
    void GiveUpFocus();
    void ClearChildFocus();
    static void NotifyFocusLost(VX5EntityGUIWindow* window);
    static void NotifyFocusGained(VX5EntityGUIWindow* window);
    // A modal window lies on the focus chain below this window's focus join.
    bool IsBlockedByModal();
    const VX5GUIFocusList& GetFocusList() const { return m_focusList; }

    // The topmost visible, enabled, non-transparent window under the screen point, or none.
    VX5EntityGUIWindow* FindWindowAt(const VX5Vector& screenPoint);

    // Fields.
    VX5App* GetApplication() const { return m_application; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    float GetDepth() const { return m_depth; }
    bool IsModal() const { return m_modal; }
    void SetModal(bool modal) { m_modal = modal; }
    bool IsBottommost() const { return m_bottommost; }
    float GetAlpha() const { return m_colour[3]; }
    void SetAlpha(float alpha) { m_colour[3] = alpha; }
    const std::array<float, 4>& GetColour() const { return m_colour; }
    void SetColour(const std::array<float, 4>& colour) { m_colour = colour; }
    float GetTintWeight() const { return m_tintWeight; }
    void SetTintWeight(float weight) { m_tintWeight = weight; }

protected:
    // A window that always lies beneath its siblings; takes effect when it is added to a parent.
    void SetBottommost(bool bottommost) { m_bottommost = bottommost; }
    // A window made by code of a type that lives as long as the program: the window counts its
    // own use of it and belongs to the application.
    VX5EntityGUIWindow(VX5EntityGUIWindowType* type, VX5App* application);

private:
    // Resolves the variables that read or write a layout component.
    uint32_t ResolveSizeOrPosition(const VX5ExpressionVar* variable, void* value, uint32_t kind, uint32_t mode);
    // Places the child in the child list by its depth and bottommost flag.
    void InsertByDepth(VX5EntityGUIWindow* child);
    void RunScheduledScripts(float from, float to);
    // OpenDialog for a box of the class; a scene of another class is destroyed again.
    template <class Box> Box* OpenBox(const VX5EntitySpec& spec);
    void ThinkChildren(float frameTime);
    float Evaluate(const VX5ExpressionNode* expression, float missing);
    // A key's time; 0 for an absent one and for one that is not a number.
    float EvaluateTime(const VX5ExpressionNode* expression);

    VX5App* m_application;
    VX5EntityGUIWindowType* m_windowType;
    std::string m_name;
    VX5Vector m_position{Unset, Unset};
    VX5Vector m_size{Unset, Unset};
    bool m_visible = true;
    bool m_disabled = false;
    bool m_playing = false;
    std::array<float, 4> m_colour{1.0f, 1.0f, 1.0f, 1.0f};
    float m_tintWeight = 1.0f;
    float m_fadeRate = 0.0f;
    float m_depth = 0.0f;
    bool m_modal = false;
    bool m_raiseRequested = false;
    bool m_bottommost = false;
    std::vector<VX5GUIWindowListener> m_listeners;
    bool m_transformDirty = true;
    bool m_markedForDestruction = false;
    Matrix m_transform{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float m_rotation = 0.0f;
    float m_animationTime = Unset;
    VX5GUIFocusList m_focusList;
    ScalarTrack m_alphaTrack;
    VectorTrack m_positionTrack;
    VectorTrack m_sizeTrack;
    std::multimap<float, std::wstring> m_scheduledScripts;
};
