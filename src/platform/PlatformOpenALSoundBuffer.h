// PlatformOpenALSoundBuffer: a buffer of the OpenAL device, played through a queue of OpenAL buffers.
#pragma once

#include "platform/PlatformOpenALLayout.h"
#include "platform/PlatformSoundBuffer.h"

#include <cstdint>
#include <deque>
#include <vector>

class PlatformOpenALSoundDevice;

// The buffer's memory is ours; OpenAL plays copies of it. The memory is cut into 32 pieces on
// block boundaries, and while the buffer plays four pieces from the play cursor on are converted
// and queued on the source (wrapping to the start when it loops); each piece that has been played
// is taken off and the next one queued. So the play cursor is where OpenAL is, the write cursor is
// the end of the queued pieces, and what the caller writes beyond the write cursor is what will be
// heard, exactly as with a ring buffer that hardware reads by itself. The write cursor runs at most
// an eighth of the buffer ahead, so that a stream refilling half of its ring while the write
// cursor is in the other half never has stale pieces queued. A static buffer (filled once before it
// plays) is one piece, queued twice ahead, so that it never waits for the engine to feed it.
//
// A non-looping buffer stops at its end and its play cursor goes back to the start. Changing a
// playing buffer from looping to not looping, or moving its play cursor, requeues from the play
// cursor. Pan applies from the next piece queued.
class PlatformOpenALSoundBuffer final : public PlatformSoundBuffer, public PlatformSound3DBuffer
{
public:
    // Pieces the memory is cut into, and pieces queued ahead while playing.
    static constexpr uint32_t PieceCount = 32;
    static constexpr uint32_t QueuedPieces = 4;

    // Answers null when the description is refused.
    static PlatformOpenALSoundBuffer* Create(PlatformOpenALSoundDevice& device,
                                             const PlatformSoundBufferDesc& description);
    ~PlatformOpenALSoundBuffer() override;
    PlatformOpenALSoundBuffer(const PlatformOpenALSoundBuffer&) = delete;
    PlatformOpenALSoundBuffer& operator=(const PlatformOpenALSoundBuffer&) = delete;

    uint32_t GetSize() const override { return static_cast<uint32_t>(m_memory.size()); }
    const PlatformWaveFormat& GetFormat() const override { return m_description.format; }
    bool Lock(uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes, void** second,
              uint32_t* secondBytes, bool entire) override;
    bool Unlock(void* first, uint32_t firstBytes, void* second, uint32_t secondBytes) override;
    bool Play(uint32_t flags) override;
    bool Stop() override;
    bool SetCurrentPosition(uint32_t position) override;
    bool GetCurrentPosition(uint32_t* play, uint32_t* write) override;
    bool GetStatus(uint32_t* status) override;
    bool SetVolume(int32_t volume) override;
    bool GetVolume(int32_t* volume) override;
    bool SetPan(int32_t pan) override;
    bool SetFrequency(uint32_t frequency) override;
    PlatformSound3DBuffer* Get3DBuffer() override { return m_is3D ? this : nullptr; }

    bool SetAllParameters(const PlatformSound3DParameters& parameters) override;
    bool GetAllParameters(PlatformSound3DParameters* parameters) override;
    bool SetPosition(const PlatformSoundVector& position) override;
    bool SetVelocity(const PlatformSoundVector& velocity) override;
    bool SetMinDistance(float distance) override;
    bool SetMaxDistance(float distance) override;

    // Takes off the played pieces and queues the next ones; restarts a source that ran dry.
    void Feed();
    // Frames of the device's mix at rate deviceRate that the queued pieces still hold past the
    // play cursor, or 0 when the buffer is not playing.
    uint32_t QueuedFramesAhead(uint32_t deviceRate) const;
    // The device is going away: its OpenAL objects are released and the buffer is silent for good.
    void Detach();
    // The listener's rolloff factor changed.
    void ApplyRolloff();

private:
    struct Piece
    {
        uint32_t start;
        uint32_t end;
        uint32_t alBuffer;
    };

    PlatformOpenALSoundBuffer(PlatformOpenALSoundDevice& device, const PlatformSoundBufferDesc& description,
                              uint32_t source, std::vector<uint32_t> alBuffers);

    uint32_t PieceEnd(uint32_t start) const;
    // Starts the source at position with an empty queue.
    void StartAt(uint32_t position);
    // Stops the source and takes every piece off it.
    void Halt();
    void QueueAhead();
    uint32_t PlayCursor() const;
    void Apply3D();

    PlatformOpenALSoundDevice* m_device;
    PlatformSoundBufferDesc m_description;
    PlatformOpenALLayout m_layout;
    bool m_is3D;
    std::vector<uint8_t> m_memory;
    uint32_t m_pieceSize;
    uint32_t m_source;
    std::vector<uint32_t> m_freeBuffers;
    std::deque<Piece> m_queue;
    bool m_playing = false;
    bool m_looping = false;
    // Where the next piece starts while playing; the play cursor while stopped.
    uint32_t m_cursor = 0;
    uint32_t m_stoppedPosition = 0;
    int32_t m_volume = 0;
    int32_t m_pan = 0;
    uint32_t m_frequency = 0;
    PlatformSound3DParameters m_parameters;
    std::vector<int16_t> m_converted;
};
