// VX5EntityManager: the registry of entity prototypes and types, the reader of definition files.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/VX5FourCC.h"

#include <cstdint>
#include <map>
#include <string>

class VX5App;
class VX5ConfigNode;
class VX5EntityBase;
class VX5EntityTypePrototype;
class VX5XMLElement;
struct VX5FileReference;

// Every entity is born here. The manager keeps one prototype per class keyword and the loaded
// types under "class keyword|type name" (both exact, case-sensitive); it reads definition files
// ("*.xnt" in the XML form, "*.ent" in the brace form) into types, finds types and makes
// entities from them with a class check, and passes device-resource requests to every type.
// It also keeps the include cache of the configuration reader.
//
// Definition problems (an unknown class, a type defined twice) skip the definition and are
// written to the debugger output; the rest of a file is still read. The prototypes are not
// owned; the types and the cached includes are, until Clear or destruction. Every entity must
// be destroyed before that, because an entity returns its use to its type. Main thread only.
class VX5EntityManager
{
public:
    // The class id that every type is of ("UNKN"): finds a type whatever its class.
    static constexpr uint32_t AnyClass = VX5EntityBaseType::ClassId;
    // The class id that the resource passes skip together with scenes (mode SkipScenes).
    static constexpr uint32_t DialogClassId = VX5FourCC("DLGB");

    // Mode bits of CacheTypeResources and ReleaseTypeResources.
    static constexpr uint32_t SkipScenes = 1; // leave scene and dialog types alone
    static constexpr uint32_t OnlyCached = 2; // visit only types whose resources are cached

    // Open flags of definition files: read, binary.
    static constexpr uint32_t DefinitionOpenFlags = 5;

    VX5EntityManager() = default;
    VX5EntityManager(const VX5EntityManager&) = delete;
    VX5EntityManager& operator=(const VX5EntityManager&) = delete;
    // Deletes the cached includes, then clears the manager.
    ~VX5EntityManager();

    // Stores the application, through which files are found and which every prototype gets.
    // Always true.
    bool Init(VX5App* application);
    VX5App* GetApplication() const { return m_application; }

    // Stores the prototype (not owned) under the keyword; false, changing nothing, when the
    // keyword already has one.
    bool RegisterPrototype(VX5EntityTypePrototype* prototype, const std::string& classKeyword);
    bool HasPrototype(const std::string& classKeyword) const;

    // Defines a type from a definition node (its "class" and "type" children name it; an
    // anonymous definition is named "Anon" and the next number). Answers the new type's spec, or
    // null when the class has no prototype, the type exists already or the prototype made none.
    // What the type's constructor throws comes back as "Error creating entity. Class: %s, Type:
    // %s\n%s".
    const VX5EntitySpec* CreateTypeFromNode(VX5ConfigNode* node, bool anonymous);
    // Defines a type without a definition; an empty type name gets the next "Anon" name. Null
    // when the class has no prototype or the type exists; what the prototype throws passes.
    const VX5EntitySpec* DefineType(const VX5EntitySpec& spec);

    // The type named by spec, or null; with a class id other than "UNKN", null too when the type
    // is not of that class.
    VX5EntityBaseType* FindType(const VX5EntitySpec& spec, uint32_t classId) const;
    // The first type in key order whose type name is typeName (the class keyword that sorts first
    // wins), or null.
    VX5EntityBaseType* FindTypeByTypeName(const std::string& typeName) const;

    // A new entity of the type, counted as one use; null for a null type.
    VX5EntityBase* CreateFromType(VX5EntityBaseType* type);
    // A new entity of the type spec names, which must be of the class id. Null when both names
    // are empty; throws "Cannot add entity. Type and/or class not found: %s, %s." and "Cannot add
    // entity. Entity is not derived from given type: %s, %s, %d." (the id as a signed number).
    VX5EntityBase* AddEntity(const VX5EntitySpec& spec, uint32_t classId);
    // The same as AddEntity.
    VX5EntityBase* AddEntityFromSpec(const VX5EntitySpec& spec, uint32_t classId);
    // A new entity of the type FindTypeByTypeName finds; null, never an exception, when there is
    // none or it is not of the class id.
    VX5EntityBase* AddEntityByTypeName(const std::string& typeName, uint32_t classId);

    // Reads one definition file and defines every type in it, writing "Parsing Config File %s
    // ...", then "Unable to Open\n", "Done\n" or "Failed\n" to the debugger output. Throws
    // "Error caught while parsing entity file named '<path>':\n\n<message>" for an error inside,
    // and for a missing application or file manager.
    void LoadEntityFile(const VX5FileReference& reference);
    // Reads every "*.xnt", then every "*.ent" file of every mounted file system, silently; files
    // that do not open are skipped. False without an application or a file manager.
    bool LoadAllEntityFiles();
    // Hands every definition of every definition file to the type it defines, when that exists
    // (VX5EntityBaseType::Reload); creates and removes nothing. False without an application or
    // a file manager.
    bool ReloadAllTypes();
    // The same for one file, with the debugger texts of LoadEntityFile; true even when the file
    // does not open, false without an application or a file manager.
    bool ReloadEntityFile(const VX5FileReference& reference);

    // Walk the types in key order (see the mode bits) and cache or release their resources.
    // Both answer true.
    bool CacheTypeResources(uint32_t argument, uint32_t mode);
    bool ReleaseTypeResources(uint32_t mode);

    // Forgets the prototypes, releases the resources of every type and destroys it; true.
    bool Clear();

    // The include cache: nodes of included files under their lower-cased paths.
    VX5ConfigNode* FindInclude(const std::string& path) const;
    // Takes ownership of node; a node cached before under the path is deleted.
    void StoreInclude(const std::string& path, VX5ConfigNode* node);
    // Deletes the cached includes and empties the cache (once loading is over they are not read
    // again).
    void DeleteRetainedObjects();

    // Defines a type from an XML element (written out and read back as a configuration tree),
    // anonymous when it has no "type" child; on success its spec is copied into target, which
    // is otherwise left unchanged.
    void DefineTypeFromElement(const VX5XMLElement& element, VX5EntitySpec& target);
    // A reference to an entity type read from data: the class keyword and class id that the
    // named type must have.
    struct EntityReference
    {
        VX5EntityManager* manager = nullptr;
        std::string classKeyword;
        uint32_t classId = 0;
    };
    // Makes the entity of the class keyword and class id of reference and the wide type name into
    // entity; throws "Entity not found: <class>(<name>)" when none results.
    static void AddEntityForReference(const std::wstring& typeName, VX5EntityBase*& entity,
                                      const EntityReference& reference);
    // The wide type name of the entity's type, the counterpart of AddEntityForReference.
    static void WriteEntityReference(std::wstring& typeName, const VX5EntityBase* entity);

    // The types by key, for listing.
    const std::map<std::string, VX5EntityBaseType*>& GetTypes() const { return m_types; }
    uint32_t GetAnonymousCounter() const { return m_anonymousCounter; }

private:
    // The class keyword and type name of a definition node ("class" and "type" children).
    static VX5EntitySpec ReadSpec(VX5ConfigNode* node);
    // Loads every definition file of every mounted system, all "*.xnt", then all "*.ent", and
    // hands each loaded tree to step; files that do not open or load are passed over.
    template <class Step> void ForEachDefinitionFile(const Step& step);
    // Defines every "entity" or "legacy" child of root, its requirements first.
    void DefineTypesOf(VX5ConfigNode& root);
    // Hands every "entity" or "legacy" child of root to the type it defines.
    void ReloadTypesOf(VX5ConfigNode& root);
    // Whether the application and its file manager exist.
    bool HasFileManager() const;
    // Whether a resource pass of the mode visits the type.
    static bool IsVisitedByResourcePass(const VX5EntityBaseType& type, uint32_t mode);
    // Records a type that a prototype built under its spec and answers the stored spec; null for
    // a null type.
    const VX5EntitySpec* StoreNewType(VX5EntityBaseType* type, const VX5EntitySpec& spec);

    VX5App* m_application = nullptr;
    std::map<std::string, VX5EntityTypePrototype*> m_prototypes;
    std::map<std::string, VX5EntityBaseType*> m_types;
    std::map<std::string, VX5ConfigNode*> m_includeCache;
    uint32_t m_anonymousCounter = 0;
};
