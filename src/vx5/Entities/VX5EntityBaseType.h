// VX5EntityBaseType: an entity type, shared by every entity made from it.
#pragma once

#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/VX5FourCC.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class VX5App;
class VX5ConfigNode;
class VX5EntityBase;
class VX5ExpressionNode;

// A type is read once from a definition and shared by all the entities made from it. It knows
// its class keyword and type name (its spec, given by the entity manager once the prototype has
// built it), counts the entities alive for it, keeps the definition's named expression variables
// ("var" children) and answers which class ids it is of. Type classes derive from it and read the
// rest of the definition in their constructors.
//
// A type is not destroyed when its last entity goes: types live until the entity manager clears
// them, and every entity must be gone by then. Main thread only.
class VX5EntityBaseType
{
public:
    // "UNKN": every type is of this kind, so callers pass it to mean any class.
    static constexpr uint32_t ClassId = VX5FourCC("UNKN");

    // The definition's variables by name; the type owns the chains (a chain may be null).
    using Variables = std::map<std::string, std::unique_ptr<VX5ExpressionNode>>;

    // Reads the "var" children of node, when there is one: a child's attribute "id" names the
    // variable and its value is one postfix expression. Children without an id and ids defined
    // before are skipped (the first definition wins); an expression that cannot be read throws.
    VX5EntityBaseType(VX5App* application, VX5ConfigNode* node);
    VX5EntityBaseType(const VX5EntityBaseType&) = delete;
    VX5EntityBaseType& operator=(const VX5EntityBaseType&) = delete;
    // Clears the cached flag and deletes the variables.
    virtual ~VX5EntityBaseType();

    // A new entity of this type. Callers raise the use count first (the entity manager and
    // VX5EntityBase::Clone do).
    virtual VX5EntityBase* CreateEntity() = 0;
    // Re-reads the definition when entity definitions are reloaded; the base keeps what it has.
    virtual bool Reload(VX5ConfigNode* node);

    // Numeric properties, keyed by ids that the type classes define: each class answers true for
    // the ids it handles and passes the others to its base, which answers false.
    virtual bool SetIntProperty(uint32_t propertyId, int32_t value);
    virtual bool SetBoolProperty(uint32_t propertyId, bool value);
    virtual bool SetStringProperty(uint32_t propertyId, const std::string& value);
    virtual bool SetProperty(uint32_t propertyId, uint32_t value);
    virtual bool GetIntProperty(uint32_t propertyId, int32_t& value) const;
    virtual bool GetBoolProperty(uint32_t propertyId, bool& value) const;
    virtual bool GetStringProperty(uint32_t propertyId, std::string& value) const;
    virtual bool SetFloatProperty(uint32_t propertyId, float value);
    virtual bool GetFloatPairProperty(uint32_t propertyId, float* first, float* second) const;

    // Creates the type's device resources; the base only sets the cached flag.
    virtual bool CacheResources(uint32_t argument);
    // Lets the device resources go (the device is lost or reset); the base clears the flag.
    virtual bool ReleaseResources();
    // Whether the type is of the class id: its own class's id or that of a base type class.
    virtual bool IsKindOf(uint32_t classId) const;

    VX5App* GetApplication() const { return m_application; }
    const VX5EntitySpec& GetSpec() const { return m_spec; }
    // Given by the entity manager right after the prototype built the type.
    void SetSpec(const VX5EntitySpec& spec) { m_spec = spec; }

    // The number of entities alive for the type.
    int32_t GetUseCount() const { return m_useCount; }
    void SetUseCount(int32_t count) { m_useCount = count; }
    // One more entity is about to be made from the type.
    void IncrementUseCount() { ++m_useCount; }
    // An entity of the type is gone.
    void DecrementUseCount() { --m_useCount; }

    bool AreResourcesCached() const { return m_resourcesCached; }

    const Variables& GetVariables() const { return m_variables; }

private:
    VX5App* m_application;
    VX5EntitySpec m_spec;
    int32_t m_useCount = 0;
    bool m_resourcesCached = false;
    Variables m_variables;
};
