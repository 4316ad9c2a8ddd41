// VX5EntityBase: an entity, made from its type; resolves the "Self" and "Vars" expression paths.
#pragma once

#include "vx5/types/VX5ExpressionVarResolver.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class VX5EntityBaseType;

// Every object of the engine and the game that is defined by data is an entity. An entity points
// to the type it was made from and returns its use to that type when it is destroyed. The base
// resolves the expression paths Self.<path> (the path against this entity) and Vars.<name> (the
// type's variable of that name, evaluated with this entity as the resolver); derived classes
// resolve their own variables first and pass the rest here. The base has no state to copy, no
// properties, and neither thinks nor draws.
//
// Made only by its type (through the entity manager or Clone); destroyed by its owner before the
// entity manager clears the types. Main thread only.
class VX5EntityBase : public VX5ExpressionVarResolver
{
public:
    // Stores the type; the use count is the creator's business (see VX5EntityBaseType).
    explicit VX5EntityBase(VX5EntityBaseType* type);
    VX5EntityBase(const VX5EntityBase&) = delete;
    VX5EntityBase& operator=(const VX5EntityBase&) = delete;
    // Returns one use to the type.
    ~VX5EntityBase() override;

    // Self.<path> and Vars.<name> in read mode; see the class comment. Vars in write mode throws
    // "Programmer error: Not implemented."; an unknown name throws "Bad Expression: Could not find
    // variable '<name>'."; a variable whose value needs itself, directly or through others,
    // throws "Bad Expression: Variable '<name>' refers to itself.". Anything else answers 0.
    uint32_t ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                             uint32_t mode) override;

    virtual VX5EntityBaseType* GetType() const { return m_type; }
    // A new entity of the same type, counted as a use; derived classes copy their state into it.
    virtual VX5EntityBase* Clone();

    // Numeric properties: each entity class answers true for the ids it knows and passes the
    // others to its base, which answers false and changes nothing.
    virtual bool SetIntProperty(uint32_t propertyId, int32_t value);
    virtual bool SetBoolProperty(uint32_t propertyId, bool value);
    virtual bool SetProperty(uint32_t propertyId, uint32_t value);
    virtual bool SetFloatProperty(uint32_t propertyId, float value);
    virtual bool GetIntProperty(uint32_t propertyId, int32_t& value) const;
    virtual bool GetBoolProperty(uint32_t propertyId, bool& value) const;
    virtual bool GetStringProperty(uint32_t propertyId, std::string& value) const;
    virtual bool GetFloatProperty(uint32_t propertyId, float& value) const;
    // A message hook that no engine class answers; 0.
    virtual uint32_t SendMessage(uint32_t message, uint32_t first, uint32_t second);

    // Per-frame update; frame time in milliseconds.
    virtual void Think(float frameTime);
    // Answers whether drawing went well; the base draws nothing.
    virtual bool Draw();

    // Resolves a path given as text ("self.controls.Message.text"): the application's expression
    // manager reads it as one variable path, which is resolved on this entity. 0 for a text that
    // is no path. Throws when the type's application has no expression manager.
    uint32_t ResolveVariableText(std::string_view path, void* value, uint32_t kind, uint32_t mode);

private:
    // Vars.<name> in read mode, guarded against variables that need themselves.
    uint32_t ResolveTypeVariable(const std::string& name, void* value, uint32_t kind);

    VX5EntityBaseType* m_type;
    // The names of the variables being evaluated on this entity right now, innermost last.
    std::vector<std::string> m_variablesInProgress;
};
