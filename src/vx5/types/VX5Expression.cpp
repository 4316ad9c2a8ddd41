// VX5Expression: evaluation, copying and deletion of expression chains.
#include "vx5/types/VX5Expression.h"

#include <cmath>
#include <memory>

#include "vx5/VX5Exception.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/types/VX5ExpressionVarResolver.h"
#include "vx5/types/VX5ValueKinds.h"

// Evaluates expressions kept as linked chains of nodes in postfix order. Evaluate walks the chain
// and lets each node's Step work on one shared stack: constants and variables push, operators
// replace their operands with a result. What the last Step returns is the value of the expression.
// A node owns the rest of its chain, and a variable also owns its chain of members, so deleting or
// cloning the head covers everything behind it.
VX5ExpressionNode::~VX5ExpressionNode()
{
    // Unlinks the chain node by node so that a long chain does not recurse once per node.
    VX5ExpressionNode* rest = m_next;
    m_next = nullptr;
    while (rest != nullptr)
    {
        VX5ExpressionNode* following = rest->m_next;
        rest->m_next = nullptr;
        delete rest;
        rest = following;
    }
}

// The chain 2, 3, Subtract pushes 2 and 3, then takes a = 2 and b = 3 and returns -1. A caller
// that passes its own stack gets back whatever the chain left on it, without the check for
// leftovers.
float VX5ExpressionNode::Evaluate(VX5ExpressionVarResolver* resolver, VX5ExpressionStack* stack) const
{
    VX5ExpressionStack own;
    VX5ExpressionStack& values = stack != nullptr ? *stack : own;
    float result = 0.0f;
    for (const VX5ExpressionNode* node = this; node != nullptr; node = node->m_next)
        result = node->Step(resolver, values);
    // A lone constant or variable is exempt because its Step leaves the pushed value on the stack.
    if (stack == nullptr && m_next != nullptr && RefusesLeftovers() && !own.empty())
        VX5_THROW(VX5Exception, L"Bad expression: Dangling stack nodes.");
    return result;
}

VX5ExpressionNode* VX5ExpressionNode::Clone() const
{
    // Holding the head here frees the partial copy if a later CloneNode throws, since each copied
    // node is linked in at once.
    std::unique_ptr<VX5ExpressionNode> head(CloneNode());
    VX5ExpressionNode* tail = head.get();
    for (const VX5ExpressionNode* node = m_next; node != nullptr; node = node->m_next)
    {
        tail->m_next = node->CloneNode();
        tail = tail->m_next;
    }
    return head.release();
}

// Takes ownership of the node and deletes the chain it replaces. The node must not sit further
// down that old chain, or it would be deleted too; detach it with ReleaseNext first.
void VX5ExpressionNode::SetNext(VX5ExpressionNode* node)
{
    if (node == m_next)
        return;
    delete m_next;
    m_next = node;
}

// The caller owns the returned chain, which may be null; clearing the link keeps this node's
// destructor away from it.
VX5ExpressionNode* VX5ExpressionNode::ReleaseNext()
{
    VX5ExpressionNode* rest = m_next;
    m_next = nullptr;
    return rest;
}

float VX5ExpressionConst::Step(VX5ExpressionVarResolver*, VX5ExpressionStack& stack) const
{
    stack.push_back(m_value);
    return m_value;
}

VX5ExpressionNode* VX5ExpressionConst::CloneNode() const
{
    return new VX5ExpressionConst(m_value);
}

bool VX5ExpressionOp::IsUnary(uint32_t code)
{
    return code == Increment || code == Decrement || code == Not || code == Negate || code == Abs;
}

bool VX5ExpressionOp::IsBinary(uint32_t code)
{
    // Relies on Texel being the highest operator code: a code above it counts as neither unary nor
    // binary, and Step then applies nothing.
    return code <= Texel && code != NoOperation && !IsUnary(code);
}

namespace
{
float Truth(bool value)
{
    return value ? 1.0f : 0.0f;
}

float ApplyUnary(uint32_t code, float top)
{
    switch (code)
    {
    case VX5ExpressionOp::Increment:
        return top + 1.0f;
    case VX5ExpressionOp::Decrement:
        return top - 1.0f;
    case VX5ExpressionOp::Not:
        return Truth(top == 0.0f);
    case VX5ExpressionOp::Negate:
        return top * -1.0f;
    case VX5ExpressionOp::Abs:
        return std::fabs(top);
    default:
        return top;
    }
}

// Here a is the operand pushed first and b the one on top, which matters for Pow, Divide, Modulo,
// Subtract, Texel and the ordered comparisons.
float ApplyBinary(uint32_t code, float a, float b)
{
    switch (code)
    {
    case VX5ExpressionOp::Min:
        return b < a ? b : a;
    case VX5ExpressionOp::Max:
        return b > a ? b : a;
    case VX5ExpressionOp::Pow:
        return std::pow(a, b);
    case VX5ExpressionOp::Divide:
        return a / b;
    case VX5ExpressionOp::Multiply:
        return a * b;
    case VX5ExpressionOp::Modulo:
        // The result takes the sign of a: -5 and 3 give -2.
        return std::fmod(a, b);
    case VX5ExpressionOp::Add:
        return a + b;
    case VX5ExpressionOp::Subtract:
        return a - b;
    case VX5ExpressionOp::Less:
        return Truth(a < b);
    case VX5ExpressionOp::LessEqual:
        return Truth(a <= b);
    case VX5ExpressionOp::Greater:
        return Truth(a > b);
    case VX5ExpressionOp::GreaterEqual:
        return Truth(a >= b);
    case VX5ExpressionOp::Equal:
        return Truth(a == b);
    case VX5ExpressionOp::NotEqual:
        return Truth(a != b);
    case VX5ExpressionOp::Xor:
        return Truth((a != 0.0f) != (b != 0.0f));
    case VX5ExpressionOp::And:
        return Truth(a != 0.0f && b != 0.0f);
    case VX5ExpressionOp::Or:
        return Truth(a != 0.0f || b != 0.0f);
    case VX5ExpressionOp::Texel:
    {
        // Gives the centre of cell a in a row of b cells: a = 3 and b = 8 give 0.375 + 0.0625 =
        // 0.4375.
        const float scaled = a / b;
        const float half = 0.5f / b;
        return scaled + half;
    }
    default:
        return a;
    }
}
} // namespace

float VX5ExpressionOp::Step(VX5ExpressionVarResolver*, VX5ExpressionStack& stack) const
{
    if (IsUnary(m_code))
    {
        // An operator short of operands leaves the stack unchanged instead of raising.
        if (!stack.empty())
            stack.back() = ApplyUnary(m_code, stack.back());
    }
    else if (IsBinary(m_code) && stack.size() >= 2)
    {
        const float b = stack.back();
        stack.pop_back();
        const float a = stack.back();
        stack.back() = ApplyBinary(m_code, a, b);
    }
    // Only the last operator pops its result. Earlier ones leave it as an operand for later nodes,
    // and Evaluate overwrites the 0 they return.
    if (GetNext() != nullptr || stack.empty())
        return 0.0f;
    const float top = stack.back();
    stack.pop_back();
    return top;
}

VX5ExpressionNode* VX5ExpressionOp::CloneNode() const
{
    return new VX5ExpressionOp(m_code);
}

VX5ExpressionVar::~VX5ExpressionVar()
{
    VX5ExpressionVar* rest = m_member;
    m_member = nullptr;
    while (rest != nullptr)
    {
        VX5ExpressionVar* following = rest->m_member;
        rest->m_member = nullptr;
        delete rest;
        rest = following;
    }
}

void VX5ExpressionVar::SetMember(VX5ExpressionVar* member)
{
    if (member == m_member)
        return;
    delete m_member;
    m_member = member;
}

// For a Global variable the first member's name selects the resolver, which is then asked for the
// member after it; the resolver passed in is not used.
float VX5ExpressionVar::Resolve(VX5ExpressionVarResolver* resolver) const
{
    float value = 0.0f;
    uint32_t answered = 0;
    if (m_builtInId == Global)
    {
        const VX5ExpressionManager* manager = VX5ExpressionManager::GetInstance();
        if (m_member != nullptr && manager != nullptr)
        {
            if (VX5ExpressionVarResolver* global = manager->FindGlobalResolver(m_member->GetName()))
                answered = global->ResolveVariable(m_member->GetMember(), &value, VX5ValueKindFloat,
                                                   VX5ExpressionVarResolver::ModeRead);
        }
    }
    else if (resolver != nullptr)
        answered =
            resolver->ResolveVariable(this, &value, VX5ValueKindFloat, VX5ExpressionVarResolver::ModeRead);
    // The value counts only when the resolver answered nonzero. An unresolved variable reads as 0
    // and is still pushed, so later operators find their operands in place.
    return answered != 0 ? value : 0.0f;
}

float VX5ExpressionVar::Step(VX5ExpressionVarResolver* resolver, VX5ExpressionStack& stack) const
{
    const float value = Resolve(resolver);
    stack.push_back(value);
    return value;
}

// Copies this variable with its whole member chain but not the next node, which Clone links
// itself.
VX5ExpressionNode* VX5ExpressionVar::CloneNode() const
{
    std::unique_ptr<VX5ExpressionVar> head(new VX5ExpressionVar(m_name, m_builtInId));
    VX5ExpressionVar* tail = head.get();
    for (const VX5ExpressionVar* part = m_member; part != nullptr; part = part->m_member)
    {
        tail->m_member = new VX5ExpressionVar(part->m_name, part->m_builtInId);
        tail = tail->m_member;
    }
    return head.release();
}
