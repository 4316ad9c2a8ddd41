// VX5OggWaveCache: the sound cache of WAV files decoded from Ogg Vorbis files, marked with their comments.
#pragma once

#include "platform/PlatformSoundTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class VX5File;
class VX5FileManager;
class VX5OggDecoder;

// An Ogg file decoded whole into memory: what its cache file holds.
struct VX5DecodedOgg
{
    std::string comments;
    uint16_t channels = 0;
    uint32_t rate = 0;
    std::vector<uint8_t> samples;

    // The format that the cache file's "fmt " chunk reads as.
    PlatformWaveFormat GetFormat() const;
};

// Sounds ship as Ogg Vorbis but play from 16-bit PCM WAV files, decoded once into the sound cache
// folder (the user's cache folder joined with "Cache") under the Ogg file's relative path with the
// extension "wav". A cache file is
//   "RIFF" size "WAVE"  "list" size "adtl" "note" size cue-id(0) comments [pad]
//   "fmt " 16 PCM channels rate bytes/s block 16  "data" size samples
// where the comments are the Ogg file's user comments, each ended by a line feed (by convention
// the encoding date), so that a cache file made from an older version of its Ogg file can be told
// apart. Conversions write a temporary file beside the cache file and rename it over the cache
// file only when complete, so a failed conversion never leaves a partial cache file.
//
// Every failure is a VX5Exception with the texts below; Ogg paths are files on disk (UTF-8 via
// the wide path), wav paths are written and read on disk as given.
class VX5OggWaveCache
{
public:
    // files gives the cache folder; it may be null when only explicit wav paths are used.
    explicit VX5OggWaveCache(VX5FileManager* files);

    std::wstring GetCacheFolder() const;
    // The cache folder joined with oggPath ("\" read as "/"), the extension changed to "wav".
    std::wstring GetCachePath(const std::wstring& oggPath) const;

    // Raises "Could not open ogg file '%s' for reading.", "%s is not a valid ogg file.", "Could not
    // open wav file '%s' for writing.", "Ogg file does not contain comments. '%s'. ..." (nothing is
    // left behind), "Error found while decoding ogg vorbis file '%s'.", "Variable sample rate found
    // in ogg file '%s'." and "Could not write wav file '%s'.".
    void ConvertOggToWave(const std::wstring& oggPath, const std::wstring& wavPath);
    // True when the cache file's comments and format match the Ogg file's; false when either file
    // is missing. Raises "%s is not a valid ogg file." and the two "Error comparing ogg and wave
    // files. ... has no comments." errors.
    bool IsWaveCacheCurrent(const std::wstring& oggPath, const std::wstring& wavPath);
    // Of oggPaths, those whose cache file (GetCachePath) is missing or not current, in order.
    std::vector<std::wstring> ListWaiting(const std::vector<std::wstring>& oggPaths);
    size_t CountWaiting(const std::vector<std::wstring>& oggPaths) { return ListWaiting(oggPaths).size(); }
    // Decodes the whole Ogg file into memory, for a sound played at once; raises the errors of
    // ConvertOggToWave's reading and decoding, and "Ogg file '%s' decodes to more than a wave file
    // can hold." Nothing is written: the cache file stays the loading step's to make.
    VX5DecodedOgg DecodeOgg(const std::wstring& oggPath);
    // Converts one Ogg file into its cache path.
    void Convert(const std::wstring& oggPath) { ConvertOggToWave(oggPath, GetCachePath(oggPath)); }

    // The walk of IsWaveCacheCurrent over an open cache file (from offset 12) against an Ogg file's
    // comments, channels and rate; the paths only name the files in the errors.
    static bool IsCacheFileOf(VX5File& wav, const std::string& comments, uint32_t channels, uint32_t rate,
                              const std::wstring& oggPath, const std::wstring& wavPath);
    // The note text of a cache file made from the decoder's file.
    static std::string OggCommentText(const VX5OggDecoder& decoder);

private:
    VX5FileManager* m_files;
};
