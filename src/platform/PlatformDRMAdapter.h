// PlatformDRMAdapter: the primary graphics adapter's PCI ids and video memory as the kernel's DRM folder
// shows them.
#pragma once

#include <cstdint>
#include <filesystem>

// Where the kernel lists its graphics cards.
inline constexpr const char* PlatformDRMFolder = "/sys/class/drm";

// What the kernel tells of one card.
struct PlatformDRMAdapter
{
    bool found = false;    // a card was there
    uint32_t vendorId = 0; // PCI ids; 0 when the card has none or they cannot be read
    uint32_t deviceId = 0;
    // The card's own video memory in bytes (drivers that tell it: amdgpu's "mem_info_vram_total");
    // -1 when the driver does not tell.
    int64_t videoMemoryBytes = -1;
};

// The primary card of the DRM folder: among its entries "card<N>" (connectors such as
// "card0-HDMI-A-1" and render nodes are not cards), the one whose device firmware marks it as
// the boot display ("device/boot_vga" holding 1), else the one with the lowest N. Its ids come
// from "device/vendor" and "device/device" (hexadecimal, "0x1002"). Reads nothing else and
// raises nothing; a folder that does not exist gives no card.
PlatformDRMAdapter PlatformReadPrimaryDRMAdapter(const std::filesystem::path& drmFolder = PlatformDRMFolder);
