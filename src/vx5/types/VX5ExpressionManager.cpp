// VX5ExpressionManager: tokenizing, postfix and infix parsing, built-in names and global resolvers.
#include "vx5/types/VX5ExpressionManager.h"

#include <memory>
#include <utility>

#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5NumberText.h"

namespace
{
// The manager initialised last; evaluation finds the global resolvers through it.
VX5ExpressionManager* s_instance = nullptr;

// The built-in variable names in id order.
constexpr const char* kBuiltInNames[] = {
    "App",      "Game",    "Input",   "Scene",       "Parent", "Aspect",    "Height",     "Width",
    "PosX",     "PosY",    "PosZ",    "Angle",       "Name",   "Alpha",     "Disabled",   "Visible",
    "Lit",      "Clicked", "Pressed", "OptionGroup", "Text",   "TextWidth", "TextHeight", "Controls",
    "Elements", "Dialogs", "Self",    "Params",      "Root",   "Vars",      "Global",
};

// Matching compares whole tokens, so the table's order cannot make "<" win over "<=", and "a+b"
// written without blanks matches no entry and becomes one variable.
struct OperatorToken
{
    const char* text;
    uint32_t code;
    // When false the spelling must match exactly: "MAX" is an operator, but "AND" ends up as a
    // variable name.
    bool ignoreCase;
};

// The operator tokens in the order in which they are tried.
constexpr OperatorToken kOperators[] = {
    {"++", VX5ExpressionOp::Increment, false}, {"--", VX5ExpressionOp::Decrement, false},
    {"!", VX5ExpressionOp::Negate, false},     {"~", VX5ExpressionOp::Not, false},
    {"+", VX5ExpressionOp::Add, false},        {"-", VX5ExpressionOp::Subtract, false},
    {"*", VX5ExpressionOp::Multiply, false},   {"/", VX5ExpressionOp::Divide, false},
    {"pow", VX5ExpressionOp::Pow, true},       {"%", VX5ExpressionOp::Modulo, false},
    {"&&", VX5ExpressionOp::And, false},       {"and", VX5ExpressionOp::And, false},
    {"||", VX5ExpressionOp::Or, false},        {"or", VX5ExpressionOp::Or, false},
    {"^", VX5ExpressionOp::Xor, false},        {"|", VX5ExpressionOp::Abs, false},
    {"tex", VX5ExpressionOp::Texel, true},     {"min", VX5ExpressionOp::Min, true},
    {"max", VX5ExpressionOp::Max, true},       {"<", VX5ExpressionOp::Less, false},
    {"<=", VX5ExpressionOp::LessEqual, false}, {"==", VX5ExpressionOp::Equal, false},
    {"!=", VX5ExpressionOp::NotEqual, false},  {">=", VX5ExpressionOp::GreaterEqual, false},
    {">", VX5ExpressionOp::Greater, false},
};

bool IsSeparator(char c)
{
    // The cast keeps bytes above 127 inside words; where char is signed they would be negative and
    // count as below 33.
    return static_cast<unsigned char>(c) < 33;
}

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

struct Token
{
    enum Kind
    {
        Word,
        Open,
        Close,
    };
    Kind kind;
    // A view into the caller's text, valid only as long as that text is.
    std::string_view text; // the word, quotes included
};

// Splits a text into words and parentheses.
std::vector<Token> Tokenize(std::string_view text)
{
    std::vector<Token> tokens;
    size_t start = 0;
    size_t i = 0;
    auto endWord = [&]()
    {
        if (i > start)
            tokens.push_back({Token::Word, text.substr(start, i - start)});
    };
    while (i < text.size())
    {
        const char c = text[i];
        if (IsQuote(c))
        {
            // A quoted run is jumped over without ending the word, so Parent."my text".Width stays
            // one token despite the blank.
            const size_t close = text.find(c, i + 1);
            i = close == std::string_view::npos ? text.size() : close + 1;
            continue;
        }
        if (IsSeparator(c) || c == '(' || c == ')')
        {
            endWord();
            if (c == '(')
                tokens.push_back({Token::Open, text.substr(i, 1)});
            else if (c == ')')
                tokens.push_back({Token::Close, text.substr(i, 1)});
            start = ++i;
            continue;
        }
        ++i;
    }
    endWord();
    return tokens;
}

// Appends nodes to a chain under construction, which it owns until Release.
class ChainBuilder
{
public:
    // node must not be null and must end its own chain: it becomes the tail, and the next SetNext
    // on it would delete whatever followed.
    void Append(VX5ExpressionNode* node)
    {
        if (!m_head)
            m_head.reset(node);
        else
            m_tail->SetNext(node);
        m_tail = node;
    }
    VX5ExpressionNode* Release() { return m_head.release(); }

private:
    std::unique_ptr<VX5ExpressionNode> m_head;
    VX5ExpressionNode* m_tail = nullptr;
};

// The infix binding level of an operator: lower binds tighter. Operators that arithmetic
// treats as one level share the level of the tightest among them.
uint32_t InfixLevel(uint32_t code)
{
    // With the raw codes "a - b + c" would become a - (b + c), since a pending Subtract (11) is
    // not at or below Add (10). Sharing level 10 lets the "+" release the "-" first.
    switch (code)
    {
    case VX5ExpressionOp::Multiply:
    case VX5ExpressionOp::Modulo:
        return VX5ExpressionOp::Divide;
    case VX5ExpressionOp::Subtract:
        return VX5ExpressionOp::Add;
    case VX5ExpressionOp::LessEqual:
    case VX5ExpressionOp::Greater:
    case VX5ExpressionOp::GreaterEqual:
        return VX5ExpressionOp::Less;
    case VX5ExpressionOp::NotEqual:
        return VX5ExpressionOp::Equal;
    default:
        return code;
    }
}
} // namespace

VX5ExpressionManager::~VX5ExpressionManager()
{
    Clear();
    // A manager initialised after this one has taken the slot and must keep it.
    if (s_instance == this)
        s_instance = nullptr;
}

uint32_t VX5ExpressionManager::Initialize(VX5App* application)
{
    m_owner = application;
    s_instance = this;
    m_builtIns.clear();
    // Ids come from the position in the table, App 0 to Global 30, so the table and
    // VX5ExpressionVar::BuiltIn must change together.
    uint32_t id = 0;
    for (const char* name : kBuiltInNames)
        m_builtIns.push_back({name, id++});
    return 1;
}

void VX5ExpressionManager::Clear()
{
    // Until the next Initialize, every name parses as NotBuiltIn. The owner and the process-wide
    // slot are left alone.
    m_builtIns.clear();
    m_globalResolvers.clear();
}

VX5ExpressionManager* VX5ExpressionManager::GetInstance()
{
    return s_instance;
}

VX5ExpressionNode* VX5ExpressionManager::Parse(std::string_view text) const
{
    ChainBuilder chain;
    for (const Token& token : Tokenize(text))
    {
        if (token.kind != Token::Word)
            continue;
        if (VX5ExpressionNode* node = ParseToken(token.text, false))
            chain.Append(node);
    }
    return chain.Release();
}

// Converts to postfix with a stack: operands go straight to the chain, operators wait in pending
// until a later operator, a closing parenthesis or the end releases them. In "2 + 3 * 4" the "+"
// (level 10) stays pending under "*" (level 7), giving 2 3 4 * +, which is 14.
VX5ExpressionNode* VX5ExpressionManager::ParseInfix(std::string_view text) const
{
    ChainBuilder chain;
    // Operators waiting for their right-hand operands; a null entry marks an open parenthesis.
    std::vector<std::unique_ptr<VX5ExpressionNode>> pending;
    auto moveTopToChain = [&]()
    {
        // Needs an operator on top; a parenthesis marker would append null and lose the chain's
        // tail.
        chain.Append(pending.back().release());
        pending.pop_back();
    };

    for (const Token& token : Tokenize(text))
    {
        if (token.kind == Token::Open)
        {
            pending.push_back(nullptr);
            continue;
        }
        if (token.kind == Token::Close)
        {
            // Releases the operators of the group down to its marker. Those before the parenthesis
            // stay pending, so "2 * ( 3 + 4 )" gives 2 3 4 + *.
            while (!pending.empty() && pending.back())
                moveTopToChain();
            if (!pending.empty())
                pending.pop_back();
            continue;
        }
        std::unique_ptr<VX5ExpressionNode> node(ParseToken(token.text, false));
        if (!node)
            continue;
        const VX5ExpressionOp* op = node->AsOperator();
        if (op == nullptr)
        {
            chain.Append(node.release());
            continue;
        }
        // A unary operator applies to what follows, so it waits without ending anything.
        if (!VX5ExpressionOp::IsUnary(op->GetCode()))
        {
            // Releasing equal levels groups from the left: in "8 / 4 / 2" the second "/" releases
            // the first. A waiting unary operator is compared by its own code: "! a + b" negates a
            // alone (5 against 10), while "| a + b" takes the absolute value of the sum (22
            // against 10).
            const uint32_t level = InfixLevel(op->GetCode());
            while (!pending.empty() && pending.back() &&
                   InfixLevel(pending.back()->AsOperator()->GetCode()) <= level)
                moveTopToChain();
        }
        pending.push_back(std::move(node));
    }
    while (!pending.empty())
    {
        if (pending.back())
            moveTopToChain();
        else
            pending.pop_back();
    }
    return chain.Release();
}

VX5ExpressionNode* VX5ExpressionManager::ParseToken(std::string_view token, bool variableOnly) const
{
    while (!token.empty() && IsBlank(token.front()))
        token.remove_prefix(1);
    while (!token.empty() && IsBlank(token.back()))
        token.remove_suffix(1);
    if (token.empty())
        return nullptr;

    if (!variableOnly)
    {
        for (const OperatorToken& op : kOperators)
        {
            if (op.ignoreCase ? VX5StringEqualsNoCase(token, op.text) : token == op.text)
                return new VX5ExpressionOp(op.code);
        }
    }

    // A lone "-" was already taken as an operator unless variableOnly is set. The minus test
    // ignores variableOnly, so such a caller can still receive a constant. ".5" starts with
    // neither a minus nor a digit and becomes a variable named 5.
    if (token.front() == '-' || (!variableOnly && token.front() >= '0' && token.front() <= '9'))
        return new VX5ExpressionConst(static_cast<float>(VX5ReadDecimal(token)));

    // A variable path: parts split at dots outside quotes, the quotes removed.
    std::vector<std::string> parts(1);
    // The quote character now open, or 0. Only the same character closes it, so the other kind is
    // kept as text; Global."a.b".c splits into Global, a.b and c.
    char quote = 0;
    for (const char c : token)
    {
        if (quote != 0)
        {
            if (c == quote)
                quote = 0;
            else
                parts.back() += c;
        }
        else if (IsQuote(c))
            quote = c;
        else if (c == '.')
            parts.emplace_back();
        else
            parts.back() += c;
    }

    std::unique_ptr<VX5ExpressionVar> head;
    VX5ExpressionVar* tail = nullptr;
    for (std::string& part : parts)
    {
        if (part.empty())
            continue;
        // Looked up before the name is moved away. The quotes are gone by now, so a quoted "Width"
        // gets the built-in id as well.
        const int32_t id = FindBuiltIn(part);
        auto* variable = new VX5ExpressionVar(std::move(part), id);
        if (!head)
            head.reset(variable);
        else
            tail->SetMember(variable);
        tail = variable;
    }
    return head.release();
}

int32_t VX5ExpressionManager::FindBuiltIn(std::string_view name) const
{
    for (const BuiltInRecord& record : m_builtIns)
    {
        if (VX5StringEqualsNoCase(name, record.name))
            return static_cast<int32_t>(record.id);
    }
    return VX5ExpressionVar::NotBuiltIn;
}

void VX5ExpressionManager::RegisterGlobalResolver(const std::string& name, VX5ExpressionVarResolver* resolver)
{
    // Only the pointer is stored, so the resolver must outlive its entry, which lasts until it is
    // replaced or the manager is cleared.
    m_globalResolvers[name] = resolver;
}

VX5ExpressionVarResolver* VX5ExpressionManager::FindGlobalResolver(const std::string& name) const
{
    // Names compare exactly, so "Sound" does not find "sound", unlike built-in names.
    const auto found = m_globalResolvers.find(name);
    return found != m_globalResolvers.end() ? found->second : nullptr;
}
