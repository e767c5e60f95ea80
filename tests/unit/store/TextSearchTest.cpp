#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "store/DateText.h"
#include "store/SettingsRecord.h"

namespace store {
namespace {

class TextSearchTest : public StoreTest { };

const char kResults[] = "C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\SearchResults.txt";

TEST_F(TextSearchTest, CaseOptionAndNoMatch)
{
    Make(2024, 5, 17, 9, 30, "dentist");
    store.FindText("Dentist", 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "No entries with the text \"Dentist\" could be found.");
    EXPECT_EQ(host.messages[0].flags, storemb::kOk | storemb::kIconInformation);

    store.FindText("Dentist", 1);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1].text, "Found one entry with the text \"Dentist\":\nMay 17, 2024 at 9:30am  dentist\r\n");
    EXPECT_EQ(host.calls.back(), "OpenDayPlanner 2024-5-17");
}

TEST_F(TextSearchTest, SeveralMatchesGoToTheResultsFileLatestFirst)
{
    Make(2024, 3, 1, 9, 0, "Call Bob");
    Make(2024, 4, 9, 14, 30, "Call Ann");
    Make(2024, 3, 5, 9, 0, "Call Eve");
    Make(2024, 3, 6, 9, 0, "Lunch");
    store.Sort();
    host.PutFile(kResults, "stale");
    store.FindText("Call", 0);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.FileBytes(kResults), "April 9, 2024 at 2:30pm  Call Ann\r\nMarch 5, 2024 at 9:00am  Call Eve\r\n"
                                        "March 1, 2024 at 9:00am  Call Bob\r\n");
    EXPECT_EQ(host.calls.back(), std::string("ShellOpen open|notepad.exe|\"") + kResults + "\"");

    TheSettings().MilitaryTime = 1;
    store.FindText("Ann", 0);
    EXPECT_EQ(host.messages.back().text,
              "Found one entry with the text \"Ann\":\nApril 9, 2024 at 14:30  Call Ann\r\n");
}

TEST_F(TextSearchTest, TheSearchStopsAtTwoThousandLatestMatches)
{
    for (int i = 0; i < 2500; ++i)
        Make(2020 + i / 366, 1 + (i % 366) / 31, 1 + i % 28, i % 24, 0, "Gym");
    store.Sort();
    std::string latestLine = std::string(ShortMonthName(store.GetAt(2499)->m_month));
    store.FindText("gym", 1);
    ASSERT_EQ(host.messages.size(), 1u);
    const std::string& text = host.messages[0].text;
    const std::string head = "Found lots of entries with the text \"gym. Try searching with a more unique text string. "
                             "Here are some of the entries:\n\n";
    EXPECT_EQ(text.compare(0, head.size(), head), 0);
    std::size_t lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 2000u);
    EXPECT_EQ(text.compare(head.size(), latestLine.size(), latestLine), 0) << "the latest entry comes first";
    EXPECT_FALSE(host.HasFile(kResults));
}

TEST_F(TextSearchTest, AnEmptySearchTextMatchesEveryEntry)
{
    Make(2024, 3, 1, 9, 0, "a");
    Make(2024, 3, 2, 9, 0, "");
    store.FindText("", 0);
    EXPECT_EQ(host.FileBytes(kResults), "March 2, 2024 at 9:00am  \r\nMarch 1, 2024 at 9:00am  a\r\n");
}

}  // namespace
}  // namespace store
