#include "toolkit/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "toolkit/errors.h"
#include "toolkit/text_lines.h"

using namespace toolkit;

namespace {

const std::string kDelayKey = "Verz\xF6gerung";
const std::string kSurviveKey =
    "\xDC"
    "berleben";

}  // namespace

TEST(IniFile, ReadsValuesWithWindowsHabits) {
    const IniFile ini(
        "; comment\r\n[Andere]\r\nGenerationen=7\r\n\r\n[startwerte]\n"
        "Generationen = 250 \n" +
        kDelayKey + "=0x20\rGitterbreite=zwölf\r\nAutomatisch=-3\r\nEinzelschritt=0\r\n" +
        kSurviveKey + "=110011111\r\nGENERATIONEN=9\r\n");
    EXPECT_EQ(ini.readInteger("Startwerte", "Generationen", 100), 250);  // first one wins
    EXPECT_EQ(ini.readInteger("Startwerte", kDelayKey, 500), 32);
    EXPECT_EQ(ini.readInteger("Startwerte", "Gitterbreite", 12), 12);
    EXPECT_EQ(ini.readInteger("Startwerte", "Fehlt", -5), -5);
    EXPECT_EQ(ini.readInteger("Fehlt", "Generationen", 1), 1);
    EXPECT_TRUE(ini.readBool("Startwerte", "Automatisch", false));
    EXPECT_FALSE(ini.readBool("Startwerte", "Einzelschritt", true));
    EXPECT_EQ(ini.readString("Startwerte", kSurviveKey), "110011111");
    // Only ASCII letters fold: the lower-case umlaut names another key.
    EXPECT_EQ(ini.readString("Startwerte",
                             "\xFC"
                             "berleben"),
              std::nullopt);
}

TEST(IniFile, WritingChangesOnlyTheKeysLineAndKeepsEveryOtherByte) {
    const std::string before =
        "[Startwerte]\nGenerationen=100\n" + kDelayKey + "=500\n\n[Fenster]\r\nLinks=3\r\n";
    IniFile ini(before);
    ini.writeInteger("Startwerte", kDelayKey, 20);
    ini.writeInteger("Startwerte", "Pixelfarbe", -16777201);
    ini.writeString("Fenster", "Oben", "4");
    EXPECT_EQ(ini.bytes(), "[Startwerte]\nGenerationen=100\n" + kDelayKey +
                               "=20\nPixelfarbe=-16777201\r\n\n[Fenster]\r\nLinks=3\r\nOben=4\r\n");
}

TEST(IniFile, AddsAMissingSectionAtTheEnd) {
    IniFile empty;
    empty.writeBool("Startwerte", "Parallelwelt", true);
    EXPECT_EQ(empty.bytes(), "[Startwerte]\r\nParallelwelt=1\r\n");

    IniFile other("[Fenster]\nLinks=3");  // last line without a line end
    other.writeInteger("Startwerte", "Regelart", 0);
    EXPECT_EQ(other.bytes(), "[Fenster]\nLinks=3\r\n\r\n[Startwerte]\r\nRegelart=0\r\n");
}

TEST(IniFile, SavesAndLoadsByteExactAndReportsFailures) {
    const auto folder = std::filesystem::temp_directory_path() / "life_ini_file_test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "Life.ini").string();

    EXPECT_FALSE(IniFile::load(path).exists());
    IniFile ini;
    ini.writeString("Startwerte", kSurviveKey, "110011111");
    ini.save(path);
    const std::string bytes = readFileBytes(path);
    EXPECT_EQ(bytes,
              "[Startwerte]\r\n\xDC"
              "berleben=110011111\r\n");
    EXPECT_EQ(static_cast<unsigned char>(bytes[14]), 0xDC);
    EXPECT_TRUE(IniFile::load(path).exists());
    EXPECT_EQ(IniFile::load(path).bytes(), bytes);

    // A folder where the file should be cannot be read; a regular file as parent not written.
    const std::string blocker = (folder / "blocker").string();
    std::ofstream(blocker) << "x";
    EXPECT_THROW(ini.save(blocker + "/Life.ini"), FileCreateError);
    EXPECT_FALSE(IniFile::load(blocker + "/Life.ini").exists());
    std::filesystem::create_directories(folder / "Dir.ini");
    EXPECT_THROW(IniFile::load((folder / "Dir.ini").string()), FileOpenError);
    std::filesystem::remove_all(folder);
}

TEST(Windows1252, MapsTheHighControlRangeByTable) {
    EXPECT_EQ(windows1252ToUtf8("Verz\xF6gerung \x80\x9F\x81"), "Verzögerung €Ÿ\xC2\x81");
    EXPECT_EQ(utf8ToWindows1252("Überleben €Ÿ"),
              "\xDC"
              "berleben \x80\x9F");
    EXPECT_EQ(utf8ToWindows1252("日"), "?");
    std::string all;
    for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
    EXPECT_EQ(utf8ToWindows1252(windows1252ToUtf8(all)), all);
}
