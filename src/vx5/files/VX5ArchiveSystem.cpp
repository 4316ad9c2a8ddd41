// VX5ArchiveSystem: reading and checking an archive's directory, finding, loading and listing entries.
#include "vx5/files/VX5ArchiveSystem.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5ArchiveIStreamBufNonStream.h"
#include "vx5/files/VX5Buffer.h"

#include <cstring>
#include <memory>

namespace
{
// Reads an archive's directory into memory once, then answers lookups and listings from it and
// goes back to the archive file only for entry bytes. The constructor loads the file through the
// host and ReadDirectory checks every length and offset against the file's size before use.
// FindEntry looks names up in a map that holds indexes into the entry list, and LoadFile and Open
// both copy the bytes through ReadEntry. The lock guards the shared file handle and its position,
// in ReadEntry and Shutdown.
constexpr uint32_t HeaderSize = 15;
// Name length, offset and size: the least an entry takes in the directory.
constexpr uint32_t EntryFixedSize = 12;

bool IsSeparator(int32_t c)
{
    return c == '/' || c == '\\';
}

// A character as names compare it. Both separators become one value, so that the order stays
// consistent (a name with "\" sorts where the same name with "/" does).
int32_t FoldEntryChar(int32_t c)
{
    // Taking the low 8 bits as signed gives narrow and wide characters the same value: the byte
    // 0xC3 becomes -61 and so sorts before ASCII. Only A to Z change case.
    c = static_cast<int8_t>(c & 0xFF);
    if (c >= 'A' && c <= 'Z')
        c += 'a' - 'A';
    if (c == '\\')
        c = '/';
    return c;
}

bool EntryCharsEqual(int32_t a, int32_t b)
{
    return FoldEntryChar(a) == FoldEntryChar(b);
}
} // namespace

bool VX5ArchiveSystem::EntryNameLess::operator()(const std::string& a, const std::string& b) const
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
    {
        const int32_t x = FoldEntryChar(static_cast<unsigned char>(a[i]));
        const int32_t y = FoldEntryChar(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y;
    }
    // When one name is the beginning of the other the shorter sorts first, so "data" comes before
    // "data/a". Names of equal length that fold alike are neither less, which the map takes as the
    // same key.
    return a.size() < b.size();
}

VX5ArchiveSystem::VX5ArchiveSystem(VX5FileSystem* host, const std::wstring& root,
                                   const std::string& archivePath)
    : VX5FileSystem(root), m_host(host), m_archivePath(archivePath)
{
    // Returning early leaves m_initialized false, so lookups find nothing and List answers false.
    if (m_host == nullptr || m_archivePath.empty())
        return;
    m_archive = m_host->LoadFile(VX5FileReference(m_archivePath, 0, 0), OpenRead | OpenBinary);
    if (m_archive == nullptr)
        return;
    try
    {
        m_initialized = ReadDirectory();
    }
    catch (...)
    {
        // The destructor does not run for an object whose constructor throws, so the archive file
        // must be released here.
        Shutdown();
        throw;
    }
}

VX5ArchiveSystem::~VX5ArchiveSystem()
{
    Shutdown();
}

void VX5ArchiveSystem::RaiseDamaged(const std::wstring& fault) const
{
    VX5_THROW(VX5Exception, L"Archive " + VX5ToWide(m_archivePath) + L" is damaged: " + fault);
}

bool VX5ArchiveSystem::ReadDirectory()
{
    VX5File& file = *m_archive;
    const uint64_t fileSize = file.GetSize();
    file.Seek(VX5File::SeekStart, 0);
    const uint32_t magic = file.ReadUInt32();
    // This test comes before the size check, so a short file of another kind is answered with
    // false and not reported as damaged.
    if (file.GetState() != VX5File::StateOk || magic != Magic)
        return false;
    if (fileSize < HeaderSize)
        RaiseDamaged(L"the header is cut short.");
    // The three bytes and the u32 are skipped; with the magic and the count they make up the
    // header's 4 + 3 + 4 + 4 = 15 bytes.
    file.ReadUInt8();
    file.ReadUInt8();
    file.ReadUInt8();
    file.ReadUInt32();
    const uint32_t count = file.ReadUInt32();
    if (file.GetState() != VX5File::StateOk)
        RaiseDamaged(L"the header cannot be read.");

    uint64_t left = fileSize - HeaderSize;
    // Bounding the count first keeps a damaged value from driving the reserve below. A file of 135
    // bytes leaves 120 after the header, room for 10 entries at most.
    if (count > left / EntryFixedSize)
        RaiseDamaged(L"its entry count (" + std::to_wstring(count) + L") does not fit in the file.");

    m_entries.clear();
    m_directory.clear();
    m_entries.reserve(count);
    std::string name;
    for (uint32_t i = 0; i < count; ++i)
    {
        const std::wstring which = L"entry " + std::to_wstring(i) + L" ";
        // Earlier names may have used up the space the count check allowed for. At least 12 bytes
        // here also keep the subtractions below from wrapping.
        if (left < EntryFixedSize)
            RaiseDamaged(which + L"lies past the end of the file.");
        const uint32_t length = file.ReadUInt32();
        left -= 4;
        // Eight bytes stay set aside for the offset and size: with 20 left before the length
        // field, 16 remain after it and the name may take 8.
        if (file.GetState() != VX5File::StateOk || length > left - 8)
            RaiseDamaged(which + L"has a name longer than the rest of the file.");
        name.assign(length, '\0');
        if (length > 0 && file.ReadRaw(length, name.data()) != length)
            RaiseDamaged(which + L"cannot be read.");
        left -= length;
        // Cuts the name at its first zero byte; the file position and left have already moved by
        // the full stored length.
        name.resize(strnlen(name.data(), length));

        Entry entry;
        entry.offset = file.ReadUInt32();
        entry.size = file.ReadUInt32();
        left -= 8;
        if (file.GetState() != VX5File::StateOk)
            RaiseDamaged(which + L"cannot be read.");
        // Subtracting instead of adding keeps the sum from wrapping: offset 0xFFFFFFF0 plus size
        // 0x20 would be 0x10 in 32 bits. An empty entry may sit exactly at the end of the file.
        if (entry.offset > fileSize || entry.size > fileSize - entry.offset)
            RaiseDamaged(which + L"has data past the end of the file.");
        // Listed names are asked for again by their UTF-8 encoding: a name that does not encode
        // back to its own bytes (an overlong form) could be listed but never found.
        bool decoded = true;
        try
        {
            entry.wideName = VX5ToWide(name);
        }
        catch (const VX5UnicodeException&)
        {
            decoded = false;
        }
        if (!decoded || VX5ToNarrow(entry.wideName) != name)
            RaiseDamaged(which + L"has a name that is not UTF-8 text.");
        entry.name = name;
        // The index is the one the entry gets from the push_back that follows, so this must come
        // first. emplace leaves an existing key alone, which is how the first of two equal names
        // wins.
        m_directory.emplace(entry.name, m_entries.size());
        m_entries.push_back(std::move(entry));
    }
    return true;
}

bool VX5ArchiveSystem::Shutdown()
{
    // Waits for a read in progress, so the file is not deleted under it.
    std::lock_guard<std::mutex> lock(m_readLock);
    if (m_archive != nullptr)
    {
        if (m_archive->GetOwner() != nullptr)
            m_archive->Close();
        delete m_archive;
        m_archive = nullptr;
    }
    // The entry list itself stays in memory; this flag is what hides it from lookups and listing.
    m_initialized = false;
    return true;
}

// The pointer leads into m_entries, which does not change after construction, so it stays valid as
// long as the system does.
const VX5ArchiveSystem::Entry* VX5ArchiveSystem::FindEntry(const std::wstring& path) const
{
    if (!m_initialized || path.empty())
        return nullptr;
    const auto found = m_directory.find(VX5ToNarrow(path));
    return found == m_directory.end() ? nullptr : &m_entries[found->second];
}

bool VX5ArchiveSystem::Exists(const std::wstring& path)
{
    return Exists(VX5ToNarrow(path));
}

bool VX5ArchiveSystem::Exists(const std::string& path)
{
    return m_initialized && m_directory.find(path) != m_directory.end();
}

VX5Buffer* VX5ArchiveSystem::ReadEntry(const Entry& entry)
{
    // The buffer is allocated before the lock is taken, so other readers do not wait for it, and
    // it is freed if anything below raises.
    auto buffer = std::make_unique<VX5Buffer>(this);
    buffer->Allocate(entry.size, 0);
    std::lock_guard<std::mutex> lock(m_readLock);
    // Checked again under the lock, because Shutdown may have run since the entry was found.
    if (m_archive == nullptr)
        VX5_THROW(VX5Exception, L"Invalid filename or archive system is not initialized.");
    if (entry.size > 0)
    {
        // The directory was checked against the file's size: a short read means the file changed.
        if (!m_archive->Seek(VX5File::SeekStart, static_cast<int32_t>(entry.offset)) ||
            m_archive->ReadRaw(entry.size, buffer->GetData()) != entry.size)
            RaiseDamaged(L"entry " + entry.wideName + L" cannot be read whole.");
    }
    return buffer.release();
}

VX5File* VX5ArchiveSystem::LoadFile(const VX5FileReference& reference, uint32_t flags)
{
    if ((flags & (OpenWrite | OpenAppend)) != 0)
        return nullptr;
    const Entry* entry = FindEntry(reference.path);
    if (entry == nullptr)
        return nullptr;
    return ReadEntry(*entry);
}

VX5IStream VX5ArchiveSystem::Open(const VX5FileReference& reference)
{
    if (!m_initialized || reference.path.empty())
        VX5_THROW(VX5Exception, L"Invalid filename or archive system is not initialized.");
    const Entry* entry = FindEntry(reference.path);
    if (entry == nullptr)
        VX5_THROW(VX5Exception, L"Invalid file");
    return VX5IStream(new VX5ArchiveIStreamBufNonStream(ReadEntry(*entry)));
}

uint32_t VX5ArchiveSystem::CloseFile(VX5File*)
{
    return CloseClosed;
}

bool VX5ArchiveSystem::List(const std::wstring& pattern, const std::wstring&, bool, FileNameInserterBase& out)
{
    if (!m_initialized)
        return false;
    const size_t star = pattern.find_last_of(L'*');
    const bool wildcard = star != std::wstring::npos;
    const std::wstring suffix = wildcard ? pattern.substr(star + 1) : pattern;
    for (const Entry& entry : m_entries)
    {
        const std::wstring& name = entry.wideName;
        if (name.size() < suffix.size())
            continue;
        // The suffix is compared against the tail of the name. For "globals.xnt" and
        // "data/globals.xnt" start is 5 and the character before it is '/', so the plain name
        // matches; "myglobals.xnt" fails that separator test.
        const size_t start = name.size() - suffix.size();
        bool match = true;
        for (size_t i = 0; i < suffix.size() && match; ++i)
            match = EntryCharsEqual(static_cast<int32_t>(name[start + i]), static_cast<int32_t>(suffix[i]));
        // A plain name must be the whole last part of the entry's name, not the tail of another.
        if (match && !wildcard && start > 0 && !IsSeparator(static_cast<int32_t>(name[start - 1])))
            match = false;
        if (match)
            out.Insert(VX5FileReference(name, GetID(), 0));
    }
    return true;
}
