// VirtualDisplay: the environment checks and the script that runs tests under Xvfb.
#include "VirtualDisplay.h"

#include "support/ScopedEnvironment.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace
{
// The server picks a free display number and tells it when it is ready, so runs at the same time
// do not collide. Without -noreset the server would start over whenever its last client leaves,
// and a window opened at that moment would find no display.
constexpr const char* VirtualDisplayScript = R"(
folder=$(mktemp -d) || exit 1
Xvfb -displayfd 3 -screen 0 "$3" -noreset -nolisten tcp 3>"$folder/display" 2>"$folder/log" &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$folder"' EXIT
for attempt in $(seq 200); do
  [ -s "$folder/display" ] && break
  sleep 0.05
done
if [ ! -s "$folder/display" ]; then
  echo "The virtual display did not start:"; cat "$folder/log"; exit 1
fi
# The child runs every case of its filter: a shard's settings, when ctest runs the parent as one
# shard of its program, would leave it only a share of them.
env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX -u GTEST_SHARD_STATUS_FILE \
  DISPLAY=:$(cat "$folder/display") QUENDRAL_VIRTUAL_DISPLAY=1 "$1" --gtest_filter="$2"
)";
} // namespace

bool HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return true;
    }
    return false;
}

std::filesystem::path FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    if (path == nullptr)
        return {};
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':'))
    {
        if (folder.empty())
            continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return {};
}

int RunTestsUnderVirtualDisplay(const std::string& filter, const std::string& screen)
{
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    // A name of its own, so that runs at the same time do not share the script.
    std::random_device random;
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() /
        ("quendral-virtual-display-" + std::to_string(random()) + "-" + std::to_string(random()) + ".sh");
    {
        std::ofstream out(script);
        out << VirtualDisplayScript;
        if (!out.good())
            return -1;
    }
    const std::string command =
        "sh '" + script.string() + "' '" + self.string() + "' '" + filter + "' '" + screen + "'";
    const int status = std::system(command.c_str());
    std::filesystem::remove(script);
    return status;
}

int RunDrawingTestsUnderVirtualDisplay(const std::string& filter)
{
    const char* options = std::getenv("ASAN_OPTIONS");
    ScopedEnvironment environment;
    environment.Set("ASAN_OPTIONS", std::string(options != nullptr ? options : "") + ":fast_unwind_on_malloc=0");
    return RunTestsUnderVirtualDisplay(filter, "1024x768x24");
}
