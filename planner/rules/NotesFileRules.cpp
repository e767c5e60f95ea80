/*
 * Turns a date into its notes file path and converts notes text to and from the bytes stored on
 * disk. The functions share no state; only the placeholder constant ties the empty test to the
 * page's opening text.
 */
#include "planner/rules/NotesFileRules.h"

#include "fw/core/Format.h"
#include "store/DataFolders.h"

const char kNotesPlaceholder[] = "[Click here to enter notes for the day]";

std::string DayNotesFile(int year, int month, int day)
{
    return store::NotesFolderPath() + fw::Format("%d%02d%02d", year, month, day) + ".txt";
}

std::string NotesTextToFile(const std::string& text)
{
    std::string bytes;
    // One extra byte per eight characters covers a CR for fairly short lines; more line feeds
    // simply grow the string.
    bytes.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return bytes;
}

std::string NotesTextFromFile(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\x1A')
            break;
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;  // the LF that follows stands for the pair
        text += c;
    }
    return text;
}

bool NotesTextIsEmpty(const std::string& trimmed)
{
    // sizeof minus one leaves out the terminator; a trimmed text shorter than the placeholder
    // compares unequal.
    return trimmed.empty() || trimmed.compare(0, sizeof kNotesPlaceholder - 1, kNotesPlaceholder) == 0;
}
