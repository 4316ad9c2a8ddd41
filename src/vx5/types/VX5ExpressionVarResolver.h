// VX5ExpressionVarResolver: the interface through which objects answer the variables of expressions.
#pragma once

#include <cstdint>

class VX5ExpressionVar;

// Entities, settings, managers and shader parameters expose named variables to expressions
// through this interface. A request names a variable (normally the head of a dotted path such as
// Parent.Width, whose later parts are reached through VX5ExpressionVar::GetMember) and a value
// slot of a value kind (VX5ValueKinds.h).
class VX5ExpressionVarResolver
{
public:
    // The two request modes.
    enum Mode : uint32_t
    {
        ModeRead = 0,  // write the variable's value into the slot
        ModeWrite = 1, // assign the variable from the slot (windows set their texts this way)
    };

    virtual ~VX5ExpressionVarResolver() = default;

    // Answers 1 when the request was served, 0 otherwise (the slot is then untouched). variable
    // and value may be null, which no resolver serves. The expression evaluator always asks
    // for a float in read mode.
    virtual uint32_t ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                                     uint32_t mode) = 0;
};
