// GUITestApplication: the managers, definitions from text and reading pixels back.
#include "support/GUITestApplication.h"

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/types/VX5ExpressionManager.h"

#include <stdexcept>

// Builds an initialised GUI application in its constructor and gives tests short ways to define
// entity types from XML, make windows of them, place them in the window tree and read pixels back.
// Several members only forward to free functions, which work on a plain VX5App or entity manager
// too. A type that comes from XML has to be defined before Make or Add asks for it by class and
// name.
GUITestApplication::GUITestApplication(int32_t width, int32_t height) : HeadlessApplication(width, height)
{
    auto* expressions = new VX5ExpressionManager();
    expressions->Initialize(this);
    SetExpressionManager(expressions);
    AttachEntityManager(*this);
    // The expression and entity managers are already set when Init runs. As the call is made from
    // a constructor, an override of Init in a derived class would not be reached.
    if (Init() != 1)
        throw std::runtime_error("The application did not initialise.");
    // The vertex pools the game makes, from which sprite meshes take their quads.
    GetResourceManager()->CreateSharedVB(65536);
    GetResourceManager()->CreateSharedVB(0x102, 1024);
}

GUITestApplication::~GUITestApplication() = default;

VX5EntityManager& GUITestApplication::Entities() const
{
    return *GetEntityManager();
}

void GUITestApplication::Define(const std::string& xml)
{
    DefineEntityTypes(*this, xml);
}

std::unique_ptr<VX5EntityGUIWindow> GUITestApplication::Make(const std::string& className, const std::string& typeName)
{
    return MakeWindow(Entities(), className, typeName);
}

VX5EntityGUIWindow* GUITestApplication::Add(const std::string& className, const std::string& typeName,
                                            VX5EntityGUIWindow* parent, const std::string& name, float depth)
{
    std::unique_ptr<VX5EntityGUIWindow> window = Make(className, typeName);
    if (!window)
        throw std::runtime_error("No window type " + className + " " + typeName);
    // The plain pointer is taken before the move, since window is null afterwards. AddChild
    // receives the ownership, so the caller must not delete the answer.
    VX5EntityGUIWindow* added = window.get();
    (parent != nullptr ? parent : GetRootWindow())->AddChild(std::move(window), name, depth);
    return added;
}

uint32_t GUITestApplication::Pixel(int32_t x, int32_t y)
{
    return ReadBackBufferPixel(*this, x, y);
}

// The log is kept by reference and must outlive the window.
FocusRecordingWindow::FocusRecordingWindow(VX5App* application, std::vector<std::string>& log, std::string name)
    : VX5EntityGUIWindow(application), m_log(log)
{
    SetName(std::move(name));
}

void FocusRecordingWindow::OnFocusChanged(bool focused)
{
    // A window named "a" adds "+a" when it gains the focus and "-a" when it loses it. The base
    // handler is not called.
    m_log.push_back((focused ? "+" : "-") + GetName());
}

void AttachEntityManager(VX5App& application)
{
    auto* entities = new VX5EntityManager();
    entities->Init(&application);
    application.SetEntityManager(entities);
    // Comes last, once the application has an initialised entity manager.
    application.RegisterPrototypes();
}

void DefineEntityTypes(VX5App& application, const std::string& xml)
{
    VX5ConfigNode root(&application, "", 0);
    root.ParseXML(xml.c_str(), static_cast<uint32_t>(xml.size()));
    root.Rewind();
    // Types are created one by one, so those ahead of a refused entity stay defined when the
    // exception leaves.
    while (root.NextChild("entity"))
        if (application.GetEntityManager()->CreateTypeFromNode(root.CurrentChild(), false) == nullptr)
            throw std::runtime_error("A definition was refused: " + xml);
}

std::unique_ptr<VX5EntityGUIWindow> MakeWindow(VX5EntityManager& entities, const std::string& className,
                                               const std::string& typeName)
{
    // Owning the entity during the type check means that one of another class is deleted on the
    // null return. A null from AddEntity ends there too, as dynamic_cast passes null through.
    std::unique_ptr<VX5EntityBase> entity(
        entities.AddEntity(VX5EntitySpec{.className = className, .typeName = typeName}, VX5EntityManager::AnyClass));
    auto* window = dynamic_cast<VX5EntityGUIWindow*>(entity.get());
    if (window == nullptr)
        return nullptr;
    // The first owner lets go before the second takes the pointer, or the window would be deleted
    // twice.
    entity.release();
    return std::unique_ptr<VX5EntityGUIWindow>(window);
}

std::string EntityXML(const std::string& className, const std::string& typeName, const std::string& body)
{
    // The parts are joined as they stand, so the caller escapes any characters special to XML.
    return "<entity><class>" + className + "</class><type>" + typeName + "</type>" + body + "</entity>";
}
