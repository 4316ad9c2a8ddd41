// RMLUpdateMachine: the states of the update and their ticks (the repair is in RMLUpdateRepair.cpp).
#include "RMLUpdateMachine.h"

#include "RMLUpdateFolders.h"
#include "RMLUpdateView.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformMessageBox.h"
#include "platform/PlatformProcess.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5File.h"
#include "vx5/files/VX5FileSystem.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace
{
// Runs an update as a state machine driven by OnTimer: check, download into Staging, move old
// files into Archive, move staged files into place, clean up. SetUpdateState enters a state with
// m_firstTick set, and the next tick does that state's setup. The manifest fills m_downloadList
// and m_archiveList, which the later states walk a step per tick through the stored positions. A
// tick that fails or throws leaves StateFailed and m_errorText behind, and EndOfTick answers with
// the repair. The new launcher itself is not committed but started from Staging.
constexpr const wchar_t* RepairingText = L"An error occurred while updating.  Attempting to repair.  Please wait.";
constexpr const wchar_t* GivingUpText = L"Giving up after five retries.  Attempting to repair.  Please wait.";
constexpr const wchar_t* CleanUpFailedText = L"An error occurred while cleaning up.";

std::wstring Number(uint32_t value)
{
    return std::to_wstring(value);
}

// The message of an error caught in a tick, as the status line shows it.
std::wstring MessageOf(const std::exception& error)
{
    if (const auto* engine = dynamic_cast<const VX5Exception*>(&error))
        return engine->GetMessage();
    const std::string text = error.what();
    // VX5ToWide can throw on the text of a foreign exception. The bytes are then widened one way
    // or another, so that reporting an error does not raise a second one.
    try
    {
        return VX5ToWide(text);
    }
    catch (const VX5Exception&)
    {
        return VX5WidenBytes(text);
    }
}

// A file that replaces another keeps the permissions of the one it replaces (a program stays
// executable); a new file keeps its own.
void CarryPermissions(const std::wstring& from, const std::wstring& to)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path source = PlatformResolvePath(VX5ToNarrow(from));
    // An added file has no archived predecessor, so there is nothing to carry over.
    if (!fs::exists(source, error))
        return;
    const fs::perms permissions = fs::status(source, error).permissions();
    // A refused change only lands in the error code and does not stop the commit.
    if (!error)
        fs::permissions(PlatformResolvePath(VX5ToNarrow(to)), permissions, fs::perm_options::replace, error);
}
} // namespace

// Both positions start at the end of their empty lists. Members are initialised in declaration
// order, so the lists have to be declared before the positions.
RMLUpdateMachine::RMLUpdateMachine(const RMLUpdateSetup& setup)
    : m_setup(setup), m_downloadPosition(m_downloadList.end()), m_archivePosition(m_archiveList.end())
{
    // A caller may supply its own way to start a program; an empty one falls back to the
    // platform's.
    if (!m_setup.startProgram)
        m_setup.startProgram = PlatformStartProgram;
}

RMLUpdateMachine::~RMLUpdateMachine()
{
    // The transfer is ended before the file it was filling is closed and deleted.
    m_client.Abort();
    CloseUpdateFile();
}

void RMLUpdateMachine::OnUpdate()
{
    m_state = StateChecking;
    m_firstTick = true;
    m_timerRunning = true;
    ShowUpdateStatus();
}

// Sets the timer running again, since ticks stop it just before they move on to the next state.
// Setting m_firstTick is what makes the new state do its setup, also when the state is the same as
// before, as with repeated retries.
void RMLUpdateMachine::SetUpdateState(int32_t state)
{
    m_state = state;
    m_firstTick = true;
    m_timerRunning = true;
    ShowUpdateStatus();
}

// Leaves m_firstTick and the timer alone. The ticks use it for end states, after they have stopped
// the timer.
void RMLUpdateMachine::ShowState(int32_t state)
{
    m_state = state;
    ShowUpdateStatus();
}

void RMLUpdateMachine::ShowUpdateStatus()
{
    // Each entry into StateRetrying counts one, and showing any other state sets the count back to
    // 0. The new download pass stays in StateRetrying, so failures of different files add up: the
    // third in a row shows "retrying (3)".
    if (m_state == StateRetrying)
        ++m_retryCount;
    else
        m_retryCount = 0;

    switch (m_state)
    {
    case StateFailed:
        // This state has no text of its own: m_statusText must be set before the status is shown.
        m_statusLine = m_statusText;
        break;
    case StateCheckTimedOut:
        m_statusLine = L"Timed out while checking for updates.";
        break;
    case StateChecking:
        m_statusLine = L"Checking for updates...";
        break;
    case StateServerUnreachable:
        m_statusLine = L"Couldn't contact the update server.";
        break;
    case StateUpToDate:
        m_statusLine = L"No updates available at this time.";
        break;
    case StateDownloading:
        m_statusLine = L"Downloading updates...";
        break;
    case StateRetrying:
        m_statusLine = L"Error while downloading file; retrying (" + Number(m_retryCount) + L")...";
        break;
    case StateArchiving:
        m_statusLine = L"Archiving obsolete files...";
        break;
    case StateCommitting:
        m_statusLine = L"Committing updates...";
        break;
    case StateCleaningUp:
        m_statusLine = L"Cleaning up...";
        break;
    case StateUpdated:
        m_statusLine = L"Successfully updated.";
        break;
    default:
        m_statusLine.clear();
        break;
    }
    m_setup.view->SetStatusText(m_statusLine);
    if (m_state == StateUpdated)
        m_setup.view->SetPlayEnabled(false);
    m_setup.view->Refresh();
}

void RMLUpdateMachine::OnCancel()
{
    m_statusText = L"Cleaning up...";
    ShowUpdateStatus();
    RepairGameDirectory();
    PostQuit(0);
}

void RMLUpdateMachine::OnTimer()
{
    // A stopped timer sends no more ticks.
    if (!m_timerRunning)
        return;
    // Cleared on each running tick, so that a text found afterwards belongs to this tick. The
    // clean-up case below depends on it to tell its two kinds of failure apart.
    m_errorText.clear();
    try
    {
        switch (m_state)
        {
        case StateFailed:
            // A failed tick has already repaired; a second repair would undo the first.
            StopTimer();
            if (m_statusText.empty())
                m_statusText = L"Something has gone horribly pear shaped";
            ShowUpdateStatus();
            return;
        case StateChecking:
            TickChecking();
            break;
        case StateDownloading:
        case StateRetrying:
            TickDownloading();
            break;
        case StateArchiving:
            TickArchiving();
            break;
        case StateCommitting:
            TickCommitting();
            break;
        case StateCleaningUp:
            TickCleaningUp();
            if (m_state != StateFailed || !m_errorText.empty())
                break;
            return; // a failed clean-up leaves the updated folder as it is, without a repair
        default:
            return;
        }
    }
    catch (const std::exception& error)
    {
        // A thrown error ends in the same state as Fail, so EndOfTick repairs after either.
        m_errorText = MessageOf(error);
        m_state = StateFailed;
    }
    catch (...)
    {
        m_errorText = L"Unknown exception thrown.";
        m_state = StateFailed;
    }
    EndOfTick();
}

void RMLUpdateMachine::EndOfTick()
{
    if (m_state == StateFailed)
    {
        // The repairing text is shown before the repair starts and the reason after it, because
        // StateFailed displays whatever m_statusText holds at that moment.
        m_statusText = RepairingText;
        ShowUpdateStatus();
        RepairGameDirectory();
        m_statusText = m_errorText;
        ShowUpdateStatus();
    }
    else if (m_retryCount > MaxRetries)
    {
        m_statusText = GivingUpText;
        m_retryCount = 0;
        m_state = StateFailed;
        ShowUpdateStatus();
        RepairGameDirectory();
        m_statusText = m_errorText;
        ShowUpdateStatus();
    }
}

// Only marks the failure; the repair waits for EndOfTick. A caller must return at once, and code
// that calls a helper which may fail has to look at m_state afterwards.
void RMLUpdateMachine::Fail(const std::wstring& text)
{
    m_errorText = text;
    m_state = StateFailed;
}

void RMLUpdateMachine::TickChecking()
{
    // A check starts from nothing: lists, counters and positions of an earlier run are dropped.
    // m_firstTick is cleared only once the request is on its way.
    if (m_firstTick)
    {
        m_totalSize = 0;
        m_bytesDone = 0;
        m_downloadList.clear();
        m_archiveList.clear();
        m_archivedList.clear();
        m_committedList.clear();
        m_downloadPosition = m_downloadList.end();
        m_archivePosition = m_archiveList.end();
        m_restartNeeded = false;

        VX5File* versionFile = m_setup.fileManager->LoadFile(VX5FileReference(RMLUpdateFolders::VersionFile),
                                                             VX5FileSystem::OpenRead | VX5FileSystem::OpenBinary);
        if (versionFile == nullptr)
        {
            Fail(L"Quendral.ver is missing!");
            return;
        }
        std::string version;
        versionFile->ReadLine(version);
        VX5ShutdownAndDelete(versionFile);
        m_installedVersion = VX5ToWide(version);

        m_client.Reset();
        m_client.Get(RequestURL("clientVer", version, false));
        m_firstTick = false;
        m_lastProgressTime = 0.0;
        m_lastBufferedCount = 0;
        m_clock.Start();
    }

    if (m_client.GetState() == VX5HttpClient::StateFailed)
    {
        StopTimer();
        // Shown through ShowState rather than Fail, so no repair runs: the check has not changed
        // the game folder.
        ShowState(StateServerUnreachable);
    }
    else if (m_client.IsFinished())
    {
        StopTimer();
        ReadCheckReply();
    }
    else
    {
        const uint32_t buffered = m_client.GetBodySize();
        // The timeout measures silence, not the whole request. With a limit of 30 seconds, a reply
        // that last grew at second 25 has until second 55.
        if (buffered != m_lastBufferedCount)
        {
            m_lastBufferedCount = buffered;
            m_lastProgressTime = m_clock.GetSeconds();
        }
        else if (m_clock.GetSeconds() - m_lastProgressTime > m_checkTimeoutSeconds)
        {
            StopTimer();
            m_client.Abort();
            ShowState(StateCheckTimedOut);
        }
    }
}

void RMLUpdateMachine::ReadCheckReply()
{
    const uint32_t status = m_client.GetStatusCode();
    // The body is read as an update list only after a completed request with status 200.
    if (m_client.GetState() != VX5HttpClient::StateIdle || status != 200)
    {
        Fail(L"The update server answered the check with status " + Number(status) + L".");
        return;
    }
    const RMLUpdateManifest manifest = RMLUpdateManifest::Read(m_client.GetBodyString(), m_setup.publicKey);
    // A list with changes must be strictly newer: with 1.4 installed, an offer of 1.4 or 1.3 is
    // refused. A list without changes skips the test, so the server can answer with the installed
    // version.
    if (manifest.HasChanges() && RMLUpdateManifest::CompareVersions(manifest.GetVersion(), m_installedVersion) <= 0)
    {
        Fail(L"The update server offers version \"" + manifest.GetVersion() +
             L"\", which is not newer than the installed version \"" + m_installedVersion + L"\".");
        return;
    }
    // Every path is checked before the first one is queued, so a single bad path leaves both lists
    // empty.
    for (const RMLUpdateFile& file : manifest.GetAdditions())
    {
        if (!IsInsideGameFolder(file.path))
        {
            Fail(L"The update list names a file outside the game folder: " + file.path);
            return;
        }
    }
    for (const std::wstring& path : manifest.GetDeletions())
    {
        if (!IsInsideGameFolder(path))
        {
            Fail(L"The update list names a file outside the game folder: " + path);
            return;
        }
    }

    for (const RMLUpdateFile& file : manifest.GetAdditions())
    {
        // The launcher's own file is downloaded but not archived, so it stays in place until the
        // restarted launcher replaces it. Of an existing a, a new b and the launcher, all three
        // are downloaded and only a is archived.
        const bool own = IsOwnFile(file.path);
        m_downloadList.push_back(Download{file, own});
        if (!own && m_setup.files->Exists(file.path))
            m_archiveList.push_back(file.path);
    }
    for (const std::wstring& path : manifest.GetDeletions())
    {
        // A file that is already gone needs no move. If nothing else is listed, both lists stay
        // empty and the game counts as up to date.
        if (m_setup.files->Exists(path))
            m_archiveList.push_back(path);
    }
    m_newVersion = manifest.GetVersion();
    // Without a total, m_totalSize keeps the 0 from the first tick and ShowProgress shows nothing.
    if (manifest.HasTotalSize())
        m_totalSize = manifest.GetTotalSize();

    if (m_downloadList.empty() && m_archiveList.empty())
        ShowState(StateUpToDate);
    else
        SetUpdateState(StateDownloading);
}

// Serves StateDownloading and StateRetrying alike. A tick takes what the client has received for
// the current file, finishes that file if it is complete, and may then start the next one in the
// same tick.
void RMLUpdateMachine::TickDownloading()
{
    if (m_firstTick)
    {
        m_setup.view->SetDownloadLabel(L"");
        VX5Win32FileSystem& files = *m_setup.files;
        // A folder that does not exist is fine; only one that cannot be deleted fails. Staging has
        // to start empty, as each pass downloads the whole list again.
        if ((files.Exists(RMLUpdateFolders::Staging) && !files.Delete(RMLUpdateFolders::Staging)) ||
            (files.Exists(RMLUpdateFolders::Archive) && !files.Delete(RMLUpdateFolders::Archive)))
        {
            Fail(L"Failed to remove old temporary directories.");
            return;
        }
        if (!files.CreateFolder(RMLUpdateFolders::Staging))
        {
            Fail(L"Failed to create temporary directory.");
            return;
        }
        // Everything is downloaded again, the launcher's own file too, so nothing staged before
        // counts any more.
        m_restartNeeded = false;
        m_client.Reset();
        m_downloadPosition = m_downloadList.begin();
        m_nextDownload = true;
        m_firstTick = false;
    }
    else if (m_client.GetState() == VX5HttpClient::StateFailed)
    {
        RetryDownload(L"Encountered an error in the HTTP client: " + VX5WidenBytes(m_client.GetLastError()) + L".");
        return;
    }

    // m_nextDownload is false while a request is running, and only then are the update file and
    // the hash there to take data. A file larger than the client's buffer arrives in several
    // rounds, one for each full buffer.
    if (!m_nextDownload && m_downloadPosition != m_downloadList.end() &&
        (m_client.IsFinished() || m_client.IsBufferFull()))
    {
        Download& download = *m_downloadPosition;
        const uint32_t status = m_client.GetStatusCode();
        if (status != 200)
        {
            RetryDownload(L"Could not download file: " + download.file.path + L" (status " + Number(status) + L")");
            return;
        }
        const uint32_t size = m_client.GetBodySize();
        // Checked before writing, so the staged file does not grow past its listed size. The sum
        // is taken in 64 bits: 4,294,967,000 + 1,000 would wrap to 704 in 32.
        if (static_cast<uint64_t>(m_downloadWritten) + size > download.file.size)
        {
            RetryDownload(L"The download of " + download.file.path + L" is larger than the update list says.");
            return;
        }
        if (size > 0)
        {
            const uint8_t* bytes = m_client.GetBodyData();
            if (m_updateFile->WriteRaw(size, bytes) != size)
            {
                Fail(L"Failed to write downloaded data to file.");
                return;
            }
            // The hash takes the same bytes in the same order as the file, and must do so before
            // ClearBody empties the buffer.
            m_downloadHash->Update(bytes, size);
            m_downloadWritten += size;
        }
        if (m_client.IsBufferFull())
            m_client.ClearBody();
        else if (m_client.GetState() != VX5HttpClient::StateIdle)
        {
            RetryDownload(L"The download of " + download.file.path + L" was interrupted.");
            return;
        }
        else
        {
            FinishDownload(download);
            // m_firstTick is set here when FinishDownload asked for a retry. Going on would start
            // a file of the old pass before the new pass has cleared Staging.
            if (m_state == StateFailed || m_firstTick)
                return;
        }
    }

    // An update that only deletes files gets here on its first tick, since the list's begin is
    // also its end.
    if (m_downloadPosition == m_downloadList.end())
    {
        StopTimer();
        SetUpdateState(StateArchiving);
    }
    else if (m_nextDownload)
    {
        StartDownload(*m_downloadPosition);
        if (m_state == StateFailed)
            return;
    }
    ShowProgress();
}

void RMLUpdateMachine::FinishDownload(Download& download)
{
    uint32_t received = 0;
    m_client.GetProgress(&received);
    m_bytesDone += received;
    // Closed before the digest is judged: a close that fails may mean that data never reached the
    // disk.
    if (!CloseUpdateFile())
    {
        Fail(L"Failed to close update file.");
        return;
    }
    const RMLSha256::Digest digest = m_downloadHash->Final();
    m_downloadHash.reset();
    // Size and digest must both match the manifest. Too much data was refused while it arrived; a
    // file that ended early is caught here.
    if (m_downloadWritten != download.file.size || digest != download.file.sha256)
    {
        RetryDownload(L"The downloaded file failed verification: " + download.file.path);
        return;
    }
    m_setup.view->SetDownloadLabel(L"");
    if (download.ownLauncher)
    {
        m_restartNeeded = true;
        // The clean-up starts this file directly from Staging, so it has to be executable there.
        PlatformMakeExecutable(VX5ToNarrow(StagingPathOf(download)));
    }
    ++m_downloadPosition;
    m_nextDownload = true;
}

void RMLUpdateMachine::StartDownload(const Download& download)
{
    const std::wstring& path = download.file.path;
    m_setup.view->SetDownloadLabel(path);
    m_client.Reset();
    m_client.Get(RequestURL("download", VX5ToNarrow(path), true));
    if (!CreateFoldersOf(RMLUpdateFolders::Staging, path, true))
    {
        Fail(L"Failed to create update directory.");
        return;
    }
    m_updateFile = m_setup.files->LoadFile(VX5FileReference(StagingPathOf(download)),
                                           VX5FileSystem::OpenWrite | VX5FileSystem::OpenBinary);
    if (m_updateFile == nullptr)
    {
        Fail(L"Failed to open file '" + path + L"' for updating.");
        return;
    }
    m_downloadHash = std::make_unique<RMLSha256>();
    m_downloadWritten = 0;
    // Cleared last, once the file, the hash and the byte count are ready for the next tick to use.
    // The ways out above leave it set.
    m_nextDownload = false;
}

// Starts the whole list again, not just this file, because the first tick of StateRetrying deletes
// Staging. The open file in that folder is therefore closed first, and a failed close turns the
// retry into a failure.
void RMLUpdateMachine::RetryDownload(const std::wstring& reason)
{
    if (!CloseUpdateFile())
    {
        Fail(L"Failed to close update file.");
        return;
    }
    m_errorText = reason;
    StopTimer();
    SetUpdateState(StateRetrying);
}

void RMLUpdateMachine::ShowProgress()
{
    // Without a total there is nothing to divide by.
    if (m_totalSize == 0)
        return;
    uint32_t received = 0;
    // Between two files the finished one is already in m_bytesDone, so the client's count is left
    // out then and while a header is still arriving.
    if (!m_nextDownload && m_client.GetState() != VX5HttpClient::StateReceivingHeader)
        m_client.GetProgress(&received);
    // With 500 bytes done, 333 received and a total of 2000, 41.65 is floored to 41. Working in
    // double keeps the multiplication by 100 from overflowing.
    const double percent =
        std::floor((static_cast<double>(m_bytesDone) + static_cast<double>(received)) * 100.0 / m_totalSize);
    m_setup.view->SetProgress(static_cast<uint32_t>(std::min(percent, 100.0)));
}

// The first tick only makes the archive folder; each later one moves a single file, and the tick
// that finds the list used up moves on to committing.
void RMLUpdateMachine::TickArchiving()
{
    if (m_firstTick)
    {
        m_firstTick = false;
        if (!m_setup.files->CreateFolder(RMLUpdateFolders::Archive))
        {
            Fail(L"Failed to create archive directory.");
            return;
        }
        m_archivePosition = m_archiveList.begin();
        return;
    }
    if (m_archivePosition == m_archiveList.end())
    {
        StopTimer();
        SetUpdateState(StateCommitting);
        return;
    }
    const std::wstring& path = *m_archivePosition;
    if (!CreateFoldersOf(RMLUpdateFolders::Archive, path, false))
    {
        Fail(L"Failed to create folder in archive directory.");
        return;
    }
    if (!m_setup.files->Move(path, ArchivePath(path)))
    {
        Fail(L"Failed to archive file.");
        return;
    }
    // Added only after the move succeeded, so the list names files that really were moved.
    // m_committedList follows the same rule.
    m_archivedList.push_back(path);
    ++m_archivePosition;
}

void RMLUpdateMachine::TickCommitting()
{
    if (m_firstTick)
    {
        m_firstTick = false;
        m_downloadPosition = m_downloadList.begin();
    }
    if (m_downloadPosition == m_downloadList.end())
    {
        StopTimer();
        SetUpdateState(StateCleaningUp);
        return;
    }
    if (m_downloadPosition->ownLauncher)
    {
        // The new launcher stays staged: the restarted launcher installs it over itself.
        ++m_downloadPosition;
        return;
    }
    const std::wstring path = m_downloadPosition->file.path;
    if (!CreateFoldersOf(L"", path, false))
    {
        Fail(L"Failed to create folder in game directory.");
        return;
    }
    // The old file was moved to the archive earlier, so its permissions are read there. They are
    // set while the new file is still staged, so it already has them when it appears in the game
    // folder.
    CarryPermissions(ArchivePath(path), StagingPath(path));
    if (!m_setup.files->Move(StagingPath(path), path))
    {
        Fail(L"Failed to commit file to game directory.");
        return;
    }
    m_committedList.push_back(path);
    // Committed entries leave the list, while the launcher's entry stays because TickCleaningUp
    // needs its digest. erase returns the next position, which replaces the one it made invalid.
    m_downloadPosition = m_downloadList.erase(m_downloadPosition);
}

void RMLUpdateMachine::TickCleaningUp()
{
    // Every way out of this tick ends the run, so no further tick is wanted.
    StopTimer();
    if (m_restartNeeded)
    {
        const auto own = std::find_if(m_downloadList.begin(), m_downloadList.end(),
                                      [](const Download& download) { return download.ownLauncher; });
        const std::wstring staged = StagingPath(m_setup.ownFileName);
        RMLSha256::Digest digest{};
        // The staged launcher has been on disk since its download, so it is hashed again just
        // before it is started. The test for a missing entry comes first because own is
        // dereferenced last.
        if (own == m_downloadList.end() || !RMLSha256::OfFile(VX5ToNarrow(staged), digest) ||
            digest != own->file.sha256)
        {
            Fail(L"The downloaded launcher failed verification.");
            return;
        }
        m_setup.boxes->ShowOk("Restarting launcher", "The launcher must restart to update itself.",
                              PlatformMessageBoxIcon::Information);
        if (!m_setup.startProgram(VX5ToNarrow(staged), {"copy", VX5ToNarrow(m_setup.ownPath)}))
        {
            Fail(L"Could not start the downloaded launcher.");
            return;
        }
        // Staging is left in place, as the program just started runs from it.
        PostQuit(0);
        return;
    }

    VX5Win32FileSystem& files = *m_setup.files;
    if ((files.Exists(RMLUpdateFolders::Staging) && !files.Delete(RMLUpdateFolders::Staging)) ||
        (files.Exists(RMLUpdateFolders::Archive) && !files.Delete(RMLUpdateFolders::Archive)))
    {
        // Set directly instead of through Fail: m_errorText stays empty, which tells OnTimer to
        // skip the repair.
        m_state = StateFailed;
        m_statusText = CleanUpFailedText;
        ShowUpdateStatus();
        m_setup.boxes->ShowOk(m_setup.applicationName,
                              VX5ToNarrow(std::wstring(CleanUpFailedText) + L"\nPlease remove the " +
                                          RMLUpdateFolders::Staging + L" and " + RMLUpdateFolders::Archive +
                                          L" folders in the quendral folder manually."),
                              PlatformMessageBoxIcon::None);
        return;
    }
    m_downloadList.clear();
    m_archiveList.clear();
    m_archivedList.clear();
    m_committedList.clear();
    m_downloadPosition = m_downloadList.end();
    m_archivePosition = m_archiveList.end();
    ShowState(StateUpdated);
}

// The file object is deleted even if Close reports a failure, and the pointer is cleared, so a
// second call does nothing and answers true.
bool RMLUpdateMachine::CloseUpdateFile()
{
    if (m_updateFile == nullptr)
        return true;
    const uint32_t answer = m_updateFile->Close();
    delete m_updateFile;
    m_updateFile = nullptr;
    return answer == VX5FileSystem::CloseClosed;
}

// For base ".update" and path "data/maps/a.pak" it makes ".update/data" and then
// ".update/data/maps"; the part after the last slash is the file itself. The search starts at 1 so
// that a leading slash gives no empty folder name. The flag only decides whether it goes on after
// a failure; the answer is false either way.
bool RMLUpdateMachine::CreateFoldersOf(const std::wstring& base, const std::wstring& path, bool stopAtFirstFailure)
{
    bool allMade = true;
    for (size_t slash = path.find(L'/', 1); slash != std::wstring::npos; slash = path.find(L'/', slash + 1))
    {
        const std::wstring part = path.substr(0, slash);
        if (!m_setup.files->CreateFolder(base.empty() ? part : base + L"/" + part))
        {
            allMade = false;
            if (stopAtFirstFailure)
                return false;
        }
    }
    return allMade;
}

bool RMLUpdateMachine::IsOwnFile(const std::wstring& path) const
{
    return IsEqualNoCase(path, m_setup.ownFileName);
}

bool RMLUpdateMachine::IsInsideGameFolder(const std::wstring& path) const
{
    namespace fs = std::filesystem;
    std::error_code error;
    // The current directory is taken as the game folder. weakly_canonical resolves links and dots
    // in the part that exists and accepts a tail that does not, as new files need.
    const fs::path root = fs::weakly_canonical(fs::current_path(error), error);
    if (error)
        return false;
    const fs::path target = fs::weakly_canonical(root / PlatformResolvePath(VX5ToNarrow(path)), error);
    if (error)
        return false;
    const fs::path relative = target.lexically_relative(root);
    // From /games/q, "data/a.pak" passes. "data/../../x" resolves to /games/x, whose relative path
    // begins with "..", and is refused, as is "." for the folder itself.
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

std::string RMLUpdateMachine::RequestURL(const char* key, const std::string& value, bool blankAsPlus) const
{
    return m_setup.updateURL + "?" + key + "=" + VX5EscapeURL(value, blankAsPlus);
}

std::wstring RMLUpdateMachine::StagingPath(const std::wstring& path)
{
    return std::wstring(RMLUpdateFolders::Staging) + L"/" + path;
}

std::wstring RMLUpdateMachine::StagingPathOf(const Download& download) const
{
    // IsOwnFile ignores case, so the list may spell the launcher's name differently. Staging it
    // under ownFileName lets TickCleaningUp find it where case matters.
    return StagingPath(download.ownLauncher ? m_setup.ownFileName : download.file.path);
}

std::wstring RMLUpdateMachine::ArchivePath(const std::wstring& path)
{
    return std::wstring(RMLUpdateFolders::Archive) + L"/" + path;
}

// Only records the request and its exit code, so the calling tick still runs to its end.
void RMLUpdateMachine::PostQuit(int32_t code)
{
    m_quitPosted = true;
    m_exitCode = code;
}
