// VX5EntityGUIScene: element loading and layout, closing buttons, focus frames and the two-stage draw.
#include "vx5/GUI/VX5EntityGUIScene.h"

#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderMatrixParam.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/Resources/VX5ScreenResource.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ValueKinds.h"

#include <memory>

namespace
{
// Does nothing without a shader manager, and passes over an id whose parameter is absent or is no
// matrix.
void SetIdentity(VX5App* application, std::initializer_list<uint32_t> ids)
{
    VX5ShaderManager* shaders = application != nullptr ? application->GetShaderManager() : nullptr;
    if (shaders == nullptr)
        return;
    for (uint32_t id : ids)
        if (auto* matrix = dynamic_cast<VX5ShaderMatrixParam*>(shaders->GetParam(id)))
            matrix->AccessValue() = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// The resolver answers the variables named in the expression; a missing expression counts as 0.
float EvaluateWith(const VX5ExpressionNode* expression, VX5EntityGUIWindow& resolver)
{
    return expression != nullptr ? expression->Evaluate(&resolver, nullptr) : 0.0f;
}
} // namespace

VX5EntityGUIScene::VX5EntityGUIScene(VX5EntityGUISceneType* type) : VX5EntityGUIWindow(type), m_sceneType(type) {}

VX5EntityGUIScene::VX5EntityGUIScene(VX5App* application)
    : VX5EntityGUIWindow(&VX5EntityGUISceneType::Plain(), application), m_sceneType(&VX5EntityGUISceneType::Plain())
{
}

VX5EntityGUIScene::~VX5EntityGUIScene()
{
    // Children are destroyed in this body because a virtual call made here still reaches this
    // class's EraseChildAt, which uses m_elements. From the base destructor it would not.
    ReleaseResources();
    // The children go while the scene's element map still exists.
    DestroyAllChildren();
    m_elements.clear();
}

uint32_t VX5EntityGUIScene::ReleaseResources()
{
    m_screenResource = nullptr;
    return 1;
}

// The order matters: a root scene gets its size before the elements are placed, since their
// expressions may depend on it, and the title can only be found once the elements exist.
uint32_t VX5EntityGUIScene::Initialize()
{
    if (VX5EntityGUIWindow::Initialize() != 1)
        return 0;
    // A root scene is 1 high and as wide as the screen's aspect ratio: 1600 by 1200 pixels gives
    // 1.33 by 1. The height test prevents a division by zero, and a nested scene keeps the size it
    // was given.
    if (GetParent() == nullptr && m_screenResource != nullptr && m_screenResource->GetHeight() > 0)
    {
        // Stored directly, as the layout is.
        VX5EntityGUIWindow::SetSize(static_cast<float>(m_screenResource->GetWidth()) /
                                        static_cast<float>(m_screenResource->GetHeight()),
                                    1.0f);
    }
    if (LoadElements() != 1)
        return 0;
    // Stays null when no child has this name; SetTitle then only stores the text.
    m_titleWindow = FindChild("Title", VX5EntityBaseType::ClassId, false);
    return 1;
}

// A scene that already has children is left as it is, so a second call does not double the
// elements. Failures are thrown, not returned, and elements added before the failure remain
// children.
uint32_t VX5EntityGUIScene::LoadElements()
{
    if (GetChildCount() != 0)
        return 1;
    // A scene type listed among its own elements, directly or through other scenes, would make
    // scenes inside scenes until the stack ran out.
    for (const VX5EntityGUIWindow* above = GetParent(); above != nullptr; above = above->GetParent())
    {
        // Types are compared by address at every level above, so indirect nesting is caught too:
        // if A lists B and B lists A, the inner A meets the outer one two parents up.
        if (above->GetType() == m_sceneType)
            VX5_THROW(VX5Exception, VX5FormatString("GUI scene contains itself: %s, %s.",
                                                    m_sceneType->GetSpec().className.c_str(),
                                                    m_sceneType->GetSpec().typeName.c_str()));
    }
    // Without an entity manager the first record already fails with the load error below; a scene
    // type with no records still loads.
    VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    for (const std::unique_ptr<VX5EntityGUISceneType::ElementRecord>& record : m_sceneType->GetElements())
    {
        const std::string& className = record->spec.className;
        const std::string& typeName = record->spec.typeName;
        std::unique_ptr<VX5EntityBase> entity;
        if (entities != nullptr)
        {
            try
            {
                entity.reset(entities->AddEntity(record->spec, VX5EntityGUIWindowType::ClassId));
            }
            catch (const VX5Exception& error)
            {
                // The scene's own error follows; the log keeps why the element could not be made.
                VX5WriteLog("GUI element " + className + ", " + typeName + " could not be made: " + error.what());
                entity.reset();
            }
        }
        auto* element = dynamic_cast<VX5EntityGUIWindow*>(entity.get());
        // The unique_ptr still owns the entity here, so one that is not a window is destroyed when
        // the error is thrown.
        if (element == nullptr)
            VX5_THROW(VX5Exception, "Unable to load GUI element in scene. (" + className + ", " + typeName + ")");
        // Ownership passes to the window tree, which is why a failed AddChild is followed by
        // DestroyChild and not by a delete.
        entity.release();
        if (AddChild(element, record->name, record->depth) != 1)
        {
            DestroyChild(element);
            VX5_THROW(VX5Exception,
                      "GUI element failed to initialize during scene load. (" + className + ", " + typeName + ")");
        }
        // The map holds a plain pointer to a record that the scene type owns, so the type must
        // outlive this entry. It is written only after AddChild succeeded.
        m_elements[element] = record.get();
        PlaceElement(*element, *record);
    }
    return 1;
}

// The position is set before the size expressions are evaluated, so a size that depends on the
// element's position sees the new one, while a position expression still sees the earlier size.
void VX5EntityGUIScene::PlaceElement(VX5EntityGUIWindow& element, const VX5EntityGUISceneType::ElementRecord& record)
{
    element.SetPosition(EvaluateWith(record.x.get(), element), EvaluateWith(record.y.get(), element));
    element.SetSize(EvaluateWith(record.width.get(), element), EvaluateWith(record.height.get(), element));
}

void VX5EntityGUIScene::Reset()
{
    ResolveLayout();
    for (VX5EntityGUIWindow* child : GetChildren())
    {
        // Clearing both first keeps the element's expressions from seeing its old values. A child
        // that has no record stays Unset until its own Reset, which runs after the placement.
        child->SetPosition(Unset, Unset);
        child->SetSize(Unset, Unset);
        const auto element = m_elements.find(child);
        if (element != m_elements.end())
            PlaceElement(*child, *element->second);
        child->Reset();
    }
}

void VX5EntityGUIScene::SetSize(float width, float height)
{
    // An unchanged size returns early, so elements that code has moved since the last layout keep
    // their places. A real change puts them back where their expressions say.
    if (width == GetSize().x && height == GetSize().y)
        return;
    VX5EntityGUIWindow::SetSize(width, height);
    RelayoutElements();
}

// Works by name and not through m_elements: a record whose child is gone is skipped, and a child
// that code added under a record's name is placed as well.
uint32_t VX5EntityGUIScene::RelayoutElements()
{
    for (const std::unique_ptr<VX5EntityGUISceneType::ElementRecord>& record : m_sceneType->GetElements())
        if (VX5EntityGUIWindow* child = FindChild(record->name, VX5EntityBaseType::ClassId, false))
            PlaceElement(*child, *record);
    return 1;
}

// Answers 1 even when no record or child has the name.
uint32_t VX5EntityGUIScene::RelayoutElement(const std::string& name)
{
    for (const std::unique_ptr<VX5EntityGUISceneType::ElementRecord>& record : m_sceneType->GetElements())
        if (record->name == name)
            if (VX5EntityGUIWindow* child = FindChild(record->name, VX5EntityBaseType::ClassId, false))
                PlaceElement(*child, *record);
    return 1;
}

VX5GUIWindowHierarchy::Position VX5EntityGUIScene::EraseChildAt(Position position)
{
    // The key is read through the position before the base erases the child, because the position
    // is no longer valid afterwards. For a child that came from no record this erases nothing.
    m_elements.erase(*position);
    return VX5EntityGUIWindow::EraseChildAt(position);
}

void VX5EntityGUIScene::Think(float frameTime)
{
    VX5ProfilerScope section("VX5EntityGUIScene::Think", __LINE__);
    VX5Profiler::Instance().AddSectionNote(m_sceneType->GetSpec().typeName);
    // An empty name means the type has no such button. One clicked button is enough to close the
    // scene, and the base Think below still runs in that frame.
    for (const std::string* button : {&m_sceneType->GetOKButton(), &m_sceneType->GetCancelButton(),
                                      &m_sceneType->GetYesButton(), &m_sceneType->GetNoButton()})
        if (!button->empty() && IsChildClicked(*button))
        {
            MarkForDestruction();
            break;
        }
    VX5EntityGUIWindow::Think(frameTime);
}

bool VX5EntityGUIScene::Draw()
{
    DrawScreen();
    // Hiding the GUI also hides the cursor, which DrawGUI draws; the screen stage is drawn
    // regardless. A scene without an application draws both stages.
    if (GetApplication() == nullptr || !GetApplication()->IsGUIHidden())
        DrawGUI();
    return true;
}

void VX5EntityGUIScene::DrawGUI()
{
    // With identity view and projection, the children's world transforms lead straight to clip
    // space.
    SetIdentity(GetApplication(), {VX5ShaderParamViewMat, VX5ShaderParamProjMat, VX5ShaderParamViewProjMat});
    for (VX5EntityGUIWindow* child : GetChildren())
        if (child->IsVisible())
            child->Draw();
    // Only the root scene draws the cursor, so nested scenes do not repeat it, and it comes after
    // the children so that it lies on top of them. The projection matrices are set again so that
    // it does not depend on what the children's drawing left there.
    if (GetParent() == nullptr && GetApplication() != nullptr)
    {
        SetIdentity(GetApplication(), {VX5ShaderParamProjMat, VX5ShaderParamViewProjMat});
        GetApplication()->GetCursorManager().Draw();
    }
}

// A scene whose type is not tangible contains no point, whatever its size.
bool VX5EntityGUIScene::ContainsPoint(const VX5Vector& local)
{
    return m_sceneType->IsTangible() && VX5EntityGUIWindow::ContainsPoint(local);
}

bool VX5EntityGUIScene::IsAnimationFinished()
{
    // A scene that still has a child is never finished, even when that child's own animation is.
    return GetChildCount() == 0 && VX5EntityGUIWindow::IsAnimationFinished();
}

// A frame is hidden only when its counterpart exists to take its place, so a scene with just one
// of the two keeps it visible in both states. Only gaining focus asks for a raise.
void VX5EntityGUIScene::OnFocusChanged(bool focused)
{
    VX5EntityGUIWindow* frame = FindChild("BackgroundFrame", VX5EntityBaseType::ClassId, false);
    VX5EntityGUIWindow* inactive = FindChild("BackgroundFrameDisabled", VX5EntityBaseType::ClassId, false);
    if (!focused)
    {
        if (inactive != nullptr)
        {
            inactive->SetVisible(true);
            if (frame != nullptr)
                frame->SetVisible(false);
        }
        return;
    }
    if (frame != nullptr)
    {
        frame->SetVisible(true);
        if (inactive != nullptr)
            inactive->SetVisible(false);
    }
    RequestRaise();
}

// Unlatches the other children of the window's option group, so that at most this one stays
// latched. The window's own state is not touched, and a window without a group changes nothing.
void VX5EntityGUIScene::ReleaseOptionGroup(VX5EntityGUIWindow* window)
{
    std::string group;
    if (window == nullptr || !window->GetStringProperty(PropertyOptionGroup, group))
        return;
    for (VX5EntityGUIWindow* child : GetChildren())
    {
        std::string other;
        if (child != window && child->GetStringProperty(PropertyOptionGroup, other) && other == group)
            child->SetProperty(PropertyLatched, 0);
    }
}

// False stands for three cases: no such child, a child that does not answer the variable, and a
// flag that is really off.
bool VX5EntityGUIScene::ReadChildFlag(const std::string& name, int32_t variableId, const char* variableName)
{
    VX5EntityGUIWindow* child = FindChild(name, VX5EntityBaseType::ClassId, false);
    if (child == nullptr)
        return false;
    const VX5ExpressionVar variable(variableName, variableId);
    bool flag = false;
    return child->ResolveVariable(&variable, &flag, VX5ValueKindBool, ModeRead) != 0 && flag;
}

bool VX5EntityGUIScene::IsChildClicked(const std::string& name)
{
    return ReadChildFlag(name, VX5ExpressionVar::Clicked, "Clicked");
}

bool VX5EntityGUIScene::IsChildLit(const std::string& name)
{
    return ReadChildFlag(name, VX5ExpressionVar::Lit, "Lit");
}

void VX5EntityGUIScene::SetTitle(const std::wstring& text)
{
    // Kept even when there is no title window to show it.
    m_titleText = text;
    if (m_titleWindow == nullptr)
        return;
    const VX5ExpressionVar variable("Text", VX5ExpressionVar::Text);
    std::wstring markup = L"<text>" + text + L"</text>";
    // The title is written through the "Text" variable, so the title window can be of any class
    // that accepts it.
    m_titleWindow->ResolveVariable(&variable, &markup, VX5ValueKindWString, ModeWrite);
}

// Computed once from the current sizes: a scene 0.4 wide in a parent 1.6 wide goes to x = 0.8 -
// 0.2 = 0.6. It has to be called again after either size changes, and a scene larger than its
// parent gets a negative position.
void VX5EntityGUIScene::CenterInParent()
{
    if (GetParent() == nullptr)
        return;
    const VX5Vector parent = GetParent()->GetSize();
    SetPosition(parent.x / 2.0f - GetSize().x / 2.0f, parent.y / 2.0f - GetSize().y / 2.0f);
}
