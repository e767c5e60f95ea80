// The notes files' names and the text-mode bytes, apart from the disk.
#include <gtest/gtest.h>

#include <string>

#include "fw/core/Trim.h"
#include "planner/rules/NotesFileRules.h"
#include "store/DataFolders.h"

namespace {

// The notes folder of the run, set for one test and put back after it.
class NotesFolder {
public:
    // Reads the folder in force before recording the new one, so the destructor puts back exactly
    // what the run had and later tests see the folder unchanged.
    explicit NotesFolder(const std::string& folder) : m_saved(store::NotesFolderPath())
    {
        store::RecordNotesFolder(folder);
    }
    ~NotesFolder() { store::RecordNotesFolder(m_saved); }
    // Copying is deleted: a copy would restore the saved folder a second time, possibly after
    // another test has recorded its own.
    NotesFolder(const NotesFolder&) = delete;
    NotesFolder& operator=(const NotesFolder&) = delete;

private:
    std::string m_saved;
};

TEST(NotesFileRules, TheNameIsTheDateWithTwoDigitMonthAndDayInTheNotesFolder)
{
    // The folder ends in a backslash, because the expected path is the folder path and the file
    // name joined with nothing between them.
    NotesFolder folder("C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\notes\\");
    const struct {
        int year, month, day;
        const char* name;
    } cases[] = {
        {2024, 3, 5, "20240305.txt"},   {1999, 12, 25, "19991225.txt"}, {1970, 1, 1, "19700101.txt"},
        {2036, 12, 31, "20361231.txt"}, {2024, 10, 9, "20241009.txt"},
    };
    // Compares against NotesFolderPath() rather than a literal, so whatever form RecordNotesFolder
    // stores is the prefix that counts; 2024, 3, 5 gives 20240305.txt with month and day padded to
    // two digits.
    for (const auto& c : cases)
        EXPECT_EQ(DayNotesFile(c.year, c.month, c.day), store::NotesFolderPath() + c.name) << c.name;
}

TEST(NotesFileRules, TextModeBytesBothWays)
{
    const struct {
        std::string text;   // as the editor holds it
        std::string bytes;  // as the file holds it
    } written[] = {
        {"a\nb", "a\r\nb"},
        {"a\r\nb", "a\r\r\nb"},  // the editor's line break
        {"\n\n", "\r\n\r\n"},
        {"", ""},
    };
    // Each case must round-trip: every LF is written as CR LF, so the editor's CR LF becomes CR CR
    // LF, and reading turns each CR LF back into one LF.
    for (const auto& c : written) {
        EXPECT_EQ(NotesTextToFile(c.text), c.bytes) << c.text;
        EXPECT_EQ(NotesTextFromFile(c.bytes), c.text) << c.text << ": reads back as written";
    }

    const struct {
        std::string bytes;
        std::string text;
    } read[] = {
        {"cr at end\r", "cr at end\r"},  // no LF after the last byte to look at
        {"\r", "\r"},
        {"lone\rcr", "lone\rcr"},
        {"before\x1A\r\nafter", "before"},
        {"\x1A", ""},
        {"\r\r\n\r\n", "\r\n\n"},
    };
    // A CR with no LF after it is kept as it is, and the byte \x1A ends the text with everything
    // after it dropped; "\r\r\n\r\n" keeps its first CR and turns each CR LF into LF.
    for (const auto& c : read)
        EXPECT_EQ(NotesTextFromFile(c.bytes), c.text) << c.bytes;
}

TEST(NotesFileRules, TrimmedTextIsEmptyWhenBlankOrWhenItBeginsWithThePlaceholder)
{
    const struct {
        std::string text;
        std::string trimmed;
        bool empty;
    } cases[] = {
        {"", "", true},
        {" \t\r\n\v\f", "", true},
        {"  [Click here to enter notes for the day]\r\n", "[Click here to enter notes for the day]", true},
        {"[Click here to enter notes for the day] and more", "[Click here to enter notes for the day] and more", true},
        {"notes [Click here to enter notes for the day]", "notes [Click here to enter notes for the day]", false},
        {"[Click here to enter notes", "[Click here to enter notes", false},
        {"\r\n call Anna \t", "call Anna", false},
        {"a", "a", false},
    };
    for (const auto& c : cases) {
        // NotesTextIsEmpty is given the trimmed text, as a save would give it; the placeholder
        // makes a page empty only at its start, and only when it is complete.
        const std::string text = fw::Trimmed(c.text);
        EXPECT_EQ(text, c.trimmed) << c.text;
        EXPECT_EQ(NotesTextIsEmpty(text), c.empty) << c.text;
    }
}

}  // namespace
