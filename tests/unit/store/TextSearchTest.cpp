/*
 * Tests FindText, which searches entry texts with or without case and reports through the fake
 * host. No match gives an information box. One match gives a box with its line and a FoundOneEntry
 * event. More matches write the results file latest first; below 2000 matches that file is opened
 * in Notepad. From 2000 on, a box shows the file's first lines and says where the file is. Each
 * line reads as a date, a time in 12-hour or military form, two spaces, the text and CRLF.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "StoreFixture.h"
#include "store/DateText.h"
#include "store/SettingsRecord.h"
#include "store/TextSearch.h"

namespace store {
namespace {

// An empty subclass gives these tests a suite name of their own.
class TextSearchTest : public StoreTest { };

const char kResults[] = "C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\SearchResults.txt";

TEST_F(TextSearchTest, CaseOptionAndNoMatch)
{
    Make(Date{2024, 5, 17}, At{9, 30}, "dentist");
    // Flag 0 compares case exactly, so "Dentist" misses "dentist"; flag 1 ignores case.
    FindText(store, "Dentist", 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "No entries with the text \"Dentist\" could be found.");
    EXPECT_EQ(host.messages[0].flags, storemb::kOk | storemb::kIconInformation);

    FindText(store, "Dentist", 1);
    ASSERT_EQ(host.messages.size(), 2u);
    // A single match puts its line in the box and raises FoundOneEntry with the entry's date.
    EXPECT_EQ(host.messages[1].text, "Found one entry with the text \"Dentist\":\nMay 17, 2024 at 9:30am  dentist\r\n");
    EXPECT_EQ(host.events.back(), "FoundOneEntry 2024-5-17");
}

TEST_F(TextSearchTest, SeveralMatchesGoToTheResultsFileLatestFirst)
{
    Make(Date{2024, 3, 1}, At{9, 0}, "Call Bob");
    Make(Date{2024, 4, 9}, At{14, 30}, "Call Ann");
    Make(Date{2024, 3, 5}, At{9, 0}, "Call Eve");
    Make(Date{2024, 3, 6}, At{9, 0}, "Lunch");
    store.Sort();
    host.PutFile(kResults, "stale");
    // Three matches show no box. The file is rewritten latest first, not in store order, and is
    // opened in Notepad through ShellOpen.
    FindText(store, "Call", 0);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.FileBytes(kResults), "April 9, 2024 at 2:30pm  Call Ann\r\nMarch 5, 2024 at 9:00am  Call Eve\r\n"
                                        "March 1, 2024 at 9:00am  Call Bob\r\n");
    EXPECT_EQ(host.calls.back(), std::string("ShellOpen open|notepad.exe|\"") + kResults + "\"");

    // MilitaryTime switches the line's time to 24-hour form, so 14:30 appears instead of 2:30pm.
    TheSettings().MilitaryTime = 1;
    FindText(store, "Ann", 0);
    EXPECT_EQ(host.messages.back().text,
              "Found one entry with the text \"Ann\":\nApril 9, 2024 at 14:30  Call Ann\r\n");
}

TEST_F(TextSearchTest, TheSearchStopsAtTwoThousandLatestMatches)
{
    // Short texts and long ones: the box shows few enough lines to stand on
    // a small screen (30 at most, 2400 characters of them at most), whole,
    // and says where the file with every line is.
    const std::string longText = "Gym " + std::string(200, 'x');
    // The short text runs into the 30-line cap, while the text of about 200 characters reaches the
    // 2400-character cap first.
    for (const std::string& entryText : {std::string("Gym"), longText}) {
        for (int year = 2020; year <= 2026; ++year)
            store.DeleteYear(year);
        host.messages.clear();
        for (int i = 0; i < 2500; ++i)
            Make(Date{2020 + i / 366, 1 + (i % 366) / 31, 1 + i % 28}, At{i % 24, 0}, entryText);
        store.Sort();
        // After Sort the last entry is the latest, so the box's first line must start with its
        // short month name.
        const std::string latestLine = std::string(ShortMonthName(store.GetAt(2499)->m_month));
        FindText(store, "gym", 1);
        ASSERT_EQ(host.messages.size(), 1u);
        const std::string& text = host.messages[0].text;
        const std::string head
            = "Found lots of entries with the text \"gym. Try searching with a more unique text string. "
              "Here are some of the entries:\n\n";
        const std::string tail = std::string("\nThe first 2000 entries are listed in ") + kResults + ".";
        EXPECT_EQ(text.compare(0, head.size(), head), 0);
        ASSERT_GT(text.size(), head.size() + tail.size());
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
        EXPECT_EQ(text.compare(head.size(), latestLine.size(), latestLine), 0) << "the latest entry comes first";

        const std::string file = host.FileBytes(kResults);
        std::size_t lines = 0;
        // Each CRLF ends one line, so counting them counts the lines.
        for (std::size_t at = file.find("\r\n"); at != std::string::npos; at = file.find("\r\n", at + 2))
            ++lines;
        EXPECT_EQ(lines, 2000u) << "the file holds the 2000 latest";
        // The box shows the file's first lines, whole, as many as fit.
        const std::string shown = text.substr(head.size(), text.size() - head.size() - tail.size());
        EXPECT_EQ(file.compare(0, shown.size(), shown), 0);
        std::size_t shownLines = 0;
        for (std::size_t at = shown.find("\r\n"); at != std::string::npos; at = shown.find("\r\n", at + 2))
            ++shownLines;
        EXPECT_GE(shownLines, 1u);
        EXPECT_LE(shownLines, 30u);
        EXPECT_LE(shown.size(), 2400u);
        const std::size_t next = file.find("\r\n", shown.size());
        ASSERT_NE(next, std::string::npos);
        // The cut is greedy: either the 30-line cap was reached, or the next line's CRLF would end
        // past 2400 characters.
        EXPECT_TRUE(shownLines == 30 || next + 2 > 2400) << "one line more would not fit";
    }
}

TEST_F(TextSearchTest, TheBoxSaysWhetherTheFileHoldsEveryMatch)
{
    const struct {
        int matches;
        const char* where;  // the box's last line; null: no box, the file in Notepad
    } cases[] = {
        {1999, nullptr},
        {2000, "All 2000 entries are listed in "},
        {2001, "The first 2000 entries are listed in "},
        {2100, "The first 2000 entries are listed in "},
    };
    for (const auto& c : cases) {
        // Deleting the years 2020 to 2026 clears the previous case's entries, Lunch included.
        for (int year = 2020; year <= 2026; ++year)
            store.DeleteYear(year);
        host.messages.clear();
        host.calls.clear();
        for (int i = 0; i < c.matches; ++i)
            Make(Date{2020 + i / 366, 1 + (i % 366) / 31, 1 + i % 28}, At{i % 24, 0}, "Gym");
        // This entry does not match, so it must not reach the file.
        Make(Date{2026, 12, 31}, At{9, 0}, "Lunch");
        store.Sort();
        FindText(store, "Gym", 0);
        const std::string file = host.FileBytes(kResults);
        std::size_t lines = 0;
        for (std::size_t at = file.find("\r\n"); at != std::string::npos; at = file.find("\r\n", at + 2))
            ++lines;
        EXPECT_EQ(lines, static_cast<std::size_t>(std::min(c.matches, 2000))) << c.matches;
        if (!c.where) {
            EXPECT_TRUE(host.messages.empty()) << c.matches;
            EXPECT_EQ(host.CountCalls("ShellOpen open|notepad.exe|"), 1u) << c.matches;
            continue;
        }
        ASSERT_EQ(host.messages.size(), 1u) << c.matches;
        const std::string tail = std::string("\n") + c.where + kResults + ".";
        const std::string& text = host.messages[0].text;
        ASSERT_GT(text.size(), tail.size()) << c.matches;
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << c.matches;
    }
}

TEST_F(TextSearchTest, IgnoringCaseFoldsTheLettersOfTheCodePage)
{
    Make(Date{2024, 5, 17}, At{9, 30}, "Caf\xE9 M\xFCnchen");
    const struct {
        const char* search;
        int ignoreCase;
        int foundDay;  // 0: nothing found
    } cases[] = {
        {"CAF\xC9 M\xDCNCHEN", 1, 17},
        {"caf\xE9 m\xFCnchen", 1, 17},
        {"CAF\xC9 M\xDCNCHEN", 0, 0},
        {"M\xFCnchen", 0, 17},
    };
    // With ignoreCase 1, the upper and lower spellings both find the entry. With 0, the upper
    // spelling finds nothing, while an exact substring still matches.
    for (const auto& c : cases) {
        host.messages.clear();
        host.events.clear();
        FindText(store, c.search, c.ignoreCase);
        ASSERT_EQ(host.messages.size(), 1u) << c.search;
        if (c.foundDay == 0) {
            EXPECT_EQ(host.messages[0].text,
                      std::string("No entries with the text \"") + c.search + "\" could be found.");
        } else {
            // rfind at position 0 checks only that the box text starts with the found-one heading.
            EXPECT_EQ(host.messages[0].text.rfind(std::string("Found one entry with the text \"") + c.search, 0), 0u)
                << c.search;
            EXPECT_EQ(host.events.back(), "FoundOneEntry 2024-5-" + std::to_string(c.foundDay)) << c.search;
        }
    }
}

TEST_F(TextSearchTest, AnEmptySearchTextMatchesEveryEntry)
{
    Make(Date{2024, 3, 1}, At{9, 0}, "a");
    Make(Date{2024, 3, 2}, At{9, 0}, "");
    // An empty search matches every entry, the empty-text one included. Two matches go to the
    // file, and the empty text's line ends in the two spaces before CRLF.
    FindText(store, "", 0);
    EXPECT_EQ(host.FileBytes(kResults), "March 2, 2024 at 9:00am  \r\nMarch 1, 2024 at 9:00am  a\r\n");
}

}  // namespace
}  // namespace store
