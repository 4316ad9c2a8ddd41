// VX5SoundStreamFileHandler: streams a WAV file's data chunk, looping or ending in silence.
#pragma once

#include "vx5/Sound/VX5SoundStreamHandlerBase.h"

#include <string>

class VX5File;

// The file is looked up as the WAV loader looks up sounds (the mounted file systems, then below
// the sound cache folder) and stays open while the handler lives.
class VX5SoundStreamFileHandler : public VX5SoundStreamHandlerBase
{
public:
    // Raises "Error opening streaming sound file: %s" when the file cannot be opened or holds no
    // WAVE data.
    VX5SoundStreamFileHandler(const std::string& path, uint32_t chunkSize);
    ~VX5SoundStreamFileHandler() override;

    bool WriteNextChunk() override;
    // The bare file name of the path.
    void GetName(std::string& name) override;
    bool IsFinished() override { return !m_looping && m_bytesPlayed >= m_dataSize; }
    float GetDuration() override;
    bool Seek(float seconds) override;
    bool GetPlayPosition(float& seconds, uint32_t playCursor) override;
    uint32_t GetTotalBytes() override { return m_dataSize; }

    uint32_t GetDataOffset() const { return m_dataOffset; }

private:
    bool Open();
    void Close();

    std::string m_path;
    VX5File* m_file = nullptr;
    uint32_t m_dataOffset = 0;
    uint32_t m_dataSize = 0;
};
