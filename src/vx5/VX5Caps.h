// VX5Caps: the graphics adapter report: every adapter's identity, display modes and device capabilities.
#pragma once

#include "platform/PlatformGraphicsCaps.h"
#include "vx5/types/VX5GUID.h"

#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

class PlatformGraphicsSystem;

/*
 Gathers in one pass what the graphics system tells of each adapter: its identification and
 driver version, its full-screen display modes in the 32-bit desktop format and in one 16-bit
 format, and a flat copy of the capabilities of the hardware device type and of the reference
 device where they exist. Plain records, kept until the next enumeration, and written by the
 stream operator as the indented "Graphics Adapters" text.

 Besides the report, each adapter keeps what the settings' hardware detection reads of it and
 the report does not write: its video memory and whether a software rasteriser draws for it.
 The settings record owns the one enumeration of a run, and the report that the launcher
 exports is that record's.

 Owners enumerate once, on first use: when populated is false they call Enumerate; when failed
 is then true they give up. Nothing here raises an error or logs. Any thread, one at a time.
*/
class VX5Caps
{
public:
    // The number of flag lines that the report writes for a device type (all flag groups).
    static constexpr size_t FlagCount = 294;

    struct DriverVersion
    {
        uint16_t product = 0;
        uint16_t version = 0;
        uint16_t subversion = 0;
        uint16_t build = 0;

        // "product.version.subversion.build", in unsigned decimal.
        std::string ToString() const;
    };

    struct DisplayMode
    {
        int32_t width = 0;
        int32_t height = 0;
        uint32_t format = 0;
        // 32 for the 32-bit desktop format, 16 for every other.
        uint32_t bitsPerPixel = 0;
        uint32_t refreshRate = 0;

        bool operator==(const DisplayMode&) const = default;
        // The mode with only what the mask keeps (1 size, 2 format, 4 bits per pixel, 8 refresh
        // rate); the rest 0.
        DisplayMode Project(uint32_t mask) const;
    };

    // The capabilities of one device type, flattened in the order the report writes them.
    struct DeviceCaps
    {
        DeviceCaps() = default;
        explicit DeviceCaps(const PlatformGraphicsCaps& caps);

        int32_t DeviceType = 0;
        uint32_t AdapterOrdinal = 0;
        uint32_t MaxTextureWidth = 0;
        uint32_t MaxTextureHeight = 0;
        uint32_t MaxVolumeExtent = 0;
        uint32_t MaxTextureRepeat = 0;
        uint32_t MaxTextureAspectRatio = 0;
        uint32_t MaxAnisotropy = 0;
        float MaxVertexW = 0.0f;
        float GuardBandLeft = 0.0f;
        float GuardBandTop = 0.0f;
        float GuardBandRight = 0.0f;
        float GuardBandBottom = 0.0f;
        float ExtentsAdjust = 0.0f;
        uint32_t MaxTextureBlendStages = 0;
        uint32_t MaxSimultaneousTextures = 0;
        uint32_t MaxActiveLights = 0;
        uint32_t MaxUserClipPlanes = 0;
        uint32_t MaxVertexBlendMatrices = 0;
        uint32_t MaxVertexBlendMatrixIndex = 0;
        float MaxPointSize = 0.0f;
        uint32_t MaxPrimitiveCount = 0;
        uint32_t MaxVertexIndex = 0;
        uint32_t MaxStreams = 0;
        uint32_t MaxStreamStride = 0;
        uint16_t VertexShaderMajor = 0;
        uint8_t VertexShaderMinor = 0;
        uint32_t MaxVertexShaderConst = 0;
        uint8_t PixelShaderMajor = 0;
        uint8_t PixelShaderMinor = 0;
        float PixelShader1xMaxValue = 0.0f;
        float MaxNpatchTessellationLevel = 0.0f;
        uint32_t MasterAdapterOrdinal = 0;
        uint32_t AdapterOrdinalInGroup = 0;
        uint32_t NumberOfAdaptersInGroup = 0;
        uint32_t NumSimultaneousRTs = 0;
        uint32_t MaxVShaderInstructionsExecuted = 0;
        uint32_t MaxPShaderInstructionsExecuted = 0;
        uint32_t MaxVertexShader30InstructionSlots = 0;
        uint32_t MaxPixelShader30InstructionSlots = 0;
        // One per flag line, in the report's order.
        std::array<bool, FlagCount> flags{};
        uint16_t TexCoordCount = 0;
        bool VS20Predication = false;
        int32_t VS20DynamicFlowControlDepth = 0;
        int32_t VS20NumTemps = 0;
        int32_t VS20StaticFlowControlDepth = 0;
        bool PS20Predication = false;
        int32_t PS20DynamicFlowControlDepth = 0;
        int32_t PS20NumTemps = 0;
        int32_t PS20StaticFlowControlDepth = 0;
        int32_t PS20NumInstructionSlots = 0;
    };

    struct Adapter
    {
        Adapter() = default;
        // Reads the adapter of the ordinal; failed (and nothing else) when its identifier cannot
        // be read.
        Adapter(const PlatformGraphicsSystem& system, uint32_t ordinal);

        // Appends to out the modes whose projection through matchMask equals the key's,
        // projected through keepMask, each unless out holds it already; answers out.
        std::vector<DisplayMode>& GetDisplayModes(std::vector<DisplayMode>& out, const DisplayMode& key,
                                                  uint32_t matchMask, uint32_t keepMask) const;

        bool failed = false;
        std::string sDeviceID;
        std::string sDriver;
        std::string sDescription;
        DriverVersion rDriverVersion;
        uint32_t iVendorID = 0;
        uint32_t iDeviceID = 0;
        uint32_t iSubSysID = 0;
        uint32_t iRevision = 0;
        VX5GUID guid;
        std::vector<DisplayMode> displayModes;
        std::map<int32_t, DeviceCaps> deviceTypes;
        // Not in the report: dedicated video memory in bytes (-1 when the driver does not tell),
        // and whether the adapter's drawing is done by a software rasteriser.
        int64_t videoMemoryBytes = -1;
        bool softwareRenderer = false;
    };

    // Enumerates the given system; none (it could not be started) only sets failed.
    void Enumerate(const PlatformGraphicsSystem* system);
    void Clear();

    std::vector<Adapter> adapters;
    bool populated = false;
    bool failed = false;
};

// Writes the report: "Error: VX5Caps was not populated." alone when it was not, else the
// "Graphics Adapters" tree, each line ending in a line feed.
std::ostream& operator<<(std::ostream& stream, const VX5Caps& caps);
