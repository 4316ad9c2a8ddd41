// Tests of VX5FileManager: mounting, the search order over archives and loose files, finding, listing and
// user folders.
#include "vx5/VX5FileManager.h"

#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "tools/VXAWriter.h"
#include "vx5/VX5AppIdentity.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5ArchiveSystem.h"
#include "vx5/files/VX5File.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <set>

namespace
{
// The first letter lands in the highest byte, so ids sort like their letters. DFLT is 0x44464C54,
// or 1145457748, the number the duplicate-id message below shows; DATA is smaller and ENTS larger.
constexpr uint32_t DFLT = VX5FourCC("DFLT");
constexpr uint32_t DATA = VX5FourCC("DATA");
constexpr uint32_t ENTS = VX5FourCC("ENTS");

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string Contents(VX5File* file)
{
    if (file == nullptr)
        return "<none>";
    const uint8_t* data = file->GetData();
    std::string text = data == nullptr ? std::string() : std::string(data, data + file->GetSize());
    // The bytes are copied into the string first, because the data pointer belongs to the file
    // deleted here.
    VX5ShutdownAndDelete(file);
    return text;
}

std::string ReadAll(std::istream& stream)
{
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

// Catches VX5Exception and its subclasses only; another type escapes and fails the test. When
// nothing is thrown, the marker text is returned, so a comparison with an expected message fails
// and shows why.
template <class F> std::wstring MessageOf(F&& action)
{
    try
    {
        action();
    }
    catch (const VX5Exception& e)
    {
        return e.GetMessage();
    }
    return L"<no exception>";
}

// Mounts what the game mounts at start-up over a game folder: the loose files as DFLT, then each
// archive that exists under its id, read through the loose-file system.
void MountLikeStartUp(VX5FileManager& manager, const std::wstring& root)
{
    // The pointer is still needed after mounting: the existence checks and each archive below read
    // through this same system.
    auto* loose = new VX5Win32FileSystem(root);
    manager.Mount(loose, DFLT);
    const std::pair<const char*, uint32_t> archives[] = {
        {"resources\\entities\\entities.arc", VX5FourCC("ENTS")},
        {"resources\\data.vxa", VX5FourCC("DATA")},
        {"resources\\sounds.vxa", VX5FourCC("SNDS")},
        {"resources\\images.vxa", VX5FourCC("IMAG")},
        {"resources\\shaders.vxa", VX5FourCC("SHDR")}};
    for (const auto& [path, id] : archives)
    {
        // A missing archive is skipped without an error, so its id stays unmounted and
        // GetFileSystem answers null for it, as the sample game test expects for SNDS.
        if (loose->Exists(std::string(path)))
            manager.Mount(new VX5ArchiveSystem(loose, L"", path), id);
    }
}

// A small game folder: loose files, a data archive holding one of the same paths, and an entity
// archive, mounted as the game mounts them.
class VX5FileManagerTest : public ::testing::Test
{
protected:
    // Both archives are written before anything is mounted, since MountLikeStartUp looks for them
    // on disk at that moment; one written later would not be mounted.
    VX5FileManagerTest() : m_manager(&m_identity)
    {
        m_game.Write("resources/data/globals.xnt", "loose globals");
        m_game.Write("resources/data/only-loose.txt", "only loose");
        m_game.Write("resources/entities/units/scout.xnt", "loose scout");
        m_game.Write("resources/entities/units/deep/hidden name.txt", "deep");

        VXAWriter data;
        // This path also exists as a loose file with other contents, so the text that comes back
        // tells which system answered. The two entries use different separators on purpose of the
        // lookup: both must be found by either spelling.
        data.AddEntry("resources\\data\\globals.xnt", Bytes("archived globals"));
        data.AddEntry("resources/data/only-archived.txt", Bytes("only archived"));
        m_game.Write("resources/data.vxa", data.Build());

        VXAWriter entities;
        entities.AddEntry("Resources/Entities/units/scout.xnt", Bytes("archived scout"));
        entities.AddEntry("Resources/Entities/units/knight.xnt", Bytes("archived knight"));
        m_game.Write("resources/entities/entities.arc", entities.Build());

        MountLikeStartUp(m_manager, m_game.WideText());
    }

    // The order of these members matters. The manager is given the address of the identity, so it
    // is declared after it, and being last it is also destroyed first, while the identity and the
    // folder still exist.
    TempFolder m_game;
    VX5AppIdentity m_identity{L"Quendral", L"Maker Folder", L"en", L"Product Folder"};
    VX5FileManager m_manager;
};
} // namespace

// Id 0 asks the manager to choose. The choice is one more than the last id mounted, not one more
// than the highest: after DFLT comes DFLT + 1, but after an explicit 10 comes 11. The null
// identity is enough here because no user folder is requested.
TEST(VX5FileManagerMount, ShouldTakeTheNextFreeIdForIdZero)
{
    VX5FileManager manager(nullptr);
    EXPECT_TRUE(manager.Init());
    EXPECT_EQ(1u, manager.Mount(new VX5Win32FileSystem(L""), 0));
    EXPECT_EQ(2u, manager.Mount(new VX5Win32FileSystem(L""), 0));
    EXPECT_EQ(DFLT, manager.Mount(new VX5Win32FileSystem(L""), DFLT));
    EXPECT_EQ(DFLT + 1, manager.Mount(new VX5Win32FileSystem(L""), 0));
    // A given id lower than the last one still moves the next free id.
    EXPECT_EQ(10u, manager.Mount(new VX5Win32FileSystem(L""), 10));
    EXPECT_EQ(11u, manager.Mount(new VX5Win32FileSystem(L""), 0));
    EXPECT_EQ(11u, manager.GetFileSystem(11)->GetID());
}

TEST(VX5FileManagerMount, ShouldRefuseNullDuplicateAndAlreadyMountedSystemsLeavingTheManagerAsItWas)
{
    VX5FileManager manager(nullptr);
    auto* first = new VX5Win32FileSystem(L"");
    manager.Mount(first, DFLT);
    EXPECT_EQ(L"Cannot mount NULL file system.", MessageOf([&] { manager.Mount(nullptr, 3); }));

    // The unique_ptr keeps ownership during the refused call, because a Mount that throws must not
    // keep the system. Only the successful call at the end receives it through release().
    auto second = std::make_unique<VX5Win32FileSystem>(L"");
    EXPECT_EQ(L"Cannot add file system. ID already exists (1145457748).",
              MessageOf([&] { manager.Mount(second.get(), DFLT); }));
    // A refused system keeps id 0, which is what lets it be mounted later; a system with an id
    // already set is rejected, as the next check shows.
    EXPECT_EQ(0u, second->GetID());

    EXPECT_EQ(L"Cannot set file system ID (5). ID already set (1145457748).",
              MessageOf([&] { manager.Mount(first, 5); }));
    EXPECT_EQ(nullptr, manager.GetFileSystem(5));
    EXPECT_EQ(first, manager.GetFileSystem(DFLT));
    // DFLT + 1 proves that the refused calls did not move the next free id. Had the attempt with 5
    // counted, the result would be 6.
    EXPECT_EQ(DFLT + 1, manager.Mount(second.release(), 0));
}

TEST_F(VX5FileManagerTest, ShouldSearchTheSystemsInAscendingIdWithAnySpellingOfThePath)
{
    // DATA < DFLT < ENTS: the data archive hides loose files, loose files hide the entity archive.
    const struct
    {
        const wchar_t* path;
        uint32_t system;
        const char* contents;
    } cases[] = {
        {L"resources\\data\\globals.xnt", 0, "archived globals"},
        {L"Resources/Data/GLOBALS.xnt", 0, "archived globals"},
        {L"resources/data/globals.xnt", DFLT, "loose globals"},
        {L"RESOURCES\\DATA\\globals.XNT", DFLT, "loose globals"},
        {L"resources/data/globals.xnt", DATA, "archived globals"},
        {L"resources/data/only-loose.txt", 0, "only loose"},
        {L"resources/data/only-archived.txt", 0, "only archived"},
        {L"resources/data/only-archived.txt", DFLT, "<none>"},
        {L"resources\\entities\\units\\scout.xnt", 0, "loose scout"},
        {L"resources/entities/units/scout.xnt", ENTS, "archived scout"},
        {L"resources\\entities\\units\\KNIGHT.xnt", 0, "archived knight"},
        {L"resources/missing.txt", 0, "<none>"},
    };
    for (const auto& c : cases)
    {
        const VX5FileReference reference(c.path, c.system);
        EXPECT_EQ(c.contents, Contents(m_manager.LoadFile(reference, VX5FileSystem::OpenRead |
                                                                         VX5FileSystem::OpenBinary)))
            << c.path << " in " << c.system;
        // Open raises for a missing file where LoadFile answers null, so only the rows that find
        // something can go through the stream as well.
        if (std::string(c.contents) != "<none>")
        {
            VX5IStream stream = m_manager.Open(reference);
            EXPECT_EQ(c.contents, ReadAll(stream)) << c.path << " in " << c.system;
        }
    }
}

TEST_F(VX5FileManagerTest, ShouldRaiseFromOpenButAnswerNullFromLoadForAMissingFile)
{
    EXPECT_EQ(nullptr,
              m_manager.LoadFile(VX5FileReference("resources/missing.txt"), VX5FileSystem::OpenRead));
    EXPECT_EQ(L"Cannot open file resources/missing.txt. Not found in any system.",
              MessageOf([&] { m_manager.Open(VX5FileReference("resources/missing.txt")); }));
}

TEST_F(VX5FileManagerTest, ShouldRaiseFromBothForAnIdNotMounted)
{
    // No system has id 99. Unlike a missing file, this is an error for LoadFile too, even though
    // the path itself exists in two mounted systems.
    const VX5FileReference reference("resources/data/globals.xnt", 99);
    const std::wstring expected = L"Cannot open file resources/data/globals.xnt. System ID (99) not found.";
    EXPECT_EQ(expected, MessageOf([&] { m_manager.LoadFile(reference, VX5FileSystem::OpenRead); }));
    EXPECT_EQ(expected, MessageOf([&] { m_manager.Open(reference); }));
}

TEST_F(VX5FileManagerTest, ShouldPassAWriteRequestOnFromAnArchiveToTheLooseFiles)
{
    // With 0 the search reaches the data archive first, which holds this path but does not take
    // the write, so the request moves on. With DFLT it goes to the loose files directly. Both must
    // end at the same owner.
    for (const uint32_t system : {0u, DFLT})
    {
        VX5File* file = m_manager.LoadFile(VX5FileReference("resources/data/globals.xnt", system),
                                           VX5FileSystem::OpenWrite | VX5FileSystem::OpenBinary);
        ASSERT_NE(nullptr, file) << system;
        EXPECT_EQ(DFLT, file->GetOwner()->GetID());
        // 7 is the length of "written" without its terminating zero, so the file must end up
        // holding exactly those seven bytes.
        file->WriteRaw(7, "written");
        // The file is shut down before the disk is read, so that the check sees what was finally
        // written.
        VX5ShutdownAndDelete(file);
        EXPECT_EQ("written", ReadWholeFile(m_game.Path() / "resources/data/globals.xnt"));
        // Reading the same path still gives the archived text: the write changed the loose file,
        // and DATA is searched before DFLT.
        EXPECT_EQ("archived globals",
                  Contents(m_manager.LoadFile(VX5FileReference("resources/data/globals.xnt"), 5)));
    }
    // Appending too: the archive answers nothing, the loose file takes the bytes.
    VX5File* file =
        m_manager.LoadFile(VX5FileReference("resources/data/only-archived.txt"), VX5FileSystem::OpenAppend);
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(DFLT, file->GetOwner()->GetID());
    VX5ShutdownAndDelete(file);
}

// Without the deep flag a find can succeed while leaving the path as the caller gave it, even when
// the match was only the file name at the root. A deep find rewrites the reference with the path,
// system and time of what it found.
TEST_F(VX5FileManagerTest, ShouldFindTheExactPathOrTheNameAtARootAndDeepOnlyWhenAsked)
{
    VX5FileReference exact(L"resources/data/only-loose.txt");
    EXPECT_TRUE(m_manager.FindFile(exact, false));
    EXPECT_EQ(L"resources/data/only-loose.txt", exact.path);

    m_game.Write("top.txt", "top");
    VX5FileReference atRoot(L"somewhere/else/top.txt");
    EXPECT_TRUE(m_manager.FindFile(atRoot, false));
    EXPECT_EQ(L"somewhere/else/top.txt", atRoot.path);

    // The bare name is not at the root, since the file lies four folders down, so the first call
    // fails and the deep one succeeds. The path it returns is relative to the root and uses
    // backslashes.
    VX5FileReference deep(L"hidden name.txt");
    EXPECT_FALSE(m_manager.FindFile(deep, false));
    EXPECT_TRUE(m_manager.FindFile(deep, true));
    EXPECT_EQ(DFLT, deep.systemId);
    EXPECT_EQ(L"resources\\entities\\units\\deep\\hidden name.txt", deep.path);
    EXPECT_GT(deep.modifiedTime, 0);

    // Deep in an archive: the entry's name, the archive's id and no time.
    VX5FileReference archived(L"elsewhere/knight.xnt");
    // The folder "elsewhere" exists nowhere; the deep search matches on the file name alone.
    EXPECT_TRUE(m_manager.FindFile(archived, true));
    EXPECT_EQ(ENTS, archived.systemId);
    EXPECT_EQ(L"Resources/Entities/units/knight.xnt", archived.path);
    EXPECT_EQ(0, archived.modifiedTime);

    VX5FileReference none(L"no-such-file.txt");
    EXPECT_FALSE(m_manager.FindFile(none, true));
    // An empty path has no name to look for, so even a deep search must answer false and not pick
    // some file.
    VX5FileReference empty(L"");
    EXPECT_FALSE(m_manager.FindFile(empty, true));
}

TEST_F(VX5FileManagerTest, ShouldFindOnlyInTheNamedSystem)
{
    // A named system limits deep searches as well: knight.xnt exists, but only under ENTS, so
    // asking DATA for it fails.
    VX5FileReference inData(L"knight.xnt", DATA);
    EXPECT_FALSE(m_manager.FindFile(inData, true));
    VX5FileReference inEntities(L"Resources/Entities/units/knight.xnt", ENTS);
    EXPECT_TRUE(m_manager.FindFile(inEntities, false));
}

TEST_F(VX5FileManagerTest, ShouldListEachEntityFileOnceKeepingTheEarlierSystem)
{
    // Scout.xnt is both loose and in the entity archive, and the set holds it once, under DFLT,
    // which comes before ENTS. The two spellings differ in one separator, so they have to count as
    // the same file.
    std::set<VX5FileReference> found;
    m_manager.List(L"Resources/" + std::wstring(L"Entities/") + L"*.xnt", L"", true, found);
    std::vector<std::pair<std::wstring, uint32_t>> listed;
    for (const VX5FileReference& r : found)
        listed.emplace_back(r.path, r.systemId);
    // The archives report every entry ending in ".xnt", in whatever folder it lies.
    EXPECT_EQ((std::vector<std::pair<std::wstring, uint32_t>>{{L"Resources/Entities/units/knight.xnt", ENTS},
                                                              {L"Resources/Entities/units\\scout.xnt", DFLT},
                                                              {L"resources\\data\\globals.xnt", DATA}}),
              listed);

    // A list drops no duplicates, so scout.xnt appears twice: globals, two scouts and knight make
    // 4, against 3 in the set.
    std::list<VX5FileReference> all;
    m_manager.List(L"Resources/Entities/*.xnt", L"", true, all);
    EXPECT_EQ(4u, all.size());
}

TEST_F(VX5FileManagerTest, ShouldListFoldersOfTheLooseFilesAndCreateFoldersThere)
{
    std::list<std::string> names;
    // Only folders are reported, by bare name: data.vxa lies in the same place and must not
    // appear. The return value is 0 on this successful call.
    EXPECT_EQ(0, m_manager.ListFolders("resources", names));
    EXPECT_EQ((std::list<std::string>{"data", "entities"}), names);

    EXPECT_TRUE(m_manager.CreateFolder(std::wstring(L"saves\\slot1")));
    EXPECT_TRUE(m_manager.CreateFolder(std::string("saves/slot2")));
    EXPECT_TRUE(std::filesystem::is_directory(m_game.Path() / "saves/slot1"));
    EXPECT_TRUE(std::filesystem::is_directory(m_game.Path() / "saves/slot2"));

    // The host outlives the manager that holds the archive read through it.
    VX5Win32FileSystem host(m_game.WideText());
    VX5FileManager archivesOnly(nullptr);
    archivesOnly.Mount(new VX5ArchiveSystem(&host, L"", "resources/data.vxa"), DATA);
    // The archive is the only system mounted and cannot create folders, so the answer is false and
    // no exception is raised.
    EXPECT_FALSE(archivesOnly.CreateFolder(std::wstring(L"x")));
    std::list<std::string> none;
    archivesOnly.ListFolders("resources", none);
    EXPECT_TRUE(none.empty());
}

// The user's folders: each XDG variable, with the maker's and the product's folders below it.
struct UserFolderCase
{
    const char* name;
    const char* variable;
    // A pointer to the member function under test, so that one test body serves all four queries.
    std::wstring (VX5FileManager::*query)();
    const char* below;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const UserFolderCase& c, std::ostream* out)
{
    *out << c.name;
}

class VX5FileManagerUserFolders : public ::testing::TestWithParam<UserFolderCase>
{
protected:
    VX5AppIdentity m_identity{L"Quendral", L"Maker Folder", L"en", L"Product Folder"};
};

TEST_P(VX5FileManagerUserFolders, ShouldCreateTheFolderBelowItsXDGVariable)
{
    TempFolder base;
    ScopedEnvironment environment;
    // The xdg folder does not exist yet, so the query has to create every level from there down,
    // not just the last one.
    environment.Set(GetParam().variable, base.Text() + "/xdg");
    VX5FileManager manager(&m_identity);
    const std::wstring folder = (manager.*GetParam().query)();
    EXPECT_EQ(base.WideText() + L"/xdg/" + VX5ToWide(GetParam().below), folder);
    EXPECT_TRUE(std::filesystem::is_directory(base.Path() / "xdg" / GetParam().below));
    // A second call finds the folder already present, which must count as success and give the
    // same path.
    EXPECT_EQ(folder, (manager.*GetParam().query)());
}

TEST_P(VX5FileManagerUserFolders, ShouldFallBackToTheHomeFolderWhenTheVariableIsUnsetOrRelative)
{
    // CommonData and SavedGames both use XDG_DATA_HOME and so share the last default,
    // .local/share.
    const char* homeDefault = std::string(GetParam().variable) == "XDG_CONFIG_HOME"  ? ".config"
                              : std::string(GetParam().variable) == "XDG_CACHE_HOME" ? ".cache"
                                                                                     : ".local/share";
    // A relative value is treated as if the variable were unset: "relative/path" must not show up
    // in the result.
    for (const bool relative : {false, true})
    {
        TempFolder home;
        ScopedEnvironment environment;
        environment.Set("HOME", home.Text());
        if (relative)
            environment.Set(GetParam().variable, "relative/path");
        else
            environment.Unset(GetParam().variable);
        VX5FileManager manager(&m_identity);
        EXPECT_EQ(home.WideText() + L"/" + VX5ToWide(homeDefault) + L"/" + VX5ToWide(GetParam().below),
                  (manager.*GetParam().query)());
    }
}

// SavedGames alone leaves out the maker's folder. The lambda turns each case's name into the end
// of the test's name, so names must be unique and hold only characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Queries, VX5FileManagerUserFolders,
    ::testing::Values(UserFolderCase{"AppData", "XDG_CONFIG_HOME", &VX5FileManager::GetAppDataFolder,
                                     "Maker Folder/Product Folder"},
                      UserFolderCase{"CommonData", "XDG_DATA_HOME", &VX5FileManager::GetCommonDataFolder,
                                     "Maker Folder/Product Folder"},
                      UserFolderCase{"SavedGames", "XDG_DATA_HOME", &VX5FileManager::GetSavedGamesFolder,
                                     "Product Folder"},
                      UserFolderCase{"Cache", "XDG_CACHE_HOME", &VX5FileManager::GetCacheFolder,
                                     "Maker Folder/Product Folder"}),
    [](const ::testing::TestParamInfo<UserFolderCase>& info) { return std::string(info.param.name); });

TEST(VX5FileManagerUserFolder, ShouldRaiseWhenTheFolderCannotBeCreated)
{
    TempFolder base;
    // A regular file takes the place of the maker's folder, so creating anything below it fails
    // whatever rights the user running the test has.
    base.Write("blocker", "a file where a folder should be");
    ScopedEnvironment environment;
    environment.Set("XDG_CONFIG_HOME", base.Text());
    VX5AppIdentity identity{L"t", L"blocker", L"en", L"p"};
    VX5FileManager manager(&identity);
    EXPECT_THROW(manager.GetAppDataFolder(), VX5Exception);
}

// The sample game folder as the game mounts it.
TEST(VX5FileManagerSampleGame, ShouldSearchTheSampleGamesArchivesAndLooseFilesInOrder)
{
    VX5FileManager manager(nullptr);
    MountLikeStartUp(manager, VX5ToWide(SampleGameDir().string()));
    ASSERT_NE(nullptr, manager.GetFileSystem(DATA));
    ASSERT_NE(nullptr, manager.GetFileSystem(ENTS));
    ASSERT_NE(nullptr, manager.GetFileSystem(VX5FourCC("SHDR")));
    EXPECT_EQ(nullptr, manager.GetFileSystem(VX5FourCC("SNDS")));

    const std::string motd = Contents(manager.LoadFile(VX5FileReference("Resources\\Data\\MOTD.txt"), 5));
    EXPECT_NE(std::string::npos, motd.find("from the data archive")) << motd;
    // Naming DFLT bypasses the data archive, so the loose text comes back for a path whose
    // archived version wins in the search above.
    const std::string looseMotd =
        Contents(manager.LoadFile(VX5FileReference("resources/data/motd.txt", DFLT), 5));
    EXPECT_NE(std::string::npos, looseMotd.find("loose file")) << looseMotd;

    const std::string banner =
        Contents(manager.LoadFile(VX5FileReference("resources\\entities\\sample\\banner.xnt"), 5));
    EXPECT_NE(std::string::npos, banner.find("0.9, 0.8, 0.1")) << banner;
    EXPECT_TRUE(
        manager.GetFileSystem(ENTS)->Exists(std::wstring(L"resources\\entities\\sample\\pennant.xnt")));
    VX5IStream shader = manager.Open(VX5FileReference("resources/shaders/plain.fx"));
    EXPECT_NE(std::string::npos, ReadAll(shader).find("PlainPixel"));

    std::set<VX5FileReference> entities;
    manager.List(L"Resources/Entities/sample/*.xnt", L"", true, entities);
    std::set<std::wstring> names;
    for (const VX5FileReference& r : entities)
        names.insert(r.path.substr(r.path.find_last_of(L"\\/") + 1));
    EXPECT_EQ((std::set<std::wstring>{L"banner.xnt", L"flag.xnt", L"pennant.xnt"}), names);
    // The set of names would hide a file listed twice under different paths; the count of
    // references would not.
    EXPECT_EQ(3u, entities.size());
}

// The sample game's archives are packed from packs/: each must be what packing its folder gives.
TEST(VX5FileManagerSampleGame, ShouldShipArchivesThatMatchTheirPackFolders)
{
    const std::filesystem::path packs = SampleGameDir().parent_path() / "packs";
    int32_t checked = 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(packs))
    {
        const std::string extension = item.path().extension().string();
        // A pack is a folder named like the archive it becomes, so packs/resources/data.vxa is a
        // directory whose counterpart is the file resources/data.vxa in the game folder.
        if (!item.is_directory() || (extension != ".vxa" && extension != ".arc"))
            continue;
        VXAWriter writer;
        writer.AddFolder(item.path());
        const std::vector<uint8_t> expected = writer.Build();
        const std::string shipped =
            ReadWholeFile(SampleGameDir() / std::filesystem::relative(item.path(), packs));
        // The comparison is byte for byte, so VXAWriter must give the same bytes for the same
        // folder each time it builds.
        EXPECT_EQ(std::string(expected.begin(), expected.end()), shipped)
            << item.path() << " is stale: rebuild with the sample_archives target";
        ++checked;
    }
    // Guards against a loop that finds no packs and passes without checking anything. Adding or
    // removing a pack means changing this number.
    EXPECT_EQ(3, checked);
}

// Content paths ignore case, but the disk does not: two spellings of one folder would split its
// files, and an exact match hides the other spelling.
TEST(VX5FileManagerSampleGame, ShouldSpellEachNameOfTheSampleGameOnce)
{
    for (const std::filesystem::path& root : {SampleGameDir(), SampleGameDir().parent_path() / "packs"})
    {
        // Starts afresh for each root, so the game folder and the packs are never compared with
        // each other.
        std::map<std::string, std::string> seen;
        for (const auto& item : std::filesystem::recursive_directory_iterator(root))
        {
            // The whole path is folded, and folders are visited as well as files, so Data and data
            // clash even if they share no file. Only A to Z are folded; other letters stay
            // distinct by case.
            std::string key = item.path().string();
            for (char& c : key)
                c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            // emplace leaves an existing entry alone, so on a clash the iterator gives the
            // spelling seen first, which the message prints beside the new one.
            const auto [it, added] = seen.emplace(key, item.path().string());
            EXPECT_TRUE(added) << item.path() << " and " << it->second << " differ only in case";
        }
    }
}
