// Fuzz target: postfix and infix expression texts parse, evaluate, copy and delete without faults,
// and a copy evaluates to the same value as its original.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "vx5/VX5Exception.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/types/VX5ExpressionVarResolver.h"
#include "vx5/types/VX5ValueKinds.h"

namespace
{
// Answers every built-in variable with its id and every other one with the length of its name;
// a name starting with "x" is refused.
class FuzzResolver : public VX5ExpressionVarResolver
{
public:
    uint32_t ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind, uint32_t) override
    {
        if (variable == nullptr || value == nullptr || variable->GetName().starts_with("x"))
            return 0;
        const float answer = variable->GetBuiltInId() >= 0 ? static_cast<float>(variable->GetBuiltInId())
                                                           : static_cast<float>(variable->GetName().size());
        return ConvertValue(value, kind, &answer, VX5ValueKindFloat);
    }
};

bool SameValue(float a, float b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// Evaluates a chain; a dangling stack is the language's one error and gives NaN here.
float EvaluateOrNaN(const VX5ExpressionNode& chain, VX5ExpressionVarResolver* resolver)
{
    try
    {
        return chain.Evaluate(resolver, nullptr);
    }
    catch (const VX5Exception&)
    {
        return std::nanf("");
    }
}

void Check(VX5ExpressionNode* parsed, VX5ExpressionVarResolver* resolver)
{
    const std::unique_ptr<VX5ExpressionNode> chain(parsed);
    if (!chain)
        return;
    const std::unique_ptr<VX5ExpressionNode> copy(chain->Clone());
    const float value = EvaluateOrNaN(*chain, resolver);
    if (!SameValue(value, EvaluateOrNaN(*copy, resolver)))
        __builtin_trap();
    if (!SameValue(EvaluateOrNaN(*chain, nullptr), EvaluateOrNaN(*copy, nullptr)))
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static VX5ExpressionManager manager;
    static FuzzResolver sound;
    if (VX5ExpressionManager::GetInstance() != &manager)
    {
        manager.Initialize(nullptr);
        manager.RegisterGlobalResolver("sound", &sound);
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    FuzzResolver resolver;

    Check(manager.Parse(text), &resolver);
    Check(manager.ParseInfix(text), &resolver);
    Check(manager.ParseToken(text, true), &resolver);
    Check(manager.ParseToken(text, false), &resolver);
    return 0;
}
