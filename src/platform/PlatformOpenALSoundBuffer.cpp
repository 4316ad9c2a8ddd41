// PlatformOpenALSoundBuffer: the piece queue behind the cursors; volume, pan, frequency, 3-D settings.
#include "platform/PlatformOpenALSoundBuffer.h"

#include "platform/PlatformOpenALSoundDevice.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace
{
// The largest buffer the device accepts.
constexpr uint32_t MaxBufferBytes = 0x0FFFFFFF;

void SetSourceVector(ALuint source, ALenum parameter, const PlatformSoundVector& v)
{
    // OpenAL's axes are right-handed with forward along negative z, so z changes sign: (1, 2, 3)
    // is passed as (1, 2, -3).
    alSource3f(source, parameter, v.x, v.y, -v.z);
}
} // namespace

// Checks everything that needs no OpenAL object first, so a refused description has nothing to
// release. The device's context must already be current, as it is not made so here. The result is
// allocated with new, and null means refused.
PlatformOpenALSoundBuffer* PlatformOpenALSoundBuffer::Create(PlatformOpenALSoundDevice& device,
                                                             const PlatformSoundBufferDesc& description)
{
    const bool is3D = (description.flags & PlatformSoundCtrl3D) != 0;
    const PlatformOpenALLayout layout(description.format, is3D);
    if (!layout.IsValid() || description.bufferBytes == 0 || description.bufferBytes > MaxBufferBytes)
        return nullptr;
    if (description.bufferBytes < description.format.blockAlign)
        return nullptr;
    // A format value of 0 means that the device offers no 7.1 buffers, so a layout that needs them
    // cannot be played.
    if (layout.GetOutputChannels() == PlatformOpenALLayout::SlotCount71 && device.GetFormat71() == 0)
        return nullptr;
    if (description.format.samplesPerSec < PlatformSoundFrequencyMin ||
        description.format.samplesPerSec > PlatformSoundFrequencyMax)
        return nullptr;

    // Clears an error left by earlier calls, so that the test below speaks only of alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return nullptr;
    const bool isStatic = (description.flags & PlatformSoundStatic) != 0;
    // A static sound is queued as a single piece holding all of it; the second buffer lets a loop
    // have its next round queued before the current one ends.
    std::vector<ALuint> buffers(isStatic ? 2 : QueuedPieces);
    alGenBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
    if (alGetError() != AL_NO_ERROR)
    {
        // No object exists yet to own the source, so it has to be released here.
        alDeleteSources(1, &source);
        return nullptr;
    }
    return new PlatformOpenALSoundBuffer(device, description, source,
                                         std::vector<uint32_t>(buffers.begin(), buffers.end()));
}

// Takes over the source and the OpenAL buffers, which the destructor or Detach releases. Memory
// starts silent: 0x80 is the middle of unsigned 8-bit samples, 0 that of the wider ones.
PlatformOpenALSoundBuffer::PlatformOpenALSoundBuffer(PlatformOpenALSoundDevice& device,
                                                     const PlatformSoundBufferDesc& description,
                                                     uint32_t source, std::vector<uint32_t> alBuffers)
    : m_device(&device), m_description(description),
      m_layout(description.format, (description.flags & PlatformSoundCtrl3D) != 0),
      m_is3D((description.flags & PlatformSoundCtrl3D) != 0),
      m_memory(description.bufferBytes, description.format.bitsPerSample == 8 ? 0x80 : 0x00),
      m_source(source), m_freeBuffers(std::move(alBuffers))
{
    const uint32_t block = description.format.blockAlign;
    const bool isStatic = (description.flags & PlatformSoundStatic) != 0;
    // Dividing and multiplying by block rounds a piece down to whole frames: a share of 1003 bytes
    // with 4-byte blocks becomes 1000. The lower limit of one block matters for tiny buffers,
    // where the share would round to 0 and PieceEnd would divide by it.
    m_pieceSize = isStatic ? description.bufferBytes
                           : std::max(block, description.bufferBytes / PieceCount / block * block);
    if (m_is3D)
    {
        Apply3D();
    }
    else
    {
        // A 2-D sound sits on the listener and moves with it, and without rolloff distance cannot
        // change its level.
        alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(m_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(m_source, AL_ROLLOFF_FACTOR, 0.0f);
        if (m_layout.IsStereoDirect() && device.HasDirectChannels())
            alSourcei(m_source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }
}

PlatformOpenALSoundBuffer::~PlatformOpenALSoundBuffer()
{
    // After Detach the OpenAL objects are already gone, and there is no device left to tell.
    if (m_device == nullptr)
        return;
    m_device->MakeCurrent();
    // Halt comes first: it moves the queued buffers back to m_freeBuffers, so the single delete
    // below covers them all, and OpenAL refuses to delete a buffer still attached to a source.
    Halt();
    alDeleteSources(1, &m_source);
    alDeleteBuffers(static_cast<ALsizei>(m_freeBuffers.size()), m_freeBuffers.data());
    m_device->Forget(this);
}

// Releases the OpenAL objects while this object lives on. The caller must have the context
// current, and unlike the destructor this does not call Forget. With m_device null the playback
// calls do nothing or return false, while Lock and Unlock still work on the memory.
void PlatformOpenALSoundBuffer::Detach()
{
    Halt();
    alDeleteSources(1, &m_source);
    alDeleteBuffers(static_cast<ALsizei>(m_freeBuffers.size()), m_freeBuffers.data());
    m_freeBuffers.clear();
    m_device = nullptr;
}

// A start in the middle of a piece runs to that piece's end. With pieces of 1000 in 10300 bytes,
// 2500 ends at 3000, and 9000 ends at 10300 because the 300 bytes left over would be too short
// alone.
uint32_t PlatformOpenALSoundBuffer::PieceEnd(uint32_t start) const
{
    const uint32_t size = GetSize();
    const uint32_t end = (start / m_pieceSize + 1) * m_pieceSize;
    // The last piece takes the rest, so that no piece is shorter than a block.
    if (end >= size || size - end < m_pieceSize)
        return size;
    return end;
}

// Converts memory from m_cursor onward into every free buffer and queues it. Samples are copied at
// this moment, so later writes to a range already queued are heard only when it is queued again.
void PlatformOpenALSoundBuffer::QueueAhead()
{
    const uint32_t size = GetSize();
    const uint32_t block = m_description.format.blockAlign;
    // Pan only makes the opposite side quieter: a positive pan lowers the left, a negative one the
    // right. The sign is turned so that PlatformSoundAmplitude gets a value below zero.
    const float left = m_pan > 0 ? PlatformSoundAmplitude(-m_pan) : 1.0f;
    const float right = m_pan < 0 ? PlatformSoundAmplitude(m_pan) : 1.0f;
    while (!m_freeBuffers.empty())
    {
        if (m_cursor >= size)
        {
            if (!m_looping)
                return;
            m_cursor = 0;
        }
        Piece piece{m_cursor, PieceEnd(m_cursor), m_freeBuffers.back()};
        // A play cursor inside a block starts at the block's beginning.
        const uint32_t first = piece.start / block * block;
        // Bytes after the last whole block are not played.
        const uint32_t frames = (piece.end - first) / block;
        // Only a fraction of a block is left. Returning here keeps the buffer in the free list, as
        // it is taken out only after queueing.
        if (frames == 0)
            return;
        m_converted.clear();
        m_layout.Convert(m_memory.data() + first, frames, left, right, m_converted);
        ALenum format = AL_FORMAT_MONO16;
        if (m_layout.GetOutputChannels() == 2)
            format = AL_FORMAT_STEREO16;
        else if (m_layout.GetOutputChannels() == PlatformOpenALLayout::SlotCount71)
            format = m_device->GetFormat71();
        alBufferData(piece.alBuffer, format, m_converted.data(),
                     static_cast<ALsizei>(m_converted.size() * sizeof(int16_t)),
                     static_cast<ALsizei>(m_description.format.samplesPerSec));
        alSourceQueueBuffers(m_source, 1, &piece.alBuffer);
        // The piece is recorded from where its samples really begin, since PlayCursor counts bytes
        // from this start.
        piece.start = first;
        m_freeBuffers.pop_back();
        m_queue.push_back(piece);
        m_cursor = piece.end;
    }
}

// Expects an empty queue, so a playing buffer goes through Halt first. With a piece queued,
// playback begins at the block holding position.
void PlatformOpenALSoundBuffer::StartAt(uint32_t position)
{
    m_cursor = position;
    m_playing = true;
    QueueAhead();
    // Nothing could be queued, for example from a position in an incomplete last block, so the
    // sound counts as ended and rewinds.
    if (m_queue.empty())
    {
        m_playing = false;
        m_stoppedPosition = 0;
        return;
    }
    alSourcePlay(m_source);
}

// Stopping marks all queued buffers as processed, and only then may the source let go of them and
// they be reused. m_playing and the positions are left to the caller, who must read PlayCursor
// beforehand because the queue is emptied.
void PlatformOpenALSoundBuffer::Halt()
{
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    for (const Piece& piece : m_queue)
        m_freeBuffers.push_back(piece.alBuffer);
    m_queue.clear();
}

// Takes back the buffers that have been played, refills the queue and notices the end. It has to
// run often enough that the queued pieces do not run out, or there is a gap in the sound.
void PlatformOpenALSoundBuffer::Feed()
{
    if (m_device == nullptr || !m_playing)
        return;
    m_device->MakeCurrent();
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed && !m_queue.empty(); ++i)
    {
        ALuint done = 0;
        alSourceUnqueueBuffers(m_source, 1, &done);
        // OpenAL gives buffers back in the order they were queued, so the front of m_queue is the
        // one just taken off. Both queues must shrink together, or PlayCursor would count from the
        // wrong piece.
        m_freeBuffers.push_back(m_queue.front().alBuffer);
        m_queue.pop_front();
    }
    // Refilling before the state is read separates a source that merely ran dry from a sound that
    // has nothing more to play.
    QueueAhead();
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        return;
    if (m_queue.empty())
    {
        // Played to the end: the play cursor goes back to the start.
        Halt();
        m_playing = false;
        m_stoppedPosition = 0;
        return;
    }
    // Ran dry before the next piece came: go on with it.
    alSourcePlay(m_source);
}

// The sample offset counts from the start of the first buffer still queued, so it is walked
// through m_queue. With pieces 1000-2000 and 2000-3000 and 4-byte blocks, frame 300 is 1200 bytes
// in: 1000 are used up by the first piece, which gives position 2200.
uint32_t PlatformOpenALSoundBuffer::PlayCursor() const
{
    if (!m_playing || m_queue.empty())
        return m_stoppedPosition;
    ALint frame = 0;
    alGetSourcei(m_source, AL_SAMPLE_OFFSET, &frame);
    uint64_t offset = static_cast<uint64_t>(std::max<ALint>(frame, 0)) * m_description.format.blockAlign;
    for (const Piece& piece : m_queue)
    {
        const uint32_t length = piece.end - piece.start;
        if (offset < length)
            return piece.start + static_cast<uint32_t>(offset);
        offset -= length;
    }
    // The offset lies beyond all queued pieces; an end equal to the buffer size wraps to 0.
    return m_queue.back().end % GetSize();
}

// Tells how much sound is still queued, in frames at the device's rate: 4410 frames at 44100 Hz
// are 4800 frames for a 48000 Hz device.
uint32_t PlatformOpenALSoundBuffer::QueuedFramesAhead(uint32_t deviceRate) const
{
    if (m_device == nullptr || !m_playing || m_queue.empty())
        return 0;
    const uint32_t play = PlayCursor();
    uint64_t ahead = 0;
    bool reached = false;
    for (const Piece& piece : m_queue)
    {
        // Only the piece being played counts in part. A loop can have the same range queued twice,
        // and reached makes the second copy count in full.
        if (!reached && play >= piece.start && play < piece.end)
        {
            ahead += piece.end - play;
            reached = true;
        }
        else if (reached)
            ahead += piece.end - piece.start;
    }
    // A frequency of 0 stands for the format's own rate.
    const double rate =
        static_cast<double>(m_frequency != 0 ? m_frequency : m_description.format.samplesPerSec);
    const double frames = static_cast<double>(ahead / m_description.format.blockAlign) * deviceRate / rate;
    // Limits the value first, because converting a double too large for the integer type is
    // undefined.
    return frames >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(frames);
}

// Hands out pointers straight into the sound memory, treated as a ring. In a buffer of 1000 bytes,
// 300 from offset 900 give 100 bytes at 900 and 200 at the start.
bool PlatformOpenALSoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes,
                                     void** second, uint32_t* secondBytes, bool entire)
{
    const uint32_t size = GetSize();
    if (first == nullptr || firstBytes == nullptr)
        return false;
    if (entire)
    {
        offset = 0;
        bytes = size;
    }
    if (offset >= size || bytes > size || bytes == 0)
        return false;
    const uint32_t inFirst = std::min(bytes, size - offset);
    // The range wraps but the caller has no place for the second part. This is decided before any
    // output is written.
    if (inFirst < bytes && (second == nullptr || secondBytes == nullptr))
        return false;
    *first = m_memory.data() + offset;
    *firstBytes = inFirst;
    if (second != nullptr && secondBytes != nullptr)
    {
        *second = inFirst < bytes ? m_memory.data() : nullptr;
        *secondBytes = bytes - inFirst;
    }
    return true;
}

// The bytes were written in place, so there is nothing to copy; this only checks that both ranges
// lie in the memory. A null second part passes when its length is 0.
bool PlatformOpenALSoundBuffer::Unlock(void* first, uint32_t firstBytes, void* second, uint32_t secondBytes)
{
    const uint8_t* begin = m_memory.data();
    const uint8_t* end = begin + m_memory.size();
    const auto inside = [&](void* p, uint32_t n)
    {
        const auto* at = static_cast<const uint8_t*>(p);
        return n == 0 || (at >= begin && at <= end && n <= static_cast<size_t>(end - at));
    };
    return first != nullptr && inside(first, firstBytes) && inside(second, secondBytes);
}

bool PlatformOpenALSoundBuffer::Play(uint32_t flags)
{
    if (m_device == nullptr)
        return false;
    m_device->MakeCurrent();
    // Brings m_playing up to date, so that a sound which has just ended starts again from the
    // beginning.
    Feed();
    const bool looping = (flags & PlatformSoundPlayLooping) != 0;
    if (!m_playing)
    {
        m_looping = looping;
        StartAt(m_stoppedPosition);
        return true;
    }
    if (m_looping && !looping)
    {
        // Pieces queued past the end would play once more: requeue from where it is.
        const uint32_t at = PlayCursor();
        // The position had to be read before this, as Halt empties the queue it is worked out
        // from.
        Halt();
        m_looping = false;
        StartAt(at);
        return true;
    }
    m_looping = looping;
    // When a sound that was playing once turns into a loop, what is queued stays right, and free
    // buffers can now be filled from the start again.
    QueueAhead();
    return true;
}

bool PlatformOpenALSoundBuffer::Stop()
{
    if (m_device == nullptr)
        return false;
    m_device->MakeCurrent();
    if (m_playing)
    {
        // The position is kept so that the next Play goes on from here; it must be read before
        // Halt.
        m_stoppedPosition = PlayCursor();
        Halt();
        m_playing = false;
    }
    return true;
}

bool PlatformOpenALSoundBuffer::SetCurrentPosition(uint32_t position)
{
    if (m_device == nullptr || position >= GetSize())
        return false;
    m_device->MakeCurrent();
    // While stopped, the position is only remembered for the next Play. While playing, the queue
    // is thrown away and rebuilt from there.
    if (!m_playing)
    {
        m_stoppedPosition = position;
        return true;
    }
    Halt();
    StartAt(position);
    return true;
}

// The write position is where the next piece will be read from; memory between play and write is
// already queued, so changes there come too late for this pass.
bool PlatformOpenALSoundBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write)
{
    if (m_device == nullptr)
        return false;
    Feed();
    const uint32_t playCursor = PlayCursor();
    if (play != nullptr)
        *play = playCursor;
    if (write != nullptr)
        *write = m_playing ? m_cursor % GetSize() : playCursor;
    return true;
}

bool PlatformOpenALSoundBuffer::GetStatus(uint32_t* status)
{
    if (m_device == nullptr || status == nullptr)
        return false;
    // Feeding first lets a sound that has run out be reported as stopped.
    Feed();
    *status = 0;
    if (m_playing)
        *status = PlatformSoundStatusPlaying | (m_looping ? PlatformSoundStatusLooping : 0);
    return true;
}

bool PlatformOpenALSoundBuffer::SetVolume(int32_t volume)
{
    if (m_device == nullptr || (m_description.flags & PlatformSoundCtrlVolume) == 0 ||
        volume < PlatformSoundVolumeMin || volume > PlatformSoundVolumeMax)
        return false;
    m_device->MakeCurrent();
    m_volume = volume;
    // The gain belongs to the source, so it also changes the pieces already queued, unlike pan.
    alSourcef(m_source, AL_GAIN, PlatformSoundAmplitude(volume));
    return true;
}

bool PlatformOpenALSoundBuffer::GetVolume(int32_t* volume)
{
    if (m_device == nullptr || volume == nullptr || (m_description.flags & PlatformSoundCtrlVolume) == 0)
        return false;
    *volume = m_volume;
    return true;
}

bool PlatformOpenALSoundBuffer::SetPan(int32_t pan)
{
    if (m_device == nullptr || m_is3D || (m_description.flags & PlatformSoundCtrlPan) == 0 ||
        pan < PlatformSoundPanLeft || pan > PlatformSoundPanRight)
        return false;
    // Only stored here: QueueAhead mixes the pan into the samples, so pieces already queued keep
    // the old one.
    m_pan = pan;
    return true;
}

bool PlatformOpenALSoundBuffer::SetFrequency(uint32_t frequency)
{
    if (m_device == nullptr || (m_description.flags & PlatformSoundCtrlFrequency) == 0)
        return false;
    if (frequency != 0 && (frequency < PlatformSoundFrequencyMin || frequency > PlatformSoundFrequencyMax))
        return false;
    m_device->MakeCurrent();
    m_frequency = frequency;
    // Pitch is the ratio to the format's rate: 22050 on a 44100 Hz sound gives 0.5, half speed.
    const float pitch = frequency == 0 ? 1.0f
                                       : static_cast<float>(frequency) /
                                             static_cast<float>(m_description.format.samplesPerSec);
    alSourcef(m_source, AL_PITCH, pitch);
    return true;
}

void PlatformOpenALSoundBuffer::Apply3D()
{
    const PlatformSound3DParameters& p = m_parameters;
    // Every mode but Normal places the source relative to the listener; Disabled also puts it
    // right on the listener, at rest.
    const bool relative = p.mode != PlatformSound3DMode::Normal;
    alSourcei(m_source, AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE);
    if (p.mode == PlatformSound3DMode::Disabled)
    {
        alSource3f(m_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSource3f(m_source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    }
    else
    {
        SetSourceVector(m_source, AL_POSITION, p.position);
        SetSourceVector(m_source, AL_VELOCITY, p.velocity);
    }
    SetSourceVector(m_source, AL_DIRECTION, p.coneOrientation);
    alSourcef(m_source, AL_CONE_INNER_ANGLE, static_cast<float>(p.insideConeAngle));
    alSourcef(m_source, AL_CONE_OUTER_ANGLE, static_cast<float>(p.outsideConeAngle));
    // The volume outside the cone is kept in the same units as SetVolume, whereas OpenAL wants a
    // linear gain.
    alSourcef(m_source, AL_CONE_OUTER_GAIN, PlatformSoundAmplitude(p.coneOutsideVolume));
    alSourcef(m_source, AL_REFERENCE_DISTANCE, p.minDistance);
    // A maximum below the minimum asks for no attenuation beyond the minimum.
    alSourcef(m_source, AL_MAX_DISTANCE, std::max(p.maxDistance, p.minDistance));
    ApplyRolloff();
}

// The factor comes from the device, so it can be applied again alone when that changes. A Disabled
// buffer gets 0 and is not weakened by distance. The context has to be current already.
void PlatformOpenALSoundBuffer::ApplyRolloff()
{
    if (m_device == nullptr || !m_is3D)
        return;
    const float rolloff =
        m_parameters.mode == PlatformSound3DMode::Disabled ? 0.0f : m_device->GetRolloffFactor();
    alSourcef(m_source, AL_ROLLOFF_FACTOR, rolloff);
}

bool PlatformOpenALSoundBuffer::SetAllParameters(const PlatformSound3DParameters& parameters)
{
    // The distances are tested in negated form so that NaN, which fails every comparison, is
    // refused too.
    if (m_device == nullptr || !m_is3D || !(parameters.minDistance > 0.0f) ||
        !(parameters.maxDistance >= 0.0f) || parameters.insideConeAngle > 360 ||
        parameters.outsideConeAngle > 360 || parameters.insideConeAngle > parameters.outsideConeAngle ||
        parameters.coneOutsideVolume < PlatformSoundVolumeMin ||
        parameters.coneOutsideVolume > PlatformSoundVolumeMax)
        return false;
    m_device->MakeCurrent();
    m_parameters = parameters;
    Apply3D();
    return alGetError() == AL_NO_ERROR;
}

bool PlatformOpenALSoundBuffer::GetAllParameters(PlatformSound3DParameters* parameters)
{
    if (m_device == nullptr || parameters == nullptr)
        return false;
    *parameters = m_parameters;
    return true;
}

// Like the three setters below, changes one field in a copy and sends the whole set through
// SetAllParameters, so a value that fails its checks leaves m_parameters as it was.
bool PlatformOpenALSoundBuffer::SetPosition(const PlatformSoundVector& position)
{
    PlatformSound3DParameters parameters = m_parameters;
    parameters.position = position;
    return SetAllParameters(parameters);
}

bool PlatformOpenALSoundBuffer::SetVelocity(const PlatformSoundVector& velocity)
{
    PlatformSound3DParameters parameters = m_parameters;
    parameters.velocity = velocity;
    return SetAllParameters(parameters);
}

bool PlatformOpenALSoundBuffer::SetMinDistance(float distance)
{
    PlatformSound3DParameters parameters = m_parameters;
    // May exceed the stored maximum distance; Apply3D then raises the maximum it passes on and
    // leaves the stored one alone.
    parameters.minDistance = distance;
    return SetAllParameters(parameters);
}

bool PlatformOpenALSoundBuffer::SetMaxDistance(float distance)
{
    PlatformSound3DParameters parameters = m_parameters;
    parameters.maxDistance = distance;
    return SetAllParameters(parameters);
}
