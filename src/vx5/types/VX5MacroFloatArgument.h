// VX5MacroFloatArgument: a macro-string argument holding a float shown with a number of decimals.
#pragma once

#include "vx5/types/VX5MacroArgumentBase.h"

#include <cstdint>

// Expands to the value with precision decimals, as printf's "%.*f" writes it (a negative
// precision gives the default six). Two float arguments are equal when their values are; the
// precision is only how the value is shown.
class VX5MacroFloatArgument final : public VX5MacroArgumentBase
{
public:
    VX5MacroFloatArgument(std::wstring name, float value, int32_t precision)
        : VX5MacroArgumentBase(std::move(name)), m_value(value), m_precision(precision)
    {
    }

    bool Equals(const VX5MacroArgumentBase& other) const override;
    bool NotEquals(const VX5MacroArgumentBase& other) const override { return !Equals(other); }
    // Copies the value and the precision.
    void AssignFrom(const VX5MacroArgumentBase& other) override;
    std::wstring Expand() const override;
    std::unique_ptr<VX5MacroArgumentBase> Clone() const override;
    const char* GetKindName() const override { return "VX5MacroFloatArgument"; }

    float GetValue() const { return m_value; }
    int32_t GetPrecision() const { return m_precision; }
    void Set(float value, int32_t precision)
    {
        m_value = value;
        m_precision = precision;
    }

private:
    float m_value;
    int32_t m_precision;
};
