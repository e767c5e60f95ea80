#include "store/OldTextImport.h"

#include "fw/core/Format.h"
#include "fw/core/ParseInt.h"
#include "store/All_Appointments.h"
#include "store/DataFolders.h"
#include "store/StoreHost.h"

namespace store {

namespace {

// The numbers of a line into f, its texts as views of the line: a line's
// import copies its texts once, into the store.
void SplitOldTextLine(std::string_view line, OldTextFields& f, AppointmentTexts& texts)
{
    // A text field of a file ends at its first zero byte, as C strings do.
    line = line.substr(0, line.find('\0'));
    std::string_view tokens[21];
    std::size_t start = 0;
    for (int i = 0; i < 21 && start <= line.size(); ++i) {
        std::size_t bar = line.find('|', start);
        if (bar == std::string_view::npos)
            bar = line.size();
        tokens[i] = line.substr(start, bar - start);
        start = bar + 1;
    }
    auto number = [&tokens](int token) { return fw::ParseLeadingIntSaturating(tokens[token - 1]); };
    f.year = number(2);
    f.month = number(3);
    f.day = number(4);
    f.hour = number(5);
    f.minute = number(6);
    f.originalDay = number(7);
    f.repeatKind = number(8);
    f.remindMinutes = number(11);
    texts = AppointmentTexts{tokens[11], tokens[12], tokens[13]};
    f.remindDayBefore = number(15);
    f.red = number(16);
    f.green = number(17);
    f.blue = number(18);
    f.repeatUntil = number(19);
    f.remindOn = number(20);
    f.externalMark = number(21);
}

}  // namespace

void SplitOldTextLine(const std::string& line, OldTextFields& f)
{
    AppointmentTexts texts;
    SplitOldTextLine(line, f, texts);
    f.ordinal = texts.ordinal;
    f.weekday = texts.weekday;
    f.text = texts.text;
}

bool AddFromTextLine(All_Appointments& store, const std::string& line, int* added, int* merged)
{
    return AddFromTextLine(store, line, added, merged, TheStoreHost().NowSeconds());
}

bool AddFromTextLine(All_Appointments& store, const std::string& line, int* added, int* merged, int64_t now,
                     int* skipped, int* leftOut, int* cut)
{
    using Loaded = All_Appointments::Loaded;
    if (line.size() > kOldTextMaxLine) {
        if (skipped)
            ++*skipped;
        return false;
    }
    OldTextFields f;
    AppointmentTexts texts;
    SplitOldTextLine(line, f, texts);
    const Loaded loaded = store.AddFromFields(f, texts, now);
    int* counter = loaded == Loaded::Skipped   ? skipped
                   : loaded == Loaded::Added   ? added
                   : loaded == Loaded::Merged  ? merged
                   : loaded == Loaded::LeftOut ? leftOut
                                               : nullptr;
    if (counter)
        ++*counter;
    // A line holds more of a text than a record: what the entry took of it
    // is its first part.
    if (cut && (loaded == Loaded::Added || loaded == Loaded::Merged) && texts.text.size() > kEntryTextLimit)
        ++*cut;
    return loaded == Loaded::Added;
}

int ImportOldTextFile(All_Appointments& store, const std::string* givenPath, int showMessages)
{
    int lines = 0;
    const Notice notice = ImportOldText(store, givenPath, showMessages != 0, lines);
    Tell(notice);
    return lines;
}

Notice ImportOldText(All_Appointments& store, const std::string* givenPath, bool restoring, int& lines)
{
    lines = 0;
    const std::string path = givenPath ? *givenPath : GetExeFolder() + "\\LorvoCal.data";
    StoreHost& host = TheStoreHost();
    std::string bytes;
    const FileRead read = host.ReadWholeFile(path, bytes);
    if (read != FileRead::Ok) {
        if (restoring && read == FileRead::TooLarge)
            return TooLargeToRestoreNotice(path);
        if (restoring)
            return Notice{"The file " + path + " was not found!", storemb::kOk};
        return Notice();
    }
    // One reading of the clock arms the reminders of every line: under Wine a
    // reading costs more than the rest of a line's import, and nothing here
    // shows a window, so the reading does not go stale.
    const int64_t now = host.NowSeconds();
    All_Appointments::ChangeScope changes(store);
    int added = 0, merged = 0, skipped = 0, leftOut = 0, cut = 0;
    lines = ForEachOldTextLine(bytes, [&](const std::string& line) {
        AddFromTextLine(store, line, &added, &merged, now, &skipped, &leftOut, &cut);
    });
    // The start-up load sorts after it anyway; a restore must leave the
    // store in order for the windows that rely on it.
    store.Sort();
    if (restoring) {
        RestoreCount count;
        count.merged = added + merged;
        count.usable = lines - skipped;
        count.leftOut = leftOut;
        count.cut = cut;
        return RestoredNotice(path, count);
    }
    if (leftOut == 0)
        return Notice();
    // The start's import reports nothing else; what it left out is still in
    // the file, which nothing writes.
    return Notice{"LorvoCal could not take every entry of your old appointment file " + path + ". "
                      + LeftOutSentence(leftOut) + " " + StillInSentence("that file", leftOut, 0),
                  storemb::kOk | storemb::kIconExclamation};
}

}  // namespace store
