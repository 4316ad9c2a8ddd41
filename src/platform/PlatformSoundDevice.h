// PlatformSoundDevice: the sound device: its buffers and its 3-D listener.
#pragma once

#include "platform/PlatformSoundBuffer.h"
#include "platform/PlatformSoundTypes.h"

#include <memory>
#include <string>

// What the engine plays through: it makes buffers, places the listener and keeps the buffers fed.
// All calls come from one thread.
class PlatformSoundDevice
{
public:
    virtual ~PlatformSoundDevice() = default;

    // A new buffer, or null when the description is refused (no size, a format the device cannot
    // play, a 3-D buffer that is not mono) or the device has no room for it. Buffers must be
    // destroyed before their device.
    virtual std::unique_ptr<PlatformSoundBuffer> CreateBuffer(const PlatformSoundBufferDesc& description) = 0;
    // Sets every listener parameter at once, heard at once.
    virtual bool SetListener(const PlatformSoundListener& listener) = 0;
    virtual bool GetListener(PlatformSoundListener* listener) = 0;
    // Applies settings that wait for a commit; the listener above waits for none.
    virtual bool CommitDeferredSettings() = 0;
    // Keeps every playing buffer fed; the engine calls it once per frame (buffers also do it for
    // themselves whenever their cursors or status are read).
    virtual void Update() = 0;
    // A name for the log.
    virtual std::string GetName() const = 0;
};

// The default output device of this machine, or null when there is none (why then says why).
std::unique_ptr<PlatformSoundDevice> PlatformOpenDefaultSoundDevice(std::string& why);
