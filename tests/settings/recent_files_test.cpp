// The recent files: newest first, ten at most, each once, kept in Zuletzt.txt beside the rule
// lists and read back by the next program run.
#include "settings/recent_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace life {
namespace {

namespace fs = std::filesystem;
using Files = std::vector<std::string>;

class RecentFilesTest : public ::testing::Test {
protected:
    RecentFilesTest() {
        std::string pattern = (fs::temp_directory_path() / "life-recent-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
        m_root = pattern;
    }
    ~RecentFilesTest() override { fs::remove_all(m_root); }

    SettingsFolders folders() const { return {(m_root / "ini").string(), m_root.string()}; }
    std::string stored() const {
        std::ifstream in(m_root / "Zuletzt.txt", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void store(const std::string& bytes) const {
        std::ofstream(m_root / "Zuletzt.txt", std::ios::binary) << bytes;
    }

    fs::path m_root;
};

TEST_F(RecentFilesTest, NewestFirstEachOnceAndTenAtMost) {
    RecentFiles recent;
    recent.Load(folders());
    EXPECT_TRUE(recent.Files().empty());
    for (int i = 0; i < 12; ++i) recent.Add("/muster/" + std::to_string(i) + ".rle");
    recent.Add("/muster/5.rle");
    ASSERT_EQ(recent.Files().size(), RecentFiles::kMostFiles);
    EXPECT_EQ(recent.Files()[0], "/muster/5.rle");
    EXPECT_EQ(recent.Files()[1], "/muster/11.rle");
    EXPECT_EQ(recent.Files().back(), "/muster/2.rle");
    recent.Remove("/muster/11.rle");
    EXPECT_EQ(recent.Files()[1], "/muster/10.rle");
}

TEST_F(RecentFilesTest, TheNextRunReadsWhatEveryChangeWrote) {
    RecentFiles first;
    first.Load(folders());
    first.Add("/a/glider.rle");
    first.Add("/b/Grüße gun.lif");
    first.Add("/a/glider.rle");
    EXPECT_EQ(stored(), "/a/glider.rle\r\n/b/Grüße gun.lif\r\n");
    // The file that is first already changes nothing, so nothing is written.
    store("kept");
    EXPECT_FALSE(first.Add("/a/glider.rle"));
    EXPECT_EQ(stored(), "kept");
    EXPECT_TRUE(first.Add("/b/Grüße gun.lif"));
    EXPECT_EQ(stored(), "/b/Grüße gun.lif\r\n/a/glider.rle\r\n");
    first.Add("/a/glider.rle");
    first.Remove("/b/Grüße gun.lif");
    RecentFiles next;
    next.Load(folders());
    EXPECT_EQ(next.Files(), Files{"/a/glider.rle"});
    EXPECT_FALSE(fs::exists(m_root / "ini")) << "Life.ini's folder is not touched";
}

TEST_F(RecentFilesTest, AStoredListIsCleanedOnReading) {
    std::string lines = "/x.rle\n\n/y.rle\r\n/x.rle\r";
    for (int i = 0; i < 12; ++i) lines += "/z" + std::to_string(i) + ".rle\n";
    store(lines);
    RecentFiles recent;
    recent.Load(folders());
    ASSERT_EQ(recent.Files().size(), RecentFiles::kMostFiles);
    EXPECT_EQ(recent.Files()[0], "/x.rle");
    EXPECT_EQ(recent.Files()[1], "/y.rle");
    EXPECT_EQ(recent.Files()[2], "/z0.rle");
}

TEST_F(RecentFilesTest, ANameWithALineEndIsNotKept) {
    RecentFiles recent;
    recent.Load(folders());
    recent.Add("/a.rle");
    recent.Add("/evil\n/etc/passwd");
    EXPECT_EQ(recent.Files(), Files{"/a.rle"});
    EXPECT_EQ(stored(), "/a.rle\r\n");
}

TEST_F(RecentFilesTest, AListNeverLoadedWritesNothing) {
    RecentFiles recent;
    recent.Add("/a.rle");
    EXPECT_EQ(recent.Files(), Files{"/a.rle"});
    EXPECT_FALSE(fs::exists(m_root / "Zuletzt.txt"));
}

TEST_F(RecentFilesTest, AFolderThatCannotBeWrittenKeepsTheListInMemory) {
    std::ofstream(m_root / "file") << "x";
    RecentFiles recent;
    recent.Load({"", (m_root / "file").string()});
    recent.Add("/a.rle");
    EXPECT_EQ(recent.Files(), Files{"/a.rle"});
}

}  // namespace
}  // namespace life
