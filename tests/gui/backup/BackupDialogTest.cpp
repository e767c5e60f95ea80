// File > Backup of the real main window: the dialog, its Backup and Restore
// buttons (the main frame's commands, reached through the dialog's owner)
// and its Location button, with the folder browser and the file dialog
// answered by the scripted seams.
#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "planner/AppointBook2.h"
#include "planner/PlannerHost.h"
#include "planner/ViewWeek.h"
#include "res/resource.h"
#include "shell/LorvoCalView.h"
#include "store/AppointmentRecord.h"
#include "store/SavePause.h"
#include "store/SettingsRecord.h"
#include "tests/fixtures/DateAndTime.h"
#include "tests/gui/dialogs/DialogsFixture.h"
#include "tests/gui/harness/Harness.h"
#include "tests/unit/store/EntryBytes.h"
#include "ui/DialogLook.h"

namespace {

using store::OldTextLine;
using testdates::At;
using testdates::Date;

// Expected on its own when Location picks the working folder or the program's folder, and as the
// last sentence of the longer refusals of the data, notes and own-file cases.
const char kRefused[] = "Please save your backups in some other folder, on another disk or on a floppy disk.";
// 240: the longest folder with room for "\LorvoCal.bin" and for the
// temporary file it is written through.
const char kTooLong[] = "The path of this folder is too long (more than 240 characters).\n"
                        "Please choose a folder with a shorter path.";
// The filter the file dialog must get: label and pattern pairs split by '|', ended by '||'.
const char kRestoreFilter[]
    = "Bin files (*.bin)|*.bin|Old data files (*.data)|*.data|Old backup files (backup.*)|backup.*||";

// A record as the program writes it, its original day the entry's own.
std::string Record(Date date, At time, const std::string& text) { return store::OneRecord(date, time, text, date.day); }

// Spells a path in capitals, byte by byte; the cast to unsigned char keeps toupper from getting a
// negative value for bytes over 127.
std::string Upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(toupper(c)); });
    return s;
}

std::string WorkingFolder()
{
    // A failed GetCurrentDirectoryA leaves the buffer zeroed, so the result is then empty.
    char path[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, path);
    return path;
}

// The dialog manager converts place and size apart, so each rounds alone.
RECT DialogUnits(HWND dialog, int x, int y, int cx, int cy)
{
    RECT r = {x, y, cx, cy};
    MapDialogRect(dialog, &r);
    // MapDialogRect converted cx and cy as sizes in right and bottom; the right and bottom edges
    // are then the converted place plus the converted size, not the conversion of x + cx.
    return RECT{r.left, r.top, r.left + r.right, r.top + r.bottom};
}

RECT PlaceInDialog(HWND dialog, int id)
{
    RECT r = {};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    // The two POINTs of the RECT go from screen to the dialog's client coordinates, the frame in
    // which DialogUnits gives its rectangles.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Locks a file as a program that is writing it would.
class LockedFile {
public:
    // Share mode 0 refuses every other open of the file while this handle lives; OPEN_EXISTING
    // makes a missing file fail, and Locked is then false.
    explicit LockedFile(const std::string& path)
        : m_file(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr))
    { }
    ~LockedFile()
    {
        if (m_file != INVALID_HANDLE_VALUE)
            CloseHandle(m_file);
    }
    bool Locked() const { return m_file != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_file;
};

// Each test gets a fresh backups folder inside the fixture's folder, so files from one test never
// reach the next.
class BackupCommand : public dialogtest::DialogsTest {
protected:
    void SetUp() override
    {
        dialogtest::DialogsTest::SetUp();
        m_backups = m_folder + "\\backups";
        shelltest::ResetFolder(m_backups);
    }

    // File > Backup from the menu; the driver works the open dialog, which
    // is closed with its Close button afterwards.
    void WithBackupDialog(const std::function<void(HWND)>& driver)
    {
        gui::DialogScript dialogs;  // any other dialog (Quick Hints) fails
        // The visibility check runs after the driver's clicks and before Close, so a button that
        // closed the dialog fails here.
        dialogs.Expect(IDD_BACKUP, [&](fw::Dialog& d) {
            driver(d.Handle());
            EXPECT_TRUE(IsWindowVisible(d.Handle())) << "Backup and Restore leave the dialog open";
            gui::Click(d.Handle(), IDCANCEL);
        });
        MenuCommand(ID_FILE_BACKUP);
        // Zero pending: the backup dialog did come.
        EXPECT_EQ(dialogs.Pending(), 0u);
    }

    static std::string BackupFolderSetting()
    {
        const store::SettingsRecord& s = store::TheSettings();
        // strnlen stops at the field's end, so a field filled to its last byte with no NUL still
        // gives a bounded string.
        return std::string(s.BackupFolder, strnlen(s.BackupFolder, sizeof s.BackupFolder));
    }
    static void SetBackupFolderSetting(const std::string& folder)
    {
        store::SetSettingsText(store::TheSettings().BackupFolder, folder.c_str());
    }

    // Restore with the file dialog answering path.
    void Restore(HWND dialog, const std::string& path)
    {
        // The answer is queued before the click, for the file dialog that the click opens.
        m_seams.openFiles.push_back({true, path});
        gui::Click(dialog, IDC_BACKUP_RESTORE);
    }

    bool StoreIsSorted()
    {
        // Equal times pass; only a later entry placed before an earlier one fails.
        const auto& entries = m_frame->Store().Entries();
        for (size_t i = 1; i < entries.size(); ++i)
            if (entries[i - 1]->m_time > entries[i]->m_time)
                return false;
        return true;
    }

    std::string m_backups;
};

TEST_F(BackupCommand, TheDialogAsLaidOut)
{
    ASSERT_NE(StartFrame(), nullptr);
    SetBackupFolderSetting("E:\\Backups");
    WithBackupDialog([&](HWND d) {
        char caption[64] = {};
        GetWindowTextA(d, caption, sizeof caption);
        EXPECT_STREQ(caption, "Backup and Intelligent Restore");
        RECT client = {};
        GetClientRect(d, &client);
        // 262 by 89 dialog units, converted through this dialog's own base units.
        EXPECT_TRUE(SameRect(client, DialogUnits(d, 0, 0, 262, 89)));
        EXPECT_TRUE(GetWindowLongA(d, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
        EXPECT_TRUE(GetWindowLongA(d, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);

        struct Control {
            int id;
            const char* text;
            int x, y, cx, cy;
        } controls[] = {
            {IDC_BACKUP_BACKUP, "Backup", 12, 16, 39, 13},
            {IDC_BACKUP_RESTORE, "Restore", 78, 16, 39, 13},
            {IDCANCEL, "Close", 216, 9, 39, 13},
            {IDC_BACKUP_LOCATION, "Location", 12, 52, 39, 13},
            {IDC_BACKUP_FOLDER, "E:\\Backups", 12, 68, 221, 12},
        };
        for (const Control& c : controls) {
            // Each control's text and its place in dialog units; << c.id names the control that
            // failed.
            EXPECT_EQ(gui::ItemText(d, c.id), c.text) << c.id;
            EXPECT_TRUE(SameRect(PlaceInDialog(d, c.id), DialogUnits(d, c.x, c.y, c.cx, c.cy))) << c.id;
        }
        HWND folder = GetDlgItem(d, IDC_BACKUP_FOLDER);
        // The folder is only shown: the field is disabled and changes through Location.
        EXPECT_FALSE(IsWindowEnabled(folder));
        EXPECT_TRUE(GetWindowLongA(folder, GWL_STYLE) & ES_AUTOHSCROLL);

        std::vector<std::string> groups;
        for (HWND child = GetWindow(d, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            char text[64] = {};
            GetWindowTextA(child, text, sizeof text);
            char kind[16] = {};
            GetClassNameA(child, kind, sizeof kind);
            // Group boxes are Button windows whose style's type bits equal BS_GROUPBOX; they are
            // collected in child order, which the expected list follows.
            if (lstrcmpiA(kind, "Button") == 0 && (GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX)
                groups.push_back(text);
        }
        EXPECT_EQ(groups, (std::vector<std::string>{"Backup/restore day planner entries", "Backup Location"}));

        // Blue text on white, as every dialog of the program.
        HDC dc = CreateCompatibleDC(nullptr);
        // The colour message is sent straight to the dialog with a memory DC, so the colours its
        // handler sets on that DC can be read back from it.
        HBRUSH brush = reinterpret_cast<HBRUSH>(
            SendMessageA(d, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(folder)));
        EXPECT_NE(brush, nullptr);
        EXPECT_EQ(GetTextColor(dc), kDialogTextColour);
        EXPECT_EQ(GetBkColor(dc), kDialogBackColour);
        DeleteDC(dc);

        gui::SaveWindowPng(d, "backup_dialog");
    });

    // No folder set: the dialog shows "C:".
    SetBackupFolderSetting("");
    WithBackupDialog([&](HWND d) { EXPECT_EQ(gui::ItemText(d, IDC_BACKUP_FOLDER), "C:"); });
}

TEST_F(BackupCommand, BackupWritesTheStoreIntoTheFolderWithOneBackslash)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 4, 2, 9, 30, "Dentist");
    AddEntry(2024, 5, 1, 12, 0, "Lunch");
    // Each setting, with or without a trailing backslash, gives one backslash before LorvoCal.bin;
    // no folder gives the root of C:.
    struct Case {
        std::string setting;
        std::string written;
    } cases[] = {
        {"", "C:\\LorvoCal.bin"},      // no folder set
        {"C:\\", "C:\\LorvoCal.bin"},  // a drive root, as the browser gives it
        {m_backups, m_backups + "\\LorvoCal.bin"},
        {m_backups + "\\", m_backups + "\\LorvoCal.bin"},
    };
    for (const Case& c : cases) {
        SetBackupFolderSetting(c.setting);
        // Removed first, so the size check below reads the file this round's backup wrote.
        DeleteFileA(c.written.c_str());
        const std::string wrote = "Wrote 2 entries to the backup file \"" + c.written + "\"";
        // One report for each of the two clicks, both naming the 2 entries.
        gui::MessageScript boxes{{wrote}, {wrote}};
        WithBackupDialog([&](HWND d) {
            gui::Click(d, IDC_BACKUP_BACKUP);
            // Two records: one for each entry added above.
            EXPECT_EQ(gui::ReadFileBytes(c.written).size(), 2 * store::kAppointmentRecordSize) << c.written;
            gui::Click(d, IDC_BACKUP_BACKUP);  // as often as the user likes
        });
        EXPECT_EQ(boxes.Pending(), 0u) << c.setting;
        ASSERT_EQ(boxes.Shown().size(), 2u);
        EXPECT_EQ(boxes.Shown()[0].flags, UINT(MB_OK | MB_ICONINFORMATION));
        EXPECT_EQ(boxes.Shown()[0].caption, "LorvoCal");
        DeleteFileA(c.written.c_str());
    }
}

TEST_F(BackupCommand, LocationRefusesTheProgramsFolderAndTheWorkingFolderInAnySpelling)
{
    ASSERT_NE(StartFrame(), nullptr);
    const std::string working = WorkingFolder();
    ASSERT_EQ(Upper(working), Upper(m_folder));
    // 3 characters of drive and backslash plus 237 gives 240; the cases below add 1, 7, 15 and 16
    // characters, and all of those are refused as too long.
    const std::string longest = "E:\\" + std::string(237, 'a');  // 240 characters: kept whole
    struct Case {
        std::string chosen;
        const char* message;  // null: accepted
    } cases[] = {
        {working, kRefused},
        {Upper(working) + "\\", kRefused},
        {"C:\\Program Files\\Lorvo Calendar", kRefused},
        {"c:\\program files\\lorvo calendar\\", kRefused},
        {"C:\\PROGRAM FILES\\LORVO CALENDAR", kRefused},
        {longest + "b", kTooLong},
        {longest + std::string(7, 'b'), kTooLong},   // 247: no room for the temporary file
        {longest + std::string(15, 'b'), kTooLong},  // 255: the settings' field, but no room either
        {longest + std::string(16, 'b'), kTooLong},
        {m_backups, nullptr},
        {"C:\\Program Files\\Lorvo Calendar\\Backups", nullptr},
        {"E:\\", nullptr},
        {longest, nullptr},
    };
    for (const Case& c : cases) {
        const std::string before = BackupFolderSetting();
        // Cleared for each case, so the count of PickFolder calls below is this case's alone.
        m_seams.calls.clear();
        m_seams.folders.push_back({true, c.chosen});
        gui::MessageScript boxes;
        if (c.message)
            boxes.Expect(c.message);
        WithBackupDialog([&](HWND d) {
            gui::Click(d, IDC_BACKUP_LOCATION);
            // A refused folder leaves the field showing the setting from before; an accepted one
            // shows the chosen folder.
            EXPECT_EQ(gui::ItemText(d, IDC_BACKUP_FOLDER), c.message ? before : c.chosen) << c.chosen;
        });
        EXPECT_EQ(boxes.Pending(), 0u) << c.chosen;
        EXPECT_EQ(BackupFolderSetting(), c.message ? before : c.chosen) << c.chosen;
        // Read only when a box came, so a missing box fails through Pending and not through
        // indexing an empty list.
        if (c.message && !boxes.Shown().empty()) {
            EXPECT_EQ(boxes.Shown()[0].caption, "LorvoCal");
        }
        auto browse = m_seams.CallsOf("PickFolder");
        ASSERT_EQ(browse.size(), 1u) << "Location is the dialog's own, not Quick Hints";
        EXPECT_EQ(browse[0].text, "Select backup folder or disk");
        EXPECT_EQ(browse[0].owner, m_frame->Handle());
        // Each pick leaves the working folder where it was before the browser ran.
        EXPECT_EQ(WorkingFolder(), working);
    }

    // Cancel keeps the folder, and says nothing.
    const std::string before = BackupFolderSetting();
    // false: the browser's Cancel.
    m_seams.folders.push_back({false, ""});
    gui::MessageScript none;
    WithBackupDialog([&](HWND d) {
        gui::Click(d, IDC_BACKUP_LOCATION);
        EXPECT_EQ(gui::ItemText(d, IDC_BACKUP_FOLDER), before);
    });
    EXPECT_TRUE(none.Shown().empty());
    EXPECT_EQ(BackupFolderSetting(), before);
}

// A folder browser that leaves the working folder elsewhere, as the
// system's may.
class WanderingSeams : public gui::ScriptedSeams {
public:
    std::string wanderTo;
    bool PickFolder(HWND owner, const std::string& title, std::string& path) override
    {
        // Moves the working folder before giving the scripted answer, as a browser that changes it
        // would.
        SetCurrentDirectoryA(wanderTo.c_str());
        return gui::ScriptedSeams::PickFolder(owner, title, path);
    }
};

TEST_F(BackupCommand, LocationPutsTheWorkingFolderBackAndTheFolderReachesTheSettingsFile)
{
    ASSERT_NE(StartFrame(), nullptr);
    const std::string working = WorkingFolder();
    {
        WanderingSeams seams;
        seams.wanderTo = m_backups;
        seams.folders.push_back({true, m_backups});
        WithBackupDialog([&](HWND d) { gui::Click(d, IDC_BACKUP_LOCATION); });
        // Compared with the working folder from before the browser moved it.
        seams.folders.push_back({true, working});
        // The working folder from before is refused although the browser moved the current
        // directory to m_backups.
        gui::MessageScript boxes{{kRefused}};
        WithBackupDialog([&](HWND d) { gui::Click(d, IDC_BACKUP_LOCATION); });
        EXPECT_EQ(boxes.Pending(), 0u);
    }
    EXPECT_EQ(WorkingFolder(), working);
    EXPECT_EQ(BackupFolderSetting(), m_backups);
    CloseFrame();
    const std::string settings = SettingsFile();
    // 1648 bytes, with the backup folder expected at byte 424 and ended by a NUL.
    ASSERT_EQ(settings.size(), 1648u);
    EXPECT_STREQ(settings.c_str() + 424, m_backups.c_str());
}

TEST_F(BackupCommand, RestoreReadsRecordsOrOldTextByTheName)
{
    ASSERT_NE(StartFrame(), nullptr);
    for (int i = 0; i < 500; ++i)
        AddEntry(2023, 1 + i % 12, 1 + i % 28, i % 24, 0, "Entry " + std::to_string(i));
    // 500 entries before any restore, so each count below is those 500 plus what the restores
    // brought.
    ASSERT_EQ(m_frame->Store().GetSize(), 500u);
    std::string ten;
    for (int i = 0; i < 10; ++i)
        ten += Record(Date{2025 - i % 3, 12 - i, 28 - i}, At{9, 30}, "Restored " + std::to_string(i));
    shelltest::WriteFileBytes(m_backups + "\\backup.bin.data", ten);
    shelltest::WriteFileBytes(m_backups + "\\LORVOCAL.BIN", Record(Date{2024, 7, 4}, At{8, 0}, "Upper case"));
    shelltest::WriteFileBytes(m_backups + "\\x.data", OldTextLine(Date{2024, 5, 17}, At{9, 30}, "Dentist")
                                                          + OldTextLine(Date{2024, 5, 18}, At{10, 0}, "Lunch"));
    SetBackupFolderSetting(m_backups);

    // storeSize counts up: 500 plus 10, plus 1, plus 2, and the repeated file adds nothing.
    struct Case {
        std::string file;
        std::string message;
        size_t storeSize;
    } cases[] = {
        {"backup.bin.data", "Restored 10 entries from backup.", 510},  // ".bin" after the first character
        {"LORVOCAL.BIN", "Restored 1 entries from backup.", 511},      // from a FAT disk
        {"x.data", "Restored 2 entries from backup.", 513},            // the old text form
        // Again: the records merge into their entries and change nothing.
        {"backup.bin.data",
         "Nothing was restored from " + m_backups + "\\backup.bin.data: every entry in it is already in your calendar.",
         513},
    };
    for (const Case& c : cases) {
        m_seams.calls.clear();
        // Each case expects exactly one report, its own.
        gui::MessageScript boxes{{c.message}};
        WithBackupDialog([&](HWND d) { Restore(d, m_backups + "\\" + c.file); });
        EXPECT_EQ(boxes.Pending(), 0u) << c.file;
        if (!boxes.Shown().empty()) {
            EXPECT_EQ(boxes.Shown()[0].flags, UINT(MB_OK | MB_ICONINFORMATION));
        }
        EXPECT_EQ(m_frame->Store().GetSize(), c.storeSize) << c.file;
        // Restored entries are placed in time order among those already there.
        EXPECT_TRUE(StoreIsSorted()) << c.file;
        auto open = m_seams.CallsOf("PickOpenFile");
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0].text, kRestoreFilter);
        EXPECT_EQ(open[0].detail, "Select file to read");
        EXPECT_TRUE(open[0].flags & OFN_FILEMUSTEXIST);
        // The file dialog opens in the backup folder set above.
        EXPECT_EQ(m_seams.lastOpenFileFolder, m_backups);
    }
    // The record under the upper-case name and the second old text line are both in the store.
    EXPECT_NE(m_frame->Store().FindAt(2024, 7, 4, 8, 0), nullptr);
    EXPECT_NE(m_frame->Store().FindAt(2024, 5, 18, 10, 0), nullptr);

    // No folder set: the file dialog starts on "C:"; Cancel restores nothing.
    SetBackupFolderSetting("");
    m_seams.openFiles.push_back({false, ""});
    gui::MessageScript none;
    WithBackupDialog([&](HWND d) { gui::Click(d, IDC_BACKUP_RESTORE); });
    // With no folder set the file dialog starts on C:, as the backup dialog shows it.
    EXPECT_EQ(m_seams.lastOpenFileFolder, "C:");
    EXPECT_TRUE(none.Shown().empty());
    EXPECT_EQ(m_frame->Store().GetSize(), 513u);
}

TEST_F(BackupCommand, AFileThatCannotBeReadChangesNothing)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 4, 2, 9, 30, "Dentist");
    const std::string bin = m_backups + "\\locked.bin";
    const std::string data = m_backups + "\\locked.data";
    shelltest::WriteFileBytes(bin, Record(Date{2024, 4, 2}, At{9, 30}, "Never read"));
    shelltest::WriteFileBytes(data, OldTextLine(Date{2024, 4, 2}, At{9, 30}, "Never read"));
    // Both files are held open with no sharing while the restores run.
    LockedFile lockedBin(bin), lockedData(data);
    ASSERT_TRUE(lockedBin.Locked() && lockedData.Locked());

    gui::MessageScript boxes{{"The file " + data + " was not found!"}};
    WithBackupDialog([&](HWND d) {
        Restore(d, bin);  // a record file that cannot be read is not reported
        Restore(d, data);
    });
    EXPECT_EQ(boxes.Pending(), 0u);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // Only the old text file is reported, as not found, and with a plain OK box.
    EXPECT_EQ(boxes.Shown()[0].flags, UINT(MB_OK));
    ASSERT_EQ(m_frame->Store().GetSize(), 1u);
    EXPECT_EQ(m_frame->Store().GetAt(0)->m_text, "Dentist");
}

TEST_F(BackupCommand, RestoreOfARandomFileReportsThatNothingWasRestored)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 4, 2, 9, 30, "Dentist");
    // Fixed seed 50: the same noise each run, 50 records' worth of bytes.
    std::mt19937 random(50);
    std::string noise(50 * store::kAppointmentRecordSize, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    SetBackupFolderSetting(m_backups);
    // The same noise under both extensions gives the same message and leaves the one entry as it
    // was.
    for (const std::string name : {"noise.bin", "noise.data"}) {
        const std::string path = m_backups + "\\" + name;
        shelltest::WriteFileBytes(path, noise);
        gui::MessageScript boxes{{"Nothing was restored from " + path
                                  + ": it holds no entries that LorvoCal can read. Your calendar is unchanged."}};
        WithBackupDialog([&](HWND d) { Restore(d, path); });
        EXPECT_EQ(boxes.Pending(), 0u) << name;
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].flags, UINT(MB_OK | MB_ICONEXCLAMATION));
        ASSERT_EQ(m_frame->Store().GetSize(), 1u);
        EXPECT_EQ(m_frame->Store().GetAt(0)->m_text, "Dentist");
    }
}

// A file of 300 MB (all but its first record a hole in the disk, so it
// costs nothing) is named as too large, never as missing.
TEST_F(BackupCommand, RestoreOfAFileOver256MBSaysItIsTooLarge)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 4, 2, 9, 30, "Dentist");
    for (const std::string name : {"huge.bin", "huge.data"}) {
        const std::string path = m_backups + "\\" + name;
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        const std::string first = Record(Date{2024, 7, 4}, At{8, 0}, "Never read");
        DWORD written = 0;
        LARGE_INTEGER end;
        // 300 × 1024 × 1024 = 314572800 bytes, past the 256 MB the message names; SetEndOfFile at
        // that offset extends the file after its one record.
        end.QuadPart = LONGLONG{300} * 1024 * 1024;
        const bool made = WriteFile(file, first.data(), static_cast<DWORD>(first.size()), &written, nullptr)
                          && SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
        CloseHandle(file);
        ASSERT_TRUE(made);
        gui::MessageScript boxes{{"The file " + path
                                  + " is too large to restore: LorvoCal reads files of at most 256 MB. Nothing was "
                                    "restored, and your calendar is unchanged."}};
        WithBackupDialog([&](HWND d) { Restore(d, path); });
        EXPECT_EQ(boxes.Pending(), 0u) << name;
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].flags, UINT(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_EQ(m_frame->Store().GetSize(), 1u);
        // Removed each round, so the large file does not stay in the backup folder.
        DeleteFileA(path.c_str());
    }
}

TEST_F(BackupCommand, BackupOfAnEmptyStoreSaysNothingWasWrittenAndKeepsTheOldBackup)
{
    ASSERT_NE(StartFrame(), nullptr);
    ASSERT_EQ(m_frame->Store().GetSize(), 0u);
    SetBackupFolderSetting(m_backups);
    const std::string backup = m_backups + "\\LorvoCal.bin";
    const std::string nothing
        = "Your calendar has no entries, so nothing was written to the backup file \"" + backup + "\".";
    // First click: no backup file exists yet; the second, after one is written by hand, adds the
    // sentence that the file is left as it was.
    gui::MessageScript boxes{{nothing}, {nothing + " The backup file that is there is left as it was."}};
    WithBackupDialog([&](HWND d) {
        gui::Click(d, IDC_BACKUP_BACKUP);
        EXPECT_FALSE(shelltest::FileExists(backup));
        shelltest::WriteFileBytes(backup, Record(Date{2024, 4, 2}, At{9, 30}, "Last week"));
        gui::Click(d, IDC_BACKUP_BACKUP);
    });
    EXPECT_EQ(boxes.Pending(), 0u);
    // The hand-written record is untouched.
    EXPECT_EQ(gui::ReadFileBytes(backup), Record(Date{2024, 4, 2}, At{9, 30}, "Last week"));
}

TEST_F(BackupCommand, RestoreRepaintsTheOpenPlannersTheMonthViewAndTheWeekView)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 3, 20, 9, 0, "Dentist");
    // Opens the day planner of the entry's day, so one open planner shows it.
    TheMonthView()->OpenDayPlanner(2024, 3, 20);
    AppointBook2* planner = planner::ThePlannerHost().DayPlanners().Find(2024, 3, 20);
    ASSERT_NE(planner, nullptr);
    MenuCommand(ID_VIEW_WEEK);
    ASSERT_NE(TheWeekView(), nullptr);
    gui::PumpPending();
    // Only merged text on a shown entry, and one new entry elsewhere.
    shelltest::WriteFileBytes(m_backups + "\\LorvoCal.bin", Record(Date{2024, 3, 20}, At{9, 0}, "Bring card")
                                                                + Record(Date{2024, 3, 1}, At{8, 0}, "Earlier"));

    HWND windows[] = {TheMonthView()->Handle(), planner->Handle(), TheWeekView()->Handle()};
    gui::MessageScript boxes{{"Restored 2 entries from backup."}};
    WithBackupDialog([&](HWND d) {
        // Each window's update region is cleared first, so an update region after the restore
        // shows that the restore invalidated it.
        for (HWND w : windows)
            ValidateRect(w, nullptr);
        Restore(d, m_backups + "\\LorvoCal.bin");
        for (HWND w : windows)
            EXPECT_TRUE(GetUpdateRect(w, nullptr, FALSE)) << "window " << (&w - windows);
    });
    EXPECT_EQ(boxes.Pending(), 0u);
    ASSERT_NE(m_frame->Store().FindAt(2024, 3, 20, 9, 0), nullptr);
    // The record at the same time adds its text to the entry, joined by a space.
    EXPECT_EQ(std::string(m_frame->Store().FindAt(2024, 3, 20, 9, 0)->m_text), "Dentist Bring card");
    // The new entry of 1 March comes first, so the store was kept sorted through the restore.
    EXPECT_EQ(std::string(m_frame->Store().GetAt(0)->m_text), "Earlier") << "sorted";
}

// The report comes once the restore or the import has ended: the save
// after the pause writes what it brought while the report is still up.
TEST_F(BackupCommand, WhatARestoreBroughtIsSavedWhileItsReportIsUp)
{
    const struct {
        const char* file;
        std::string bytes;
    } cases[] = {
        {"LorvoCal.bin", Record(Date{2024, 3, 20}, At{9, 0}, "Bring card") + Record(Date{2024, 3, 1}, At{8, 0}, "Earlier")},
        {"x.data", OldTextLine(Date{2024, 3, 20}, At{9, 0}, "Bring card")
                       + OldTextLine(Date{2024, 3, 1}, At{8, 0}, "Earlier")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case starts from empty data and backup folders and its own frame, which is closed
        // at the end of the round.
        shelltest::ResetFolder(m_folder);
        shelltest::ResetFolder(m_backups);
        ASSERT_NE(StartFrame(), nullptr);
        shelltest::WriteFileBytes(m_backups + "\\" + c.file, c.bytes);
        // Stays -1 when the callback never ran.
        long waited = -1;
        std::string whileUp;
        // The callback runs while the report is up: it waits up to three save pauses for the data
        // file to hold the restored text, then reads the file.
        gui::MessageScript boxes{{"Restored 2 entries from backup.", IDOK, [&] {
                                      waited = gui::WaitForFileHolding(DataPath("LorvoCal.bin"), "Bring card",
                                                                       3 * store::kSavePauseMs);
                                      whileUp = gui::ReadFileBytes(DataPath("LorvoCal.bin"));
                                  }}};
        WithBackupDialog([&](HWND d) { Restore(d, m_backups + "\\" + c.file); });
        EXPECT_EQ(boxes.Pending(), 0u);
        EXPECT_GE(waited, 0) << "nothing was saved while the report was up";
        // The store started empty, so the file holds just the two restored records.
        EXPECT_EQ(whileUp.size(), 2 * store::kAppointmentRecordSize);
        // The save made while the report was up left nothing unsaved.
        EXPECT_FALSE(m_frame->Store().HasUnsavedChanges());
        CloseFrame();
    }
}

TEST_F(BackupCommand, BackupThenRestoreIntoAnEmptyStoreGivesBackEveryEntryByteForByte)
{
    // A store with every kind of field: the golden file, and entries made here.
    const std::string golden
        = gui::ReadFileBytes(std::string(LORVO_FIXTURES_DIR) + "\\store\\LorvoCal.golden.bin");
    // Three records in the golden file; the two entries added below make 5.
    ASSERT_EQ(golden.size(), 3 * store::kAppointmentRecordSize);
    shelltest::WriteFileBytes(DataPath("LorvoCal.bin"), golden);
    ASSERT_NE(StartFrame(), nullptr);
    // The last slot the file keeps and a 100-character text put the record's edges into the round
    // trip.
    AddEntry(2035, 12, 31, 23, 30, "Last slot the file keeps");
    AddEntry(2024, 6, 1, 0, 0, std::string(100, 'x'));
    const size_t entries = m_frame->Store().GetSize();
    ASSERT_EQ(entries, 5u);
    SetBackupFolderSetting(m_backups);
    const std::string backup = m_backups + "\\LorvoCal.bin";
    {
        gui::MessageScript boxes{{"Wrote 5 entries to the backup file \"" + backup + "\""}};
        WithBackupDialog([&](HWND d) { gui::Click(d, IDC_BACKUP_BACKUP); });
        EXPECT_EQ(boxes.Pending(), 0u);
    }
    const std::string written = gui::ReadFileBytes(backup);
    // One record for each entry.
    ASSERT_EQ(written.size(), entries * store::kAppointmentRecordSize);
    CloseFrame();

    // The next start finds no data at all.
    shelltest::ResetFolder(m_folder);
    ASSERT_NE(StartFrame(), nullptr);
    ASSERT_EQ(m_frame->Store().GetSize(), 0u);
    {
        gui::MessageScript boxes{{"Restored 5 entries from backup."}};
        WithBackupDialog([&](HWND d) { Restore(d, backup); });
        EXPECT_EQ(boxes.Pending(), 0u);
    }
    CloseFrame();
    // The close saves the restored store, which must match the backup byte for byte, every field
    // of every record.
    const std::string saved = gui::ReadFileBytes(DataPath("LorvoCal.bin"));
    ASSERT_EQ(saved.size(), written.size());
    for (size_t i = 0; i < saved.size(); ++i)
        ASSERT_EQ(saved[i], written[i]) << "byte " << i % store::kAppointmentRecordSize << " of record "
                                        << i / store::kAppointmentRecordSize;
}

// Backup never replaces a file of the program's own: the data folder and
// the notes folder are refused whatever their spelling, by Location and by
// a backup into a folder the settings held already (an older version's),
// and the user hears why.
TEST_F(BackupCommand, BackupRefusesTheDataAndNotesFoldersAndSaysWhy)
{
    const std::string notes = DataPath("notes");
    shelltest::ResetFolder(notes);
    // A notes folder inside the data folder, set for this run.
    m_env.UseNotesFolder(notes + "\\");
    const std::string data = DataPath("LorvoCal.bin");
    const std::string two = Record(Date{2024, 4, 2}, At{9, 30}, "One") + Record(Date{2024, 4, 3}, At{9, 30}, "Two");
    shelltest::WriteFileBytes(data, two);
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 4, 4, 9, 30, "Typed");
    // The refusal names the folder as it is spelled in the setting or the pick, not in one normal
    // form.
    auto refusal = [](const std::string& folder) {
        return folder
               + " is the folder in which LorvoCal keeps your appointments, to-do lists, notes and settings: a "
                 "backup there would replace them. "
               + kRefused;
    };
    // The last case reaches the notes folder through '..' and is refused in that spelling.
    const struct {
        std::string setting;
        std::string refusedAs;
    } cases[] = {
        {m_folder, m_folder},
        {Upper(m_folder) + "\\", Upper(m_folder) + "\\"},
        {notes, notes},
        {notes + "\\", notes + "\\"},
        {m_folder + "\\notes\\..\\notes", m_folder + "\\notes\\..\\notes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        SetBackupFolderSetting(c.setting);
        // The setting already holds the refused folder, so Backup itself refuses it and gives the
        // reason.
        gui::MessageScript boxes{{"LorvoCal did not write the backup. " + refusal(c.refusedAs)}};
        WithBackupDialog([&](HWND d) { gui::Click(d, IDC_BACKUP_BACKUP); });
        EXPECT_EQ(boxes.Pending(), 0u);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].flags, UINT(MB_OK | MB_ICONEXCLAMATION));
        // Each refusal leaves the data file's two records, and no backup lands in the notes
        // folder.
        EXPECT_EQ(gui::ReadFileBytes(data), two) << "the data file keeps its entries";
        EXPECT_FALSE(shelltest::FileExists(notes + "\\LorvoCal.bin"));
    }

    // Location says the same and keeps the folder it had.
    SetBackupFolderSetting(m_backups);
    // Location refuses the notes folder in capitals with a backslash too, and the field keeps
    // m_backups.
    for (const std::string& chosen : {notes, Upper(notes) + "\\"}) {
        m_seams.folders.push_back({true, chosen});
        gui::MessageScript boxes{{refusal(chosen)}};
        WithBackupDialog([&](HWND d) {
            gui::Click(d, IDC_BACKUP_LOCATION);
            EXPECT_EQ(gui::ItemText(d, IDC_BACKUP_FOLDER), m_backups);
        });
        EXPECT_EQ(boxes.Pending(), 0u) << chosen;
        EXPECT_EQ(BackupFolderSetting(), m_backups);
    }
    CloseFrame();
    shelltest::ResetFolder(notes);
}

// The appointment file that a session could not read is never the backup's
// target, even in a folder of its own: it keeps the entries it held.
TEST_F(BackupCommand, BackupNeverReplacesTheFileTheSessionCouldNotRead)
{
    shelltest::ResetFolder(m_backups + "\\work");
    // The data folder has no LorvoCal.bin, so the appointment file the session opens is the one in
    // this working folder.
    m_env.UseWorkingFolder(m_backups + "\\work");
    const std::string old = m_backups + "\\work\\LorvoCal.bin";
    const std::string two = Record(Date{2024, 4, 2}, At{9, 30}, "One") + Record(Date{2024, 4, 3}, At{9, 30}, "Two");
    shelltest::WriteFileBytes(old, two);
    ASSERT_FALSE(shelltest::FileExists(DataPath("LorvoCal.bin")));
    const std::string copy = m_backups + "\\work\\LorvoCal.unsaved-20240315-1015.bin";
    {
        LockedFile writing(old);  // another program is writing it
        ASSERT_TRUE(writing.Locked());
        gui::MessageScript told{{"LorvoCal could not read your appointment file " + old
                                 + ": another program is still writing it. It is left as it is: the appointments of "
                                   "this session are saved as you go to "
                                 + copy
                                 + " instead. Please close that program and start LorvoCal again; Restore in File > "
                                   "Backup then brings them back."}};
        ASSERT_NE(StartFrame(), nullptr);
        // The lock ends with this block, after the start: the file could not be read only while
        // the session began.
        EXPECT_EQ(told.Pending(), 0u);
    }
    // The session keeps the file marked unreadable after the lock is gone.
    ASSERT_TRUE(m_frame->Store().File().Unreadable());
    AddEntry(2024, 4, 4, 9, 30, "Typed");
    // As the working folder's own spelling would not be refused: the file is.
    SetBackupFolderSetting(m_backups + "\\.\\work");
    {
        // Here the refusal names the backup file inside the folder, not the folder.
        gui::MessageScript boxes{{"LorvoCal did not write the backup. The backup file " + m_backups
                                  + "\\.\\work\\LorvoCal.bin is one of LorvoCal's own files: a backup would replace "
                                    "it. "
                                  + kRefused}};
        WithBackupDialog([&](HWND d) { gui::Click(d, IDC_BACKUP_BACKUP); });
        EXPECT_EQ(boxes.Pending(), 0u);
    }
    // The old file keeps its two records after the refused backup and again after the close.
    EXPECT_EQ(gui::ReadFileBytes(old), two);
    CloseFrame();
    EXPECT_EQ(gui::ReadFileBytes(old), two);
    // One record: the Typed entry, saved to the copy instead.
    EXPECT_EQ(gui::ReadFileBytes(copy).size(), store::kAppointmentRecordSize) << "the session's entry is in its copy";
}

// Opened while a day planner was the last active window, the dialog is the
// planner's to own, and its Backup and Restore still act on the calendar.
TEST_F(BackupCommand, BackupAndRestoreWorkWhenADayPlannerWasActive)
{
    ASSERT_NE(StartFrame(), nullptr);
    AddEntry(2024, 4, 2, 9, 30, "Dentist");
    AppointBook2* planner = OpenTodaysPlanner();
    ASSERT_NE(planner, nullptr);
    // The planner is made the active window before the command, so the dialog opens from it.
    SetActiveWindow(planner->Handle());
    gui::PumpPending();
    ASSERT_EQ(GetActiveWindow(), planner->Handle());
    SetBackupFolderSetting(m_backups);
    const std::string backup = m_backups + "\\LorvoCal.bin";
    shelltest::WriteFileBytes(m_backups + "\\more.bin", Record(Date{2024, 5, 1}, At{8, 0}, "Restored"));
    gui::MessageScript boxes{{"Wrote 1 entries to the backup file \"" + backup + "\""},
                             {"Restored 1 entries from backup."}};
    gui::DialogScript dialogs;
    dialogs.Expect(IDD_BACKUP, [&](fw::Dialog& d) {
        EXPECT_EQ(GetWindow(d.Handle(), GW_OWNER), planner->Handle()) << "the planner owns the dialog";
        // While the modal dialog runs, the frame is disabled.
        EXPECT_FALSE(IsWindowEnabled(m_frame->Handle())) << "the calendar's window waits for the dialog";
        gui::Click(d.Handle(), IDC_BACKUP_BACKUP);
        EXPECT_EQ(gui::ReadFileBytes(backup).size(), store::kAppointmentRecordSize);
        Restore(d.Handle(), m_backups + "\\more.bin");
        gui::Click(d.Handle(), IDCANCEL);
    });
    // Sent straight to the frame's window, with the planner still active.
    SendMessageA(m_frame->Handle(), WM_COMMAND, ID_FILE_BACKUP, 0);
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_NE(m_frame->Store().FindAt(2024, 5, 1, 8, 0), nullptr);
    // The frame is enabled again once the dialog has closed.
    EXPECT_TRUE(IsWindowEnabled(m_frame->Handle()));
}

// A backup killed part-way leaves its temporary in the backup folder; the
// next start removes it there, and nothing else.
TEST_F(BackupCommand, TheStartRemovesWhatAKilledBackupLeftInTheBackupFolder)
{
    store::SettingsRecord record;
    store::SetDefaultSettings(record, Now());
    store::SetSettingsText(record.BackupFolder, m_backups.c_str());
    // The settings file is written before the start, so the start reads m_backups as the backup
    // folder.
    WriteSettingsFile(record);
    const std::string left = m_backups + "\\~LorvoCal-4C2D.tmp";
    // Kept: the backup itself, and a temporary-like name one character longer than the removed
    // one.
    const std::string others[] = {m_backups + "\\LorvoCal.bin", m_backups + "\\~LorvoCal-4C2D5.tmp"};
    shelltest::WriteFileBytes(left, std::string(3 * store::kAppointmentRecordSize, 'x'));
    for (const std::string& other : others)
        shelltest::WriteFileBytes(other, "kept");
    ASSERT_NE(StartFrame(), nullptr);
    EXPECT_EQ(BackupFolderSetting(), m_backups);
    // The leftover temporary, 3 records' worth of 'x', is gone after the start.
    EXPECT_FALSE(shelltest::FileExists(left));
    for (const std::string& other : others)
        EXPECT_EQ(gui::ReadFileBytes(other), "kept") << other;
}

}  // namespace
