/*
 * Tests the sync exchange's line helpers without a store. FormatSyncExportLine builds one export
 * line, ForEachSyncImportLine cuts raw bytes into the pieces a text-mode reader would return, and
 * ParseSyncImportLine turns one piece into SyncImportFields. Pieces collects the callback's pieces
 * into a vector so they can be compared whole.
 */
#include "store/SyncExchange.h"

#include <vector>

#include <gtest/gtest.h>

namespace store {
namespace {

std::vector<std::string> Pieces(const std::string& bytes)
{
    std::vector<std::string> pieces;
    ForEachSyncImportLine(bytes, [&pieces](const std::string& line) { pieces.push_back(line); });
    return pieces;
}

TEST(SyncLineTest, ExportLineIsTextModeWithNothingEscaped)
{
    EXPECT_EQ(FormatSyncExportLine(2025, 3, 4, 9, 30, "Dentist"), "2025|3|4|9|30|Dentist\r\n");
    // Each '\n' in the text becomes CRLF and the '|' stays as it is, so this text yields two
    // output lines.
    EXPECT_EQ(FormatSyncExportLine(2025, 12, 31, 0, 0, "a|b\nc"), "2025|12|31|0|0|a|b\r\nc\r\n");
    EXPECT_EQ(FormatSyncExportLine(1999, 1, 2, 23, 5, ""), "1999|1|2|23|5|\r\n");
    // The text ends at its first NUL byte, so "cd" is lost.
    EXPECT_EQ(FormatSyncExportLine(2025, 1, 2, 3, 4, std::string("ab\0cd", 5)), "2025|1|2|3|4|ab\r\n");
}

TEST(SyncLineTest, LinesAreReadInTextModeAndInPiecesOf4095)
{
    // CRLF becomes LF and each piece keeps its LF, while a last line without an LF comes out bare.
    EXPECT_EQ(Pieces("a\r\nb\nc"), (std::vector<std::string>{"a\n", "b\n", "c"}));
    // A CR that is not followed by LF is kept as it is.
    EXPECT_EQ(Pieces("lone\rcr\n"), std::vector<std::string>{"lone\rcr\n"});
    const std::string exact(4095, 'x');
    // A line of exactly 4095 characters fills a piece by itself, so its LF comes out as a piece of
    // its own.
    EXPECT_EQ(Pieces(exact + "\n"), (std::vector<std::string>{exact, "\n"}));
    const std::string huge(100 * 1024, 'y');
    const auto pieces = Pieces(huge + "\r\n");
    // 102400 / 4095 gives 25 full pieces with 25 characters left over, and those with the LF make
    // the 26th piece.
    ASSERT_EQ(pieces.size(), 100u * 1024u / 4095u + 1u);
    for (size_t i = 0; i + 1 < pieces.size(); ++i)
        EXPECT_EQ(pieces[i].size(), 4095u);
    EXPECT_EQ(pieces.back(), std::string(100 * 1024 % 4095, 'y') + "\n");
}

// The reader's pieces are those of a text-mode stream read one character
// at a time, wherever the line ends and the lone CRs fall against the
// 4,095-character pieces.
TEST(SyncLineTest, PiecesAreThoseOfOneCharacterAtATime)
{
    // This is the reference model. It drops a CR only when an LF follows, appends the byte, and
    // closes the piece after an LF or once it holds kSyncLinePiece characters. A trailing partial
    // piece is kept.
    auto oneByOne = [](const std::string& bytes) {
        std::vector<std::string> pieces;
        std::string piece;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                continue;
            piece += bytes[i];
            if (bytes[i] == '\n' || piece.size() == kSyncLinePiece) {
                pieces.push_back(piece);
                piece.clear();
            }
        }
        if (!piece.empty())
            pieces.push_back(piece);
        return pieces;
    };
    // The hand-picked inputs put CRLFs and lone CRs just before, on and after the 4095 boundary.
    // For example, x4094 plus CRLF makes one piece of exactly 4095 characters ending in LF.
    const std::string x4094(4094, 'x');
    std::vector<std::string> inputs = {"",
                                       "\n",
                                       "\r",
                                       "\r\n",
                                       "\n\n",
                                       "\r\r\n",
                                       "a\r",
                                       "a\rb",
                                       "\n\r\n\r",
                                       x4094 + "\r\n",
                                       x4094 + "x\r\n",
                                       x4094 + "\r",
                                       x4094 + "\ry\n",
                                       x4094 + "xx\r\r\n\n",
                                       x4094 + x4094 + "\r\n" + x4094};
    // Lines of every length around the piece's size, with CRs among them.
    unsigned seed = 1;
    for (int n = 0; n < 40; ++n) {
        std::string bytes;
        while (bytes.size() < 12000) {
            // A seeded linear congruential generator keeps the inputs the same on every run. Its
            // upper bits pick LF, CR and CRLF about 2% of the time each, and r == 50 adds a run of
            // 4090 to 4099 'w' so lines end around the piece size.
            seed = seed * 1103515245u + 12345u;
            const unsigned r = (seed >> 16) % 100;
            if (r < 2)
                bytes += '\n';
            else if (r < 4)
                bytes += '\r';
            else if (r < 6)
                bytes += "\r\n";
            else if (r == 50)
                bytes.append(4090 + (seed >> 20) % 10, 'w');
            else
                bytes += 'z';
        }
        inputs.push_back(bytes);
    }
    for (const std::string& bytes : inputs)
        EXPECT_EQ(Pieces(bytes), oneByOne(bytes)) << bytes.size() << " bytes";
}

TEST(SyncLineTest, FieldsAreFoundLikeStrtok)
{
    const struct {
        const char* line;
        bool ok;
        int year, month, day, hour, minute;
        const char* text;
    } cases[] = {
        {"2025|3|4|9|30|Dentist\n", true, 2025, 3, 4, 9, 30, "Dentist"},
        {"2025|3|4|9|30|Dentist", true, 2025, 3, 4, 9, 30, "Dentist"},  // last character kept
        {"2025||3|4|9|30|Dentist\n", true, 2025, 3, 4, 9, 30, "Dentist"},
        {"|||2025|3|4|9|30|Dentist|ignored|too\n", true, 2025, 3, 4, 9, 30, "Dentist"},
        {"2025|3|4|9|30|Two words  \n", true, 2025, 3, 4, 9, 30, "Two words  "},
        {"2025|3|4|9|30|\n", false, 0, 0, 0, 0, 0, ""},  // empty text: skipped
        {"2025|3|4|9|30|", false, 0, 0, 0, 0, 0, ""},
        {"2025|3|4|9|30||||\n", false, 0, 0, 0, 0, 0, ""},
        {"2025|3|4|9|Dentist\n", false, 0, 0, 0, 0, 0, ""},
        {"1969|3|4|9|30|Old\n", false, 0, 0, 0, 0, 0, ""},
        {"2038|3|4|9|30|Late\n", false, 0, 0, 0, 0, 0, ""},
        {"2025|13|4|9|30|Month\n", false, 0, 0, 0, 0, 0, ""},
        {"2025|3|32|9|30|Day\n", false, 0, 0, 0, 0, 0, ""},
        {"2025|3|4|24|30|Hour\n", false, 0, 0, 0, 0, 0, ""},
        {"2025|3|4|9|60|Minute\n", false, 0, 0, 0, 0, 0, ""},
        {"99999999999|3|4|9|30|Huge\n", false, 0, 0, 0, 0, 0, ""},
        {"", false, 0, 0, 0, 0, 0, ""},
        {"\n", false, 0, 0, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SyncImportFields f;
        // Fields split on '|' the way strtok does. Runs of separators count as one, leading ones
        // are skipped, fields after the sixth are dropped, and a trailing LF leaves the text while
        // trailing spaces stay. A missing or empty text, or an out-of-range field such as 1969,
        // 2038, month 13, minute 60 or an 11-digit year, makes the parse false.
        ASSERT_EQ(ParseSyncImportLine(c.line, f), c.ok) << c.line;
        if (!c.ok)
            continue;
        EXPECT_EQ(f.year, c.year) << c.line;
        EXPECT_EQ(f.month, c.month) << c.line;
        EXPECT_EQ(f.day, c.day) << c.line;
        EXPECT_EQ(f.hour, c.hour) << c.line;
        EXPECT_EQ(f.minute, c.minute) << c.line;
        EXPECT_EQ(f.text, c.text) << c.line;
    }
}

}  // namespace
}  // namespace store
