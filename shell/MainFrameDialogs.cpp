// The main frame's commands that open the settings dialogs and Find.
#include <windows.h>
#include <commdlg.h>

// The common dialogs' header names its Find dialog FindText; the store's
// search is meant here.
#undef FindText

#include <string>

#include "fw/win/MessageBox.h"
#include "shell/FindDialog.h"
#include "shell/LorvoCalView.h"
#include "shell/MainFrame.h"
#include "shell/MyColorDialog.h"
#include "shell/RemindDialog.h"
#include "store/SettingsFile.h"
#include "store/SettingsRecord.h"

void CMainFrame::OnPreferencesColors()
{
    MyColorDialog dialog;
    EnableWindow(Handle(), FALSE);
    dialog.DoModal(Handle());
    EnableWindow(Handle(), TRUE);
    // After Cancel too: its colours went back into the settings.
    if (MonthView())
        MonthView()->RequestRepaint();
}

void CMainFrame::OnPreferencesAdvanced()
{
    RemindDialog dialog;
    EnableWindow(Handle(), FALSE);
    const store::SettingsRecord& s = store::TheSettings();
    const int32_t minutesBefore = s.DefaultRemindMinutes;
    const uint8_t onTopBefore = s.AlwaysOnTop;
    if (dialog.DoModal(Handle()) == IDOK)
        store::SaveSettings();
    if (s.DefaultRemindMinutes != minutesBefore)
        m_store.RearmActiveReminders();
    if (s.AlwaysOnTop != onTopBefore)
        LayoutMainWindow();
    EnableWindow(Handle(), TRUE);
}

void CMainFrame::OnFileFind()
{
    FindDialog dialog;
    if (dialog.DoModal(Handle()) != IDOK)
        return;
    // Only the empty text is blank: a text of blanks is looked for as it is.
    if (dialog.m_findText.empty()) {
        fw::ShowMessage("I cannot search for an blank string.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_store.FindText(dialog.m_findText, dialog.m_ignoreCase);
}
