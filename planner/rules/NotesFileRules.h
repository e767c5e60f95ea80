// The notes files' names and text, apart from the files themselves: one
// plain text file per date in the notes folder, named by the date as
// yyyymmdd.txt, holding the notes in text mode (each line feed is stored as
// CR LF; the editor's CR LF therefore lands on disk as CR CR LF and reads
// back unchanged).
#pragma once

#include <string>

// The text that opens an empty page; notes beginning with it count as empty.
extern const char kNotesPlaceholder[];

// The notes file of a date: NotesFolderPath() + "yyyymmdd" + ".txt".
std::string DayNotesFile(int year, int month, int day);

// Text mode conversions, byte for byte: writing turns LF into CR LF;
// reading turns CR LF into LF and ends at a byte 26.
std::string NotesTextToFile(const std::string& text);
std::string NotesTextFromFile(const std::string& bytes);

// True when the text holds nothing worth a file: blanks only, or a text that
// begins with the placeholder. Expects a text trimmed as notes are saved
// (fw::Trimmed).
bool NotesTextIsEmpty(const std::string& trimmed);
