// VX5EntityGUIWindow: the tree, layout, transforms, variables, animation, focus and the hit test.
#include "vx5/GUI/VX5EntityGUIWindow.h"

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIInput.h"
#include "vx5/GUI/VX5EntityGUIInputBox.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUIScene.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/types/VX5ExpressionPair.h"
#include "vx5/types/VX5LexicalCast.h"
#include "vx5/types/VX5ValueKinds.h"

#include <algorithm>
#include <cmath>

namespace
{
// Keeps a tree of windows in which list order is drawing order: children draw from first to last
// and are hit tested from last to first. Sizes and positions start from the type's expressions,
// evaluated with the window as resolver, and Think then moves them along keyed tracks. A change of
// size, position or rotation through the setters marks the subtree's transforms as due. Focus is a
// chain of focused children from the root down, so a window has focus only if each ancestor leads
// to it. Windows must leave their parent's focus list before they are deleted.
constexpr const char* DeprecatedScene =
    "Programmer error: VX5ExprettionManager::Scene is deprecated.  Consider VX5ExpressionManager::Parent, "
    "VX5ExpressionManager::Root, or VX5ExpressionManager::Self";

// Hands the scissor state to the device the tree draws on, when there is one; the rectangle's
// corners are ordered first, as a window turned round may give them the other way.
void ApplyScissor(const VX5App* application, const VX5GUIScissorState& state)
{
    PlatformGraphicsDevice* const device = application != nullptr && application->GetDisplay() != nullptr
                                               ? application->GetDisplay()->GetDevice()
                                               : nullptr;
    // Without an application, display or device there is nothing to set; the callers have already
    // stored the state in the root window, so tracking goes on.
    if (device == nullptr)
        return;
    const VX5IntRect& rect = state.rect;
    device->SetScissorRect(PlatformRect{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                                        std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)});
    device->SetRenderState(PlatformRenderState::ScissorTestEnable, state.enabled ? 1u : 0u);
}

// The windows of the tree are not destroyed while it draws: the draw lists may point at the meshes
// of their sprites and buttons. Refused before anything is freed. A window already taken out of
// the tree (one whose destructor lets its own children go) is not drawn and may go.
void RefuseWhileDrawing(VX5EntityGUIWindow& window)
{
    if (VX5RenderObjectsLocked && dynamic_cast<VX5RootWindow*>(window.GetRoot()) != nullptr)
        VX5_THROW(VX5Exception, "Render objects locked.");
}

// Tells the two string kinds from the rest, because the readers below parse text themselves
// instead of leaving it to ConvertValue.
bool IsText(uint32_t kind)
{
    return kind == VX5ValueKindString || kind == VX5ValueKindWString;
}

// The caller's value as a float: a text must be a number as a whole. False when it is not one.
bool ReadFloat(const void* value, uint32_t kind, float& out)
{
    if (IsText(kind))
    {
        try
        {
            out = kind == VX5ValueKindString ? VX5LexicalCast<float>(*static_cast<const std::string*>(value))
                                             : VX5LexicalCast<float>(*static_cast<const std::wstring*>(value));
        }
        catch (const VX5BadLexicalCast&)
        {
            return false;
        }
        return true;
    }
    return ConvertValue(&out, VX5ValueKindFloat, value, kind) != 0;
}

// Text must be exactly "true", "false", "1" or "0". The comparison is case sensitive, so "True" is
// refused and out keeps its old value.
bool ReadBool(const void* value, uint32_t kind, bool& out)
{
    if (IsText(kind))
    {
        const std::string text = kind == VX5ValueKindString ? *static_cast<const std::string*>(value)
                                                            : VX5ToNarrow(*static_cast<const std::wstring*>(value));
        if (text != "true" && text != "false" && text != "1" && text != "0")
            return false;
        out = text == "true" || text == "1";
        return true;
    }
    return ConvertValue(&out, VX5ValueKindBool, value, kind) != 0;
}

// Answers a float variable: read converts it out, write stores the caller's value when it reads.
template <class Store> uint32_t FloatVariable(float current, void* value, uint32_t kind, uint32_t mode, Store store)
{
    if (mode == VX5ExpressionVarResolver::ModeRead)
        return ConvertValue(value, kind, &current, VX5ValueKindFloat);
    // A mode other than ModeRead is a write. The value is parsed into a local first, so text that
    // is no number returns 0 and never reaches store.
    float written = 0.0f;
    if (!ReadFloat(value, kind, written))
        return 0;
    store(written);
    return 1;
}

// The boolean twin of FloatVariable. The store callback lets a setter run with its side effects,
// such as giving up focus when a window is hidden.
template <class Store> uint32_t BoolVariable(bool current, void* value, uint32_t kind, uint32_t mode, Store store)
{
    if (mode == VX5ExpressionVarResolver::ModeRead)
        return ConvertValue(value, kind, &current, VX5ValueKindBool);
    bool written = false;
    if (!ReadBool(value, kind, written))
        return 0;
    store(written);
    return 1;
}

// The type shared by windows that are made from an application alone, without a type of their own.
VX5EntityGUIWindowType& PlainWindowType()
{
    return VX5RootWindow::VX5RootWindowType::Instance();
}
} // namespace

VX5EntityGUIWindow::VX5EntityGUIWindow(VX5EntityGUIWindowType* type)
    : VX5EntityBase(type), m_application(type->GetApplication()), m_windowType(type), m_name(type->GetName()),
      m_disabled(type->IsDisabled()), m_bottommost(type->IsBottommost())
{
}

VX5EntityGUIWindow::VX5EntityGUIWindow(VX5App* application) : VX5EntityGUIWindow(&PlainWindowType(), application) {}

VX5EntityGUIWindow::VX5EntityGUIWindow(VX5EntityGUIWindowType* type, VX5App* application) : VX5EntityGUIWindow(type)
{
    // The delegated constructor took the application from the type; the caller's replaces it here,
    // as the plain type is shared and need not belong to this application.
    m_application = application;
    type->IncrementUseCount();
}

VX5EntityGUIWindow::~VX5EntityGUIWindow()
{
    // At a count of one or less no other window uses the type, so its resources can go. This has
    // to happen while m_windowType can still be used.
    if (m_windowType->GetUseCount() <= 1)
        ReleaseTypeResources();
    m_listeners.clear();
    // Not through DestroyAllChildren: a destructor never raises, locked or not.
    while (!GetChildren().empty())
    {
        // The order matters: GiveUpFocus finds the focus list through the parent, so it must run
        // before the parent is cleared, and the list must drop the pointer before the child is
        // deleted.
        VX5EntityGUIWindow* child = GetChildren().front();
        child->GiveUpFocus();
        child->SetParent(nullptr);
        DeleteChildAt(GetChildren().begin());
    }
    GiveUpFocus();
    m_focusList.Clear();
}

// The tree.

uint32_t VX5EntityGUIWindow::AddChild(VX5EntityGUIWindow* child, const std::string& name, float depth)
{
    // A null child is refused with 0. Otherwise the result is that of the child's Initialize,
    // which runs last because its expressions and its inherited play mode may look at the parent.
    if (child == nullptr)
        return 0;
    child->SetParent(this);
    child->m_depth = depth;
    if (!name.empty())
        child->m_name = name;
    InsertByDepth(child);
    return child->Initialize();
}

// Greater depth means further back. With siblings at depths 5, 3, 1, a new child of depth 3 goes
// before the 1, giving 5, 3, 3, 1, so equals keep their order of arrival. A depth of zero or less
// puts the child at the end, on top. A bottommost child goes to the very front whatever its depth.
void VX5EntityGUIWindow::InsertByDepth(VX5EntityGUIWindow* child)
{
    ChildList& children = GetChildren();
    if (child->m_bottommost)
    {
        InsertChildAt(children.begin(), child);
        return;
    }
    Position position = children.end();
    if (child->m_depth > 0.0f)
        position = std::find_if(children.begin(), children.end(),
                                [child](const VX5EntityGUIWindow* other) { return other->m_depth < child->m_depth; });
    InsertChildAt(position, child);
}

// Searches depth first: each child is tested before its own descendants, and a child's whole
// subtree before the next sibling. With duplicate names the first match in that order wins. The
// class id test accepts whatever the type's IsKindOf accepts, so derived types can match.
VX5EntityGUIWindow* VX5EntityGUIWindow::FindChild(const std::string& name, uint32_t classId, bool deep) const
{
    for (VX5EntityGUIWindow* child : GetChildren())
    {
        if (child->m_name == name && child->GetType()->IsKindOf(classId))
            return child;
        if (deep)
            if (VX5EntityGUIWindow* found = child->FindChild(name, classId, true))
                return found;
    }
    return nullptr;
}

// Compares the exact dynamic type, unlike FindChild: a window of a class derived from windowClass
// does not match.
VX5EntityGUIWindow* VX5EntityGUIWindow::FindChildOfClass(const std::type_info& windowClass, bool deep) const
{
    for (VX5EntityGUIWindow* child : GetChildren())
    {
        if (typeid(*child) == windowClass)
            return child;
        if (deep)
            if (VX5EntityGUIWindow* found = child->FindChildOfClass(windowClass, true))
                return found;
    }
    return nullptr;
}

VX5EntityGUIPageLayout* VX5EntityGUIWindow::FindPageLayout(const std::string& name, bool deep) const
{
    return dynamic_cast<VX5EntityGUIPageLayout*>(FindChild(name, VX5EntityGUIPageLayoutType::ClassId, deep));
}

VX5EntityGUIInput* VX5EntityGUIWindow::FindTextInput(const std::string& name, bool deep) const
{
    return dynamic_cast<VX5EntityGUIInput*>(FindChild(name, VX5EntityGUIInputType::ClassId, deep));
}

bool VX5EntityGUIWindow::IsAncestorOf(const VX5EntityGUIWindow* window) const
{
    return window != nullptr && window->IsDescendantOf(this);
}

// A window counts as its own descendant, and so also as its own ancestor in IsAncestorOf. A null
// argument gives false, since the walk stops before it could compare a null node.
bool VX5EntityGUIWindow::IsDescendantOf(const VX5EntityGUIWindow* window) const
{
    for (const VX5EntityGUIWindow* node = this; node != nullptr; node = node->GetParent())
        if (node == window)
            return true;
    return false;
}

// Children are marked too because their screen place is built from the positions of their
// ancestors. UpdateTransform clears the flag for one window at a time, so each has to be marked by
// itself.
void VX5EntityGUIWindow::InvalidateTree()
{
    m_transformDirty = true;
    for (VX5EntityGUIWindow* child : GetChildren())
        child->InvalidateTree();
}

// Removes focus, then the parent link, then the window itself, and returns the position that
// follows. The check comes first so that a refusal leaves the tree and the focus list untouched.
// Once the parent is cleared, the GiveUpFocus in the child's own destructor returns at once.
VX5GUIWindowHierarchy::Position VX5EntityGUIWindow::DestroyChildAt(Position position)
{
    RefuseWhileDrawing(*this);
    VX5EntityGUIWindow* child = *position;
    child->GiveUpFocus();
    child->SetParent(nullptr);
    return DeleteChildAt(position);
}

// A window that is not a direct child is ignored; the search does not go deeper.
void VX5EntityGUIWindow::DestroyChild(VX5EntityGUIWindow* child)
{
    const Position position = FindChildPosition(child);
    if (position != GetChildren().end())
        DestroyChildAt(position);
}

void VX5EntityGUIWindow::DestroyChildByName(const std::string& name)
{
    ChildList& children = GetChildren();
    const auto position = std::find_if(children.begin(), children.end(),
                                       [&name](const VX5EntityGUIWindow* child) { return child->m_name == name; });
    if (position != children.end())
        DestroyChildAt(position);
}

void VX5EntityGUIWindow::DestroyAllChildren()
{
    RefuseWhileDrawing(*this);
    // Takes the front again on each turn instead of holding a position, so it stays correct if
    // destroying one child changes the rest of the list.
    while (!GetChildren().empty())
        DestroyChildAt(GetChildren().begin());
}

// Listeners.

void VX5EntityGUIWindow::AddListener(const VX5GUIWindowListener& listener)
{
    // Registering an equal listener twice has no effect, so one event does not call it twice.
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void VX5EntityGUIWindow::RemoveListener(const VX5GUIWindowListener& listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void VX5EntityGUIWindow::FireEvent(int32_t eventId, const std::string& name)
{
    // A callback may add or remove listeners: it walks a copy.
    const std::vector<VX5GUIWindowListener> listeners = m_listeners;
    // An empty name filter accepts any name; otherwise the names must be equal. As the walk is
    // over the copy, a listener removed by an earlier callback is still called for this event, and
    // one added now waits for the next.
    for (const VX5GUIWindowListener& listener : listeners)
        if (listener.eventId == eventId && (listener.nameFilter.empty() || listener.nameFilter == name) &&
            listener.callback != nullptr)
            listener.callback(listener.userData, this, eventId, listener.nameFilter);
}

// Layout, coordinates and transforms.

float VX5EntityGUIWindow::Evaluate(const VX5ExpressionNode* expression, float missing)
{
    // The window is its own resolver, so names in the expression come back through
    // ResolveVariable. A missing expression gives the caller's default.
    return expression != nullptr ? expression->Evaluate(this, nullptr) : missing;
}

float VX5EntityGUIWindow::EvaluateTime(const VX5ExpressionNode* expression)
{
    // The tracks are ordered by time: a time that is not a number would break their order.
    const float time = Evaluate(expression, 0.0f);
    return std::isnan(time) ? 0.0f : time;
}

// Fills in only the components that still hold Unset, so a size or position set earlier by code
// survives. The order is width, height, x, y: a later expression may use an earlier result, for
// instance a position worked out from the window's own width.
void VX5EntityGUIWindow::ResolveLayout()
{
    const VX5ExpressionPair& size = m_windowType->GetSizeExpressions();
    const VX5ExpressionPair& position = m_windowType->GetPositionExpressions();
    if (m_size.x == Unset)
        m_size.x = Evaluate(size.GetFirst(), 1.0f);
    if (m_size.y == Unset)
        m_size.y = Evaluate(size.GetSecond(), 1.0f);
    if (m_position.x == Unset)
        m_position.x = Evaluate(position.GetFirst(), 0.0f);
    if (m_position.y == Unset)
        m_position.y = Evaluate(position.GetSecond(), 0.0f);
}

// This window keeps the size and position it already has; its children are put back to Unset and
// evaluated again. The parent is resolved before its children because their expressions may refer
// to it.
void VX5EntityGUIWindow::Reset()
{
    ResolveLayout();
    for (VX5EntityGUIWindow* child : GetChildren())
    {
        child->SetSize(Unset, Unset);
        child->SetPosition(Unset, Unset);
        child->Reset();
    }
}

void VX5EntityGUIWindow::SetSize(float width, float height)
{
    // Think calls this every frame, so an unchanged size must return early; otherwise every window
    // would mark its whole subtree as due each frame.
    if (width == m_size.x && height == m_size.y)
        return;
    m_size = VX5Vector(width, height);
    InvalidateTree();
}

void VX5EntityGUIWindow::SetRect(float x, float y, float width, float height)
{
    SetPosition(x, y);
    SetSize(width, height);
}

void VX5EntityGUIWindow::SetPosition(float x, float y)
{
    if (x == m_position.x && y == m_position.y)
        return;
    m_position = VX5Vector(x, y);
    InvalidateTree();
}

void VX5EntityGUIWindow::SetRotation(float angle)
{
    if (angle == m_rotation)
        return;
    m_rotation = angle;
    InvalidateTree();
}

// Climbs to the root and subtracts each position on the way back; rotation plays no part. With a
// parent at (100, 50) directly under the root and this window at (10, 20), the point (130, 90) is
// (30, 40) in the parent and (20, 20) here.
VX5Vector VX5EntityGUIWindow::ScreenToLocal(const VX5Vector& point)
{
    if (GetParent() == nullptr)
        return point;
    return GetParent()->ScreenToLocal(point) - m_position;
}

VX5Vector VX5EntityGUIWindow::LocalToScreen(const VX5Vector& point)
{
    if (GetParent() == nullptr)
        return m_position;
    return GetParent()->LocalToScreen(point + m_position);
}

// The edges belong to the window on all four sides, so a point on the border shared by two
// neighbours is inside both.
bool VX5EntityGUIWindow::ContainsPoint(const VX5Vector& local)
{
    return local.x >= 0.0f && local.x <= m_size.x && local.y >= 0.0f && local.y <= m_size.y;
}

// Builds the matrix only when it is due. The root's width and height each span 2 units and y is
// flipped. With centred set, the scale covers the whole window, for a mesh of unit size around its
// middle; otherwise the scale is per layout unit, for a mesh measured from the top left corner. In
// a root of 800 by 600, a window of 200 by 150 has a scale of 0.5 and -0.5 when centred, and
// 0.0025 across when not.
void VX5EntityGUIWindow::UpdateTransform(bool centred)
{
    if (!m_transformDirty)
        return;
    Matrix m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const VX5Vector root = GetRoot()->GetSize();
    const VX5Vector s(2.0f * m_size.x / root.x, -2.0f * m_size.y / root.y);
    const VX5Vector o = LocalToScreen(VX5Vector(0.0f, 0.0f));
    m[0] = centred ? s.x : 2.0f / root.x;
    m[5] = centred ? s.y : -2.0f / root.y;
    if (m_rotation != 0.0f)
    {
        // Row vectors: the rotation, on the left, applies first.
        const float c = std::cos(m_rotation);
        const float sn = std::sin(m_rotation);
        // A copy is needed because m[0] and m[5] are overwritten while the other terms still need
        // the plain scale. The angle is in radians.
        const Matrix scaled = m;
        m[0] = c * scaled[0];
        m[1] = sn * scaled[5];
        m[4] = -sn * scaled[0];
        m[5] = c * scaled[5];
    }
    // A centred mesh has its origin in the middle, so it moves by half the scaled size to keep the
    // window's corner in place. The rotation therefore turns it about its middle, and an uncentred
    // mesh about its corner.
    m[12] = centred ? o.x + s.x / 2.0f : o.x;
    m[13] = centred ? o.y + s.y / 2.0f : o.y;
    m_transform = m;
    m_transformDirty = false;
}

// Climbs to the nearest ancestor that overrides this; a tree without one gives null.
VX5ScreenResource* VX5EntityGUIWindow::GetScreenResource()
{
    return GetParent() != nullptr ? GetParent()->GetScreenResource() : nullptr;
}

// Takes the rectangle in this window's own coordinates and returns the state that was in force,
// which the caller hands to RestoreScissor afterwards. The state lives in the root window, so
// nested windows can each save and restore it in turn. Outside a root window's tree nothing is set
// and a default state comes back.
VX5GUIScissorState VX5EntityGUIWindow::SetScissor(bool enable, const VX5FloatRect* rect)
{
    auto* root = dynamic_cast<VX5RootWindow*>(GetRoot());
    const VX5GUIScissorState previous = root != nullptr ? root->GetScissorState() : VX5GUIScissorState();
    if (enable && rect == nullptr)
        VX5_THROW(VX5Exception, "Cannot set scissor test. Rect is NULL.");
    if (root == nullptr)
        return previous;
    VX5GUIScissorState state;
    state.enabled = enable;
    // Switching the test off keeps the previous rectangle, so only the enabled flag changes.
    state.rect = previous.rect;
    if (enable)
    {
        const VX5Vector topLeft = LocalToScreen(VX5Vector(rect->left, rect->top));
        const VX5Vector bottomRight = LocalToScreen(VX5Vector(rect->right, rect->bottom));
        state.rect = root->ScreenRectToPixels(topLeft, bottomRight);
    }
    root->SetScissorState(state);
    ApplyScissor(GetApplication(), state);
    return previous;
}

void VX5EntityGUIWindow::RestoreScissor(const VX5GUIScissorState& state)
{
    if (auto* root = dynamic_cast<VX5RootWindow*>(GetRoot()))
    {
        root->SetScissorState(state);
        ApplyScissor(GetApplication(), state);
    }
}

// Drawing and resources.

bool VX5EntityGUIWindow::Draw()
{
    // The first child is drawn first and so lies under those after it. The results of the children
    // are ignored.
    for (VX5EntityGUIWindow* child : GetChildren())
        child->Draw();
    return true;
}

void VX5EntityGUIWindow::DrawTextures()
{
    for (VX5EntityGUIWindow* child : GetChildren())
        child->DrawTextures();
}

void VX5EntityGUIWindow::ReleaseTypeResources()
{
    m_windowType->ReleaseResources();
}

void VX5EntityGUIWindow::CacheTypeResources()
{
    m_windowType->CacheResources(0);
}

// Visibility, fades and enabling.

void VX5EntityGUIWindow::FadeIn(float time)
{
    // A rate in alpha per unit of Think's frame time, measured from the present alpha so that the
    // fade does not jump. From alpha 0.25 with a time of 3 the rate is 0.25, and alpha reaches 1
    // after 3 units.
    m_fadeRate = (1.0f - m_colour[3]) / time;
}

void VX5EntityGUIWindow::FadeOut(float time)
{
    m_fadeRate = (0.0f - m_colour[3]) / time;
}

void VX5EntityGUIWindow::SetVisible(bool visible)
{
    m_visible = visible;
    if (visible)
    {
        // An alpha of 0 would leave the window transparent and passed over by the hit test, so it
        // becomes opaque; a partial alpha is kept.
        if (m_colour[3] == 0.0f)
            m_colour[3] = 1.0f;
        return;
    }
    m_colour[3] = 0.0f;
    // A fade still running would raise the alpha again on the next Think.
    m_fadeRate = 0.0f;
    GiveUpFocus();
}

void VX5EntityGUIWindow::SetDisabled(bool disabled)
{
    m_disabled = disabled;
    if (disabled)
        GiveUpFocus();
}

void VX5EntityGUIWindow::OnFocusChanged(bool) {}

// Animation.

uint32_t VX5EntityGUIWindow::Initialize()
{
    // The layout comes first, so key times and values below can use the window's own size and
    // position.
    ResolveLayout();
    switch (m_windowType->GetPlayMode())
    {
    case VX5EntityGUIWindowType::PlayMode::Playing:
        m_playing = true;
        break;
    case VX5EntityGUIWindowType::PlayMode::Stopped:
        m_playing = false;
        break;
    case VX5EntityGUIWindowType::PlayMode::Inherit:
        // Reads the parent's state at this moment; later changes to the parent do not follow. A
        // window without a parent starts stopped.
        m_playing = GetParent() != nullptr && GetParent()->m_playing;
        break;
    }
    m_alphaTrack.clear();
    // Alpha values are evaluated once, here. If two keys have the same time, the later one
    // replaces the earlier.
    for (const VX5EntityGUIWindowType::ScalarKey& key : m_windowType->GetAlphaKeys())
        m_alphaTrack[EvaluateTime(key.time.get())] = Evaluate(key.value.get(), 0.0f);
    m_positionTrack.clear();
    // Position and size tracks hold pointers to the type's own key values, whose expressions are
    // evaluated at each use. The type must therefore outlive the window and its key lists must not
    // change while the window lives.
    for (const VX5EntityGUIWindowType::VectorKey& key : m_windowType->GetPositionKeys())
        m_positionTrack[EvaluateTime(key.time.get())] = &key.value;
    m_sizeTrack.clear();
    for (const VX5EntityGUIWindowType::VectorKey& key : m_windowType->GetSizeKeys())
        m_sizeTrack[EvaluateTime(key.time.get())] = &key.value;
    m_scheduledScripts.clear();
    for (const VX5EntityGUIWindowType::ScheduledScript& script : m_windowType->GetScheduledScripts())
        m_scheduledScripts.emplace(EvaluateTime(script.time.get()), script.script);
    m_animationTime = 0.0f;
    return 1;
}

// One frame: the clock and its scripts, then the tracks, then the fade, then the children, then
// the end of the animation. A stopped window still goes through all but the first step, with its
// clock standing still, so SetAnimationTime works on it too.
void VX5EntityGUIWindow::Think(float frameTime)
{
    VX5ProfilerScope section("VX5EntityGUIWindow::Think", __LINE__);
    if (m_playing)
    {
        const float old = m_animationTime;
        m_animationTime += frameTime;
        if (old < m_animationTime)
            RunScheduledScripts(old, m_animationTime);
    }
    // An alpha track writes the alpha anew each frame, so the fade below is added after it. With
    // no track the alpha keeps its value from the last frame.
    InterpolateScalarTrack(m_colour[3], m_animationTime, m_alphaTrack, 1.0f);
    VX5Vector size = m_size;
    InterpolateVectorTrack(size, m_animationTime, m_sizeTrack, m_windowType->GetSizeExpressions(), 3, this);
    SetSize(size.x, size.y);
    VX5Vector position = m_position;
    InterpolateVectorTrack(position, m_animationTime, m_positionTrack, m_windowType->GetPositionExpressions(), 3,
                           this);
    SetPosition(position.x, position.y);
    // The clamp holds the alpha at 0 or 1 when the fade has arrived, as the rate itself stays set.
    if (m_fadeRate != 0.0f)
        m_colour[3] = std::min(std::max(m_colour[3] + m_fadeRate * frameTime, 0.0f), 1.0f);
    ThinkChildren(frameTime);
    if (m_windowType->IsAutoDestruct() && IsAnimationFinished())
    {
        // Looping starts again through Initialize, which sets the clock to 0 and evaluates the
        // keys anew. Otherwise the window is only marked, and its parent destroys it in
        // ThinkChildren, since it cannot be deleted inside its own Think.
        if (m_windowType->IsLooping())
            Initialize();
        else
            MarkForDestruction();
    }
    VX5EntityBase::Think(frameTime);
}

void VX5EntityGUIWindow::RunScheduledScripts(float from, float to)
{
    VX5App* application = m_application;
    if (application == nullptr || m_scheduledScripts.empty())
        return;
    // Each script runs once per pass of the clock: the interval is (from, to], and the first
    // advance from time 0 includes 0 itself.
    const auto first = from == 0.0f ? m_scheduledScripts.lower_bound(from) : m_scheduledScripts.upper_bound(from);
    const auto last = m_scheduledScripts.upper_bound(to);
    // The texts are copied before the first one runs, because a script may restart the window and
    // so clear the map. The loop below uses local variables only.
    std::vector<std::wstring> due;
    for (auto script = first; script != last; ++script)
        due.push_back(script->second);
    for (const std::wstring& script : due)
        application->GetScriptManager().RunScriptText(script, L"Unnamed script");
}

// Runs the children, destroys those that are marked and collects those that asked to be raised.
// Raising waits until the walk is over: a child moved to the end during the walk would be met a
// second time.
void VX5EntityGUIWindow::ThinkChildren(float frameTime)
{
    ChildList& children = GetChildren();
    std::vector<VX5EntityGUIWindow*> raised;
    for (Position position = children.begin(); position != children.end();)
    {
        VX5EntityGUIWindow* child = *position;
        child->Think(frameTime);
        if (child->IsMarkedForDestruction())
        {
            // Fired while the child is still whole and in the tree, so listeners can still use it.
            child->FireEvent(0, std::string());
            // The position is looked up again, because the child's Think or a listener may have
            // changed the list.
            position = DestroyChildAt(FindChildPosition(child));
            continue;
        }
        if (child->m_raiseRequested)
        {
            child->m_raiseRequested = false;
            if (!child->m_bottommost)
                raised.push_back(child);
        }
        ++position;
    }
    for (VX5EntityGUIWindow* child : raised)
    {
        const Position position = FindChildPosition(child);
        // A raised child may have been destroyed since by a sibling's Think, so it is looked up by
        // pointer and passed over when it is gone.
        if (position == children.end())
            continue;
        // Takes the window out of the list without destroying it; the next line puts it back at
        // the end, on top. Several raised children keep their order among themselves.
        EraseChildAt(position);
        InsertChildAt(children.end(), child);
    }
}

// Every track must lie strictly in the past, so a clock exactly on the last key is not yet
// finished. Empty tracks do not count, and a window with no tracks is finished at once.
bool VX5EntityGUIWindow::IsAnimationFinished()
{
    if (!m_alphaTrack.empty() && m_animationTime <= m_alphaTrack.rbegin()->first)
        return false;
    if (!m_positionTrack.empty() && m_animationTime <= m_positionTrack.rbegin()->first)
        return false;
    return m_sizeTrack.empty() || m_animationTime > m_sizeTrack.rbegin()->first;
}

// Sets the clock of the whole subtree without running the scheduled scripts that are skipped over.
void VX5EntityGUIWindow::SetAnimationTime(float time)
{
    m_animationTime = time;
    for (VX5EntityGUIWindow* child : GetChildren())
        child->SetAnimationTime(time);
}

void VX5EntityGUIWindow::SetPlayingTree(bool playing)
{
    m_playing = playing;
    for (VX5EntityGUIWindow* child : GetChildren())
        child->SetPlayingTree(playing);
}

// Finds the keys on either side of t and blends linearly. Before the first key the start is
// defaultValue at time 0; past the last key its value holds. With keys 0 at time 1 and 1 at time
// 3, time 2 gives 0.5; with a default of 1, time 0.5 also gives 0.5. An empty track leaves out
// alone.
void VX5EntityGUIWindow::InterpolateScalarTrack(float& out, float t, const ScalarTrack& track, float defaultValue)
{
    if (track.empty())
        return;
    const auto next = track.lower_bound(t);
    if (next == track.end())
    {
        out = track.rbegin()->second;
        return;
    }
    float t0 = 0.0f;
    float a0 = defaultValue;
    if (next != track.begin())
    {
        const auto prev = std::prev(next);
        t0 = prev->first;
        a0 = prev->second;
    }
    const float t1 = next->first;
    const float a1 = next->second;
    // A span of zero length would divide by zero, so the start value is used.
    out = t1 - t0 == 0.0f ? a0 : a0 + (t - t0) / (t1 - t0) * (a1 - a0);
}

// Works as the scalar track does, but the values are expressions evaluated now through the
// resolver, so they follow variables that change during the animation. Before the first key, the
// start comes from the base pair at time 0. Bit 1 of the mask selects x and bit 2 selects y; the
// callers here pass 3 for both.
void VX5EntityGUIWindow::InterpolateVectorTrack(VX5Vector& out, float t, const VectorTrack& track,
                                                const VX5ExpressionPair& base, uint32_t mask,
                                                VX5ExpressionVarResolver* resolver)
{
    if (track.empty())
        return;
    const auto values = [mask, resolver](const VX5ExpressionPair& pair) {
        const auto value = [resolver](const VX5ExpressionNode* chain) {
            return chain != nullptr ? chain->Evaluate(resolver, nullptr) : 0.0f;
        };
        return VX5Vector((mask & 1) != 0 ? value(pair.GetFirst()) : 0.0f,
                         (mask & 2) != 0 ? value(pair.GetSecond()) : 0.0f);
    };
    const auto next = track.lower_bound(t);
    if (next == track.end())
    {
        const VX5Vector last = values(*track.rbegin()->second);
        if ((mask & 1) != 0)
            out.x = last.x;
        if ((mask & 2) != 0)
            out.y = last.y;
        return;
    }
    float t0 = 0.0f;
    VX5Vector start;
    if (next != track.begin())
    {
        const auto prev = std::prev(next);
        t0 = prev->first;
        start = values(*prev->second);
    }
    else
        start = values(base);
    const float t1 = next->first;
    const VX5Vector end = values(*next->second);
    out = t1 - t0 == 0.0f ? start : start + (t - t0) / (t1 - t0) * (end - start);
}

// Focus.

bool VX5EntityGUIWindow::HasFocus() const
{
    for (const VX5EntityGUIWindow* node = this; node->GetParent() != nullptr; node = node->GetParent())
        if (node->GetParent()->GetFocusedChild() != node)
            return false;
    return true;
}

VX5EntityGUIWindow* VX5EntityGUIWindow::GetFocusLeaf()
{
    VX5EntityGUIWindow* node = this;
    while (node->GetFocusedChild() != nullptr)
        node = node->GetFocusedChild();
    return node;
}

VX5EntityGUIWindow* VX5EntityGUIWindow::FindFocusJoin()
{
    // The deepest window of the way up that is on the chain: below the highest ancestor that is
    // not its parent's focused child.
    VX5EntityGUIWindow* join = this;
    for (VX5EntityGUIWindow* node = this; node->GetParent() != nullptr; node = node->GetParent())
        if (node->GetParent()->GetFocusedChild() != node)
            join = node->GetParent();
    return join;
}

void VX5EntityGUIWindow::SetFocusedChild(VX5EntityGUIWindow* child)
{
    // The front of the list is the focused child and those behind it are a history, from which
    // GiveUpFocus picks the successor.
    m_focusList.MoveToFront(child);
}

// Changes the choice of the parent only, not of the ancestors above it. If the parent is off the
// focus chain, the choice is remembered without callbacks and takes effect when the parent gains
// focus.
void VX5EntityGUIWindow::Focus()
{
    VX5EntityGUIWindow* parent = GetParent();
    if (parent == nullptr || parent->GetFocusedChild() == this)
        return;
    // The old child must be read before the list changes, as it is then no longer in front.
    VX5EntityGUIWindow* old = parent->HasFocus() ? parent->GetFocusedChild() : nullptr;
    parent->SetFocusedChild(this);
    if (old != nullptr)
    {
        NotifyFocusLost(old);
        NotifyFocusGained(this);
    }
}

// Climbs from this window, making each one its parent's focused child, until it meets a level that
// was already on the chain. There the old branch is told of its loss and the new one of its gain.
// For a window two levels below that meeting point, both of the new levels are told, as the gain
// walks down the chain just built.
void VX5EntityGUIWindow::Activate()
{
    if (HasFocus())
        return;
    VX5EntityGUIWindow* x = this;
    while (true)
    {
        VX5EntityGUIWindow* parent = x->GetParent();
        if (parent == nullptr)
        {
            NotifyFocusGained(x);
            return;
        }
        VX5EntityGUIWindow* old = parent->HasFocus() ? parent->GetFocusedChild() : nullptr;
        parent->SetFocusedChild(x);
        if (old != nullptr)
        {
            NotifyFocusLost(old);
            NotifyFocusGained(x);
            return;
        }
        x = parent;
    }
}

// Takes the window out of its parent's focus list. If it was the focused child and the parent is
// on the chain, the next in the history gains focus together with its own chain. A window that was
// not focused is removed too, so that it cannot be chosen later, when it may be hidden, disabled
// or deleted.
void VX5EntityGUIWindow::GiveUpFocus()
{
    VX5EntityGUIWindow* parent = GetParent();
    if (parent == nullptr)
        return;
    if (parent->GetFocusedChild() != this)
    {
        parent->m_focusList.Remove(this);
        return;
    }
    parent->m_focusList.Remove(this);
    if (!parent->m_focusList.IsEmpty() && parent->HasFocus())
        NotifyFocusGained(parent->GetFocusedChild());
}

void VX5EntityGUIWindow::ClearChildFocus()
{
    // The callbacks come before the list is cleared, because the walk needs the focused child to
    // find its way.
    if (HasFocus() && GetFocusedChild() != nullptr)
        NotifyFocusLost(GetFocusedChild());
    m_focusList.Clear();
}

// Tells the windows from the innermost up to the given one, the reverse of NotifyFocusGained. It
// works after the parent has chosen another child, since the old branch keeps its own lists.
void VX5EntityGUIWindow::NotifyFocusLost(VX5EntityGUIWindow* window)
{
    for (VX5EntityGUIWindow* node = window->GetFocusLeaf();; node = node->GetParent())
    {
        node->OnFocusChanged(false);
        if (node == window || node->GetParent() == nullptr)
            return;
    }
}

void VX5EntityGUIWindow::NotifyFocusGained(VX5EntityGUIWindow* window)
{
    for (VX5EntityGUIWindow* node = window; node != nullptr; node = node->GetFocusedChild())
        node->OnFocusChanged(true);
}

// Looks down the current focus chain from the point where this window's way up meets it. If a
// modal window lies on that part of the chain, this window is outside it and is blocked. Windows
// inside the modal one join the chain at or below it, so they are not blocked by it.
bool VX5EntityGUIWindow::IsBlockedByModal()
{
    VX5EntityGUIWindow* join = FindFocusJoin();
    for (VX5EntityGUIWindow* node = join->GetFocusedChild(); node != nullptr; node = node->GetFocusedChild())
        if (node->m_modal)
            return true;
    return false;
}

// The hit test.

VX5EntityGUIWindow* VX5EntityGUIWindow::FindWindowAt(const VX5Vector& screenPoint)
{
    // Goes from last to first, so the window drawn on top wins. A hidden, disabled or fully
    // transparent child is passed over with its whole subtree. Children are asked before this
    // window's own bounds are tested, so a child reaching beyond its parent can still be hit.
    ChildList& children = GetChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
    {
        if (!(*child)->IsVisible() || (*child)->IsDisabled() || (*child)->GetAlpha() == 0.0f)
            continue;
        if (VX5EntityGUIWindow* hit = (*child)->FindWindowAt(screenPoint))
            return hit;
    }
    return ContainsPoint(ScreenToLocal(screenPoint)) ? this : nullptr;
}

// Dialogs.

VX5EntityGUIScene* VX5EntityGUIWindow::OpenDialog(const VX5EntitySpec& spec)
{
    VX5EntityManager* entities = m_application != nullptr ? m_application->GetEntityManager() : nullptr;
    if (entities == nullptr)
        return nullptr;
    VX5EntityBaseType* type = entities->FindType(spec, VX5EntityManager::AnyClass);
    if (type == nullptr)
        return nullptr;
    // The pointer owns the entity until the cast has shown that it is a scene; an entity of
    // another kind is deleted on return. After the release the tree owns it.
    std::unique_ptr<VX5EntityBase> entity(entities->CreateFromType(type));
    auto* scene = dynamic_cast<VX5EntityGUIScene*>(entity.get());
    if (scene == nullptr)
        return nullptr;
    entity.release();
    AddChild(scene, std::string(), 0.0f);
    // A direct child called "CloseButton" closes the dialog. It only marks the scene, because
    // deleting it at once would destroy the button during its own click.
    if (auto* close = dynamic_cast<VX5EntityGUIButton*>(scene->FindChild("CloseButton", VX5EntityBaseType::ClassId, false)))
        close->SetOnClick([scene](const VX5EntityGUIButton&) { scene->MarkForDestruction(); });
    if (scene->GetName().empty())
        scene->SetName(spec.typeName);
    scene->Focus();
    return scene;
}

template <class Box> Box* VX5EntityGUIWindow::OpenBox(const VX5EntitySpec& spec)
{
    VX5EntityGUIScene* scene = OpenDialog(spec);
    auto* box = dynamic_cast<Box*>(scene);
    // A scene of another kind opened under the name is not left behind.
    if (box == nullptr && scene != nullptr)
        DestroyChild(scene);
    return box;
}

VX5EntityGUIMessageBox* VX5EntityGUIWindow::ShowMessageBox(const std::wstring& message, const std::wstring& title,
                                                           MsgBox flags)
{
    auto* box = OpenBox<VX5EntityGUIMessageBox>(VX5EntitySpec{.className = "guimessagebox", .typeName = "messagebox"});
    if (box == nullptr)
        return nullptr;
    // A box that cannot open is taken out of the tree again, so the caller gets either an open box
    // or null.
    if (!box->Open(message, title, flags))
    {
        DestroyChild(box);
        return nullptr;
    }
    box->Activate();
    return box;
}

VX5EntityGUIInputBox* VX5EntityGUIWindow::ShowInputBox(const std::wstring& message, const std::wstring& title,
                                                       MsgBox flags)
{
    auto* box = OpenBox<VX5EntityGUIInputBox>(VX5EntitySpec{.className = "guiinputbox", .typeName = "inputbox"});
    if (box == nullptr)
        return nullptr;
    if (!box->Open(message, title, flags))
    {
        DestroyChild(box);
        return nullptr;
    }
    return box;
}

// Variables.

uint32_t VX5EntityGUIWindow::ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                                             uint32_t mode)
{
    if (variable == nullptr || value == nullptr)
        return 0;
    const VX5ExpressionVar* member = variable->GetMember();
    switch (variable->GetBuiltInId())
    {
    case VX5ExpressionVar::Scene:
        VX5_THROW(VX5Exception, DeprecatedScene);
    case VX5ExpressionVar::Parent:
        if (GetParent() != nullptr)
            return GetParent()->ResolveVariable(member, value, kind, mode);
        return VX5EntityBase::ResolveVariable(member, value, kind, mode);
    case VX5ExpressionVar::Root:
        return GetRoot()->ResolveVariable(member, value, kind, mode);
    case VX5ExpressionVar::Aspect:
        return FloatVariable(m_size.x / m_size.y, value, kind, mode,
                             [this](float aspect) { m_size.x = m_size.y * aspect; });
    case VX5ExpressionVar::Width:
    case VX5ExpressionVar::Height:
    case VX5ExpressionVar::PosX:
    case VX5ExpressionVar::PosY:
        return ResolveSizeOrPosition(variable, value, kind, mode);
    case VX5ExpressionVar::Angle:
        return FloatVariable(m_rotation, value, kind, mode, [this](float angle) { SetRotation(angle); });
    case VX5ExpressionVar::Alpha:
        return FloatVariable(m_colour[3], value, kind, mode, [this](float alpha) { m_colour[3] = alpha; });
    case VX5ExpressionVar::Name:
        if (mode == ModeRead)
            return ConvertValue(value, kind, &m_name, VX5ValueKindString);
        return ConvertValue(&m_name, VX5ValueKindString, value, kind);
    case VX5ExpressionVar::Disabled:
        return BoolVariable(m_disabled, value, kind, mode, [this](bool disabled) { SetDisabled(disabled); });
    case VX5ExpressionVar::Visible:
        return BoolVariable(m_visible, value, kind, mode, [this](bool visible) { SetVisible(visible); });
    case VX5ExpressionVar::Controls:
    case VX5ExpressionVar::Elements:
    {
        if (member == nullptr)
            return 0;
        // The first part after the collection is the child's name, and the part after that is the
        // variable asked of it. Only direct children are searched.
        VX5EntityGUIWindow* child = FindChild(member->GetName(), VX5EntityBaseType::ClassId, false);
        return child != nullptr ? child->ResolveVariable(member->GetMember(), value, kind, mode) : 0;
    }
    case VX5ExpressionVar::Dialogs:
        return 0;
    default:
        return VX5EntityBase::ResolveVariable(variable, value, kind, mode);
    }
}

// Serves width, height, x and y, with both components kept in current so that writing one leaves
// the other as it was. Writes go through SetSize or SetPosition, which mark the transforms as due.
uint32_t VX5EntityGUIWindow::ResolveSizeOrPosition(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                                                   uint32_t mode)
{
    const int32_t id = variable->GetBuiltInId();
    const bool isSize = id == VX5ExpressionVar::Width || id == VX5ExpressionVar::Height;
    const bool isX = id == VX5ExpressionVar::Width || id == VX5ExpressionVar::PosX;
    VX5Vector current = isSize ? m_size : m_position;
    const VX5ExpressionVar* member = variable->GetMember();
    // Only reads look at the time part. In a write, current must hold the real size or position,
    // or the untouched component would be stored with an animated value.
    if (mode == ModeRead && member != nullptr)
    {
        // The animated value at the time the next component names.
        VX5ExpressionManager* expressions = m_application != nullptr ? m_application->GetExpressionManager() : nullptr;
        // The next part's name is parsed as an expression, so the time may be a number or itself a
        // variable. Without an expression manager the time is 0, and without a track the present
        // value is returned.
        const std::unique_ptr<VX5ExpressionNode> timeExpression(
            expressions != nullptr ? expressions->Parse(member->GetName()) : nullptr);
        const float time = Evaluate(timeExpression.get(), 0.0f);
        InterpolateVectorTrack(current, time, isSize ? m_sizeTrack : m_positionTrack,
                               isSize ? m_windowType->GetSizeExpressions() : m_windowType->GetPositionExpressions(), 3,
                               this);
    }
    return FloatVariable(isX ? current.x : current.y, value, kind, mode, [&](float written) {
        (isX ? current.x : current.y) = written;
        if (isSize)
            SetSize(current.x, current.y);
        else
            SetPosition(current.x, current.y);
    });
}
