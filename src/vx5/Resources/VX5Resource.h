// VX5Resource: the base of every object that owns something in the graphics device's memory.
#pragma once

#include <cstdint>
#include <string>

/*
 A device resource: it holds a device object that a device reset destroys, and can make it again
 (Cache) and let it go (Flush). The resource manager creates and owns every registered resource;
 users count their uses (AddRef, Release, ReleaseAndFlush) and hold them through
 VX5ResourceHolder. A count of 0 never deletes a resource: only the manager does.
*/
class VX5Resource
{
public:
    // Type codes.
    enum Type : int32_t
    {
        TypeSurface = 1,
        TypeTexture = 2,
        TypeDynamicTexture = 3,
        TypeScreen = 4,
        TypeVertexBuffer = 5,
        TypeIndexBuffer = 6,
        TypeRenderTexture = 7,
        TypeSharedVertexBuffer = 0x10005,
        TypeSharedIndexBuffer = 0x10006,
    };
    // Where the device object lives.
    enum Pool : int32_t
    {
        PoolDefault = 0,
        PoolManaged = 1,
        PoolSystemMemory = 2,
    };
    // Never deleted or flushed by the manager's clean-up.
    static constexpr uint32_t FlagKeep = 2;

    explicit VX5Resource(int32_t type);
    VX5Resource(const VX5Resource&) = delete;
    VX5Resource& operator=(const VX5Resource&) = delete;
    virtual ~VX5Resource() = default;

    // Extra text for reports; empty in the base.
    virtual std::string GetDescription() const { return std::string(); }
    // Whether the device object exists.
    virtual bool IsCached() const = 0;
    // Makes the device object when it does not exist; true on success.
    virtual bool Cache() = 0;
    // Lets the device object go; the base has none and answers true.
    virtual bool Flush() { return true; }

    void AddRef() { ++m_referenceCount; }
    // One use less; nothing else happens.
    void Release() { --m_referenceCount; }
    // One use less, and the device object goes when the count reaches 0.
    void ReleaseAndFlush();

    int32_t GetType() const { return m_type; }
    uint32_t GetId() const { return m_id; }
    void SetId(uint32_t id) { m_id = id; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    int32_t GetReferenceCount() const { return m_referenceCount; }
    void SetReferenceCount(int32_t count) { m_referenceCount = count; }
    int32_t GetPool() const { return m_pool; }
    void SetPool(int32_t pool) { m_pool = pool; }
    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }

private:
    int32_t m_type;
    uint32_t m_id = 0;
    std::string m_name;
    int32_t m_referenceCount = 0;
    int32_t m_pool = PoolDefault;
    uint32_t m_flags = 0;
};
