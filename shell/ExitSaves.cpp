#include "shell/ExitSaves.h"

#include <windows.h>

#include "planner/EditView.h"
#include "store/All_Appointments.h"
#include "store/DamagedCopy.h"
#include "store/SaveFailures.h"
#include "store/SessionCopy.h"
#include "store/SettingsFile.h"
#include "store/TheStore.h"

namespace {

const char kAppointments[] = "appointments";
const char kSettings[] = "settings";

std::string FailureLines(const std::vector<ExitSaveFailure>& failed)
{
    std::string lines;
    for (const ExitSaveFailure& f : failed)
        lines += "\n    your " + f.what + ": " + f.path;
    return lines;
}

// The user's temporary folder, with its trailing backslash; empty when
// Windows names none.
std::string TemporaryFolder()
{
    char folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(sizeof folder, folder);
    return length > 0 && length < sizeof folder ? std::string(folder, length) : std::string();
}

// The file name of path without its folder, split at its last dot.
void SplitName(const std::string& path, std::string& stem, std::string& extension)
{
    const std::size_t slash = path.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    stem = dot == std::string::npos ? name : name.substr(0, dot);
    extension = dot == std::string::npos ? std::string() : name.substr(dot);
}

// A free rescue name in folder for the file at path; empty when none.
std::string RescueName(const std::string& folder, const std::string& path)
{
    std::string stem, extension;
    SplitName(path, stem, extension);
    return store::FreeCopyName(store::TheStoreHost(), folder + stem, stem + ".rescue", extension);
}

// The rescue copies of one failed save, written into folder.
std::vector<std::string> Rescue(const ExitSaveFailure& f, const std::string& folder)
{
    store::StoreHost& host = store::TheStoreHost();
    std::vector<std::string> written;
    if (f.document) {
        // Each of its files in the file's own form, so that a copy reads
        // back as one.
        f.document->ForEachFileImage([&](const std::string& path, const std::string& bytes) {
            const std::string copy = RescueName(folder, path);
            if (!copy.empty() && host.WriteFileSafely(copy, bytes) == store::FileSave::Saved)
                written.push_back(copy);
        });
    } else if (f.what == kAppointments) {
        if (store::All_Appointments* store = store::TheStore()) {
            const std::string copy = store::WriteSessionCopy(*store, folder + "LorvoCal.bin", "LorvoCal.rescue");
            if (!copy.empty())
                written.push_back(copy);
        }
    } else if (f.what == kSettings) {
        // The preferences are not what the user typed: they start from the
        // file as it was next time.
    }
    return written;
}

}  // namespace

std::vector<ExitSaveFailure> SaveEverythingNow(std::string* sessionCopy)
{
    std::vector<ExitSaveFailure> failed;
    const auto note = [&failed](const char* what, const store::SaveOutcome& outcome) {
        if (outcome.result != store::FileSave::Saved)
            failed.push_back(ExitSaveFailure{what, outcome.path, outcome.result});
    };
    if (store::All_Appointments* store = store::TheStore()) {
        // A session whose data file could not be read saves to its session
        // copy beside that file, which is left as it is.
        note(kAppointments, store->SaveBeforeExit());
        if (sessionCopy && store->File().SessionCopyWritten())
            *sessionCopy = store->File().SessionCopyPath();
    }
    // The notes editor's text is its document's before the documents go.
    if (EditView* notes = TheNotesWindow())
        notes->TakeEditorText();
    for (const store::DocumentFailure& f : store::WriteHeldDocumentsNow())
        failed.push_back(ExitSaveFailure{f.document->What(), f.outcome.path, f.outcome.result, f.document});
    note(kSettings, store::SaveSettingsBeforeExit());
    // What the exit could not write it tells itself, once; a failure of an
    // earlier save waiting to be told is either written now or among these.
    store::DropSaveFailuresToTell();
    return failed;
}

std::string SessionCopyNotice(const std::string& sessionCopy)
{
    std::string kept;
    if (store::All_Appointments* store = store::TheStore())
        kept = store->File().UnreadablePath();
    return "LorvoCal could not read your appointment file " + kept
           + " when it started, so that file is left as it is. The appointments of this session were written to "
           + sessionCopy
           + " instead. Once the appointment file can be read again, start LorvoCal and bring them back with "
             "Restore in File > Backup.";
}

std::string ExitFailureQuestion(const std::vector<ExitSaveFailure>& failed, const std::string& sessionCopy)
{
    std::string text = "LorvoCal could not save:" + FailureLines(failed)
                       + "\n\nPlease check that the disk has room and that no other program holds these files."
                         "\n\nYes: try again now."
                         "\nNo: end LorvoCal anyway. What you changed in these since they were last saved is lost."
                         "\nCancel: keep LorvoCal open, with your changes; it tries again when you next end it.";
    if (!sessionCopy.empty())
        text += "\n\n" + SessionCopyNotice(sessionCopy);
    return text;
}

std::string WriteRescueCopies(const std::vector<ExitSaveFailure>& failed, const std::string& sessionCopy)
{
    std::string text;
    if (!failed.empty()) {
        const std::string folder = TemporaryFolder();
        std::vector<std::string> written;
        std::vector<ExitSaveFailure> lost;
        bool appointmentsRescued = false;
        for (const ExitSaveFailure& f : failed) {
            const std::vector<std::string> copies = folder.empty() ? std::vector<std::string>() : Rescue(f, folder);
            if (copies.empty())
                lost.push_back(f);
            else if (f.what == kAppointments)
                appointmentsRescued = true;
            written.insert(written.end(), copies.begin(), copies.end());
        }
        text = "Windows ended the session while LorvoCal could not save:" + FailureLines(failed);
        if (!written.empty()) {
            text += "\n\nWhat could not be saved there was written to:";
            for (const std::string& copy : written)
                text += "\n    " + copy;
            if (appointmentsRescued)
                text += "\nRestore in File > Backup reads the appointments' copy back.";
        }
        if (!lost.empty())
            text += "\n\nThese could not be written anywhere, and their changes are lost:" + FailureLines(lost);
    }
    if (!sessionCopy.empty())
        text += (text.empty() ? "" : "\n\n") + SessionCopyNotice(sessionCopy);
    return text;
}
