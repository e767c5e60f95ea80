// The notes files: one plain text file per date in the notes folder, named
// by the date as yyyymmdd.txt, written and read as text (each line feed is
// stored as CR LF; the editor's CR LF therefore lands on disk as CR CR LF
// and reads back unchanged). An empty text is never stored: its file is
// deleted.
#pragma once

#include <string>

// The text that opens an empty page; notes beginning with it count as empty.
extern const char kNotesPlaceholder[];

// The notes file of a date: NotesFolderPath() + "yyyymmdd" + ".txt".
std::string DayNotesFile(int year, int month, int day);
bool NotesFileExists(int year, int month, int day);

// Text mode conversions, byte for byte: writing turns LF into CR LF;
// reading turns CR LF into LF and ends at a byte 26.
std::string NotesTextToFile(const std::string& text);
std::string NotesTextFromFile(const std::string& bytes);

// True when the text holds nothing worth a file: blanks only, or a text that
// begins with the placeholder. Expects a trimmed text.
bool NotesTextIsEmpty(const std::string& trimmed);

// How reading a notes file ended.
enum class NotesRead {
    Read,        // text holds the notes
    Missing,     // no notes for the date
    Unreadable,  // a file is there but could not be read (another program holds it, a read error)
    Folder,      // a folder stands where the file would be
};

// Reads the notes at path into text; text is untouched unless Read.
NotesRead ReadNotesFile(const std::string& path, std::string& text);

// Trims white space from both ends of text (the caller's text changes too),
// then writes it to path or, when it counts as empty, deletes the file. The
// old file survives a failed write. A failure is reported to the user with
// the path; returns false then.
bool SaveNotesFile(const std::string& path, std::string& text);
