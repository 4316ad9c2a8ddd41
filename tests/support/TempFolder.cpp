// TempFolder: unique folders under the system's temporary folder.
#include "TempFolder.h"

#include "vx5/VX5UTF8Strings.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>

// Creates a uniquely named folder, writes test files below it and deletes the whole tree on
// destruction. The clock reading tells apart folders of different runs, and the shared atomic
// counter those made within one process, even from several threads.
TempFolder::TempFolder()
{
    static std::atomic<uint32_t> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (uint32_t attempt = 0; attempt < 100; ++attempt)
    {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path() /
            ("quendral-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        // create_directory returns false when the folder already exists, so the loop tries again
        // with the next counter value; other errors throw.
        if (std::filesystem::create_directory(candidate))
        {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::wstring TempFolder::WideText() const
{
    return VX5ToWide(Text());
}

void TempFolder::Write(const std::string& relative, const std::string& bytes) const
{
    const std::filesystem::path target = m_path / relative;
    // Creates missing parents, so "a/b/x.txt" needs no preparation; folders that already exist are
    // no error.
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this check covers opening as
    // well.
    if (!out)
        throw std::runtime_error("cannot write " + target.string());
}

void TempFolder::Write(const std::string& relative, const std::vector<uint8_t>& bytes) const
{
    Write(relative, std::string(bytes.begin(), bytes.end()));
}

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
