// VX5EntityManager: type definition, entity creation, definition files and the resource passes.
#include "vx5/Entities/VX5EntityManager.h"

#include "platform/PlatformDebugOutput.h"
#include "vx5/Entities/VX5ConfigFiles.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/Entities/VX5EntityTypePrototype.h"
#include "vx5/GUI/VX5EntityGUISceneType.h"
#include "vx5/VX5App.h"
#include "vx5/VX5DebugTrace.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/VX5XMLElement.h"
#include "vx5/files/VX5File.h"
#include "vx5/files/VX5FileReference.h"

#include <list>
#include <memory>
#include <sstream>

namespace
{
// The top-level children of a definition file that define a type: XML definitions are "entity"
// elements, and the brace form holds its whole file in one "legacy" node.
bool IsDefinition(const VX5ConfigNode& node)
{
    return node.GetName() == "entity" || node.GetName() == "legacy";
}

// The value of node's first child of that name as one string; empty when there is none.
std::string ReadChildString(VX5ConfigNode& node, const char* name)
{
    std::string text;
    // ReadChildString is given no name, so it depends on FirstChild having just selected the
    // child.
    if (node.FirstChild(name))
        node.ReadChildString(text);
    return text;
}

// A standard exception's text as wide text, decoded as UTF-8 when it is, byte for byte otherwise.
std::wstring WideWhat(const std::exception& error)
{
    // The conversion itself throws on bytes that are not UTF-8. Catching that here keeps an
    // encoding problem from replacing the error being reported.
    try
    {
        return VX5ToWide(error.what());
    }
    catch (const VX5UnicodeException&)
    {
        return VX5WidenBytes(error.what());
    }
}

void DebugOutput(const std::wstring& text)
{
    PlatformDebugOutput(VX5ToNarrow(text));
}
} // namespace

VX5EntityManager::~VX5EntityManager()
{
    DeleteRetainedObjects();
    Clear();
}

void VX5EntityManager::DeleteRetainedObjects()
{
    for (auto& [path, node] : m_includeCache)
        delete node;
    // The entries still hold deleted pointers at this point; emptying the map keeps FindInclude
    // and a second call of this method from reaching them.
    m_includeCache.clear();
}

bool VX5EntityManager::Init(VX5App* application)
{
    m_application = application;
    return true;
}

bool VX5EntityManager::RegisterPrototype(VX5EntityTypePrototype* prototype, const std::string& classKeyword)
{
    // emplace does not overwrite: for a taken keyword the first prototype stays in place.
    return m_prototypes.emplace(classKeyword, prototype).second;
}

bool VX5EntityManager::HasPrototype(const std::string& classKeyword) const
{
    return m_prototypes.count(classKeyword) != 0;
}

VX5EntitySpec VX5EntityManager::ReadSpec(VX5ConfigNode* node)
{
    // node must not be null. A missing child gives an empty name, so a "guiwindow" definition
    // without a type name has the key "guiwindow|" and does not match a type stored as
    // "guiwindow|Anon0".
    return VX5EntitySpec{.className = ReadChildString(*node, "class"),
                         .typeName = ReadChildString(*node, "type")};
}

// Checks the prototype and the key before it lets the prototype build the type and StoreNewType
// record it. The pointer returned leads into the type object, so it is good only until Clear
// destroys that type; copy the spec to keep it longer.
const VX5EntitySpec* VX5EntityManager::CreateTypeFromNode(VX5ConfigNode* node, bool anonymous)
{
    VX5EntitySpec spec;
    if (node != nullptr)
        spec.className = ReadChildString(*node, "class");
    // The counter advances before the checks below, so a failed anonymous definition still uses up
    // its number: from 3 the name is "Anon3", and the next is "Anon4" even when the class is
    // unknown.
    if (anonymous)
        spec.typeName = "Anon" + std::to_string(m_anonymousCounter++);
    else if (node != nullptr)
        spec.typeName = ReadChildString(*node, "type");

    const auto prototype = m_prototypes.find(spec.className);
    if (prototype == m_prototypes.end())
    {
        VX5DebugTrace(spec.className + " - unknown class.\n");
        return nullptr;
    }
    // This has to come before CreateType: StoreNewType assigns to the map entry without deleting
    // what was there. The earlier definition wins.
    if (m_types.count(spec.GetKey()) != 0)
    {
        PlatformDebugOutput(VX5FormatString("Entity type defined twice. Class: %s, Type: %s",
                                            spec.className.c_str(), spec.typeName.c_str()));
        return nullptr;
    }
    VX5EntityBaseType* type = nullptr;
    // Only VX5Exception gets the class and type names added; other exceptions pass unchanged. In
    // both cases nothing has been stored yet.
    try
    {
        type = prototype->second->CreateType(m_application, node);
    }
    catch (const VX5Exception& error)
    {
        VX5_THROW(VX5Exception, VX5FormatString("Error creating entity. Class: %s, Type: %s\n%s",
                                                spec.className.c_str(), spec.typeName.c_str(), error.what()));
    }
    return StoreNewType(type, spec);
}

const VX5EntitySpec* VX5EntityManager::DefineType(const VX5EntitySpec& requested)
{
    VX5EntitySpec spec = requested;
    // The number is only read here and advances after the type is stored, so a failed call leaves
    // the same name for the next one.
    if (spec.typeName.empty())
        spec.typeName = "Anon" + std::to_string(m_anonymousCounter);

    const auto prototype = m_prototypes.find(spec.className);
    if (prototype == m_prototypes.end())
    {
        VX5DebugTrace(spec.className + " - unknown class.\n");
        return nullptr;
    }
    if (m_types.count(spec.GetKey()) != 0)
    {
        VX5DebugTrace(spec.GetKey() + " - already defined.\n");
        return nullptr;
    }
    const VX5EntitySpec* stored = StoreNewType(prototype->second->CreateType(m_application, nullptr), spec);
    // A type with a given name advances the counter too: from 2, defining "x" makes it 3, and the
    // next unnamed type becomes "Anon3".
    if (stored != nullptr)
        ++m_anonymousCounter;
    return stored;
}

// Callers make sure beforehand that the key is free. From here on the manager owns the type, and
// Clear deletes it.
const VX5EntitySpec* VX5EntityManager::StoreNewType(VX5EntityBaseType* type, const VX5EntitySpec& spec)
{
    if (type == nullptr)
        return nullptr;
    type->SetSpec(spec);
    type->SetUseCount(0);
    m_types[spec.GetKey()] = type;
    // This is the spec held by the type, not the argument, which is a local variable in both
    // callers and ends with them.
    return &type->GetSpec();
}

VX5EntityBaseType* VX5EntityManager::FindType(const VX5EntitySpec& spec, uint32_t classId) const
{
    const auto found = m_types.find(spec.GetKey());
    if (found == m_types.end())
        return nullptr;
    if (classId != AnyClass && !found->second->IsKindOf(classId))
        return nullptr;
    return found->second;
}

VX5EntityBaseType* VX5EntityManager::FindTypeByTypeName(const std::string& typeName) const
{
    for (const auto& [key, type] : m_types)
    {
        // Splits at the first bar: in "guiwindow|main" it is at 9, and the text from 10 on is
        // compared. A type name that contains a bar itself is therefore still compared whole.
        const size_t bar = key.find('|');
        if (bar != std::string::npos && key.compare(bar + 1, std::string::npos, typeName) == 0)
            return type;
    }
    return nullptr;
}

VX5EntityBase* VX5EntityManager::CreateFromType(VX5EntityBaseType* type)
{
    if (type == nullptr)
        return nullptr;
    // The use is counted before the entity is made and taken back when CreateEntity throws or
    // answers null, so the count stays raised only for an entity that exists.
    type->IncrementUseCount();
    VX5EntityBase* entity = nullptr;
    try
    {
        entity = type->CreateEntity();
    }
    catch (...)
    {
        type->DecrementUseCount();
        throw;
    }
    // No entity was made, so there is no use to count.
    if (entity == nullptr)
        type->DecrementUseCount();
    return entity;
}

VX5EntityBase* VX5EntityManager::AddEntity(const VX5EntitySpec& spec, uint32_t classId)
{
    if (spec.className.empty() && spec.typeName.empty())
        return nullptr;
    // Looked up without a class check so that an unknown type and a type of the wrong class give
    // different messages.
    VX5EntityBaseType* type = FindType(spec, AnyClass);
    if (type == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Cannot add entity. Type and/or class not found: %s, %s.",
                                                spec.className.c_str(), spec.typeName.c_str()));
    if (!type->IsKindOf(classId))
        VX5_THROW(VX5Exception,
                  VX5FormatString("Cannot add entity. Entity is not derived from given type: %s, %s, %d.",
                                  spec.className.c_str(), spec.typeName.c_str(),
                                  static_cast<int32_t>(classId)));
    return CreateFromType(type);
}

VX5EntityBase* VX5EntityManager::AddEntityFromSpec(const VX5EntitySpec& spec, uint32_t classId)
{
    return AddEntity(spec, classId);
}

VX5EntityBase* VX5EntityManager::AddEntityByTypeName(const std::string& typeName, uint32_t classId)
{
    // The class check below sees this first match only: with "a|x" and "b|x" stored, asking for
    // "x" with a class id that only the second type has answers null.
    VX5EntityBaseType* type = FindTypeByTypeName(typeName);
    if (type == nullptr || !type->IsKindOf(classId))
        return nullptr;
    return CreateFromType(type);
}

bool VX5EntityManager::HasFileManager() const
{
    // ForEachDefinitionFile uses both pointers unchecked, so its callers test this first.
    return m_application != nullptr && m_application->GetFileManager() != nullptr;
}

void VX5EntityManager::DefineTypesOf(VX5ConfigNode& root)
{
    root.Rewind();
    while (root.NextChild(""))
    {
        VX5ConfigNode* definition = root.CurrentChild();
        if (!IsDefinition(*definition))
            continue;
        definition->ProcessRequires();
        // A null result means that this definition was skipped, and the loop goes on. An exception
        // ends the loop, but the types defined before it stay.
        CreateTypeFromNode(definition, false);
    }
}

void VX5EntityManager::ReloadTypesOf(VX5ConfigNode& root)
{
    root.Rewind();
    while (root.NextChild(""))
    {
        VX5ConfigNode* definition = root.CurrentChild();
        if (!IsDefinition(*definition))
            continue;
        // Reload works on the existing object, so pointers to the type stay valid. A definition
        // that is new in the file has no type yet and is passed over.
        VX5EntityBaseType* type = FindType(ReadSpec(definition), AnyClass);
        if (type != nullptr)
            type->Reload(definition);
    }
}

void VX5EntityManager::LoadEntityFile(const VX5FileReference& reference)
{
    if (m_application == nullptr)
        VX5_THROW(VX5Exception,
                  L"Application was not properly initialized before attempting to load entity file '" +
                      reference.path + L"'.");
    VX5FileManager* fileManager = m_application->GetFileManager();
    if (fileManager == nullptr)
        VX5_THROW(VX5Exception,
                  L"File manager was not properly initialized before attempting to load entity file '" +
                      reference.path + L"'.");
    const std::wstring context =
        L"Error caught while parsing entity file named '" + reference.path + L"':\n\n";
    try
    {
        const VX5ConfigFilePtr file(fileManager->LoadFile(reference, DefinitionOpenFlags));
        DebugOutput(VX5FormatWString(L"Parsing Config File %s ...", reference.path.c_str()));
        if (file == nullptr)
        {
            PlatformDebugOutput("Unable to Open\n");
            return;
        }
        VX5ConfigNode root(m_application, "entity", 0);
        if (root.Load(file.get(), "", 1))
        {
            DefineTypesOf(root);
            PlatformDebugOutput("Done\n");
        }
        else
        {
            PlatformDebugOutput("Failed\n");
        }
    }
    catch (const VX5Exception& error)
    {
        // An error from CreateTypeFromNode arrives already wrapped, so the text nests: the file
        // context, then "Error creating entity" with class and type, then the original message.
        VX5_THROW(VX5Exception, context + error.GetMessage());
    }
    catch (const std::exception& error)
    {
        VX5_THROW(VX5Exception, context + WideWhat(error));
    }
}

// Needs HasFileManager to be true. Nothing is caught here: an exception in one file ends the walk
// and reaches the caller without the file name that LoadEntityFile adds.
template <class Step> void VX5EntityManager::ForEachDefinitionFile(const Step& step)
{
    std::list<VX5FileReference> files;
    VX5FileManager* fileManager = m_application->GetFileManager();
    // The order of these two calls decides duplicates: "*.xnt" files are read first and the first
    // definition of a key is kept, so the XML form wins over the brace form.
    fileManager->List(L"*.xnt", L"", true, files);
    fileManager->List(L"*.ent", L"", true, files);
    for (const VX5FileReference& reference : files)
    {
        const VX5ConfigFilePtr file(fileManager->LoadFile(reference, DefinitionOpenFlags));
        if (file == nullptr)
            continue;
        VX5ConfigNode root(m_application, "entity", 0);
        if (root.Load(file.get(), "", 1))
            step(root);
    }
}

bool VX5EntityManager::LoadAllEntityFiles()
{
    if (!HasFileManager())
        return false;
    ForEachDefinitionFile([this](VX5ConfigNode& root) { DefineTypesOf(root); });
    return true;
}

bool VX5EntityManager::ReloadAllTypes()
{
    if (!HasFileManager())
        return false;
    ForEachDefinitionFile([this](VX5ConfigNode& root) { ReloadTypesOf(root); });
    return true;
}

bool VX5EntityManager::ReloadEntityFile(const VX5FileReference& reference)
{
    if (!HasFileManager())
        return false;
    const VX5ConfigFilePtr file(m_application->GetFileManager()->LoadFile(reference, DefinitionOpenFlags));
    DebugOutput(VX5FormatWString(L"Parsing Config File %s ...", reference.path.c_str()));
    if (file == nullptr)
    {
        PlatformDebugOutput("Unable to Open\n");
        return true;
    }
    VX5ConfigNode root(m_application, "entity", 0);
    if (root.Load(file.get(), "", 1))
    {
        ReloadTypesOf(root);
        PlatformDebugOutput("Done\n");
    }
    else
    {
        PlatformDebugOutput("Failed\n");
    }
    return true;
}

bool VX5EntityManager::CacheTypeResources(uint32_t argument, uint32_t mode)
{
    for (const auto& [key, type] : m_types)
        if (IsVisitedByResourcePass(*type, mode))
            type->CacheResources(argument);
    return true;
}

bool VX5EntityManager::ReleaseTypeResources(uint32_t mode)
{
    for (const auto& [key, type] : m_types)
        if (IsVisitedByResourcePass(*type, mode))
            type->ReleaseResources();
    return true;
}

bool VX5EntityManager::IsVisitedByResourcePass(const VX5EntityBaseType& type, uint32_t mode)
{
    // A mode bit can only exclude types: mode 0 visits them all, and mode 3 visits cached types
    // that are neither scenes nor dialogs.
    if ((mode & OnlyCached) != 0 && !type.AreResourcesCached())
        return false;
    if ((mode & SkipScenes) != 0 &&
        (type.IsKindOf(VX5EntityGUISceneType::ClassId) || type.IsKindOf(DialogClassId)))
        return false;
    return true;
}

bool VX5EntityManager::Clear()
{
    // Prototypes must be registered again before more types can be defined. The anonymous counter
    // and the include cache are left as they are.
    m_prototypes.clear();
    for (auto entry = m_types.begin(); entry != m_types.end(); entry = m_types.erase(entry))
    {
        // Resources are released while the object still exists. The loop advances through the
        // iterator that erase returns, because the erased one is no longer usable.
        entry->second->ReleaseResources();
        delete entry->second;
    }
    return true;
}

VX5ConfigNode* VX5EntityManager::FindInclude(const std::string& path) const
{
    // VX5StringToLower changes its argument, hence the copy. StoreInclude folds paths the same
    // way, so a node stored under "GUI/Main.xnt" is found as "gui/main.xnt". The cache still owns
    // the node returned.
    std::string key = path;
    const auto found = m_includeCache.find(VX5StringToLower(key));
    return found != m_includeCache.end() ? found->second : nullptr;
}

void VX5EntityManager::StoreInclude(const std::string& path, VX5ConfigNode* node)
{
    std::string key = path;
    VX5StringToLower(key);
    const auto found = m_includeCache.find(key);
    // node must not be the one already cached under this path, because that one is deleted before
    // the new pointer is stored.
    if (found != m_includeCache.end())
    {
        delete found->second;
        m_includeCache.erase(found);
    }
    m_includeCache[key] = node;
}

void VX5EntityManager::DefineTypeFromElement(const VX5XMLElement& element, VX5EntitySpec& target)
{
    std::ostringstream text;
    // Writing the element out and parsing the text again turns it into the VX5ConfigNode tree that
    // CreateTypeFromNode takes.
    element.WriteText(text, "");
    const std::string markup = text.str();
    VX5ConfigNode root(m_application, "", 0);
    root.ParseXML(markup.c_str(), static_cast<uint32_t>(markup.size()));
    root.Rewind();
    VX5ConfigNode* definition = root.CurrentChild();
    if (definition == nullptr)
        return;
    const VX5EntitySpec* spec = CreateTypeFromNode(definition, definition->CountChildren("type") == 0);
    if (spec != nullptr)
        target = *spec;
}

void VX5EntityManager::AddEntityForReference(const std::wstring& typeName, VX5EntityBase*& entity,
                                             const EntityReference& reference)
{
    const std::string name = VX5ToNarrow(typeName);
    // A null manager ends in the exception below. AddEntity throws its own errors for an unknown
    // type or a wrong class, and entity then keeps its earlier value.
    entity =
        reference.manager != nullptr
            ? reference.manager->AddEntity(
                  VX5EntitySpec{.className = reference.classKeyword, .typeName = name}, reference.classId)
            : nullptr;
    if (entity == nullptr)
        VX5_THROW(VX5Exception, "Entity not found: " + reference.classKeyword + "(" + name + ")");
}

void VX5EntityManager::WriteEntityReference(std::wstring& typeName, const VX5EntityBase* entity)
{
    // A null entity leaves typeName as it was. The class keyword is not written, so whoever reads
    // the name back must supply it in EntityReference.
    if (entity != nullptr)
        typeName = VX5ToWide(entity->GetType()->GetSpec().typeName);
}
