// VX5SharedBuffer: a heap value shared by counted reference among the copies that hold it.
#pragma once

#include <cstdint>
#include <memory>

// Holds a heap value, or nothing. Copies share the value and raise its count; the last holder
// to go deletes it. Used for a serializer's default, which every copy of the serializer shares.
template <class T> class VX5SharedBuffer
{
public:
    VX5SharedBuffer() = default;
    // Takes the value (null gives an empty holder).
    explicit VX5SharedBuffer(T* value) : m_value(value) {}

    bool IsSet() const { return m_value != nullptr; }
    // The value, or null when empty.
    T* Get() const { return m_value.get(); }
    // The number of holders sharing the value; 0 when empty.
    uint32_t GetCount() const { return static_cast<uint32_t>(m_value.use_count()); }

private:
    std::shared_ptr<T> m_value;
};
