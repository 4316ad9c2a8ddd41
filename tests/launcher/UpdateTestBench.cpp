// UpdateTestBench: setting up the game folder, the user's folders and the machine.
#include "UpdateTestBench.h"

#include "vx5/VX5UTF8Strings.h"

#include <chrono>
#include <thread>

// Gives an update machine a world of its own: XDG folders under a temporary home, a game folder as
// the current folder, and a local server. Machine() builds the machine on first use, so a test
// changes updateURL or the public key before that call. RunUpdate then stands in for the window's
// timer by calling OnTimer itself, and the view, the boxes and the started programs record what
// happened.
UpdateTestBench::UpdateTestBench()
{
    m_environment.Set("XDG_DATA_HOME", (home.Path() / "data").string());
    m_environment.Set("XDG_CONFIG_HOME", (home.Path() / "config").string());
    m_environment.Set("XDG_CACHE_HOME", (home.Path() / "cache").string());
    game.Write("Quendral.ver", "1.0.0\n");
    m_current = std::make_unique<ScopedCurrentFolder>(game.Path());
    updateURL = server.URL();
}

UpdateTestBench::~UpdateTestBench()
{
    // The machine holds plain pointers to the file manager and the file system, so it must go
    // before them.
    m_machine.reset();
    m_fileManager.reset();
    m_files.reset();
}

RMLUpdateMachine& UpdateTestBench::Machine()
{
    if (m_machine == nullptr)
    {
        m_files = std::make_unique<VX5Win32FileSystem>(L"");
        m_fileManager = std::make_unique<VX5FileManager>(&m_identity);
        m_fileManager->Init();
        m_fileManager->Mount(new VX5Win32FileSystem(L""), 0);
        RMLUpdateSetup setup;
        setup.files = m_files.get();
        setup.fileManager = m_fileManager.get();
        setup.ownFileName = L"launcher";
        setup.ownPath = VX5ToWide((game.Path() / "launcher").string());
        setup.updateURL = updateURL;
        setup.publicKey = key.PublicKey();
        setup.view = &view;
        setup.boxes = &boxes;
        setup.applicationName = "Test";
        // Reads the program's file now, as it may change after the start. The result is looked up
        // at each call, so a test can make a start fail even after the machine was built.
        setup.startProgram = [this](const std::string& path, const std::vector<std::string>& arguments)
        {
            started.push_back({path, arguments, ReadWholeFile(game.Path() / path)});
            return startSucceeds;
        };
        m_machine = std::make_unique<RMLUpdateMachine>(setup);
        // The second value is the idle limit in seconds, which lets a silent server fail well
        // within RunUpdate's minute.
        m_machine->GetClient().SetTimeouts(5, 2);
    }
    return *m_machine;
}

bool UpdateTestBench::RunUpdate()
{
    RMLUpdateMachine& machine = Machine();
    machine.OnUpdate();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // A posted quit ends the loop even while the timer still runs.
    while (machine.IsTimerRunning() && !machine.IsQuitPosted())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        machine.OnTimer();
    }
    return true;
}

void UpdateTestBench::Serve(const std::string& list) const
{
    // The version matches the "Quendral.ver" that the constructor wrote.
    server.SetCheckReply("1.0.0", key.Sign(list));
}

std::string UpdateTestBench::GameFile(const std::string& path) const
{
    return ReadWholeFile(game.Path() / path);
}

bool UpdateTestBench::GameHas(const std::string& path) const
{
    // With an error code, a failing lookup counts as an absent file and does not throw.
    std::error_code error;
    return std::filesystem::exists(game.Path() / path, error);
}

std::wstring UpdateTestBench::FinalStatus() const
{
    return view.statusLines.empty() ? std::wstring() : view.statusLines.back();
}
