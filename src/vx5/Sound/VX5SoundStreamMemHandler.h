// VX5SoundStreamMemHandler: streams one cached sound's samples from memory, looping or ending in silence.
#pragma once

#include "vx5/Sound/VX5SoundStreamHandlerBase.h"

class VX5Sound;

// The sound belongs to the sound manager; the handler asks for its samples and caches it on the
// calling thread when made.
class VX5SoundStreamMemHandler : public VX5SoundStreamHandlerBase
{
public:
    VX5SoundStreamMemHandler(VX5Sound* sound, uint32_t chunkSize);

    bool WriteNextChunk() override;
    void GetName(std::string& name) override;
    bool IsFinished() override;
    float GetDuration() override;
    bool Seek(float seconds) override;
    bool GetPlayPosition(float& seconds, uint32_t playCursor) override;
    uint32_t GetTotalBytes() override;

private:
    VX5Sound* m_sound;
    uint32_t m_readOffset = 0;
};
