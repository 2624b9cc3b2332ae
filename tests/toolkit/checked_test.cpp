#include "toolkit/checked.h"

#include <gtest/gtest.h>

#include <climits>

using namespace toolkit;

TEST(CheckedArithmetic, RaisesOverflowInsteadOfWrapping) {
    EXPECT_EQ(checkedAdd(2, 3), 5);
    EXPECT_THROW(checkedAdd(INT_MAX, 1), IntOverflowError);
    EXPECT_THROW(checkedSub(INT_MIN, 1), IntOverflowError);
    EXPECT_THROW(checkedMul(1 << 16, 1 << 16), IntOverflowError);
    EXPECT_EQ(checkedDiv(-7, 2), -3);
    EXPECT_THROW(checkedDiv(1, 0), DivByZeroError);
    EXPECT_THROW(checkedDiv(INT_MIN, -1), IntOverflowError);
}

TEST(CheckedIndex, RangeAndListErrorsCarryTheirTexts) {
    EXPECT_NO_THROW(checkRange(-1, -1, 400));
    try {
        checkRange(401, -1, 400);
        FAIL();
    } catch (const RangeError& error) {
        EXPECT_STREQ(error.what(), "Fehler bei Bereichsprüfung");
    }
    try {
        checkListIndex(3, 3);
        FAIL();
    } catch (const ListIndexError& error) {
        EXPECT_STREQ(error.what(), "Listenindex überschreitet das Maximum (3)");
    }
}

TEST(StrToInt, ReadsDecimalAndHexadecimal) {
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"0", 0},
        {"500", 500},
        {"-12", -12},
        {"+7", 7},
        {"  42", 42},
        {"0x10", 16},
        {"$FF", 255},
        {"0xFFFFFFFF", -1},
        {"-2147483648", INT_MIN},
        {"2147483647", INT_MAX},
        {"2147483648", {}},
        {"", {}},
        {"12 ", {}},
        {"1a", {}},
        {"-", {}},
        {"0x", {}},
        {"abc", {}},
        {"3 / 23", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(tryStrToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RaisesTheConversionErrorWithTheText) {
    try {
        strToInt("x1");
        FAIL();
    } catch (const ConvertError& error) {
        EXPECT_STREQ(error.what(), "'x1' ist kein gültiger Integerwert");
    }
}

TEST(FileErrors, NameTheFileAndTheReason) {
    EXPECT_STREQ(FileOpenError("a.lif", systemErrorText(ENOENT)).what(),
                 "Datei a.lif kann nicht geöffnet werden. Das System kann die angegebene Datei "
                 "nicht finden");
    EXPECT_STREQ(FileCreateError("b.l", "Zugriff verweigert").what(),
                 "Datei b.l kann nicht erstellt werden. Zugriff verweigert");
}
