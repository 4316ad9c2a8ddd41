// VX5WaveReader: reading RIFF WAVE files chunk by chunk: the format, the samples, where they start.
#pragma once

#include "platform/PlatformSoundTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class VX5File;

// A wave file is one or more RIFF forms of little-endian chunks; the first "WAVE" form with a
// "fmt " and a "data" chunk counts. Chunk sizes are taken as they are, without the even padding
// of the RIFF rules, and every size is checked against what is left of the file before it is
// used, so that a damaged file can neither send the reader past its end nor make it allocate
// more than the file holds.

// Reads a "fmt " chunk of size bytes at the file's position into format: 16 or 18 bytes are
// completed to the extensible PCM record (tag 0xFFFE, extension 22, valid bits = bits, mask 0,
// the PCM sub-format), the rest skipped; 40 bytes are taken as they are. False for any other size
// (nothing read) or a file too short.
bool VX5ReadWaveFormatChunk(VX5File& file, uint32_t size, PlatformWaveFormat& format);
// Completes the plain record of a 16- or 18-byte "fmt " chunk to the extensible PCM record, as
// that reader does.
void VX5CompletePlainWaveFormat(PlatformWaveFormat& format);

// The loader's walk: clears format, dataSize and *data, then takes the first "fmt " chunk and the
// first "data" chunk after it. With data null it stops at the "data" chunk (its size is all that
// is wanted); otherwise it reads the samples into *data. Answers true when a format was found and,
// when data were wanted, read. Raises "Unrecognized Wave Format: %s" (path) for a "fmt " chunk of
// another size; a "data" chunk running past the file's end answers false.
bool VX5ReadWave(VX5File& file, const std::string& path, PlatformWaveFormat& format, uint32_t& dataSize,
                 std::vector<uint8_t>* data);

// The stream's walk: takes every "fmt " chunk met and stops at the first "data" chunk with the
// file at its first sample, giving its position and size. False (offset and size 0) when no RIFF
// form is left with one, or a "fmt " chunk has another size.
bool VX5FindWaveData(VX5File& file, PlatformWaveFormat& format, uint32_t& dataOffset, uint32_t& dataSize);
