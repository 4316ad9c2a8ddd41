// PlatformHeadlessGraphicsHardware: the fake adapter's facts.
#include "platform/PlatformHeadlessGraphicsHardware.h"

#include <utility>

PlatformGraphicsAdapterInfo PlatformHeadlessGraphicsHardware::FakeAdapter()
{
    PlatformGraphicsAdapterInfo adapter;
    adapter.vendorId = FakeVendorId;
    adapter.deviceId = FakeDeviceId;
    adapter.accelerated = true;
    adapter.pixelShader = {3, 0};
    adapter.vertexShader = {3, 0};
    adapter.videoMemoryBytes = FakeVideoMemoryBytes;
    adapter.modes = {{640, 480},   {800, 600},  {1024, 768}, {1280, 720},
                     {1280, 1024}, {1366, 768}, {1600, 900}, {1920, 1080}};
    return adapter;
}

PlatformHeadlessGraphicsHardware::PlatformHeadlessGraphicsHardware()
    : PlatformHeadlessGraphicsHardware(FakeAdapter(), FakeDesktopWidth, FakeDesktopHeight)
{
}

PlatformHeadlessGraphicsHardware::PlatformHeadlessGraphicsHardware(PlatformGraphicsAdapterInfo adapter,
                                                                   uint32_t desktopWidth,
                                                                   uint32_t desktopHeight)
    : m_adapter(std::move(adapter)), m_desktopWidth(desktopWidth), m_desktopHeight(desktopHeight)
{
}

bool PlatformHeadlessGraphicsHardware::ReadPrimaryAdapter(PlatformGraphicsAdapterInfo& adapter)
{
    if (!m_readable)
        return false;
    adapter = m_adapter;
    return true;
}

bool PlatformHeadlessGraphicsHardware::GetDesktopSize(uint32_t& width, uint32_t& height)
{
    width = m_desktopWidth;
    height = m_desktopHeight;
    return true;
}
