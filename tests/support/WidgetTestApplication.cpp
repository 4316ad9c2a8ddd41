// WidgetTestApplication: the entity manager, definitions from text and the recorded device calls.
#include "support/WidgetTestApplication.h"

#include "support/GUITestApplication.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/GUI/VX5RootWindow.h"

#include <memory>
#include <stdexcept>

// Attaches an entity manager before Init, then lets a test define entity types from XML, add
// windows of them to the tree and read back the recorded device calls of one kind. A type has to
// exist before Add asks for it.
WidgetTestApplication::WidgetTestApplication()
{
    AttachEntityManager(*this);
    // Any answer but 1 raises, so a constructed object is always an initialised one.
    if (Init() != 1)
        throw std::runtime_error("The application did not initialise.");
}

WidgetTestApplication::~WidgetTestApplication() = default;

VX5EntityManager& WidgetTestApplication::Entities() const
{
    return *GetEntityManager();
}

void WidgetTestApplication::Define(const std::string& xml)
{
    DefineEntityTypes(*this, xml);
}

VX5EntityGUIWindow* WidgetTestApplication::Add(const std::string& className, const std::string& typeName,
                                               VX5EntityGUIWindow* parent, const std::string& name)
{
    std::unique_ptr<VX5EntityGUIWindow> window = MakeWindow(Entities(), className, typeName);
    if (!window)
        throw std::runtime_error("No window type " + className + " " + typeName);
    // Taken before the move below, which leaves the unique_ptr empty; the caller gets a pointer it
    // does not own.
    VX5EntityGUIWindow* added = window.get();
    (parent != nullptr ? parent : GetRootWindow())->AddChild(std::move(window), name, 0.0f);
    return added;
}

std::vector<std::string> WidgetTestApplication::Calls(PlatformGraphicsCall which)
{
    std::vector<std::string> calls;
    // Reading clears nothing here, so a later call repeats the earlier texts before any new ones.
    for (const auto& record : Device().GetCallLog().GetRecords())
        if (record.call == which)
            calls.push_back(record.text);
    return calls;
}
