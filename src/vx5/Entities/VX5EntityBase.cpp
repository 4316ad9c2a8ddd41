// VX5EntityBase: use counting, "Self" and "Vars" resolution and the base behaviour.
#include "vx5/Entities/VX5EntityBase.h"

#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/types/VX5ValueKinds.h"

#include <algorithm>
#include <memory>

namespace
{
// Keeps a variable's name on the entity's list while its value is being computed.
class VariableInProgress
{
public:
    VariableInProgress(std::vector<std::string>& names, const std::string& name) : m_names(names)
    {
        m_names.push_back(name);
    }
    VariableInProgress(const VariableInProgress&) = delete;
    VariableInProgress& operator=(const VariableInProgress&) = delete;
    ~VariableInProgress() { m_names.pop_back(); }

private:
    std::vector<std::string>& m_names;
};
} // namespace

VX5EntityBase::VX5EntityBase(VX5EntityBaseType* type) : m_type(type) {}

VX5EntityBase::~VX5EntityBase()
{
    // Game objects that stand in an entity's place without a type have no use to give back.
    if (m_type != nullptr)
        m_type->DecrementUseCount();
}

uint32_t VX5EntityBase::ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                                        uint32_t mode)
{
    if (variable == nullptr || value == nullptr)
        return 0;
    switch (variable->GetBuiltInId())
    {
    case VX5ExpressionVar::Self:
        return ResolveVariable(variable->GetMember(), value, kind, mode);
    case VX5ExpressionVar::Vars:
        if (variable->GetMember() == nullptr)
            return 0;
        if (mode == ModeWrite)
            VX5_THROW(VX5Exception, "Programmer error: Not implemented.");
        return ResolveTypeVariable(variable->GetMember()->GetName(), value, kind);
    default:
        return 0;
    }
}

uint32_t VX5EntityBase::ResolveTypeVariable(const std::string& name, void* value, uint32_t kind)
{
    const VX5EntityBaseType::Variables& variables = m_type->GetVariables();
    const auto found = variables.find(name);
    if (found == variables.end())
        VX5_THROW(VX5Exception, "Bad Expression: Could not find variable '" + name + "'.");
    // A variable may use the others of its type; one that needs its own value would never end.
    if (std::find(m_variablesInProgress.begin(), m_variablesInProgress.end(), name) !=
        m_variablesInProgress.end())
        VX5_THROW(VX5Exception, "Bad Expression: Variable '" + name + "' refers to itself.");
    float result = 0.0f;
    if (found->second != nullptr)
    {
        const VariableInProgress guard(m_variablesInProgress, name);
        result = found->second->Evaluate(this, nullptr);
    }
    return ConvertValue(value, kind, &result, VX5ValueKindFloat);
}

VX5EntityBase* VX5EntityBase::Clone()
{
    m_type->IncrementUseCount();
    VX5EntityBase* entity = nullptr;
    try
    {
        entity = m_type->CreateEntity();
    }
    catch (...)
    {
        m_type->DecrementUseCount();
        throw;
    }
    // No entity was made, so there is no use to count.
    if (entity == nullptr)
        m_type->DecrementUseCount();
    return entity;
}

bool VX5EntityBase::SetIntProperty(uint32_t, int32_t)
{
    return false;
}

bool VX5EntityBase::SetBoolProperty(uint32_t, bool)
{
    return false;
}

bool VX5EntityBase::SetProperty(uint32_t, uint32_t)
{
    return false;
}

bool VX5EntityBase::SetFloatProperty(uint32_t, float)
{
    return false;
}

bool VX5EntityBase::GetIntProperty(uint32_t, int32_t&) const
{
    return false;
}

bool VX5EntityBase::GetBoolProperty(uint32_t, bool&) const
{
    return false;
}

bool VX5EntityBase::GetStringProperty(uint32_t, std::string&) const
{
    return false;
}

bool VX5EntityBase::GetFloatProperty(uint32_t, float&) const
{
    return false;
}

uint32_t VX5EntityBase::SendMessage(uint32_t, uint32_t, uint32_t)
{
    return 0;
}

void VX5EntityBase::Think(float) {}

bool VX5EntityBase::Draw()
{
    return true;
}

uint32_t VX5EntityBase::ResolveVariableText(std::string_view path, void* value, uint32_t kind, uint32_t mode)
{
    VX5App* application = m_type->GetApplication();
    VX5ExpressionManager* expressions =
        application != nullptr ? application->GetExpressionManager() : nullptr;
    if (expressions == nullptr)
        VX5_THROW(VX5Exception,
                  "Cannot resolve '" + std::string(path) + "': there is no expression manager.");
    const std::unique_ptr<VX5ExpressionNode> node(expressions->ParseToken(path, true));
    // With variables only, a text that starts with '-' still reads as a number: no path.
    return ResolveVariable(dynamic_cast<const VX5ExpressionVar*>(node.get()), value, kind, mode);
}
