// OggConvertLoadItem: the two cache indexes, the conversion queue and one conversion a step.
#include "game/world/OggConvertLoadItem.h"

#include "game/app/RMApp.h"
#include "vx5/Sound/VX5OggWaveCache.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5LexicalCast.h"

#include <charconv>
#include <system_error>

namespace
{
// Converts the Ogg files whose listed time differs from the one noted at their last conversion.
// Init compares the two indexes, fills m_queue and leaves m_convertedStream open for appending;
// Step then works on the queue's first entry. Before Init the queue is empty, so IsDone already
// answers true and a Step converts nothing. m_total stays at the count Init queued, and the
// progress and the percentage follow from it and the shrinking queue.
std::filesystem::path PathOf(const std::wstring& text)
{
    return std::filesystem::path(VX5ToNarrow(text));
}

// A source path as the disk names it: "\" read as "/".
std::wstring DiskPath(std::wstring path)
{
    for (wchar_t& c : path)
        if (c == L'\\')
            c = L'/';
    return path;
}

// A stamp of decimal digits only; false for anything else.
bool ReadStamp(const std::string& text, int64_t& stamp)
{
    // from_chars alone would take a minus sign, so "-5" is refused here.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // A number too large for 64 bits passes the digit test but sets error here, and its line is
    // skipped.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stamp);
    return error == std::errc() && end == text.data() + text.size();
}

// Both writers of the converted-files index use this, which keeps its lines in the form ReadIndex
// splits.
std::string IndexLine(int64_t time, const std::wstring& path)
{
    return std::to_string(time) + "\t" + VX5ToNarrow(path) + "\n";
}
} // namespace

OggConvertLoadItem::OggConvertLoadItem(RMApp* application, const std::string& pattern)
    : LoadItem(application), m_pattern(pattern)
{
}

OggConvertLoadItem::Index OggConvertLoadItem::ReadIndex(const std::filesystem::path& file, bool strict)
{
    Index index;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (in && std::getline(in, line))
    {
        // The file is opened in binary, so a CRLF line keeps its CR; left in, it would become part
        // of the path and no lookup would match.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The first TAB divides the line. A blank line has none, so it is an error in the strict
        // index too.
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
        {
            if (strict)
                VX5_THROW(VX5Exception, L"Sound cache index corrupt.");
            continue;
        }
        int64_t time = 0;
        if (strict)
            time = VX5LexicalCast<int64_t>(line.substr(0, tab));
        else if (!ReadStamp(line.substr(0, tab), time))
            // The machine's index is this program's own cache: a damaged line only means that its
            // file is converted again.
            continue;
        const std::wstring path = VX5ToWide(line.substr(tab + 1));
        if (strict)
            RefuseOutsidePath(path);
        // When a path is listed twice, the later line wins.
        index[path] = time;
    }
    return index;
}

void OggConvertLoadItem::RefuseOutsidePath(const std::wstring& path)
{
    // Tested in the form with "/", so that "..\a.ogg" falls into parts on every platform. Parts
    // are compared whole: "a..b.ogg" passes, while "x/../a.ogg" is refused although it would stay
    // inside.
    const std::filesystem::path disk = PathOf(DiskPath(path));
    bool outside = path.empty() || disk.is_absolute() || disk.has_root_name() || disk.has_root_directory();
    for (const std::filesystem::path& part : disk)
        outside = outside || part == "..";
    if (outside)
        VX5_THROW(VX5Exception, L"Sound cache index names a file outside the game folder: " + path);
}

bool OggConvertLoadItem::Init()
{
    VX5FileManager* files = m_application != nullptr ? m_application->GetFileManager() : nullptr;
    if (files == nullptr)
        VX5_THROW(VX5Exception, L"The sound cache needs the file manager.");
    const std::filesystem::path userCache = PathOf(files->GetCacheFolder());
    m_cacheFolder = userCache / "Cache";
    m_convertedIndex = userCache / VX5ToNarrow(IndexName);

    Index converted = ReadIndex(m_convertedIndex, false);
    m_queue.clear();
    for (const auto& [path, time] : ReadIndex(PathOf(IndexName), true))
    {
        const auto done = converted.find(path);
        if (done != converted.end() && done->second == time)
            continue;
        // Listed at 200 but converted at 100, a file loses its old line here and is queued with
        // 200. Entries the sound index no longer names stay in converted and are written back.
        if (done != converted.end())
            converted.erase(done);
        m_queue.emplace(path, time);
    }
    WriteConvertedIndex(converted);
    m_total = static_cast<uint32_t>(m_queue.size());
    return true;
}

void OggConvertLoadItem::WriteConvertedIndex(const Index& converted)
{
    std::error_code error;
    // This also creates the parent folder, where the index itself lives. A failure is not tested
    // here; without the folder the write below fails and throws.
    std::filesystem::create_directories(m_cacheFolder, error);
    const std::filesystem::path partial = m_convertedIndex.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        for (const auto& [path, time] : converted)
            out << IndexLine(time, path);
        // Pushes out the buffered lines so that a failed write shows in the stream's state before
        // it is tested.
        out.flush();
        if (!out)
            VX5_THROW(VX5Exception, L"Could not write the sound cache index " + VX5ToWide(partial.string()) + L".");
    }
    // The old index stays whole until this point. The block above has closed the partial file,
    // which Windows can require before a rename.
    std::filesystem::rename(partial, m_convertedIndex, error);
    if (error)
        VX5_THROW(VX5Exception, L"Could not write the sound cache index " + VX5ToWide(m_convertedIndex.string()) +
                                    L": " + VX5ToWide(error.message()));
    // Closing a stream that was never opened sets its fail bit, which clear removes. Opening has
    // to follow the rename, so that the lines are appended to the new file.
    m_convertedStream.close();
    m_convertedStream.clear();
    m_convertedStream.open(m_convertedIndex, std::ios::binary | std::ios::app);
}

int32_t OggConvertLoadItem::Step(float* progress)
{
    if (!m_queue.empty())
    {
        const auto [path, time] = *m_queue.begin();
        VX5OggWaveCache cache(m_application->GetFileManager());
        const std::wstring source = DiskPath(path);
        const std::wstring target = cache.GetCachePath(source);
        std::error_code error;
        std::filesystem::create_directories(PathOf(target).parent_path(), error);
        cache.ConvertOggToWave(source, target);
        // Written only after the conversion has returned; if that throws, the entry stays queued
        // and unlisted. The path goes in as the sound index spells it, not as source, because Init
        // looks it up by that spelling.
        m_convertedStream << IndexLine(time, path);
        m_convertedStream.flush();
        m_queue.erase(m_queue.begin());
    }
    if (progress != nullptr)
        *progress = m_total == 0 ? 1.0f : static_cast<float>(m_total - m_queue.size()) / static_cast<float>(m_total);
    return 1;
}

std::wstring OggConvertLoadItem::GetStatus() const
{
    return m_total != 0 ? GameString("Strings::LoadingUnpackingSound") : std::wstring();
}

std::wstring OggConvertLoadItem::GetProgressText() const
{
    if (m_total == 0)
        return std::wstring();
    const uint32_t left = static_cast<uint32_t>(m_queue.size());
    // Whole-number division rounds down: 1 of 3 files done shows 33%, and 100% appears only with
    // an empty queue.
    return std::to_wstring((m_total - left) * 100 / m_total) + L"%";
}
