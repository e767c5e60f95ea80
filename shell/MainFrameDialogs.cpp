// The main frame's commands that open the settings dialogs, Find and Backup.
#include <windows.h>
#include <commdlg.h>

// The common dialogs' header names its Find dialog FindText; the store's
// search is meant here.
#undef FindText

#include <string>

#include "fw/win/MessageBox.h"
#include "fw/win/ModalGuard.h"
#include "fw/win/ModalOwner.h"
#include "fw/win/Seams.h"
#include "planner/AppointBook2.h"
#include "planner/ViewWeek.h"
#include "planner/ViewYear.h"
#include "shell/BackupDialog.h"
#include "shell/FindDialog.h"
#include "shell/LorvoCalView.h"
#include "shell/MainFrame.h"
#include "shell/MyColorDialog.h"
#include "shell/RemindDialog.h"
#include "store/RestoreFile.h"
#include "store/SettingsFile.h"
#include "store/SettingsRecord.h"
#include "store/TextSearch.h"

namespace {

// Every window of the program draws from the settings' colours: all of
// them, and their children, are drawn again.
BOOL CALLBACK InvalidateWindowAndChildren(HWND hwnd, LPARAM)
{
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return TRUE;
}

void RepaintEveryWindow() { ::EnumThreadWindows(::GetCurrentThreadId(), &InvalidateWindowAndChildren, 0); }

}  // namespace

void CMainFrame::OnPreferencesColors()
{
    MyColorDialog dialog;
    {
        fw::ModalGuard guard(*this, {Handle()});
        dialog.DoModal(Handle());
        if (!guard.WindowAlive())
            return;
    }
    // After Cancel too: its colours went back into the settings.
    RepaintEveryWindow();
}

void CMainFrame::OnPreferencesAdvanced()
{
    RemindDialog dialog;
    fw::ModalGuard guard(*this, {Handle()});
    const store::SettingsRecord& s = store::TheSettings();
    const int32_t minutesBefore = s.DefaultRemindMinutes;
    const uint8_t onTopBefore = s.AlwaysOnTop;
    if (dialog.DoModal(Handle()) == IDOK)
        store::SaveSettings();
    // The program ended while the dialog ran: no window to arm or lay out.
    if (!guard.WindowAlive())
        return;
    if (s.DefaultRemindMinutes != minutesBefore)
        m_store.RearmActiveReminders();
    if (s.AlwaysOnTop != onTopBefore)
        LayoutMainWindow();
}

void CMainFrame::OnFileFind()
{
    FindDialog dialog;
    // The search opens planners and may ask questions: all of it may see the
    // program end.
    fw::ModalGuard guard(*this);
    if (dialog.DoModal(Handle()) != IDOK || !guard.WindowAlive())
        return;
    // Only the empty text is blank: a text of blanks is looked for as it is.
    if (dialog.m_findText.empty()) {
        fw::ShowMessage("I cannot search for an blank string.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    store::FindText(m_store, dialog.m_findText, dialog.m_ignoreCase);
}

void CMainFrame::OnFileBackup()
{
    // The main window is held too when the dialog's owner is a day planner
    // that was the last active window: its buttons act on the calendar.
    fw::ModalGuard guard(*this, {Handle()});
    Backup().DoModal(Handle());
}

void CMainFrame::BackupToFolder()
{
    // A drive root ("E:\") already ends with its backslash.
    std::string folder = BackupFolderOrDefault();
    // A folder chosen before these were refused, or an older settings file,
    // must not make the backup replace the program's own files.
    const std::string refused = OwnFilesRefusal(folder);
    if (!refused.empty()) {
        fw::ShowMessage("LorvoCal did not write the backup. " + refused, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (folder.back() != '\\')
        folder += '\\';
    m_store.File().WriteBackup(folder);
}

void CMainFrame::RestoreFromFile()
{
    fw::ModalGuard guard(*this);
    std::string path;
    if (!fw::GetSeams().PickOpenFile(fw::ModalOwner(nullptr),
                                     "Bin files (*.bin)|*.bin|Old data files (*.data)|*.data|"
                                     "Old backup files (backup.*)|backup.*||",
                                     path, OFN_FILEMUSTEXIST | OFN_EXPLORER, "Select file to read",
                                     BackupFolderOrDefault()))
        return;
    // The program may have ended while the file dialog ran; its store has
    // been saved then, and merging now would be lost.
    if (!guard.WindowAlive())
        return;
    store::RestoreFromFile(m_store, path);
    if (!guard.WindowAlive())
        return;
    // Merged texts change entries that are already shown, not only new days.
    if (CLorvoCalView* month = TheMonthView())
        month->RequestRepaint();
    if (CLorvoCalView* month = TheMonthView())
        for (int slot = 0; slot < planner::MaxOpenDayPlanners; ++slot)
            if (AppointBook2* planner = month->DayPlanners().At(slot))
                planner->Invalidate(false);
    if (ViewWeek* week = TheWeekView())
        week->Invalidate();
    if (ViewYear* year = TheYearView())
        year->Invalidate();
}
