// VX5MacroFloatArgument: comparison, copying and the decimal text of a float argument.
#include "vx5/types/VX5MacroFloatArgument.h"

#include "vx5/VX5StringUtils.h"

// Compares, copies and prints a float argument, with a dynamic_cast guarding each access to
// another argument's fields.
bool VX5MacroFloatArgument::Equals(const VX5MacroArgumentBase& other) const
{
    const auto* same = dynamic_cast<const VX5MacroFloatArgument*>(&other);
    // Exact float comparison: 0.0 equals -0.0, and a NaN value makes an argument unequal even to
    // itself.
    return same != nullptr && same->m_value == m_value;
}

void VX5MacroFloatArgument::AssignFrom(const VX5MacroArgumentBase& other)
{
    const auto* same = dynamic_cast<const VX5MacroFloatArgument*>(&other);
    // RaiseDifferentKinds does not return, so the null pointer is never read below.
    if (same == nullptr)
        RaiseDifferentKinds(*this, other);
    m_value = same->m_value;
    m_precision = same->m_precision;
}

std::wstring VX5MacroFloatArgument::Expand() const
{
    return VX5FormatWString(L"%.*f", static_cast<int>(m_precision), static_cast<double>(m_value));
}

std::unique_ptr<VX5MacroArgumentBase> VX5MacroFloatArgument::Clone() const
{
    return std::make_unique<VX5MacroFloatArgument>(*this);
}
