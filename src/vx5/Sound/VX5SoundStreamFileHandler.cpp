// VX5SoundStreamFileHandler: opening the file at its samples, and the file's chunks.
#include "vx5/Sound/VX5SoundStreamFileHandler.h"

#include "vx5/Sound/VX5WaveReader.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5File.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Feeds a streamed sound from an open WAV file, using the file's own position as the read cursor.
// Construction opens the file, finds its data chunk and only then sizes the ring, because the
// chunk size must be cut to the format's blocks. WriteNextChunk carries on from wherever the file
// stands, so Seek moves the file first and then refills the ring from its start. GetPlayPosition
// works backwards from the same file position.
VX5SoundStreamFileHandler::VX5SoundStreamFileHandler(const std::string& path, uint32_t chunkSize)
    : VX5SoundStreamHandlerBase(chunkSize), m_path(path)
{
    // When this throws, the destructor does not run; Open has by then closed a file in which it
    // found no wave data.
    if (!Open())
        VX5_THROW(VX5Exception, VX5FormatString("Error opening streaming sound file: %s", path.c_str()));
    SizeRing();
}

VX5SoundStreamFileHandler::~VX5SoundStreamFileHandler()
{
    Close();
}

bool VX5SoundStreamFileHandler::Open()
{
    if (m_file != nullptr)
        return true;
    VX5SoundManager* manager = VX5SoundManager::GetInstance();
    if (manager == nullptr)
        return false;
    m_file = manager->OpenSoundFile(m_path);
    if (m_file == nullptr)
        return false;
    // On success the file is left at the first sample, so the first WriteNextChunk can read
    // without seeking.
    if (!VX5FindWaveData(*m_file, m_format, m_dataOffset, m_dataSize))
    {
        m_dataOffset = 0;
        m_dataSize = 0;
        Close();
        return false;
    }
    return true;
}

void VX5SoundStreamFileHandler::Close()
{
    // The file is shut down only while the sound manager exists; the pointer is cleared in either
    // case, so a second call does nothing.
    if (m_file != nullptr && VX5SoundManager::GetInstance() != nullptr)
        VX5ShutdownAndDelete(m_file);
    m_file = nullptr;
}

bool VX5SoundStreamFileHandler::WriteNextChunk()
{
    if (m_handle == nullptr || m_file == nullptr)
        return false;
    uint8_t* chunk = nullptr;
    if (!LockChunk(chunk))
        return false;
    // Added in 64 bits, so an offset and size near the 32-bit limit cannot wrap to a small end
    // position.
    const uint64_t dataEnd = static_cast<uint64_t>(m_dataOffset) + m_dataSize;
    uint32_t filled = 0;
    // One chunk may take several passes. With 1000 bytes left of a looping source and a chunk of
    // 4000, it reads 1000, seeks to the data's start, then reads 3000.
    while (filled < m_chunkSize)
    {
        const uint32_t position = m_file->Tell();
        // An empty data chunk gives silence even when looping; otherwise the loop would seek back
        // for ever without filling anything.
        if ((position >= dataEnd && !m_looping) || m_dataSize == 0)
        {
            std::memset(chunk + filled, m_format.bitsPerSample == 8 ? 0x80 : 0, m_chunkSize - filled);
            filled = m_chunkSize;
        }
        else if (position >= m_dataOffset && position < dataEnd)
        {
            const uint32_t count =
                static_cast<uint32_t>(std::min<uint64_t>(dataEnd - position, m_chunkSize - filled));
            const uint32_t got = m_file->ReadRaw(count, chunk + filled);
            // A read of nothing would repeat endlessly. The region is unlocked without
            // FinishChunk, so the write offset and byte counts stay as they were.
            if (got == 0)
            {
                m_handle->UnlockRegion(chunk, m_chunkSize);
                return false;
            }
            filled += got;
        }
        else if (!m_file->Seek(VX5File::SeekStart, static_cast<int32_t>(m_dataOffset)))
        {
            m_handle->UnlockRegion(chunk, m_chunkSize);
            return false;
        }
    }
    FinishChunk(chunk, m_chunkSize);
    return true;
}

void VX5SoundStreamFileHandler::GetName(std::string& name)
{
    name = VX5SoundManager::BareName(m_path);
}

float VX5SoundStreamFileHandler::GetDuration()
{
    if (m_format.avgBytesPerSec == 0)
        return 0.0f;
    return static_cast<float>(m_dataSize) / static_cast<float>(m_format.avgBytesPerSec);
}

bool VX5SoundStreamFileHandler::Seek(float seconds)
{
    if (m_file == nullptr)
        return false;
    // Rounded up first, then down to a block: 0.1f is slightly above 0.1, so at 176400 bytes per
    // second it gives 17641, and with 4-byte blocks 17640.
    const auto bytes = static_cast<uint32_t>(AlignToBlock(
        static_cast<uint64_t>(std::ceil(static_cast<double>(m_format.avgBytesPerSec) * seconds))));
    // A target equal to the data size passes; one beyond it is refused before the file or the ring
    // is touched.
    if (bytes > m_dataSize || !m_file->Seek(VX5File::SeekStart, static_cast<int32_t>(m_dataOffset + bytes)))
        return false;
    // Must come before WriteNextChunk, so that the chunk lands at ring offset 0.
    RestartAt(bytes);
    if (!WriteNextChunk())
        return false;
    m_playCursorLast = 0;
    m_bytesPlayed = bytes;
    return true;
}

bool VX5SoundStreamFileHandler::GetPlayPosition(float& seconds, uint32_t playCursor)
{
    if (m_file == nullptr || m_format.avgBytesPerSec == 0)
        return false;
    const float average = static_cast<float>(m_format.avgBytesPerSec);
    // The bytes read so far less those still waiting in the ring: with 10000 read and 600 ahead of
    // the play cursor, the position is that of byte 9400.
    seconds = static_cast<float>(m_file->Tell() - m_dataOffset) / average -
              static_cast<float>(BytesAhead(playCursor)) / average;
    return true;
}
