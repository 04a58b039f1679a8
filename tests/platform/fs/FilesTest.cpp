/*
 * Tests the path and file helpers on the real filesystem, inside temporary folders. Path checks
 * cover joining and splitting, and whether a relative path stays inside its root. File checks
 * cover a size cap on reads, atomic writes that leave the old file untouched when they fail and
 * keep a replaced file's permissions, and tree removal that deletes links without following them.
 * They also cover copying with and without overwrite, and temporary folders that are unique and
 * removed at scope end.
 */
#include "platform/fs/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace orvane::files {
namespace {

TEST(Paths, JoinAndSplit) {
    EXPECT_EQ(JoinPath("a", "b"), "a/b");
    // Slashes at the seam collapse to one.
    EXPECT_EQ(JoinPath("a/", "/b"), "a/b");
    // A bare root is kept, giving "/b", not "//b".
    EXPECT_EQ(JoinPath("/", "b"), "/b");
    EXPECT_EQ(JoinPath("", "b"), "b");
    EXPECT_EQ(JoinPath("a", ""), "a");
    EXPECT_EQ(JoinPath("a", "b", "c.json"), "a/b/c.json");
    EXPECT_EQ(Extension("dir.v2/file.json"), ".json");
    EXPECT_EQ(Extension("dir.v2/file"), "");
    // A leading dot marks a hidden name, not an extension.
    EXPECT_EQ(Extension(".hidden"), "");
    EXPECT_EQ(FileName("a/b/c.jar"), "c.jar");
    EXPECT_EQ(ParentFolder("a/b/c.jar"), "a/b");
    // The parent of a top-level entry is the root itself.
    EXPECT_EQ(ParentFolder("/c"), "/");
}

TEST(Paths, SafeRelativePaths) {
    struct Case {
        const char* path;
        bool safe;
    } cases[] = {
        {"org/lwjgl/lwjgl.jar", true},
        {"ab/abcdef", true},
        {"", false},
        {"/etc/passwd", false},
        {"../x", false},
        {"a/../../x", false},
        {"a/./b", false},
        {"a//b", false},
        {"a/", false},
        {"..", false},
        {"a\\..\\b", false},
        {"a..b/c", true},
    };
    // Rejected: empty paths, absolute paths, any "." or ".." segment, empty segments from doubled
    // or trailing slashes, and backslashes. Dots inside a name, as in "a..b", are allowed because
    // only whole segments count.
    for (const auto& c : cases) EXPECT_EQ(IsSafeRelativePath(c.path), c.safe) << c.path;
    EXPECT_EQ(JoinInside("/root", "a/b"), "/root/a/b");
    // JoinInside refuses a relative part that fails the same check, instead of joining it.
    EXPECT_EQ(JoinInside("/root", "../b"), std::nullopt);
    EXPECT_TRUE(IsSafeFileName("1.20.1"));
    EXPECT_FALSE(IsSafeFileName("a/b"));
}

TEST(Paths, ProgramFolderOverride) {
    setenv("ORVANE_PROGRAM_DIR", "/opt/orvane/", 1);
    // A trailing slash in the override is trimmed.
    EXPECT_EQ(ProgramFolder(), "/opt/orvane");
    unsetenv("ORVANE_PROGRAM_DIR");
    // Without the override it falls back to a folder that actually exists.
    EXPECT_TRUE(IsDirectory(ProgramFolder()));
}

TEST(Files, TestsOnPaths) {
    ScopedTempFolder temp;
    ASSERT_TRUE(temp.valid());
    EXPECT_TRUE(IsEmptyDirectory(temp.path()));
    std::string file = JoinPath(temp.path(), "f.txt");
    ASSERT_TRUE(WriteFileAtomic(file, "abc"));
    EXPECT_TRUE(Exists(file));
    EXPECT_TRUE(IsRegularFile(file));
    EXPECT_FALSE(IsDirectory(file));
    EXPECT_FALSE(IsEmptyDirectory(temp.path()));
    // A regular file is never an empty directory.
    EXPECT_FALSE(IsEmptyDirectory(file));
    EXPECT_EQ(FileSize(file), 3u);
    EXPECT_FALSE(Exists(JoinPath(temp.path(), "missing")));
    // An empty path does not exist.
    EXPECT_FALSE(Exists(""));
}

TEST(Files, ReadRespectsTheCap) {
    ScopedTempFolder temp;
    std::string file = JoinPath(temp.path(), "f.bin");
    ASSERT_TRUE(WriteFileAtomic(file, std::string(1000, 'x')));
    EXPECT_EQ(ReadFile(file)->size(), 1000u);
    // The cap is a maximum byte count; a file larger than it gives nullopt, not a truncated read.
    EXPECT_EQ(ReadFile(file, 999), std::nullopt);
    // A folder can't be read as a file.
    EXPECT_EQ(ReadFile(temp.path()), std::nullopt);
    EXPECT_EQ(ReadFile(JoinPath(temp.path(), "missing")), std::nullopt);
}

TEST(Files, FailedAtomicWriteKeepsTheOldFile) {
    ScopedTempFolder temp;
    std::string file = JoinPath(temp.path(), "settings");
    ASSERT_TRUE(WriteFileAtomic(file, "old"));
    // A folder that can't take the temporary file: the write fails, nothing else changes.
    std::string locked = JoinPath(temp.path(), "locked");
    ASSERT_TRUE(CreateFolders(locked));
    std::string inLocked = JoinPath(locked, "settings");
    ASSERT_TRUE(WriteFileAtomic(inLocked, "old"));
    ::chmod(locked.c_str(), 0500);
    // Root can write despite the mode, so the check runs only for other users.
    if (::access(JoinPath(locked, "probe").c_str(), F_OK) != 0 && geteuid() != 0) {
        EXPECT_FALSE(WriteFileAtomic(inLocked, "new"));
        EXPECT_EQ(ReadFile(inLocked), "old");
    }
    ::chmod(locked.c_str(), 0700);
    // A target that is a folder: rename fails, the folder stays, no temporary file remains.
    std::string folderTarget = JoinPath(temp.path(), "dir");
    ASSERT_TRUE(CreateFolders(JoinPath(folderTarget, "child")));
    // Renaming over a folder fails, and the temporary file must be cleaned up.
    EXPECT_FALSE(WriteFileAtomic(folderTarget, "new"));
    EXPECT_TRUE(IsDirectory(JoinPath(folderTarget, "child")));
    auto entries = std::distance(std::filesystem::directory_iterator(temp.path()), {});
    // Exactly three entries prove that neither failed write left a temporary file behind.
    EXPECT_EQ(entries, 3);  // settings, locked, dir
    EXPECT_EQ(ReadFile(file), "old");
    // Ordinary writes still work after the failures.
    ASSERT_TRUE(WriteFileAtomic(file, "new"));
    EXPECT_EQ(ReadFile(file), "new");
}

TEST(Files, ReplacedFileKeepsItsPermissions) {
    ScopedTempFolder temp;
    std::string file = JoinPath(temp.path(), "private");
    // The third argument is the mode for a newly created file.
    ASSERT_TRUE(WriteFileAtomic(file, "old", 0600));
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    // Replacing the file keeps its current mode, 0640, rather than the 0600 it was created with.
    ASSERT_TRUE(WriteFileAtomic(file, "new"));
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask keeps the permission and special bits and drops the file type bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(file), "new");
}

TEST(Files, RemoveTreeNeverFollowsLinks) {
    ScopedTempFolder temp;
    std::string outside = JoinPath(temp.path(), "outside");
    ASSERT_TRUE(CreateFolders(outside));
    ASSERT_TRUE(WriteFileAtomic(JoinPath(outside, "keep"), "x"));
    std::string tree = JoinPath(temp.path(), "tree");
    ASSERT_TRUE(CreateFolders(JoinPath(tree, "a")));
    ASSERT_EQ(::symlink(outside.c_str(), JoinPath(tree, "a/link").c_str()), 0);
    // The tree is removed together with the link inside it; the loop below confirms the link's
    // target still holds "keep".
    EXPECT_TRUE(RemoveTree(tree));
    // A link given itself, with or without a trailing "/": the link goes, its target stays.
    std::string link = JoinPath(temp.path(), "link");
    // A trailing "/" or "/." would make path lookup go through the link, yet only the link itself
    // may be removed.
    for (const char* ending : {"", "/", "/."}) {
        ASSERT_EQ(::symlink(outside.c_str(), link.c_str()), 0);
        EXPECT_TRUE(RemoveTree(link + ending)) << ending;
        struct stat st;
        // lstat failing shows the link itself is gone.
        EXPECT_NE(::lstat(link.c_str(), &st), 0) << ending;
        EXPECT_EQ(ReadFile(JoinPath(outside, "keep")), "x") << ending;
        ::unlink(link.c_str());
    }
}

TEST(Files, CopyAndRemove) {
    ScopedTempFolder temp;
    std::string a = JoinPath(temp.path(), "a"), b = JoinPath(temp.path(), "b");
    ASSERT_TRUE(WriteFileAtomic(a, "one"));
    EXPECT_TRUE(CopyFile(a, b));
    EXPECT_EQ(ReadFile(b), "one");
    ASSERT_TRUE(WriteFileAtomic(a, "two"));
    // Passing true refuses to overwrite an existing destination, so b still holds "one".
    EXPECT_FALSE(CopyFile(a, b, true));
    EXPECT_EQ(ReadFile(b), "one");
    EXPECT_TRUE(CopyFile(a, b, false));
    EXPECT_EQ(ReadFile(b), "two");
    // A missing source fails.
    EXPECT_FALSE(CopyFile(JoinPath(temp.path(), "missing"), b));
    std::string tree = JoinPath(temp.path(), "t/u/v");
    ASSERT_TRUE(CreateFolders(tree));
    // Removal takes the nested folders with it.
    EXPECT_TRUE(RemoveTree(JoinPath(temp.path(), "t")));
    EXPECT_FALSE(Exists(JoinPath(temp.path(), "t")));
}

TEST(Files, UniqueTempFolders) {
    std::string kept;
    {
        ScopedTempFolder one("x"), two("x");
        ASSERT_TRUE(one.valid() && two.valid());
        // Two folders made with the same prefix still get distinct paths.
        EXPECT_NE(one.path(), two.path());
        kept = one.path();
    }
    // Leaving the scope removed the folder.
    EXPECT_FALSE(Exists(kept));
}

}  // namespace
}  // namespace orvane::files
