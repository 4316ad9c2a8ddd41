// VX5Expression: the nodes of parsed expressions (constants, operators and variable paths) and
// their evaluation.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class VX5ExpressionOp;
class VX5ExpressionVarResolver;

// The value stack of an evaluation.
using VX5ExpressionStack = std::vector<float>;

// One node of an expression in postfix order. Nodes form a singly linked chain; each node owns
// the rest of the chain, so deleting the head deletes the whole expression, and whoever
// received a chain owns it. Chains of any length are evaluated, copied and deleted without
// deep recursion.
class VX5ExpressionNode
{
public:
    VX5ExpressionNode() = default;
    VX5ExpressionNode(const VX5ExpressionNode&) = delete;
    VX5ExpressionNode& operator=(const VX5ExpressionNode&) = delete;
    // Deletes the rest of the chain as well.
    virtual ~VX5ExpressionNode();

    // Evaluates the chain from this node on and answers its value. Called on a head with a null
    // stack, it evaluates on a stack of its own; a chain whose head is a constant followed by
    // other nodes then raises VX5Exception "Bad expression: Dangling stack nodes." when values
    // are left over (chains with other heads drop them). The resolver may be null: every
    // variable then reads 0. Whatever a resolver raises passes through.
    float Evaluate(VX5ExpressionVarResolver* resolver, VX5ExpressionStack* stack) const;
    // A deep copy of the chain from this node on, variables with their member paths.
    VX5ExpressionNode* Clone() const;
    // The node itself when it is an operator, null otherwise.
    virtual const VX5ExpressionOp* AsOperator() const { return nullptr; }

    VX5ExpressionNode* GetNext() const { return m_next; }
    // Makes node (owned from now on) the following node; the former rest of the chain is deleted.
    void SetNext(VX5ExpressionNode* node);
    // Detaches the rest of the chain and hands it to the caller.
    VX5ExpressionNode* ReleaseNext();

protected:
    // This node's own step on the stack; answers the chain's value when this node is its last.
    virtual float Step(VX5ExpressionVarResolver* resolver, VX5ExpressionStack& stack) const = 0;
    // A copy of this node alone, without the rest of the chain.
    virtual VX5ExpressionNode* CloneNode() const = 0;
    // Whether values left on the stack by a chain headed by this node are an error.
    virtual bool RefusesLeftovers() const { return false; }

private:
    VX5ExpressionNode* m_next = nullptr;
};

// A number: pushes its value.
class VX5ExpressionConst : public VX5ExpressionNode
{
public:
    explicit VX5ExpressionConst(float value) : m_value(value) {}

    float GetValue() const { return m_value; }

protected:
    float Step(VX5ExpressionVarResolver* resolver, VX5ExpressionStack& stack) const override;
    VX5ExpressionNode* CloneNode() const override;
    bool RefusesLeftovers() const override { return true; }

private:
    float m_value;
};

// An operator. With a the value below the top of the stack and b the top, a binary operator
// pops b and a and pushes its result; a unary one replaces the top. An operator that finds too
// few values does nothing. The last operator of a chain pops the top value as the chain's value
// (0 when the stack is empty). All arithmetic is single-precision; truth is 1 or 0.
class VX5ExpressionOp : public VX5ExpressionNode
{
public:
    // The operator codes; in infix text a lower code binds tighter.
    enum Code : uint32_t
    {
        Increment = 0,     // "++": top + 1
        Decrement = 1,     // "--": top - 1
        Min = 2,           // "min": the smaller of a and b, a when equal
        Max = 3,           // "max": the larger of a and b, a when equal
        Not = 4,           // "~": 1 when top is 0, else 0
        Negate = 5,        // "!": top times -1
        Pow = 6,           // "pow": a to the power b
        Divide = 7,        // "/"
        Multiply = 8,      // "*"
        Modulo = 9,        // "%": floating remainder of a / b, with the sign of a
        Add = 10,          // "+"
        Subtract = 11,     // "-"
        Less = 12,         // "<"
        LessEqual = 13,    // "<="
        Greater = 14,      // ">"
        GreaterEqual = 15, // ">="
        Equal = 16,        // "=="
        NotEqual = 17,     // "!="
        Xor = 18,          // "^": 1 when exactly one of a, b is non-zero
        And = 19,          // "&&" or "and"
        Or = 20,           // "||" or "or"
        NoOperation = 21,  // no token; does nothing
        Abs = 22,          // "|": absolute value of top
        Texel = 23,        // "tex": (a + 0.5) / b, computed as a / b + 0.5 / b
    };

    explicit VX5ExpressionOp(uint32_t code) : m_code(code) {}

    uint32_t GetCode() const { return m_code; }
    const VX5ExpressionOp* AsOperator() const override { return this; }

    // Whether the operator takes one value (binary operators take two; NoOperation takes none).
    static bool IsUnary(uint32_t code);
    static bool IsBinary(uint32_t code);

protected:
    float Step(VX5ExpressionVarResolver* resolver, VX5ExpressionStack& stack) const override;
    VX5ExpressionNode* CloneNode() const override;

private:
    uint32_t m_code;
};

// A variable: one part of a dotted path such as Parent.Width, which is the variable Parent
// whose member is the variable Width. Its value is asked of a resolver when it is evaluated.
class VX5ExpressionVar : public VX5ExpressionNode
{
public:
    // The built-in variable ids that resolvers switch on; names match ignoring case.
    enum BuiltIn : int32_t
    {
        NotBuiltIn = -1,
        App = 0,
        Game = 1,
        Input = 2,
        Scene = 3,
        Parent = 4,
        Aspect = 5,
        Height = 6,
        Width = 7,
        PosX = 8,
        PosY = 9,
        PosZ = 10,
        Angle = 11,
        Name = 12,
        Alpha = 13,
        Disabled = 14,
        Visible = 15,
        Lit = 16,
        Clicked = 17,
        Pressed = 18,
        OptionGroup = 19,
        Text = 20,
        TextWidth = 21,
        TextHeight = 22,
        Controls = 23,
        Elements = 24,
        Dialogs = 25,
        Self = 26,
        Params = 27,
        Root = 28,
        Vars = 29,
        Global = 30, // answered by the expression manager's global resolvers
    };

    VX5ExpressionVar(std::string name, int32_t builtInId) : m_name(std::move(name)), m_builtInId(builtInId) {}
    // Deletes the member path as well.
    ~VX5ExpressionVar() override;

    // The name as written, quotes removed.
    const std::string& GetName() const { return m_name; }
    // The built-in id, or NotBuiltIn.
    int32_t GetBuiltInId() const { return m_builtInId; }
    // The next part of the path, or null.
    VX5ExpressionVar* GetMember() const { return m_member; }
    // Makes member (owned from now on) the next part of the path; a former member path is deleted.
    void SetMember(VX5ExpressionVar* member);

    // The variable's value as the evaluator reads it: a Global path asks the global resolver
    // named by its member for the rest of the path; any other variable asks the resolver for
    // itself. 0 when nobody answers.
    float Resolve(VX5ExpressionVarResolver* resolver) const;

protected:
    float Step(VX5ExpressionVarResolver* resolver, VX5ExpressionStack& stack) const override;
    VX5ExpressionNode* CloneNode() const override;

private:
    std::string m_name;
    int32_t m_builtInId;
    VX5ExpressionVar* m_member = nullptr;
};
