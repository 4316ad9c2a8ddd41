// RMLApp: the launcher's application: its engine services, its own file, and the self-update command-line modes.
#pragma once

#include "RMLCommandLine.h"
#include "platform/PlatformMessageBox.h"
#include "vx5/VX5App.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the launcher takes from outside; tests replace each of them.
struct RMLAppServices
{
    // The boxes of the two modes; null for the platform's own service.
    PlatformMessageBox* boxes = nullptr;
    // Waits between attempts (milliseconds); empty for a real sleep.
    std::function<void(uint32_t)> wait;
    // Starts a program without waiting (path, arguments after it); empty for PlatformStartProgram.
    std::function<bool(const std::string&, const std::vector<std::string>&)> startProgram;
    // The launcher's own program file; empty for the running program's.
    std::wstring ownPath;
};

/*
 The launcher's engine application. Its constructor reads the command line and carries out one of
 the two self-update modes before any window exists:

 - "copy" PATH: the launcher runs from the staging folder after an update brought a new launcher.
   It writes its own file over PATH (10 attempts a second apart, then a Retry/Cancel box, again and
   again until the copy succeeds or the user cancels), makes it executable, starts PATH with
   "remove" ".update" "remove" ".archive" and posts a quit with 0. PATH must be the launcher of the
   current folder (the game folder) and the running program must be the one in its staging folder;
   any other value is refused with a box and a quit with 1, so the mode cannot overwrite anything
   else. A failed start is reported.
 - "remove" FOLDER (several allowed): deletes each folder (10 attempts a second apart, then a
   Retry/Cancel box; Cancel notes it in the closing box of manual steps), then the launcher goes on
   normally. Only ".update" and ".archive" of the current folder are accepted (not links); other
   values are refused and listed in that box.

 Without either it does nothing more. "copy" wins over "remove". The keys "user" and "domain" of an
 account to run the modes under are read but not used: nothing starts the launcher with one and
 the system offers no account switch to an ordinary program.

 Init sets the identity texts (those of the game program, so that both share the user's settings
 folder), makes the file manager, mounts the loose files of the current folder under "DFLT", loads
 the four language tables and makes the expression manager. All of it runs on the main thread.
*/
class RMLApp : public VX5App
{
public:
    // The exit code the launcher ends with after a refused mode.
    static constexpr int32_t ExitRefused = 1;

    RMLApp(InstanceHandle instance, const std::vector<std::wstring>& arguments,
           const RMLAppServices& services = RMLAppServices());

    // 1 when ready; 0 when the file manager's initialisation fails (no file manager is kept).
    // Raises VX5Exception when the expression manager cannot be made ready, and passes on the
    // language loader's errors.
    uint32_t Init() override;

    const std::wstring& GetOwnPath() const { return m_ownPath; }
    const std::wstring& GetOwnFileName() const { return m_ownFileName; }
    VX5Win32FileSystem& GetFileSystem() { return m_fileSystem; }
    // The code the program ends with once a quit has been posted.
    int32_t GetExitCode() const { return m_exitCode; }

    // Whether the path names the launcher of the current folder, and the running program is the
    // one in the current folder's staging folder.
    bool IsOwnInstallTarget(const std::wstring& path) const;
    // Whether the folder is one the update made in the current folder.
    static bool IsUpdateFolder(const std::wstring& folder);

private:
    void RunCopyMode(const std::wstring& target);
    void RunRemoveMode(const std::vector<std::wstring>& folders);
    // Tries the operation 10 times a second apart; then asks Retry or Cancel. False after Cancel.
    bool Attempt(const std::function<bool()>& operation, const std::string& caption, const std::string& text);
    void Wait(uint32_t milliseconds) const;
    PlatformMessageBox& Boxes();
    void PostQuit(int32_t code);

    RMLAppServices m_services;
    std::unique_ptr<PlatformMessageBox> m_ownBoxes;
    VX5Win32FileSystem m_fileSystem;
    std::wstring m_ownPath;
    std::wstring m_ownFileName;
    int32_t m_exitCode = 0;
};
