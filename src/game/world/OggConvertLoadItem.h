// OggConvertLoadItem: the loading step that converts the game's Ogg sounds into the WAV files of the sound cache.
#pragma once

#include "game/world/LoadItem.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

/*
 Two index files of one form drive the conversion: text lines of a decimal 64-bit modification
 time, a TAB, a source path and a line feed. The sound index "cacheindex.txt" in the working
 folder lists the game's Ogg files; the converted-files index "cacheindex.txt" beside the sound
 cache folder "Cache" (in the user's cache folder) lists those already converted.

 Init reads both, queues every source that is not converted at its listed time, writes the
 converted-files index anew (through a temporary file) and keeps it open; each Step converts
 the smallest queued path into the cache folder (its extension replaced by "wav") and appends
 its line to the index, so a conversion that is cut short is simply done again next time.

 Raises "Sound cache index corrupt." (a sound-index line without a TAB), "Bad lexical cast." (a
 time that is not a whole decimal number) and "Sound cache index names a file outside the game
 folder: <path>" (an absolute path or one with a ".." part, which would write outside the
 cache), and the converter's errors.
*/
class OggConvertLoadItem : public LoadItem
{
public:
    // pattern names the sound files the item is for ("*.ogg"); the indexes decide what it converts.
    OggConvertLoadItem(RMApp* application, const std::string& pattern);

    bool Init() override;
    int32_t Step(float* progress) override;
    bool IsDone() override { return m_queue.empty(); }
    std::wstring GetTitle() const override { return GetStatus(); }
    std::wstring GetDetail() const override { return GetProgressText(); }
    // "Strings::LoadingUnpackingSound" while there is anything to convert.
    std::wstring GetStatus() const override;
    // "P%" of the files converted; empty while there is nothing to convert.
    std::wstring GetProgressText() const override;

    const std::string& GetPattern() const { return m_pattern; }
    uint32_t GetWaitingCount() const { return static_cast<uint32_t>(m_queue.size()); }
    uint32_t GetTotal() const { return m_total; }
    const std::filesystem::path& GetCacheFolder() const { return m_cacheFolder; }

    static constexpr const wchar_t* IndexName = L"cacheindex.txt";

private:
    using Index = std::map<std::wstring, int64_t>;
    // Reads an index; a missing file is empty. With strict, a line without a TAB is an error,
    // otherwise it is skipped.
    static Index ReadIndex(const std::filesystem::path& file, bool strict);
    static void RefuseOutsidePath(const std::wstring& path);
    void WriteConvertedIndex(const Index& converted);

    std::string m_pattern;
    Index m_queue;
    std::filesystem::path m_cacheFolder;
    std::filesystem::path m_convertedIndex;
    std::ofstream m_convertedStream;
    uint32_t m_total = 0;
};
