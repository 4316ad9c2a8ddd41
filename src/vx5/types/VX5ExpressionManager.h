// VX5ExpressionManager: turns expression texts into node chains and keeps the built-in variable
// names and the global resolvers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class VX5App;
class VX5ExpressionNode;
class VX5ExpressionVarResolver;

// The application keeps one manager for its whole life; initialising it makes it the
// process-wide manager, through which evaluation reaches the global resolvers (the path
// Global.sound.duration.click asks the resolver registered as "sound" for duration.click).
//
// Texts are split into tokens at every character below 33 (blanks, tabs, line breaks, other
// control characters) and around "(" and ")". A single or double quote opens a run that lasts to
// the same quote again (or to the end); inside it every character belongs to the token, quotes
// included. Words that are neither operators nor numbers are variables, not errors, and
// malformed expressions do not fail when parsed: operators without enough operands do nothing
// when evaluated. The manager owns no chain it hands out.
class VX5ExpressionManager
{
public:
    VX5ExpressionManager() = default;
    VX5ExpressionManager(const VX5ExpressionManager&) = delete;
    VX5ExpressionManager& operator=(const VX5ExpressionManager&) = delete;
    // Clears the manager; it stops being the process-wide manager.
    ~VX5ExpressionManager();

    // Stores the owner, becomes the process-wide manager and creates the built-in variable
    // records. Answers 1.
    uint32_t Initialize(VX5App* application);
    // Deletes the built-in records and empties the global registry.
    void Clear();

    // The manager initialised last, or null when none is alive.
    static VX5ExpressionManager* GetInstance();
    VX5App* GetOwner() const { return m_owner; }

    // Postfix text: every token becomes a node in order; parentheses are dropped. Answers the
    // head of the chain, or null for a text without nodes.
    VX5ExpressionNode* Parse(std::string_view text) const;
    // Infix text: operands keep their order and operators follow them by precedence (a lower
    // operator code binds tighter, except that "*", "/" and "%" bind alike, as do "+" and "-",
    // the four ordering comparisons, and "==" and "!="). Operators that bind alike group from
    // the left, "8 / 4 / 2" being (8 / 4) / 2; parentheses group; unary operators apply to
    // what follows them. Unmatched parentheses are ignored.
    VX5ExpressionNode* ParseInfix(std::string_view text) const;
    // One token, trimmed of blanks: an operator (unless variableOnly), a number (a token that
    // starts with "-", or unless variableOnly with a digit), else a variable path split at dots
    // outside quotes (quotes removed, empty parts skipped). Null for an empty token or a path
    // without parts.
    VX5ExpressionNode* ParseToken(std::string_view token, bool variableOnly) const;
    // The id of a built-in variable name (matched ignoring case), or -1.
    int32_t FindBuiltIn(std::string_view name) const;

    // Registers a resolver (not owned) for the path Global.<name>; a second registration under
    // the same name replaces the first.
    void RegisterGlobalResolver(const std::string& name, VX5ExpressionVarResolver* resolver);
    // The resolver registered under exactly this name, or null.
    VX5ExpressionVarResolver* FindGlobalResolver(const std::string& name) const;

private:
    struct BuiltInRecord
    {
        std::string name;
        uint32_t id;
    };

    VX5App* m_owner = nullptr;
    std::vector<BuiltInRecord> m_builtIns;
    std::map<std::string, VX5ExpressionVarResolver*> m_globalResolvers;
};
