// VX5MacroArgumentBase: the interface of a macro string's named, typed arguments.
#pragma once

#include <memory>
#include <string>

// One argument of a macro string: a name that is the whole macro token with its delimiters (for
// example "%PROGRESS%") and a value of one kind that expands to text. Kinds are told apart by
// their dynamic class; each names itself with a fixed text, which the macro string's checksum
// sums. The base holds only the name.
class VX5MacroArgumentBase
{
public:
    explicit VX5MacroArgumentBase(std::wstring name) : m_name(std::move(name)) {}
    VX5MacroArgumentBase(const VX5MacroArgumentBase&) = default;
    VX5MacroArgumentBase& operator=(const VX5MacroArgumentBase&) = default;
    virtual ~VX5MacroArgumentBase() = default;

    // Same kind and same value.
    virtual bool Equals(const VX5MacroArgumentBase& other) const = 0;
    virtual bool NotEquals(const VX5MacroArgumentBase& other) const = 0;
    // Copies the value of an argument of the same kind, not its name; raises VX5Exception for
    // an argument of another kind.
    virtual void AssignFrom(const VX5MacroArgumentBase& other) = 0;
    // The text that replaces the token.
    virtual std::wstring Expand() const = 0;
    // A new argument of the same kind with the same name and value.
    virtual std::unique_ptr<VX5MacroArgumentBase> Clone() const = 0;
    // The fixed text that names the kind.
    virtual const char* GetKindName() const = 0;

    const std::wstring& GetName() const { return m_name; }

protected:
    // Raises VX5Exception for a copy between two arguments of different kinds.
    [[noreturn]] static void RaiseDifferentKinds(const VX5MacroArgumentBase& target,
                                                 const VX5MacroArgumentBase& source);

    std::wstring m_name;
};
