/*
 * These tests check folder searches, file access and the rectangle tracker against real temporary
 * files and plain objects. A search helper walks a pattern to its end and copies each result into
 * a map, so that entries can be checked by name in whatever order the system delivers them. The
 * file test is one sequence over a single file: it is written, reopened, shortened, renamed and
 * removed, and each stage relies on the content left by the one before. Failures are checked both
 * as return values and as thrown exceptions.
 */
#include <gtest/gtest.h>

#include <afxext.h>

#include <algorithm>
#include <map>
#include <string>

#include "TestSupport.h"

using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// Holds copies of the finder's answers, because the finder describes only its current entry and
// changes with each step.
struct Entry {
    bool directory;
    bool dots;
    std::string path;
    std::string title;
    ULONGLONG length;
};

// FindFile only starts the search; the first FindNextFile makes the first entry readable.
// FindNextFile returns FALSE on the last entry although that entry is valid, so the loop reads
// after each step and tests afterwards. Three matches give TRUE, TRUE, FALSE and three stored
// entries; no match gives an empty map.
std::map<std::string, Entry> Search(LPCSTR pattern)
{
    std::map<std::string, Entry> found;
    CFileFind finder;
    BOOL working = finder.FindFile(pattern);
    while (working) {
        working = finder.FindNextFile();
        found[finder.GetFileName().GetString()] = {finder.IsDirectory() != FALSE, finder.IsDots() != FALSE,
                                                   finder.GetFilePath().GetString(),
                                                   finder.GetFileTitle().GetString(), finder.GetLength()};
    }
    return found;
}

} // namespace

TEST(FileFindTest, WalksAFolder)
{
    TempFolder dir;
    WriteFile(dir.File("a.pat"), "12345");
    WriteFile(dir.File("b.PAT"), "");
    WriteFile(dir.File("c.txt.pat"), "x");
    ASSERT_TRUE(::CreateDirectoryA(dir.File("d"), nullptr));

    std::map<std::string, Entry> found = Search(dir.Path() + "\\*.*");
    ASSERT_EQ(found.size(), 6u) << "., .., three files and a folder";
    EXPECT_TRUE(found["."].dots);
    EXPECT_TRUE(found[".."].dots);
    EXPECT_TRUE(found["d"].directory);
    EXPECT_FALSE(found["d"].dots);
    EXPECT_FALSE(found["a.pat"].directory);
    EXPECT_EQ(found["a.pat"].path, std::string(dir.File("a.pat")));
    EXPECT_EQ(found["a.pat"].title, "a");
    EXPECT_EQ(found["a.pat"].length, 5u);
    // Only the last extension is removed for the title, so "c.txt.pat" keeps its inner one.
    EXPECT_EQ(found["c.txt.pat"].title, "c.txt");
    EXPECT_EQ(found["d"].path, std::string(dir.File("d")));

    // Only the matches of a narrower pattern.
    std::map<std::string, Entry> pats = Search(dir.Path() + "\\*.pat");
    // File names match without regard to case, so "b.PAT" counts along with the two lower-case
    // names.
    EXPECT_EQ(pats.size(), 3u);
    EXPECT_EQ(pats.count("d"), 0u);
}

TEST(FileFindTest, FindsAFolderItself)
{
    TempFolder dir;
    ASSERT_TRUE(::CreateDirectoryA(dir.File("K"), nullptr));
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile(dir.File("K")));
    EXPECT_FALSE(finder.FindNextFile()); // the one entry is also the last
    EXPECT_STREQ(finder.GetFileName(), "K");
    EXPECT_STREQ(finder.GetFilePath(), dir.File("K"));
    EXPECT_STREQ(finder.GetRoot(), dir.Path() + "\\");
    EXPECT_TRUE(finder.IsDirectory());
    EXPECT_FALSE(finder.IsDots());
    // Stepping past the end fails but keeps the last entry readable.
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_STREQ(finder.GetFileName(), "K");

    EXPECT_FALSE(finder.FindFile(dir.File("missing")));
    // A failed search must not leave the name from the earlier successful one behind.
    EXPECT_TRUE(finder.GetFileName().IsEmpty());
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_FALSE(CFileFind().FindNextFile());
}

TEST(FileFindTest, RelativePatternsUseTheCurrentFolder)
{
    TempFolder dir;
    WriteFile(dir.File("one.txt"), "1");
    // The current folder belongs to the whole process, so it is saved here to be put back at the
    // end.
    char old[MAX_PATH];
    ::GetCurrentDirectoryA(MAX_PATH, old);
    ASSERT_TRUE(::SetCurrentDirectoryA(dir.Path()));
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile("*.txt"));
    finder.FindNextFile();
    // The path is complete even though the pattern named no folder.
    EXPECT_STREQ(finder.GetFilePath(), dir.File("one.txt"));
    finder.Close();
    ::SetCurrentDirectoryA(old);
}

TEST(FileFindTest, DoubleByteNamesEndingInATrailBackslash)
{
    // Only in a double-byte code page such as 936 do these two bytes form one character; elsewhere
    // the second would be a real separator.
    if (::GetACP() != 936)
        GTEST_SKIP() << "needs the Chinese code page (LC_ALL=zh_CN.UTF-8)";
    TempFolder dir;
    CString folder = dir.File("\x81\x5C"); // one character whose trail byte is '\'
    if (!::CreateDirectoryA(folder, nullptr))
        GTEST_SKIP() << "Wine takes no non-ASCII file names here (no Linux locale zh_CN.UTF-8)";
    WriteFile(folder + "\\in.pat", "1");
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile(folder));
    finder.FindNextFile();
    // A search for the last separator that went byte by byte would cut this name in the middle of
    // its character.
    EXPECT_STREQ(finder.GetFilePath(), folder);
    EXPECT_STREQ(finder.GetFileName(), "\x81\x5C");
    ASSERT_TRUE(finder.FindFile(folder + "\\*.pat"));
    finder.FindNextFile();
    // The folder now ends in the trail byte followed by a true separator, two equal bytes in a
    // row, and only the second divides the path.
    EXPECT_STREQ(finder.GetFilePath(), folder + "\\in.pat");
}

TEST(FileTest, ReadWriteSeekAndErrors)
{
    TempFolder dir;
    CString path = dir.File("data.bin");
    {
        CFile f;
        ASSERT_TRUE(f.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        f.Write("hello world", 11);
        EXPECT_EQ(f.GetLength(), 11u);
        EXPECT_STREQ(f.GetFileName(), "data.bin");
        EXPECT_STREQ(f.GetFileTitle(), "data");
        EXPECT_STREQ(f.GetFilePath(), path);
    }
    {
        CFile f(path, CFile::modeReadWrite | CFile::modeNoTruncate);
        // The buffer starts as zeros, so the five bytes read are followed by a terminator and
        // compare as a string.
        char buf[16] = "";
        EXPECT_EQ(f.Read(buf, 5), 5u);
        EXPECT_STREQ(buf, "hello");
        EXPECT_EQ(f.GetPosition(), 5u);
        // Five back from the end of 11 bytes is position 6, where "world" begins.
        EXPECT_EQ(f.Seek(-5, CFile::end), 6u);
        memset(buf, 0, sizeof(buf));
        EXPECT_EQ(f.Read(buf, sizeof(buf)), 5u); // short at the end
        EXPECT_STREQ(buf, "world");
        // Reading at the end of the file returns 0 and does not throw.
        EXPECT_EQ(f.Read(buf, sizeof(buf)), 0u);
        f.SetLength(4);
        EXPECT_EQ(f.GetLength(), 4u);
        f.Close();
        // The handle is reset on closing, so the destructor has nothing left to close.
        EXPECT_EQ(f.m_hFile, INVALID_HANDLE_VALUE);
    }
    // modeCreate with modeNoTruncate keeps the content.
    {
        CFile f(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeRead);
        EXPECT_EQ(f.GetLength(), 4u);
    }

    CFileException error;
    CFile missing;
    // Open reports failure by its return value and fills in the given exception object, whereas
    // the constructor used further down throws.
    EXPECT_FALSE(missing.Open(dir.File("none.bin"), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_STREQ(error.m_strFileName, dir.File("none.bin"));
    char text[256];
    EXPECT_TRUE(error.GetErrorMessage(text, sizeof(text)));
    EXPECT_NE(strstr(text, "none.bin"), nullptr);

    bool thrown = false;
    try {
        CFile f(dir.File("none.bin"), CFile::modeRead);
    } catch (CFileException* e) {
        thrown = e->m_cause == CFileException::fileNotFound;
        e->Delete();
    }
    EXPECT_TRUE(thrown);

    CFile::Rename(path, dir.File("renamed.bin"));
    EXPECT_EQ(::GetFileAttributesA(path), INVALID_FILE_ATTRIBUTES);
    CFile::Remove(dir.File("renamed.bin"));
    thrown = false;
    try {
        // The file is already gone, so this second removal must throw.
        CFile::Remove(dir.File("renamed.bin"));
    } catch (CFileException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

namespace {

// Counts its destruction in an int owned by the caller, which must outlive the tracker. It also
// exposes a protected flag of the base class for the test.
class CBarTracker : public CRectTracker {
public:
    explicit CBarTracker(int* destroyed) : m_destroyed(destroyed) {}
    ~CBarTracker() override { ++*m_destroyed; }
    BOOL AllowsInvert() const { return m_bAllowInvert; }

private:
    int* m_destroyed;
};

} // namespace

TEST(RectTrackerTest, StateAndVirtualDestruction)
{
    CRect r(1, 2, 30, 40);
    CRectTracker t(&r, CRectTracker::solidLine | CRectTracker::resizeOutside);
    EXPECT_EQ(t.m_rect, r);
    EXPECT_EQ(t.m_nStyle, (UINT)(CRectTracker::solidLine | CRectTracker::resizeOutside));
    EXPECT_GT(t.m_nHandleSize, 0);
    // The smallest size follows from the handles: two of them side by side in each direction.
    EXPECT_EQ(t.m_sizeMin, CSize(t.m_nHandleSize * 2, t.m_nHandleSize * 2));

    int destroyed = 0;
    CRectTracker* base = new CBarTracker(&destroyed);
    EXPECT_TRUE(base->m_rect.IsRectEmpty());
    EXPECT_FALSE(static_cast<CBarTracker*>(base)->AllowsInvert());
    // Deleting through the base pointer reaches the derived destructor only because the base
    // destructor is virtual.
    delete base;
    EXPECT_EQ(destroyed, 1);
}
