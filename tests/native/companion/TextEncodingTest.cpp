// The pure text conversions: which encoding a file is in, and UTF-8/UTF-16
// decoding that refuses malformed input instead of guessing.
#include <gtest/gtest.h>

#include "tools/companion/text/TextEncoding.h"

namespace {

// UTF-16 units as Windows has them, whatever size wchar_t is here.
std::wstring Units(std::initializer_list<unsigned> units)
{
    std::wstring text;
    for (unsigned unit : units)
        text += static_cast<wchar_t>(unit);
    return text;
}

TEST(TextEncoding, DetectsEachEncodingNotepadSaves)
{
    struct Case {
        std::string Bytes;
        TextFileEncoding Expected;
    } cases[] = {
        {"", EncodingAscii},
        {"[123.45]\r\nPort = 8767\r\n", EncodingAscii},
        {"CallSign = Ren\xC3\xA9\n", EncodingUtf8},
        {"\xEF\xBB\xBF[123.45]\n", EncodingUtf8Bom},
        {"\xEF\xBB\xBF", EncodingUtf8Bom},
        {std::string("\xFF\xFE[\0", 4), EncodingUtf16Le},
        {std::string("\xFE\xFF\0[", 4), EncodingUtf16Be},
        {"CallSign = Ren\xE9\n", EncodingAnsi},          // é in code page 1252
        {"\xC3", EncodingAnsi},                          // cut-off UTF-8 sequence
        {"\xC0\xAF", EncodingAnsi},                      // overlong "/"
        {"\xED\xA0\x80", EncodingAnsi},                  // encoded surrogate
        {"\xF4\x90\x80\x80", EncodingAnsi},              // past U+10FFFF
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetectTextFileEncoding(c.Bytes), c.Expected) << testing::PrintToString(c.Bytes);
}

// No byte above 0x7F standing alone is UTF-8, so each such file is ANSI: the
// euro sign's 0x80 as much as the letters, at the start, inside or last.
TEST(TextEncoding, EveryLoneHighByteMakesAnsi)
{
    for (int high = 0x80; high <= 0xFF; ++high) {
        const std::string byte(1, static_cast<char>(high));
        for (const std::string& bytes : {byte + "KST", "CallSign = KST" + byte + "\r\n", "K" + byte})
            EXPECT_EQ(DetectTextFileEncoding(bytes), EncodingAnsi) << testing::PrintToString(bytes);
    }
}

TEST(TextEncoding, DecodesUnicodeFilesWithoutTheirMark)
{
    std::wstring expected = Units({'[', 0xE9, 0x65E5, 0xD83D, 0xDE00, ']'});
    struct Case {
        std::string Bytes;
    } cases[] = {
        {"[\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80]"},
        {"\xEF\xBB\xBF[\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80]"},
        {std::string("\xFF\xFE[\0\xE9\0\xE5\x65\x3D\xD8\x00\xDE]\0", 14)},
        {std::string("\xFE\xFF\0[\0\xE9\x65\xE5\xD8\x3D\xDE\x00\0]", 14)},
    };
    for (const Case& c : cases) {
        std::wstring text;
        EXPECT_EQ(DecodeUnicodeText(c.Bytes, DetectTextFileEncoding(c.Bytes), &text), "");
        EXPECT_EQ(WideToUtf8(text), WideToUtf8(expected)) << testing::PrintToString(c.Bytes);
        EXPECT_TRUE(text == expected);
    }
}

TEST(TextEncoding, RefusesCutOffUtf16)
{
    std::wstring text = L"kept";
    std::string bytes("\xFF\xFE[\0\x41", 5);
    EXPECT_NE(DecodeUnicodeText(bytes, EncodingUtf16Le, &text), "");
    EXPECT_TRUE(text == L"kept");
}

TEST(TextEncoding, Utf8RoundTripsEveryPlane)
{
    std::wstring text = Units({'A', 0x7F, 0x80, 0x7FF, 0x800, 0xFFFD, 0xFF11, 0xDBFF, 0xDFFF});
    std::wstring back;
    ASSERT_TRUE(Utf8ToWide(WideToUtf8(text), &back));
    EXPECT_TRUE(back == text);
    EXPECT_EQ(WideToUtf8(Units({0xFF11})), "\xEF\xBC\x91");  // fullwidth digit one
}

TEST(TextEncoding, LoneSurrogateBecomesReplacementCharacter)
{
    EXPECT_EQ(WideToUtf8(Units({'a', 0xD800, 'b'})), "a\xEF\xBF\xBD" "b");
}

TEST(TextEncoding, DisplayShowsEachBadByteAsReplacement)
{
    std::wstring shown = Utf8ToWideForDisplay("a\xE9" "b\xC3\xA9\xE6\x97");
    EXPECT_TRUE(shown == Units({'a', 0xFFFD, 'b', 0xE9, 0xFFFD, 0xFFFD})) << WideToUtf8(shown);
}

TEST(TextEncoding, ANulMakesBytesNoTextFile)
{
    struct Case {
        const char* Name;
        std::string Bytes;
        const char* Problem;  // a part of it; null when the bytes can be text
    } cases[] = {
        {"ASCII", "[123.45]\r\n", nullptr},
        {"UTF-16 LE with its mark", std::string("\xFF\xFE[\0""1\0", 6), nullptr},
        {"UTF-16 BE with its mark", std::string("\xFE\xFF\0[\0""1", 6), nullptr},
        {"UTF-16 BE without its mark", std::string("\0[\0""1\0""2", 6), "UTF-16 without its byte order mark"},
        {"UTF-16 LE without its mark", std::string("[\0""1\0""2\0", 6), "UTF-16 without its byte order mark"},
        {"a program file", std::string("MZ\x90\0\x03\0\0\0", 8), "it holds NUL bytes"},
        {"a NUL unit in UTF-16", std::string("\xFF\xFE" "a\0\0\0" "b\0", 8), "it holds NUL bytes"},
    };
    for (const Case& c : cases) {
        const std::string problem = TextFileProblem(c.Bytes, DetectTextFileEncoding(c.Bytes));
        if (!c.Problem)
            EXPECT_EQ(problem, "") << c.Name;
        else
            EXPECT_NE(problem.find(c.Problem), std::string::npos) << c.Name << ": " << problem;
    }
}

}  // namespace
