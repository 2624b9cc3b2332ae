#include "toolkit/text_lines.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "toolkit/errors.h"
#include "toolkit/save_file.h"

using namespace toolkit;

TEST(TextLines, SplitsAtEveryKindOfLineEndAndStopsAtNul) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        TextLines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"a\n\nb\r\n\r\n", {"a", "", "b", ""}},
        {"\n", {""}},
        {"\n\r", {"", ""}},
        {"a\0b\nc"s, {"a"}},
        {"ab\r\n\0\r\n"s, {"ab"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitTextLines(c.text), c.lines) << c.text;
        // The cursor gives the same lines one at a time, and a copy goes on where it stood.
        TextLineCursor cursor(c.text);
        TextLines taken;
        for (TextLineCursor copy = cursor; const auto line = cursor.next(); copy = cursor) {
            EXPECT_EQ(copy.next(), line) << c.text;
            taken.emplace_back(*line);
        }
        EXPECT_EQ(taken, c.lines) << c.text;
        EXPECT_EQ(cursor.taken(), c.lines.size()) << c.text;
    }
}

TEST(TextLines, JoinsWithCrLfAfterEveryLine) {
    EXPECT_EQ(joinTextLines({"3 / 23", "", "36 / 23"}), "3 / 23\r\n\r\n36 / 23\r\n");
    EXPECT_EQ(joinTextLines({}), "");
}

TEST(TextFiles, RoundTripAndReportFailuresWithTheFileName) {
    const auto folder = std::filesystem::temp_directory_path() / "life_text_lines_test";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "Versionen.txt").string();
    saveTextLines(path, {"3 / 23", "\xDC"});
    EXPECT_EQ(readFileBytes(path), "3 / 23\r\n\xDC\r\n");
    EXPECT_EQ(loadTextLines(path), (TextLines{"3 / 23", "\xDC"}));
    std::string reused(100000, 'x');  // a longer file's bytes read before
    readFileBytesInto(path, 1000, reused);
    EXPECT_EQ(reused, "3 / 23\r\n\xDC\r\n");

    EXPECT_THROW(readFileBytes((folder / "missing.txt").string()), FileOpenError);
    // Devices and pipes would never end: refused instead of read.
    EXPECT_THROW(readFileBytes("/dev/zero"), FileOpenError);
    const std::string pipe = (folder / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THROW(readFileBytes(pipe), FileOpenError);
    // A path below a regular file can be written by nobody, root included.
    const std::string blocked = path + "/x.txt";
    try {
        writeFileBytes(blocked, "x");
        FAIL();
    } catch (const FileCreateError& error) {
        EXPECT_NE(std::string(error.what()).find(blocked), std::string::npos);
    }
    EXPECT_EQ(readFileBytes(path), "3 / 23\r\n\xDC\r\n");  // untouched by the failed write
    std::filesystem::remove_all(folder);
}

// The reasons a read fails for are German words, never a bare error number; and a special file
// that reports no size is read only up to the limit asked for.
TEST(TextFiles, FailedReadsSayWhyInWordsAndAReadStopsAtItsLimit) {
    const auto folder = std::filesystem::temp_directory_path() / "life_text_lines_reasons";
    std::filesystem::create_directories(folder);
    const std::string loop = (folder / "loop.l").string();
    std::filesystem::create_symlink("loop.l", loop);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {loop, "Der Pfad hat zu viele symbolische Verknüpfungen"},
        {"/proc/self/mem", "Fehler beim Lesen oder Schreiben des Datenträgers"},
    };
    for (const auto& c : cases) {
        try {
            readFileBytes(c.path);
            ADD_FAILURE() << c.path;
        } catch (const FileOpenError& error) {
            EXPECT_STREQ(error.what(), FileOpenError(c.path, c.reason).what());
        }
    }
    EXPECT_EQ(systemErrorText(EROFS), "Das Dateisystem ist schreibgeschützt");
    EXPECT_EQ(readFileBytes("/proc/self/pagemap", 100000).size(), 100000u);
    std::filesystem::remove_all(folder);
}
