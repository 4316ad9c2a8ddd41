// PlatformSoundBuffer: a buffer of the sound device: memory, cursors, play state, volume, pan, 3-D.
#pragma once

#include "platform/PlatformSoundTypes.h"

#include <cstdint>

class PlatformSound3DBuffer;

// A block of sample memory in the buffer's wave format that the device plays from its play cursor,
// once to the end or round and round. The caller writes it through Lock/Unlock; the region between
// the play cursor and the write cursor is already on its way to the speakers, so only what lies
// outside it may change what is heard. Every operation answers false when it is refused (a bad
// argument, a capability the buffer was not made with) and then changes nothing.
class PlatformSoundBuffer
{
public:
    virtual ~PlatformSoundBuffer() = default;

    virtual uint32_t GetSize() const = 0;
    virtual const PlatformWaveFormat& GetFormat() const = 0;

    // The region of bytes bytes at offset as one or two pieces (the second when it wraps past the
    // end); entire locks the whole buffer. Fails for an offset outside the buffer or a length above
    // its size. *second is null and *secondBytes 0 for a region in one piece.
    virtual bool Lock(uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes, void** second,
                      uint32_t* secondBytes, bool entire) = 0;
    // Gives back a region that Lock gave.
    virtual bool Unlock(void* first, uint32_t firstBytes, void* second, uint32_t secondBytes) = 0;

    // Starts (or goes on) playing from the play cursor; with PlatformSoundPlayLooping it wraps at the
    // end, otherwise it stops there. Playing an already playing buffer changes only its looping.
    virtual bool Play(uint32_t flags) = 0;
    // Stops; the play cursor stays where it is.
    virtual bool Stop() = 0;
    // Moves the play cursor (bytes, need not be block aligned).
    virtual bool SetCurrentPosition(uint32_t position) = 0;
    // The play cursor and the write cursor (at or ahead of the play cursor, modulo the size).
    virtual bool GetCurrentPosition(uint32_t* play, uint32_t* write) = 0;
    // PlatformSoundStatusPlaying, with PlatformSoundStatusLooping when it loops.
    virtual bool GetStatus(uint32_t* status) = 0;

    // Hundredths of a decibel, PlatformSoundVolumeMin..PlatformSoundVolumeMax.
    virtual bool SetVolume(int32_t volume) = 0;
    virtual bool GetVolume(int32_t* volume) = 0;
    // PlatformSoundPanLeft..PlatformSoundPanRight; needs PlatformSoundCtrlPan and a 2-D buffer.
    virtual bool SetPan(int32_t pan) = 0;
    // Hertz within the frequency limits, or 0 for the format's rate; needs PlatformSoundCtrlFrequency.
    virtual bool SetFrequency(uint32_t frequency) = 0;

    // The buffer's 3-D controls, or null for a 2-D buffer.
    virtual PlatformSound3DBuffer* Get3DBuffer() = 0;
};

// The 3-D controls of a buffer made with PlatformSoundCtrl3D.
class PlatformSound3DBuffer
{
public:
    virtual ~PlatformSound3DBuffer() = default;

    virtual bool SetAllParameters(const PlatformSound3DParameters& parameters) = 0;
    virtual bool GetAllParameters(PlatformSound3DParameters* parameters) = 0;
    virtual bool SetPosition(const PlatformSoundVector& position) = 0;
    virtual bool SetVelocity(const PlatformSoundVector& velocity) = 0;
    virtual bool SetMinDistance(float distance) = 0;
    virtual bool SetMaxDistance(float distance) = 0;
};
