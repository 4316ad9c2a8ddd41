// EntityTestSupport: the test application, types, prototypes and debugger-output capture.
#include "support/EntityTestSupport.h"

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/files/VX5ArchiveSystem.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/VX5FontManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "support/TestPaths.h"
#include "vx5/types/VX5ExpressionManager.h"

// Provides an application with its managers, entity types and prototypes that note what is done to
// them, and a capture of debugger output. Types and prototypes append to one shared log, so a test
// can check the order of events across objects; a null log turns this off. The capture installs a
// sink that refers to this object and keeps the previous one, so its list of lines is declared
// first and exists before the sink can be called.
ScopedDebugCapture::ScopedDebugCapture()
    : m_previous(PlatformSetDebugSink([this](const std::string& text) { m_lines.push_back(text); }))
{
}

ScopedDebugCapture::~ScopedDebugCapture()
{
    // Putting back the earlier sink lets captures nest, provided they end in the reverse order of
    // their creation. While an inner one lives, the outer one's sink is replaced.
    PlatformSetDebugSink(std::move(m_previous));
}

std::string ScopedDebugCapture::Text() const
{
    std::string text;
    for (const std::string& line : m_lines)
        text += line;
    return text;
}

TestEntityType::TestEntityType(VX5App* application, VX5ConfigNode* node, uint32_t classId, EntityTestLog* log)
    : VX5EntityBaseType(application, node), m_classId(classId), m_log(log)
{
    if (node != nullptr && node->FirstChild("colour"))
        node->ReadChildString(m_colour);
}

TestEntityType::~TestEntityType()
{
    // The destructor still writes to the log, so the log must outlive the types that were given
    // it, including those the entity manager holds.
    if (m_log != nullptr)
        m_log->events.push_back("destroy " + GetSpec().GetKey());
}

VX5EntityBase* TestEntityType::CreateEntity()
{
    return m_makesNoEntity ? nullptr : new VX5EntityBase(this);
}

bool TestEntityType::Reload(VX5ConfigNode* node)
{
    if (m_log != nullptr)
        m_log->events.push_back("reload " + GetSpec().GetKey());
    // Cleared first, so a new definition without a "colour" child leaves the colour empty instead
    // of keeping the old one.
    m_colour.clear();
    if (node != nullptr && node->FirstChild("colour"))
        node->ReadChildString(m_colour);
    return true;
}

bool TestEntityType::CacheResources(uint32_t argument)
{
    // The event is noted before the base class does its work, so the log shows that the pass was
    // requested, whatever the base class answers.
    if (m_log != nullptr)
        m_log->events.push_back("cache " + GetSpec().GetKey() + " " + std::to_string(argument));
    return VX5EntityBaseType::CacheResources(argument);
}

bool TestEntityType::ReleaseResources()
{
    if (m_log != nullptr)
        m_log->events.push_back("release " + GetSpec().GetKey());
    return VX5EntityBaseType::ReleaseResources();
}

bool TestEntityType::IsKindOf(uint32_t classId) const
{
    // The type answers to its own class id as well as to those the base class accepts.
    return classId == m_classId || VX5EntityBaseType::IsKindOf(classId);
}

TestEntityPrototype::TestEntityPrototype(std::string classKeyword, uint32_t classId, EntityTestLog* log,
                                         Behaviour behaviour)
    : m_classKeyword(std::move(classKeyword)), m_classId(classId), m_log(log), m_behaviour(behaviour)
{
}

VX5EntityBaseType* TestEntityPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    // The call is counted and logged before the behaviour is chosen, so requests that end in null
    // or an exception are recorded too.
    ++m_calls;
    // This is a plain pointer to the caller's node, usable only as long as the tree that owns it.
    m_lastNode = node;
    if (m_log != nullptr)
    {
        std::string typeName;
        if (node != nullptr && node->FirstChild("type"))
            node->ReadChildString(typeName);
        // A definition without a type name is still logged, with nothing after the bar: "create
        // tree|" for the class keyword "tree".
        m_log->events.push_back("create " + m_classKeyword + "|" + typeName);
    }
    switch (m_behaviour)
    {
    case Behaviour::AnswerNull:
        return nullptr;
    case Behaviour::Throw:
        // The throw leaves the function, so this case needs no break.
        VX5_THROW(VX5Exception, "Bad definition.");
    case Behaviour::Build:
        break;
    }
    return new TestEntityType(application, node, m_classId, m_log);
}

TestApplication::TestApplication()
{
    auto* expressions = new VX5ExpressionManager();
    expressions->Initialize(this);
    SetExpressionManager(expressions);
    auto* entities = new VX5EntityManager();
    entities->Init(this);
    SetEntityManager(entities);
}

// Delegating to the default constructor means the expression and entity managers are in place
// before the folder is mounted.
TestApplication::TestApplication(const std::wstring& folder) : TestApplication()
{
    auto* files = new VX5FileManager(nullptr);
    files->Init();
    files->Mount(new VX5Win32FileSystem(folder), VX5FourCC("ENTS"));
    SetFileManager(files);
}

VX5EntityManager& TestApplication::Entities() const
{
    return *GetEntityManager();
}

ParsedDefinition ParseDefinition(VX5App* application, const std::string& xml)
{
    ParsedDefinition parsed;
    parsed.root = std::make_unique<VX5ConfigNode>(application, "", 0);
    parsed.root->ParseXML(xml.c_str(), static_cast<uint32_t>(xml.size()));
    // Parsing may leave the current child elsewhere, so the position is reset before the first
    // element is taken.
    parsed.root->Rewind();
    // This points into the tree that root owns. Moving the result keeps it valid, since the nodes
    // stay where they are; destroying root ends it.
    parsed.definition = parsed.root->CurrentChild();
    return parsed;
}

void MountSampleGame(TestApplication& application)
{
    auto* files = new VX5FileManager(nullptr);
    files->Init();
    auto* loose = new VX5Win32FileSystem(VX5ToWide(SampleGameDir().string()));
    files->Mount(loose, VX5FourCC("DFLT"));
    const std::string archive = "resources\\entities\\entities.arc";
    // Without a built archive the "ENTS" mount is left out and the rest of the set-up still goes
    // on.
    if (loose->Exists(archive))
        files->Mount(new VX5ArchiveSystem(loose, L"", archive), VX5FourCC("ENTS"));
    // The shaders that sample definitions name, as the game mounts them.
    const std::string shaders = "resources\\shaders.vxa";
    if (loose->Exists(shaders))
        files->Mount(new VX5ArchiveSystem(loose, L"", shaders), VX5FourCC("SHDR"));
    // The application gets the files before the font registry is loaded by its path, and the fonts
    // are known before the prototypes are registered.
    application.SetFileManager(files);
    application.GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
    application.RegisterPrototypes();
}
