// VX5ResourceHolder: a counted use of a device resource, given back when the holder lets it go.
#pragma once

#include "vx5/Resources/VX5Resource.h"

#include <utility>

/*
 Holds one use of a resource. Made from a resource it takes over a use already counted (the
 factories hand out resources with their count at 1); copies count a use of their own; clearing,
 reassigning or destroying the holder gives its use back with ReleaseAndFlush, so the device
 object goes with the last use. The resource itself stays the manager's.
*/
template <class T> class VX5ResourceHolder
{
public:
    VX5ResourceHolder() = default;
    // Takes over one use of the resource that its count already holds.
    explicit VX5ResourceHolder(T* resource) : m_resource(resource) {}
    VX5ResourceHolder(const VX5ResourceHolder& other) : m_resource(other.m_resource)
    {
        if (m_resource != nullptr)
            m_resource->AddRef();
    }
    VX5ResourceHolder(VX5ResourceHolder&& other) noexcept : m_resource(std::exchange(other.m_resource, nullptr)) {}
    VX5ResourceHolder& operator=(VX5ResourceHolder other) noexcept
    {
        std::swap(m_resource, other.m_resource);
        return *this;
    }
    ~VX5ResourceHolder() { Reset(); }

    // Gives the use back and holds nothing.
    void Reset()
    {
        if (T* resource = std::exchange(m_resource, nullptr))
            resource->ReleaseAndFlush();
    }

    T* Get() const { return m_resource; }
    T* operator->() const { return m_resource; }
    T& operator*() const { return *m_resource; }
    explicit operator bool() const { return m_resource != nullptr; }

private:
    T* m_resource = nullptr;
};
