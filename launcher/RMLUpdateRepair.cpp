// RMLUpdateMachine: the repair that puts the game folder back as it was before a failed update.
#include "RMLUpdateFolders.h"
#include "RMLUpdateMachine.h"
#include "platform/PlatformMessageBox.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <algorithm>

void RMLUpdateMachine::RepairGameDirectory()
{
    StopTimer();
    // A worker paused on a full buffer goes on and ends.
    m_client.Abort();
    m_client.ClearBody();
    CloseUpdateFile();
    m_downloadHash.reset();

    VX5Win32FileSystem& files = *m_setup.files;
    // Each list is worked through once: what has been undone leaves its list, so that a second
    // repair cannot delete the old files that the first one put back.
    std::vector<std::wstring> leftover;
    for (const std::wstring& path : m_committedList)
    {
        if (!files.Delete(path))
            leftover.push_back(path);
    }
    m_committedList.clear();

    bool archiveRestored = true;
    for (auto archived = m_archivedList.begin(); archived != m_archivedList.end();)
    {
        if (!CreateFoldersOf(L"", *archived, false) || !files.Move(ArchivePath(*archived), *archived))
        {
            archiveRestored = false;
            ++archived;
            continue;
        }
        leftover.erase(std::remove(leftover.begin(), leftover.end(), *archived), leftover.end());
        archived = m_archivedList.erase(archived);
    }

    bool stagingCleaned = true;
    for (auto download = m_downloadList.begin(); download != m_downloadList.end();)
    {
        const std::wstring staged = StagingPathOf(*download);
        if (files.Exists(staged) && !files.Delete(staged))
        {
            stagingCleaned = false;
            ++download;
        }
        else
            download = m_downloadList.erase(download);
    }
    m_downloadPosition = m_downloadList.end();
    m_archivePosition = m_archiveList.end();
    m_restartNeeded = false;

    // With everything undone the two folders hold nothing of the game any more: the folder is
    // left as it was before the update.
    if (stagingCleaned && files.Exists(RMLUpdateFolders::Staging) && !files.Delete(RMLUpdateFolders::Staging))
        stagingCleaned = false;
    if (archiveRestored && stagingCleaned && leftover.empty() && files.Exists(RMLUpdateFolders::Archive) &&
        !files.Delete(RMLUpdateFolders::Archive))
        archiveRestored = false;

    if (stagingCleaned && archiveRestored && leftover.empty())
        return;
    std::wstring text = L"An error occurred while attempting to perform and update.\n"
                        L"Another error occurred while attempting to restore the game to a stable state.\n"
                        L"To correct this error please open the Quendral folder and:\n";
    for (const std::wstring& path : leftover)
        text += L" - Remove the file named '" + path + L"'.\n";
    if (!stagingCleaned)
        text += std::wstring(L" - Remove the directory named '") + RMLUpdateFolders::Staging + L"'.\n";
    if (!archiveRestored)
        text += std::wstring(L" - Copy all files from the '") + RMLUpdateFolders::Archive +
                L"' directory to the game's directory.\n";
    text += L"\nSorry for the inconvenience.";
    m_setup.boxes->ShowOk("Critical update error", VX5ToNarrow(text), PlatformMessageBoxIcon::Error);
}
