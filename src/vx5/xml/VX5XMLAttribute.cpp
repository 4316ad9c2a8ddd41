// VX5XMLAttribute: ownership, copying and comparison of the attribute carrier.
#include "vx5/xml/VX5XMLAttribute.h"

#include "vx5/xml/VX5XMLDataAny.h"

// Keeps each value node under one owner: copying clones it, destruction deletes it, and release
// passes that duty to the caller.
VX5XMLAttribute::VX5XMLAttribute(const std::wstring& name, VX5XMLDataAny* value)
    : m_name(name), m_value(value)
{
}

VX5XMLAttribute::~VX5XMLAttribute()
{
    delete m_value;
}

VX5XMLAttribute& VX5XMLAttribute::operator=(const VX5XMLAttribute& other)
{
    if (&other == this)
        return *this;
    // Cloned before the old value is deleted, so a Clone that throws leaves this carrier
    // unchanged.
    VX5XMLDataAny* copy = other.m_value ? other.m_value->Clone() : nullptr;
    delete m_value;
    m_value = copy;
    m_name = other.m_name;
    return *this;
}

VX5XMLAttribute* VX5XMLAttribute::Clone() const
{
    return new VX5XMLAttribute(m_name, m_value ? m_value->Clone() : nullptr);
}

bool VX5XMLAttribute::Equals(const VX5XMLAttribute& other) const
{
    if (m_name != other.m_name)
        return false;
    // With either side null, the pointers are equal only when both are.
    if (!m_value || !other.m_value)
        return m_value == other.m_value;
    return m_value->Equals(*other.m_value);
}

VX5XMLDataAny* VX5XMLAttribute::ReleaseValue()
{
    VX5XMLDataAny* value = m_value;
    // Otherwise the destructor would delete the node the caller now holds.
    m_value = nullptr;
    return value;
}
