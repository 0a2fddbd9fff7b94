// Reads and writes of a cataloguer's files when the path is a folder, the disk is full
// or the program is killed mid-write: the earlier file stays byte for byte and the
// failure says why.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "file_faults.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/folder_lock.h"

namespace fs = std::filesystem;
using file_faults::ChildEnd;
using file_faults::RunInChild;

namespace {

class FileFaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("daro_faults_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = folder_ / "AuthorityQuillane.Output.mrc";
        earlier_ = std::string(3000, 'e') + std::string("\x1D", 1);
        std::ofstream(file_, std::ios::binary) << earlier_;
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Content(const fs::path& file) {
        std::string content;
        EXPECT_TRUE(ReadWholeFile(file, content));
        return content;
    }
    // The temporary files left in the folder.
    int Temporaries() {
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder_))
            if (IsTemporaryFileName(e.path().filename().string())) ++n;
        return n;
    }

    fs::path folder_;
    fs::path file_;
    std::string earlier_;
};

}  // namespace

TEST_F(FileFaultsTest, AFolderOrAMissingFileReadsAsFalseWithTheReason) {
    std::string content = "kept", reason;
    EXPECT_FALSE(ReadWholeFile(folder_, content, &reason));
    EXPECT_EQ(reason, "Is a directory");
    EXPECT_EQ(content, "kept");
    EXPECT_FALSE(ReadWholeFile(folder_ / "missing.mrc", content, &reason));
    EXPECT_EQ(reason, "No such file or directory");
    try {
        ReadWholeFileOrRaise(folder_);
        FAIL() << "no error raised";
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.Number(), kFileAccessError);
        EXPECT_EQ(e.Text(), "The file " + folder_.string() + " could not be read: Is a directory");
    }
    EXPECT_EQ(ReadWholeFileOrRaise(file_), earlier_);
}

// A file read in one piece by its size, and a pipe, whose size the system does not
// know, read on to its end: every octet, none more.
TEST_F(FileFaultsTest, AFileIsReadWholeWhetherItsSizeIsKnownOrNot) {
    std::string large;
    for (int i = 0; large.size() < 200001; ++i) large += std::to_string(i) + (i % 17 == 0 ? "\r\n" : " ");
    large.resize(200001);
    const fs::path big = folder_ / "codes.cfg";
    std::ofstream(big, std::ios::binary) << large;
    EXPECT_EQ(Content(big), large);
    std::ofstream(big, std::ios::binary | std::ios::trunc).flush();
    EXPECT_EQ(Content(big), "");

    const fs::path pipe = folder_ / "records.fifo";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(pipe, std::ios::binary) << large; });
    const std::string piped = Content(pipe);
    writer.join();
    EXPECT_EQ(piped.size(), large.size());
    EXPECT_EQ(piped, large);
}

TEST_F(FileFaultsTest, AWriteOverAFolderFailsAndLeavesNothingBehind) {
    fs::create_directories(folder_ / "named.mrc" / "inside");
    std::string reason;
    EXPECT_FALSE(WriteFileAtomically(folder_ / "named.mrc", "record", false, &reason));
    EXPECT_EQ(reason, "Is a directory");
    EXPECT_TRUE(fs::is_directory(folder_ / "named.mrc" / "inside"));
    EXPECT_EQ(Temporaries(), 0);
}

TEST_F(FileFaultsTest, AWriteStoppedByTheFileSizeLimitKeepsTheEarlierFile) {
    const ChildEnd end = RunInChild([&] {
        file_faults::LimitFileSize(8192, false);
        std::string reason;
        if (WriteFileAtomically(file_, std::string(100000, 'n'), false, &reason)) return 3;
        return reason == "File too large" ? 0 : 4;
    });
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(Content(file_), earlier_);
    EXPECT_EQ(Temporaries(), 0);
}

TEST_F(FileFaultsTest, AFullDiskKeepsTheEarlierFileAndSaysSo) {
    const fs::path small = folder_ / "small";
    fs::create_directories(small);
    const ChildEnd end = RunInChild([&] {
        if (!file_faults::MountSmallTmpfs(small, 64 * 1024)) return file_faults::kCannotSetUp;
        const fs::path file = small / "records.mrc";
        if (!WriteFileAtomically(file, earlier_)) return 3;
        std::string reason;
        if (WriteFileAtomically(file, std::string(200000, 'n'), false, &reason)) return 4;
        if (reason != "No space left on device") return 5;
        std::string content;
        if (!ReadWholeFile(file, content) || content != earlier_) return 6;
        for (const auto& e : fs::directory_iterator(small))
            if (IsTemporaryFileName(e.path().filename().string())) return 7;
        return 0;
    });
    ASSERT_TRUE(end.exited);
    ASSERT_NE(end.code, file_faults::kCannotSetUp) << "no user namespace for a tmpfs of the test's own";
    EXPECT_EQ(end.code, 0);
}

TEST_F(FileFaultsTest, AWriteKilledMidWayLeavesTheEarlierFileAndATemporaryFileThatStartUpRemoves) {
    const ChildEnd end = RunInChild([&] {
        file_faults::LimitFileSize(8192, true);
        WriteFileAtomically(file_, std::string(100000, 'n'));
        return 0;
    });
    ASSERT_FALSE(end.exited);
    EXPECT_EQ(end.signal, SIGXFSZ);
    EXPECT_EQ(Content(file_), earlier_);
    ASSERT_EQ(Temporaries(), 1);

    // Files that only look like temporary files, and one a write under way in this run
    // holds, stay.
    for (const char* name : {".notes.daro-tmp.abc", "notes.daro-tmp.abcdef", ".notes.daro-tmp.abc-ef", ".profile"})
        std::ofstream(folder_ / name) << "x";
    const auto start = fs::file_time_type::clock::now();
    std::ofstream(folder_ / ".records.mrc.daro-tmp.Zz0123") << "under way";
    fs::last_write_time(folder_ / ".records.mrc.daro-tmp.Zz0123", start + std::chrono::seconds(5));

    EXPECT_EQ(RemoveStaleTemporaryFiles(folder_, start), 1);
    EXPECT_EQ(Temporaries(), 1);
    EXPECT_TRUE(fs::exists(folder_ / ".records.mrc.daro-tmp.Zz0123"));
    for (const char* name : {".notes.daro-tmp.abc", "notes.daro-tmp.abcdef", ".notes.daro-tmp.abc-ef", ".profile"})
        EXPECT_TRUE(fs::exists(folder_ / name)) << name;
    EXPECT_EQ(Content(file_), earlier_);
    EXPECT_EQ(RemoveStaleTemporaryFiles(folder_ / "missing", start), 0);
}

// A file the cataloguer names is read only when it is a regular file (or a link to one):
// a device, a pipe or a link to one is refused before it is opened, with what it is,
// so that no read runs on without end (/dev/zero) or waits for a writer for good.
TEST_F(FileFaultsTest, ADeviceOrAPipeIsNoFileToReadAndSaysWhatItIs) {
    const fs::path pipe = folder_ / "records.fifo";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder_ / "zero.mrc");
    fs::create_symlink(pipe, folder_ / "pipe.mrc");
    struct Case {
        fs::path file;
        std::string kind;
    };
    const Case cases[] = {
        {"/dev/zero", "a character device"},
        {"/dev/null", "a character device"},
        {pipe, "a named pipe"},
        {folder_ / "zero.mrc", "a link to /dev/zero, a character device"},
        {folder_ / "pipe.mrc", "a link to " + pipe.string() + ", a named pipe"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpecialFileKind(c.file), c.kind) << c.file;
        std::string content = "kept", reason;
        const auto began = std::chrono::steady_clock::now();
        EXPECT_FALSE(ReadWholeRegularFile(c.file, content, &reason)) << c.file;
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5)) << c.file;
        EXPECT_EQ(reason, "it is " + c.kind + ", not a regular file");
        EXPECT_EQ(content, "kept");
    }
    // A regular file, a folder and a path where nothing is are no special files: the
    // read gives the file, or the system's reason.
    for (const fs::path& plain : {file_, folder_, folder_ / "missing.mrc"}) EXPECT_EQ(SpecialFileKind(plain), "") << plain;
    std::string content, reason;
    EXPECT_TRUE(ReadWholeRegularFile(file_, content, &reason));
    EXPECT_EQ(content, earlier_);
    EXPECT_FALSE(ReadWholeRegularFile(folder_, content, &reason));
    EXPECT_EQ(reason, "Is a directory");
    EXPECT_FALSE(ReadWholeRegularFile(folder_ / "missing.mrc", content, &reason));
    EXPECT_EQ(reason, "No such file or directory");
}

// A file that grows while it is read is read up to the size it had when it was opened,
// octet by octet or in pieces, and the reader says it grew; from the start again, the
// same octets.
TEST_F(FileFaultsTest, AFileThatGrowsWhileItIsReadIsReadUpToItsSizeAtTheOpening) {
    SizedFileReader reader;
    ASSERT_TRUE(reader.Open(file_));
    EXPECT_EQ(reader.Size(), static_cast<long long>(earlier_.size()));
    std::string read(100, '\0');
    ASSERT_EQ(reader.Read(read.data(), read.size()), 100u);
    std::ofstream(file_, std::ios::binary | std::ios::app) << std::string(500, 'g');
    EXPECT_FALSE(reader.Grew());
    std::string rest(10000, '\0');
    rest.resize(reader.Read(rest.data(), rest.size()));
    EXPECT_EQ(read + rest, earlier_);
    EXPECT_TRUE(reader.Grew());
    EXPECT_EQ(reader.Get(), -1);
    ASSERT_TRUE(reader.Rewind());
    std::string again;
    for (int c; (c = reader.Get()) >= 0;) again += static_cast<char>(c);
    EXPECT_EQ(again, earlier_);
    EXPECT_TRUE(reader.Grew());
    EXPECT_TRUE(reader.ReadFailure().empty());
    std::string content, reason;
    EXPECT_TRUE(ReadWholeRegularFile(file_, content, &reason));
    EXPECT_EQ(content.size(), earlier_.size() + 500);
}

// Two windows: the second one's start-up clean-up runs while the first one's save is under
// way (paused after its temporary file is made). The save's temporary is left alone, and
// the file ends with both records; a folder whose lock another writer holds is not cleaned
// at all, a temporary a killed write left is removed once the folder is free.
TEST_F(FileFaultsTest, StartUpCleanUpLeavesTheTemporaryOfASaveUnderWayAndAHeldFolder) {
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const std::string second = std::string(2000, 's') + std::string("\x1D", 1);
    const std::string both = earlier_ + second;
    const pid_t saver = file_faults::StartInChild([&] {
        int pieces = 0;
        const bool written = WriteFileAtomicallyInPieces(file_, [&]() -> std::string_view {
            if (pieces++ > 0) return {};
            char c = 'r';
            if (::write(ready[1], &c, 1) != 1 || ::read(go[0], &c, 1) != 1) return {};
            return both;
        });
        return written ? 0 : 3;
    });
    ASSERT_GT(saver, 0);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(Temporaries(), 1);
    // The second window started after the save began: its temporary is older than that start.
    const auto laterStart = fs::file_time_type::clock::now() + std::chrono::seconds(2);
    const ChildEnd cleaner = RunInChild([&] { return RemoveStaleTemporaryFiles(folder_, laterStart); });
    EXPECT_TRUE(cleaner.exited);
    EXPECT_EQ(cleaner.code, 0) << "temporaries removed";
    EXPECT_EQ(Temporaries(), 1);
    ASSERT_EQ(::write(go[1], &c, 1), 1);
    const ChildEnd saved = file_faults::WaitForChild(saver);
    EXPECT_TRUE(saved.exited);
    EXPECT_EQ(saved.code, 0) << "the save failed";
    EXPECT_EQ(Content(file_), both);
    for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);

    // A temporary of a killed write, while another writer holds the folder, then after.
    const fs::path left = folder_ / ".AuthorityQuillane.Output.mrc.daro-tmp.Ab12Cd";
    std::ofstream(left) << "killed";
    {
        FolderLock held;
        ASSERT_EQ(held.Take(folder_, std::chrono::milliseconds(0), kFolderLockFileName), FolderLock::Outcome::Held);
        const ChildEnd busy = RunInChild([&] { return RemoveStaleTemporaryFiles(folder_, laterStart); });
        EXPECT_EQ(busy.code, 0);
        EXPECT_TRUE(fs::exists(left));
    }
    EXPECT_EQ(RemoveStaleTemporaryFiles(folder_, laterStart), 1);
    EXPECT_FALSE(fs::exists(left));
}

// A new file follows the umask, as every file the user's programs make; a file replaced
// keeps its own mode, and a private one is 0600 whatever the umask.
TEST_F(FileFaultsTest, ANewFileFollowsTheUmask) {
    struct Case {
        mode_t umask;
        bool privateFile;
        mode_t mode;
    };
    for (const Case& k : {Case{022, false, 0644}, Case{077, false, 0600}, Case{002, false, 0664},
                          Case{000, true, 0600}, Case{027, false, 0640}}) {
        const fs::path made = folder_ / ("new-" + std::to_string(k.umask) + ".mrc");
        const ChildEnd end = RunInChild([&] {
            ::umask(k.umask);
            return WriteFileAtomically(made, "record", k.privateFile) ? 0 : 3;
        });
        EXPECT_EQ(end.code, 0);
        struct stat st {};
        ASSERT_EQ(::stat(made.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, k.mode) << "umask " << std::oct << k.umask;
    }
    ::chmod(file_.c_str(), 0640);
    const ChildEnd end = RunInChild([&] {
        ::umask(077);
        return WriteFileAtomically(file_, "replaced") ? 0 : 3;
    });
    EXPECT_EQ(end.code, 0);
    struct stat st {};
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}
