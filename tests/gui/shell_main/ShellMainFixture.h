// A main frame under test: a fixed clock and time zone, its own data folder
// (next to the test program, so not on drive C and so the program's folder
// rule applies), and the real store host over Win32 with its window calls.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fw/core/LocalTime.h"
#include "shell/MainFrame.h"
#include "shell/MainFrameHost.h"
#include "shell/StoreEventWindows.h"
#include "tests/gui/harness/Harness.h"
#include "tests/gui/harness/TestEnvironment.h"

class AppointBook2;
class EditView;
class ToDo;

namespace shelltest {

// The pause that the save tests let the saves wait instead of the real
// store::kSavePauseMs (gui::TimerPeriods): long enough to tell a save after
// it from one at once.
constexpr UINT kTestSavePauseMs = 800;
// The longest a test waits for such a save: three pauses and the writer's
// time.
constexpr DWORD kTestSaveWaitMs = 3 * kTestSavePauseMs + 2000;

// The test program's folder, without a trailing backslash.
std::string ExeFolder();
bool FileExists(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);
// Empties (and creates) a folder of plain files.
void ResetFolder(const std::string& folder);
// Writes a 24-bit bitmap file of one colour.
bool WriteBitmapFile(const std::string& path, int width, int height, COLORREF colour);
// Rests the pointer in the upper right of the screen, for a test that needs
// it off the tray: right of the main window, with room for a menu opened at
// it, and away from the taskbar that Wine shows at the bottom once a tray
// icon exists. A pointer that an earlier test left on the tray icon
// rebuilds the tip, and a tray menu opened there lies against the taskbar.
void ParkPointer();
// The work area as a program started now sees it. Wine gives a process the
// work area of its first asking, and the taskbar that comes with the first
// tray icon does not change it afterwards.
RECT CurrentWorkArea();

// A click on the notes page, as a user starts typing there; the notes'
// editor, or null when the click opened none.
HWND ClickIntoNotes(EditView& notes);

// The ways out of the program: File > Exit, the close box (with the setting
// that makes it hide the window off), and Windows ending the session.
enum class WayOut { ExitCommand, CloseBox, EndOfSession };
void TakeWayOut(HWND frame, WayOut way);

class TestHost : public MainFrameHost {
public:
    std::string folder;
    std::string ModulePath() override { return folder + "\\LorvoCal.exe"; }

    // While set, a write handed to the writer thread stays in flight (its
    // bytes the writer's, its end not yet come) until FinishHeldWrites or
    // the program's own FinishWrites: a slow disk, at the test's moment.
    bool holdLaterWrites = false;
    void WriteFileSafelyLater(const std::string& path, const std::string& bytes, WriteDone done) override
    {
        if (!holdLaterWrites) {
            MainFrameHost::WriteFileSafelyLater(path, bytes, std::move(done));
            return;
        }
        m_heldWrites.push_back(HeldWrite{path, &bytes, std::move(done)});
    }
    void FinishWrites() override
    {
        FinishHeldWrites();
        MainFrameHost::FinishWrites();
    }
    void FinishHeldWrites()
    {
        while (!m_heldWrites.empty()) {
            HeldWrite write = std::move(m_heldWrites.front());
            m_heldWrites.erase(m_heldWrites.begin());
            write.done(WriteFileSafely(write.path, *write.bytes));
        }
    }
    std::size_t HeldWrites() const { return m_heldWrites.size(); }

private:
    struct HeldWrite {
        std::string path;
        const std::string* bytes;
        WriteDone done;
    };
    std::vector<HeldWrite> m_heldWrites;
};

class ShellMainTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates and shows the main frame as the program does.
    CMainFrame* StartFrame();
    void CloseFrame();
    std::string DataPath(const std::string& name) const { return m_folder + "\\" + name; }
    // Adds an entry to the frame's store at a local date and time.
    void AddEntry(int year, int month, int day, int hour, int minute, const std::string& text);

    // Today's planner opened as View > Today opens it, with its slot editor
    // up; null when either is missing.
    AppointBook2* OpenTodaysPlanner();
    // The to-do list opened as View > To Do List opens it, painted once, with
    // its row editor up; null when either is missing.
    ToDo* OpenToDoList();

    static void SetNow(int year, int month, int day, int hour, int minute, int second);
    static int64_t Now() { return s_now; }
    // Any clock value, also one outside the dates the program keeps.
    static void SetNowSeconds(int64_t seconds) { s_now = seconds; }

    CMainFrame* m_frame = nullptr;
    std::string m_folder;
    TestHost m_host;
    StoreEventWindows m_storeEvents;
    gui::ScriptedSeams m_seams;
    gui::TestEnvironment m_env;

private:
    static int64_t Clock() { return s_now; }
    static int64_t s_now;
    fw::FixedOffsetZone m_zone{0};
};

}  // namespace shelltest
