// Saving over an existing file: what the user may not write stays as it is, what may be written is
// written wherever the folder allows it, and a failure leaves the old file as it was.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FixdbTesting.h"
#include "feedback/Exceptions.h"
#include "fixdb/Exchange.h"
#include "fixdb/FixFile.h"
#include "fixdb/TextFiles.h"
#include "mainwin/StatusFile.h"
#include "operations/LogList.h"
#include "tests/support/FileFaults.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class Replacing : public FixFolderTest {
protected:
    // A store of one fix and the bytes SaveToFile writes for it.
    TFixDB store;
    const std::string saved = "NEW 1.000000N 2.000000E\r\n";
    // Differs from saved in name, position and length, so a file left alone, replaced or partly
    // overwritten can be told apart by its bytes.
    const std::string old = "OLD 3N 4E\r\n";

    void SetUp() override {
        FixFolderTest::SetUp();
        store.Add(MakeFix("NEW", 1, 2));
    }
    // The walk yields a folder before it opens it, so the rights are back by the time it goes
    // inside. Links are skipped because permissions would follow them to their targets.
    void TearDown() override {
        // Folders made read-only by a test must be removable again.
        for (const auto& entry : fs::recursive_directory_iterator(folder_))
            if (!entry.is_symlink() && entry.is_directory())
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        // The walk does not yield the folder it starts from, so that one gets its rights back
        // separately, before the base class's TearDown.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        FixFolderTest::TearDown();
    }
};

// The folder itself stays writable, so a rename over the read-only file would succeed: the refusal
// has to come from the rights of the file, also when it is reached through a link.
TEST_F(Replacing, AFileTheUserMayNotWriteIsRefusedAndKept) {
    WriteBytes("ro.fix", old);
    fs::permissions(PathOf("ro.fix"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_symlink("ro.fix", PathOf("link.fix"));
    // Root passes over permission bits, so the refusals below can only be expected while such
    // rights are off. The files are prepared before that.
    const WithoutPermissionOverrides asAnyUser;
    for (const char* name : {"ro.fix", "link.fix"}) {
        EXPECT_EQ(FailureText([&] { store.SaveToFile(PathOf(name)); }), "File access denied") << name;
        EXPECT_EQ(ReadBytes("ro.fix"), old) << name;
    }
    EXPECT_EQ(fs::status(PathOf("ro.fix")).permissions(),
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(FolderEntries(), (Names{"link.fix", "ro.fix"}));
}

TEST_F(Replacing, AFolderThatTakesNoNewFileIsWrittenInPlace) {
    fs::create_directory(folder_ / "ro");
    WriteBytes("ro/keep.fix", old);
    // Read and execute let the folder be listed and its files opened, but nothing in it created,
    // renamed or removed. The file keeps its own write permission, which leaves writing into it as
    // the only way to save.
    fs::permissions(folder_ / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    const WithoutPermissionOverrides asAnyUser;

    store.SaveToFile(PathOf("ro/keep.fix"));
    EXPECT_EQ(ReadBytes("ro/keep.fix"), saved);

    // A file that is not there yet cannot be made.
    EXPECT_EQ(FailureText([&] { store.SaveToFile(PathOf("ro/new.fix")); }), "File access denied");
    // Neither the save in place nor the refused one may leave another entry behind.
    Names entries;
    for (const auto& entry : fs::directory_iterator(folder_ / "ro"))
        entries.push_back(entry.path().filename().string());
    EXPECT_EQ(entries, (Names{"keep.fix"}));
}

TEST_F(Replacing, NamesUpToTheLongestTheSystemTakes) {
    for (const std::size_t length : {240u, 250u, 255u}) {
        // The length counts the four characters of the ending: 251 letters and .fix make 255, the
        // longest name common Linux file systems take. A temporary named by adding to such a name
        // could not be created.
        const std::string name = std::string(length - 4, 'L') + ".fix";
        WriteBytes(name, old);
        store.SaveToFile(PathOf(name));
        EXPECT_EQ(ReadBytes(name), saved) << length << " characters";
        EXPECT_EQ(FolderEntries(), (Names{name})) << length << " characters";
        fs::remove(PathOf(name));
    }
}

TEST_F(Replacing, ADanglingLinkIsWrittenWhereItPoints) {
    fs::create_directory(folder_ / "sub");
    fs::create_symlink("sub/target.fix", PathOf("link.fix"));
    fs::create_symlink("link.fix", PathOf("chain.fix"));
    // The first two links hold relative targets, which count from the link's own folder and not
    // from the working directory; this one holds a full path.
    fs::create_symlink(folder_ / "sub" / "absolute.fix", PathOf("abs.fix"));
    struct Case {
        const char* link;
        const char* target;
    };
    for (const Case c : {Case{"link.fix", "sub/target.fix"}, Case{"chain.fix", "sub/target.fix"},
                         Case{"abs.fix", "sub/absolute.fix"}}) {
        // Makes the link dangle again: link.fix and chain.fix end at the same target, which the
        // round before has written. Removing a file that is not there is no error.
        fs::remove(PathOf(c.target));
        store.SaveToFile(PathOf(c.link));
        EXPECT_TRUE(fs::is_symlink(PathOf(c.link))) << c.link;
        EXPECT_EQ(ReadBytes(c.target), saved) << c.link;
    }
    EXPECT_EQ(FolderEntries(), (Names{"abs.fix", "chain.fix", "link.fix", "sub"}));

    // Two links that point at each other never reach a file, so following them has to end with
    // ELOOP instead of going on forever.
    fs::create_symlink("loop2.fix", PathOf("loop1.fix"));
    fs::create_symlink("loop1.fix", PathOf("loop2.fix"));
    EXPECT_EQ(FailureText([&] { store.SaveToFile(PathOf("loop1.fix")); }),
              "I/O error " + std::to_string(ELOOP));
}

TEST_F(Replacing, OwnerAndGroupAreKept) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    WriteBytes("owned.fix", old);
    ASSERT_EQ(chown(PathOf("owned.fix").c_str(), 65534, 65534), 0);
    // Mode 0604, read and write for the owner, nothing for the group and read for others, is one a
    // newly created file would hardly get by itself, so finding it afterwards shows that it was
    // carried over.
    fs::permissions(PathOf("owned.fix"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    store.SaveToFile(PathOf("owned.fix"));
    struct stat after {};
    ASSERT_EQ(stat(PathOf("owned.fix").c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_EQ(ReadBytes("owned.fix"), saved);
}

TEST_F(Replacing, ADeviceIsWrittenToAndNotReplaced) {
    // Copies of the system's null and full devices in the test's own folder: a writer that replaced
    // them would do no harm outside it.
    if (mknod(PathOf("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
        mknod(PathOf("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "no device can be made here";
    store.SaveToFile(PathOf("null"));
    EXPECT_TRUE(fs::is_character_file(PathOf("null")));
    // Every write to the full device fails for lack of space, so the error of a write has to reach
    // the caller here too, and the device must still be there afterwards.
    EXPECT_EQ(FailureText([&] { store.SaveToFile(PathOf("full")); }), "Disk full");
    EXPECT_TRUE(fs::is_character_file(PathOf("full")));
    EXPECT_EQ(FolderEntries(), (Names{"full", "null"}));
}

TEST_F(Replacing, AFullDiskLeavesTheOldFileAndNoTemporary) {
    const SmallDisk disk(folder_ / "disk", 16384);
    if (!disk.Mounted())
        GTEST_SKIP() << "no file system can be mounted here";
    WriteBytes("disk/keep.fix", old);
    // A line of this store takes 35 bytes, so 2000 of them need 70000 bytes on a disk of 16384.
    // The folder is writable here, unlike in the in-place test below.
    TFixDB big;
    for (int i = 0; i < 2000; ++i)
        big.Add(MakeFix("LONGERNAME/XY", 1, 2));
    EXPECT_EQ(FailureText([&] { big.SaveToFile(PathOf("disk/keep.fix")); }), "Disk full");
    EXPECT_EQ(ReadBytes("disk/keep.fix"), old);
    Names entries;
    for (const auto& entry : fs::directory_iterator(folder_ / "disk"))
        entries.push_back(entry.path().filename().string());
    EXPECT_EQ(entries, (Names{"keep.fix"}));
}

// The writers of every format that a failing in-place save must leave the old file to.
struct Writer {
    const char* name;
    void (*save)(const std::string& fileName, TFixDB& store);
};
const Writer Writers[] = {
    {"fix file", [](const std::string& f, TFixDB& s) { s.SaveToFile(f); }},
    {"GPX", [](const std::string& f, TFixDB& s) { SaveExchangeFile(f, FixFileFormat::Gpx, s); }},
    {"CSV", [](const std::string& f, TFixDB& s) { SaveExchangeFile(f, FixFileFormat::Csv, s); }},
    {"status file",
     [](const std::string& f, TFixDB& s) {
         // The log is empty, so the size of the status file grows with the fixes alone.
         const TLogList log;
         WriteFileReplacing(f, [&](std::ostream& out) { WriteStatus(out, DisplaySettings, s, log); });
     }},
};

// Each fix lies a thousandth of a degree north of the one before, from 1 to 3.999 for 3000 of
// them, so the lines differ and a block left in the wrong place changes the bytes.
void AddFixes(TFixDB& store, int count) {
    for (int i = 0; i < count; ++i)
        store.Add(MakeFix("LONGERNAME/XY", 1 + i * 1e-3L, 2));
}

// The old file holds 200 fixes in the folder of a small disk; the folder takes no new file, so the
// save of a larger store is made in place and cannot fit.
// Whether the file holds exactly the bytes expected; a failure tells the two lengths, not the texts.
::testing::AssertionResult Holds(const std::string& actual, const std::string& expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual.size() << " bytes where " << expected.size() << " were expected, or other bytes";
}

TEST_F(Replacing, AnInPlaceSaveThatDoesNotFitLeavesTheOldFile) {
    const SmallDisk disk(folder_ / "disk", 64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no file system can be mounted here";
    // At 35 bytes a line in the fix file these are 7000, 105000, 7700 and 1750 bytes: only big
    // exceeds the disk's 65536.
    TFixDB first, big, more, fewer; // 200, 3000, 220 and 50 fixes
    AddFixes(first, 200);
    AddFixes(big, 3000);
    AddFixes(more, 220);
    AddFixes(fewer, 50);
    for (const Writer& writer : Writers) {
        const std::string file = PathOf("disk/keep");
        // Each writer starts with a writable folder, so that its first save can create the file or
        // replace the one the previous writer left.
        fs::permissions(folder_ / "disk", fs::perms::owner_all);
        writer.save(file, first);
        const std::string before = ReadBytes("disk/keep");
        ASSERT_GT(before.size(), 4096u) << writer.name;
        // From here no temporary can be made beside the file, which forces the saves below to
        // write in place.
        fs::permissions(folder_ / "disk", fs::perms::owner_read | fs::perms::owner_exec);
        {
            const WithoutPermissionOverrides asAnyUser;
            EXPECT_EQ(FailureText([&] { writer.save(file, big); }), "Disk full") << writer.name;
            EXPECT_TRUE(Holds(ReadBytes("disk/keep"), before)) << writer.name;
            // The limit lies 100 bytes past the old end, 7100 for the fix file, so the save fails
            // by size and not by space; 27 is EFBIG on Linux.
            EXPECT_EQ(FailureTextWithFileLimit(before.size() + 100, [&] { writer.save(file, big); }),
                      "I/O error 27")
                << writer.name;
            EXPECT_TRUE(Holds(ReadBytes("disk/keep"), before)) << writer.name;
            // What fits is still written in place, shorter or longer than before.
            writer.save(file, more);
            // Going from 220 fixes to 50 shows that the file is cut to its new length: otherwise
            // the tail of the longer save would remain.
            writer.save(file, fewer);
        }
        fs::permissions(folder_ / "disk", fs::perms::owner_all);
        // The same store saved to a new file in the writable folder gives the bytes to compare
        // with, whatever the format.
        writer.save(PathOf("disk/expected"), fewer);
        EXPECT_TRUE(Holds(ReadBytes("disk/keep"), ReadBytes("disk/expected"))) << writer.name;
        fs::remove(PathOf("disk/expected"));
    }
}

// Of the five entries only the first is removed: the prefix and ten hex digits, a plain file, and
// unlocked. The others are locked, too short, longer by an ending, or a folder.
TEST_F(Replacing, AStaleTemporaryIsRemovedByTheNextSaveAndAHeldOneIsKept) {
    WriteBytes(".~tlc0123456789", "left by a killed save");
    WriteBytes(".~tlc00000000ff", "being written");
    WriteBytes(".~tlc01234", "not a name of ours");
    WriteBytes(".~tlc0123456789.bak", "not a name of ours");
    fs::create_directory(folder_ / ".~tlcabcdefabcd");
    // A flock lock belongs to this opening of the file, so another opening conflicts with it even
    // within one process. It must be held until the save has returned.
    const int held = ::open(PathOf(".~tlc00000000ff").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    // The saved name has nothing to do with the stale one: the clearing goes by the folder, not by
    // the file being written.
    store.SaveToFile(PathOf("new.fix"));
    ::close(held);
    EXPECT_EQ(FolderEntries(),
              (Names{".~tlc00000000ff", ".~tlc01234", ".~tlc0123456789.bak", ".~tlcabcdefabcd", "new.fix"}));
    EXPECT_EQ(ReadBytes("new.fix"), saved);
}

} // namespace
