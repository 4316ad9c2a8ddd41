// VX5DisplayCaps: the settings' view of the graphics adapter report: ids, display modes and device
// capabilities.
#pragma once

#include <cstdint>
#include <vector>

class VX5Caps;

/*
 * What the graphics adapters can do, as the settings code reads it: per adapter its PCI vendor
 * and device ids, its display modes and the capabilities of each device type (1 is the hardware
 * device). A view starts out not read; it is filled on demand from an enumerated adapter report
 * (Read), never from the machine itself, so that the settings and the report tell the same
 * facts; it records whether that failed. Plain data, copyable member by member.
 */
class VX5DisplayCaps
{
public:
    // The device type of the hardware device.
    static constexpr uint32_t HALDeviceType = 1;
    // The video memory figure of a device whose driver does not tell it: taken as plenty, as
    // adapters that share the machine's memory have.
    static constexpr uint32_t UnknownVideoMemory = 0xFFFFFFFFu;

    struct ShaderVersion
    {
        uint32_t major = 0;
        uint32_t minor = 0;

        // Major in the high 16 bits, minor in the low 16: later versions give larger numbers.
        uint32_t AsNumber() const { return (major << 16) | (minor & 0xFFFF); }
        bool operator==(const ShaderVersion&) const = default;
    };

    struct DeviceCaps
    {
        uint32_t deviceType = 0;
        ShaderVersion vertexShaderVersion;
        ShaderVersion pixelShaderVersion;
        // Video memory in MiB, or UnknownVideoMemory.
        uint32_t videoMemory = 0;
    };

    struct DisplayMode
    {
        uint32_t width = 0;
        uint32_t height = 0;
    };

    struct Adapter
    {
        uint32_t vendorId = 0;
        uint32_t deviceId = 0;
        std::vector<DisplayMode> modes;
        std::vector<DeviceCaps> devices;

        // The capabilities of that device type, or null.
        const DeviceCaps* FindDevice(uint32_t deviceType) const;
    };

    VX5DisplayCaps() = default;

    bool IsRead() const { return m_read; }
    // True once a read was tried and failed.
    bool HasFailed() const { return m_failed; }
    const std::vector<Adapter>& GetAdapters() const { return m_adapters; }

    // Takes the primary adapter from the report: its ids, each of its display sizes once in the
    // report's order, and its hardware device (shader models and video memory) when it has one
    // and renders with acceleration, not with a software rasteriser. A report that is not
    // populated, has no adapter or whose primary adapter could not be read makes a failed read.
    void Read(const VX5Caps& report);
    // Records a completed read with its adapters.
    void SetRead(std::vector<Adapter> adapters);
    // Records a failed read: no adapters.
    void SetFailed();

private:
    bool m_read = false;
    bool m_failed = false;
    std::vector<Adapter> m_adapters;
};
