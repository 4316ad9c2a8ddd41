// UpdateTestBench: a game folder, the update server and an update machine over them, for the update's tests.
#pragma once

#include "FolderSnapshot.h"
#include "RMLUpdateMachine.h"
#include "RMLUpdateView.h"
#include "TestUpdateKey.h"
#include "TestUpdateServer.h"
#include "platform/PlatformHeadlessMessageBox.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "vx5/VX5AppIdentity.h"
#include "vx5/VX5FileManager.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the machine showed, in order.
class RecordingUpdateView final : public RMLUpdateView
{
public:
    void SetStatusText(const std::wstring& text) override
    {
        if (statusLines.empty() || statusLines.back() != text)
        {
            statusLines.push_back(text);
            if (onStatus)
                onStatus(text);
        }
    }
    void SetDownloadLabel(const std::wstring& text) override { downloadLabel = text; }
    void SetProgress(uint32_t percent) override { progress = percent; }
    void SetPlayEnabled(bool enabled) override { playEnabled = enabled; }
    void Refresh() override {}

    std::vector<std::wstring> statusLines;
    // Called with each new status line, while the machine goes on.
    std::function<void(const std::wstring&)> onStatus;
    std::wstring downloadLabel;
    uint32_t progress = 0;
    bool playEnabled = true;
};

// One start of a program through the machine.
struct StartedProgram
{
    std::string path;
    std::vector<std::string> arguments;
    // The program's content at the moment it was started; empty when there was no file.
    std::string content;
};

/*
 The game folder (with "Quendral.ver" 1.0.0) is the current folder and the user's folders lie in
 a folder of their own for the bench's lifetime. The machine's own file is "launcher", and it is
 made on first use with the settings of the moment (UpdateURL the server's).
*/
class UpdateTestBench
{
public:
    UpdateTestBench();
    ~UpdateTestBench();

    RMLUpdateMachine& Machine();
    // Starts a check and ticks the machine until its timer stops or it posts a quit; false when
    // that takes more than a minute.
    bool RunUpdate();
    // The signed list served for the installed version 1.0.0.
    void Serve(const std::string& list) const;
    std::string GameFile(const std::string& path) const;
    bool GameHas(const std::string& path) const;
    std::wstring FinalStatus() const;

    TempFolder home;
    TempFolder game;
    TestUpdateServer server;
    TestUpdateKey key;
    RecordingUpdateView view;
    PlatformHeadlessMessageBox boxes{[](const std::string&) {}};
    std::vector<StartedProgram> started;
    std::string updateURL;
    bool startSucceeds = true;

private:
    ScopedEnvironment m_environment;
    std::unique_ptr<ScopedCurrentFolder> m_current;
    VX5AppIdentity m_identity{L"Test", L"Test Maker", L"English", L"Test Product"};
    std::unique_ptr<VX5FileManager> m_fileManager;
    std::unique_ptr<VX5Win32FileSystem> m_files;
    std::unique_ptr<RMLUpdateMachine> m_machine;
};
