// Every test program keeps the user's folders (settings, saved games, caches) in a folder of its own
// for its run. Closing a game scene or an application writes the user's "Settings.xml", and without
// this a test that never chose its folders wrote into the real home: the developer's own settings
// changed, and shards running side by side read and wrote one shared file.
//
// A test that needs particular folders still sets the variables itself. A test program started by
// another (a display test's child) keeps the folders its parent chose for it.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace
{
constexpr const char* MarkerVariable = "QUENDRAL_TEST_PROCESS_HOME";

class ProcessHome
{
public:
    ProcessHome()
    {
        if (std::getenv(MarkerVariable) != nullptr)
            return;
        std::string pattern = (std::filesystem::temp_directory_path() / "quendral-test-home-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort(); // nowhere private to keep the settings: running on would touch the real home
        m_root = pattern;
        m_owner = getpid();
        setenv(MarkerVariable, pattern.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_root / "cache").c_str(), 1);
    }

    ~ProcessHome()
    {
        if (m_root.empty() || getpid() != m_owner)
            return;
        std::error_code ignored; // a folder left in the temporary folder harms nothing
        std::filesystem::remove_all(m_root, ignored);
    }

    ProcessHome(const ProcessHome&) = delete;
    ProcessHome& operator=(const ProcessHome&) = delete;

private:
    std::filesystem::path m_root;
    pid_t m_owner = 0;
};

const ProcessHome g_processHome;
} // namespace
