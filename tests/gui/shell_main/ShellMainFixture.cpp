/*
 * Shared helpers for the shell tests and the methods of the ShellMainTest fixture. SetUp points
 * the test environment at a fixed time zone, a static clock value, a freshly emptied data folder
 * next to the test program, the store host and the store events, then writes default settings for
 * that clock; TearDown closes the frame and restores the environment. StartFrame must come before
 * AddEntry, OpenTodaysPlanner and OpenToDoList, which all use m_frame. CloseFrame clears m_frame
 * and the day summary so that the next test starts without either.
 */
#include "tests/gui/shell_main/ShellMainFixture.h"

#include <fstream>

#include "planner/AppointBook2.h"
#include "planner/EditView.h"
#include "planner/PlannerHost.h"
#include "planner/ToDo.h"
#include "res/resource.h"
#include "shell/FastView.h"
#include "shell/LorvoCal.h"
#include "store/All_Appointments.h"
#include "store/DataFolders.h"
#include "store/SettingsRecord.h"
#include "store/StoreHost.h"

// The program's application object, so that its commands (About) are in
// the route as in the program.
CLorvoCal TheTestApplication;

namespace shelltest {

// Read by Clock, which SetUp hands to the environment, so a SetNow or SetNowSeconds within a test
// changes what the program sees at its next reading.
int64_t ShellMainTest::s_now = 0;

std::string ExeFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p = path;
    // Cuts at the last backslash, so a module path of C:\t\run.exe gives C:\t.
    return p.substr(0, p.find_last_of('\\'));
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream's state after the write, so a failed open or a failed write both give false.
    return static_cast<bool>(out);
}

void ResetFolder(const std::string& folder)
{
    // An existing folder is kept; only the plain files in it are deleted below, and subfolders are
    // left.
    CreateDirectoryA(folder.c_str(), nullptr);
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFileA((folder + "\\" + found.cFileName).c_str());
    } while (FindNextFileA(h, &found));
    FindClose(h);
}

bool WriteBitmapFile(const std::string& path, int width, int height, COLORREF colour)
{
    BITMAPFILEHEADER fh = {};
    BITMAPINFOHEADER ih = {};
    ih.biSize = sizeof ih;
    ih.biWidth = width;
    ih.biHeight = height;
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    // Rows of blue, green, red triples, each padded to 4 bytes.
    std::string row;
    for (int x = 0; x < width; ++x) {
        row += static_cast<char>(GetBValue(colour));
        row += static_cast<char>(GetGValue(colour));
        row += static_cast<char>(GetRValue(colour));
    }
    // Rounds each row up to a multiple of 4 bytes: a width of 5 gives 15 bytes, padded to 16.
    row.resize((row.size() + 3) / 4 * 4, '\0');
    std::string pixels;
    for (int y = 0; y < height; ++y)
        pixels += row;
    // The signature that bitmap files start with.
    fh.bfType = 0x4D42;
    // 24-bit pixels need no colour table, so they follow the two headers directly.
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = fh.bfOffBits + static_cast<DWORD>(pixels.size());
    std::string bytes(reinterpret_cast<char*>(&fh), sizeof fh);
    bytes.append(reinterpret_cast<char*>(&ih), sizeof ih);
    bytes += pixels;
    return WriteFileBytes(path, bytes);
}

// On a 1920 by 1080 screen this gives the point 1440, 270.
void ParkPointer() { SetCursorPos(GetSystemMetrics(SM_CXSCREEN) * 3 / 4, GetSystemMetrics(SM_CYSCREEN) / 4); }

HWND ClickIntoNotes(EditView& notes)
{
    // Posted, not sent, and then pumped, so the view takes the click in its usual message order.
    PostMessageA(notes.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    PostMessageA(notes.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    gui::PumpPending();
    return notes.Editor();
}

RECT CurrentWorkArea()
{
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    HWND bar = FindWindowA("Shell_TrayWnd", nullptr);
    RECT r;
    // Only a visible taskbar whose top lies inside the work area and which reaches its bottom
    // shrinks it: a work bottom of 1080 with a taskbar from 1040 to 1080 gives 1040.
    if (bar && IsWindowVisible(bar) && GetWindowRect(bar, &r) && r.top > work.top && r.top < work.bottom
        && r.bottom >= work.bottom)
        work.bottom = r.top;
    return work;
}

void TakeWayOut(HWND frame, WayOut way)
{
    switch (way) {
    case WayOut::ExitCommand:
        SendMessageA(frame, WM_COMMAND, ID_APP_EXIT, 0);
        break;
    case WayOut::CloseBox:
        SendMessageA(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case WayOut::EndOfSession:
        // The answer to the query is not looked at; the session is then told it really ends.
        SendMessageA(frame, WM_QUERYENDSESSION, 0, 0);
        SendMessageA(frame, WM_ENDSESSION, TRUE, 0);
        break;
    }
}

void ShellMainTest::SetNow(int year, int month, int day, int hour, int minute, int second)
{
    s_now = fw::LocalTime(year, month, day, hour, minute, second).Seconds();
}

void ShellMainTest::SetUp()
{
    m_env.UseTimeZone(&m_zone);
    SetNow(2024, 3, 15, 10, 15, 45);
    // The clock is installed after SetNow, so the program's first reading already has the fixed
    // time.
    m_env.UseClock(&ShellMainTest::Clock);

    m_folder = ExeFolder() + "\\shell_main_data";
    ResetFolder(m_folder);
    m_host.folder = m_folder;
    m_env.UseStoreHost(&m_host);
    m_env.UseStoreEvents(&m_storeEvents);
    // The readers' fallbacks look in the working folder: make it the data
    // folder, so no file of another test is found there.
    m_env.UseWorkingFolder(m_folder);
    // The defaults are computed from the same fixed time that the clock gives.
    store::SetDefaultSettings(store::TheSettings(), s_now);
}

void ShellMainTest::TearDown()
{
    CloseFrame();
    m_env.Restore();
}

CMainFrame* ShellMainTest::StartFrame()
{
    m_frame = new CMainFrame;
    if (!m_frame->LoadFrame()) {
        ADD_FAILURE() << "the main frame was not created";
        m_frame = nullptr;
        return nullptr;
    }
    ShowWindow(m_frame->Handle(), SW_SHOW);
    UpdateWindow(m_frame->Handle());
    gui::PumpPending();
    return m_frame;
}

void ShellMainTest::CloseFrame()
{
    // Destroys only a frame that is still the program's main frame and still has a window, so a
    // frame the program has already closed is not destroyed twice.
    if (m_frame && TheMainFrame() == m_frame && IsWindow(m_frame->Handle()))
        DestroyWindow(m_frame->Handle());
    m_frame = nullptr;
    // The summary of one test's start must not stand in the next test.
    HideDaySummary();
    gui::PumpPending();
}

void ShellMainTest::AddEntry(int year, int month, int day, int hour, int minute, const std::string& text)
{
    auto* entry = new store::An_Appointment(m_frame->Store());
    entry->SetDateTimeText(year, month, day, hour, minute, text);
    // The time is recomputed from the text before Sort, so the store is ordered by the new entry's
    // time.
    entry->RecomputeTime();
    m_frame->Store().Sort();
}

AppointBook2* ShellMainTest::OpenTodaysPlanner()
{
    SendMessageA(m_frame->Handle(), WM_COMMAND, ID_VIEW_TODAY, 0);
    // Looks for the day that SetUp's clock gives; after a SetNow to another day this finds no
    // planner and returns null.
    AppointBook2* planner = planner::ThePlannerHost().DayPlanners().Find(2024, 3, 15);
    if (!planner)
        return nullptr;
    UpdateWindow(planner->Handle());  // its first paint opens the editor
    gui::PumpPending();
    // Null when the first paint opened no editor, even though the planner exists.
    return planner->Editor() ? planner : nullptr;
}

ToDo* ShellMainTest::OpenToDoList()
{
    SendMessageA(m_frame->Handle(), WM_COMMAND, ID_VIEW_TODOLIST, 0);
    ToDo* toDo = TheToDoWindow();
    if (!toDo)
        return nullptr;
    UpdateWindow(toDo->Handle());  // its first paint opens the editor
    gui::PumpPending();
    return toDo->Editor() ? toDo : nullptr;
}

}  // namespace shelltest
