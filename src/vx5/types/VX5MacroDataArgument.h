// VX5MacroDataArgument: macro-string arguments holding a number, a wide text or a pointer to one.
#pragma once

#include "vx5/types/VX5MacroArgumentBase.h"

#include <cstdint>
#include <string>
#include <type_traits>

// An argument whose value is one of four kinds: a 32-bit unsigned or signed integer (expanded as
// decimal digits, with a minus sign when negative), a wide text (expanded as it is), or a
// pointer to a wide text owned elsewhere (expanded as the text it points at, compared by the
// pointer; a null pointer expands to the empty text).
template <class T> class VX5MacroDataArgument final : public VX5MacroArgumentBase
{
    static_assert(std::is_same_v<T, uint32_t> || std::is_same_v<T, int32_t> ||
                      std::is_same_v<T, std::wstring> || std::is_same_v<T, const wchar_t*>,
                  "macro-string data arguments hold 32-bit integers, wide texts or pointers to wide texts");

public:
    VX5MacroDataArgument(std::wstring name, T value)
        : VX5MacroArgumentBase(std::move(name)), m_value(std::move(value))
    {
    }

    bool Equals(const VX5MacroArgumentBase& other) const override
    {
        const auto* same = dynamic_cast<const VX5MacroDataArgument*>(&other);
        return same != nullptr && same->m_value == m_value;
    }
    bool NotEquals(const VX5MacroArgumentBase& other) const override { return !Equals(other); }
    void AssignFrom(const VX5MacroArgumentBase& other) override
    {
        const auto* same = dynamic_cast<const VX5MacroDataArgument*>(&other);
        if (same == nullptr)
            RaiseDifferentKinds(*this, other);
        m_value = same->m_value;
    }
    std::wstring Expand() const override
    {
        if constexpr (std::is_same_v<T, std::wstring>)
            return m_value;
        else if constexpr (std::is_same_v<T, const wchar_t*>)
            return m_value != nullptr ? std::wstring(m_value) : std::wstring();
        else
            return std::to_wstring(m_value);
    }
    std::unique_ptr<VX5MacroArgumentBase> Clone() const override
    {
        return std::make_unique<VX5MacroDataArgument>(*this);
    }
    const char* GetKindName() const override
    {
        if constexpr (std::is_same_v<T, uint32_t>)
            return "VX5MacroDataArgument<uint32_t>";
        else if constexpr (std::is_same_v<T, int32_t>)
            return "VX5MacroDataArgument<int32_t>";
        else if constexpr (std::is_same_v<T, std::wstring>)
            return "VX5MacroDataArgument<std::wstring>";
        else
            return "VX5MacroDataArgument<const wchar_t*>";
    }

    const T& GetValue() const { return m_value; }
    void SetValue(T value) { m_value = std::move(value); }

private:
    T m_value;
};
