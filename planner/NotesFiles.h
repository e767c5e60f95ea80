// The notes files on disk: whether a date has one, reading it, and saving
// or deleting it. Their names and text are planner/rules/NotesFileRules.h.
// An empty text is never stored: its file is deleted.
#pragma once

#include <string>

#include "planner/rules/NotesDocument.h"
#include "planner/rules/NotesFileRules.h"
#include "store/StoreHost.h"

bool NotesFileExists(int year, int month, int day);

// Reads the notes at path into text; text is untouched unless Read.
NotesRead ReadNotesFile(const std::string& path, std::string& text);

// Trims white space from both ends of text (the caller's text changes too),
// then writes it to path or, when it counts as empty, deletes the file. The
// old file survives a failed write.
store::FileSave TrimAndSaveNotesFile(const std::string& path, std::string& text);
