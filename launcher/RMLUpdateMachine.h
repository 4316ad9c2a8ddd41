// RMLUpdateMachine: the launcher's update: check, download into staging, archive, commit, restart, and the repair of a failed one.
#pragma once

#include "RMLDigest.h"
#include "RMLUpdateManifest.h"
#include "VX5HttpClient.h"
#include "vx5/Core/VX5Clock.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

class PlatformMessageBox;
class RMLUpdateView;
class VX5File;
class VX5FileManager;
class VX5Win32FileSystem;

// What the machine works with; everything named here must outlive it.
struct RMLUpdateSetup
{
    // The loose files of the game folder (the current folder), and the file manager over them.
    VX5Win32FileSystem* files = nullptr;
    VX5FileManager* fileManager = nullptr;
    // The launcher's own program: its file name in the game folder and its full path.
    std::wstring ownFileName;
    std::wstring ownPath;
    // The settings' "UpdateURL" and the key the server's lists must be signed with.
    std::string updateURL;
    RMLUpdateManifest::PublicKey publicKey{};
    RMLUpdateView* view = nullptr;
    PlatformMessageBox* boxes = nullptr;
    // The caption of the box of a failed clean-up.
    std::string applicationName;
    // Starts a program without waiting (path, arguments after it).
    std::function<bool(const std::string&, const std::vector<std::string>&)> startProgram;
};

/*
 The update, one small step per tick of a 100 ms timer that the window (or the text driver) runs
 while IsTimerRunning answers true; the HTTP client does the network work on its own thread.
 OnUpdate starts a check; the states are those of State, with their status texts.

 The check sends the installed version ("Quendral.ver") to "UpdateURL"?clientVer=...; its reply
 must have status 200 and be a list signed with the update key (RMLUpdateManifest). A list that
 changes files must name a version newer than the installed one, so an old signed list cannot
 roll the game back, and every path in it must stay inside the game folder (links followed).
 Each file is downloaded from "UpdateURL"?download=... (status 200 only) into ".update", and must
 arrive whole (its announced length), with the list's size and SHA-256, before the next one
 starts; a file that fails is downloaded again with the rest, up to five retries, so nothing is
 archived or committed before every file has been checked. Then the game files to be replaced or
 dropped move into ".archive", the new files move into the game folder (a replaced file's
 permissions carried over), and both folders are removed. When the launcher's own file was among
 the downloads, it is never committed: it is checked once more and started from ".update" with
 "copy" and the launcher's own path, and the machine posts a quit.

 Any failure runs the repair (RepairGameDirectory), which puts back what was moved, and the
 status line then says what went wrong. The repair works through its lists once: a second one
 (a cancel after a failure) finds nothing left to undo. A retry clears the restart flag and
 downloads the launcher's own file again like any other.

 Main thread only; the client's worker is the only other thread.
*/
class RMLUpdateMachine
{
public:
    // UpdateState.
    enum State : int32_t
    {
        StateIdle = 0,
        StateFailed = 1,
        StateCheckTimedOut = 4,
        StateChecking = 5,
        StateServerUnreachable = 6,
        StateUpToDate = 7,
        StateDownloading = 10,
        StateRetrying = 11,
        StateArchiving = 12,
        StateCommitting = 13,
        StateCleaningUp = 14,
        StateUpdated = 15,
    };

    static constexpr uint32_t TimerMilliseconds = 100;
    static constexpr double CheckTimeoutSeconds = 10.0;
    static constexpr uint32_t MaxRetries = 5;

    explicit RMLUpdateMachine(const RMLUpdateSetup& setup);
    ~RMLUpdateMachine();
    RMLUpdateMachine(const RMLUpdateMachine&) = delete;
    RMLUpdateMachine& operator=(const RMLUpdateMachine&) = delete;

    // The update command: starts a check.
    void OnUpdate();
    // One tick of the machine.
    void OnTimer();
    // The cancel command: repairs and posts a quit with 0.
    void OnCancel();
    // Enters a state: first tick set, the timer (re)started, the status line refreshed.
    void SetUpdateState(int32_t state);
    // Shows the state's text on the status line (counting the retries of state 11).
    void ShowUpdateStatus();
    // Undoes what the update has done to the game folder so far; shows what it cannot undo.
    void RepairGameDirectory();

    int32_t GetState() const { return m_state; }
    bool IsTimerRunning() const { return m_timerRunning; }
    bool IsQuitPosted() const { return m_quitPosted; }
    int32_t GetExitCode() const { return m_exitCode; }
    // The text the status line shows now.
    const std::wstring& GetStatusLine() const { return m_statusLine; }
    uint32_t GetRetryCount() const { return m_retryCount; }
    VX5HttpClient& GetClient() { return m_client; }
    // The check's time-out; tests shorten it.
    void SetCheckTimeout(double seconds) { m_checkTimeoutSeconds = seconds; }

private:
    // One file of the download list.
    struct Download
    {
        RMLUpdateFile file;
        // The launcher's own file: staged and started, never committed.
        bool ownLauncher = false;
    };

    void TickChecking();
    void ReadCheckReply();
    void TickDownloading();
    void FinishDownload(Download& download);
    void StartDownload(const Download& download);
    // The download failed in a way a retry may mend.
    void RetryDownload(const std::wstring& reason);
    void TickArchiving();
    void TickCommitting();
    void TickCleaningUp();
    void EndOfTick();
    void ShowProgress();

    void StopTimer() { m_timerRunning = false; }
    // The state is stored and shown, without a first tick.
    void ShowState(int32_t state);
    void Fail(const std::wstring& text);
    bool CloseUpdateFile();
    // Creates, below base ("" for the game folder), the folders of path before each of its "/".
    bool CreateFoldersOf(const std::wstring& base, const std::wstring& path, bool stopAtFirstFailure);
    bool IsOwnFile(const std::wstring& path) const;
    // Whether the path, resolved with its links, stays inside the game folder.
    bool IsInsideGameFolder(const std::wstring& path) const;
    std::string RequestURL(const char* key, const std::string& value, bool blankAsPlus) const;
    static std::wstring StagingPath(const std::wstring& path);
    // Where a download is staged: the launcher's own file under its own name, so that the
    // restarted launcher finds itself where it expects to be.
    std::wstring StagingPathOf(const Download& download) const;
    static std::wstring ArchivePath(const std::wstring& path);
    void PostQuit(int32_t code);

    RMLUpdateSetup m_setup;
    int32_t m_state = StateIdle;
    bool m_firstTick = false;
    bool m_timerRunning = false;
    bool m_restartNeeded = false;
    VX5Clock m_clock;
    double m_checkTimeoutSeconds = CheckTimeoutSeconds;
    double m_lastProgressTime = 0.0;
    uint32_t m_lastBufferedCount = 0;
    uint32_t m_totalSize = 0;
    uint32_t m_bytesDone = 0;
    std::wstring m_installedVersion;
    std::wstring m_newVersion;
    std::list<Download> m_downloadList;
    std::list<std::wstring> m_archiveList;
    std::list<std::wstring> m_archivedList;
    std::list<std::wstring> m_committedList;
    std::wstring m_statusText;
    std::wstring m_statusLine;
    std::wstring m_errorText;
    std::list<Download>::iterator m_downloadPosition;
    std::list<std::wstring>::iterator m_archivePosition;
    bool m_nextDownload = false;
    VX5File* m_updateFile = nullptr;
    std::unique_ptr<RMLSha256> m_downloadHash;
    uint32_t m_downloadWritten = 0;
    uint32_t m_retryCount = 0;
    bool m_quitPosted = false;
    int32_t m_exitCode = 0;
    VX5HttpClient m_client;
};
