/*
 * Sets up each print test with a fixed time zone, a clock frozen at 15 March 2024 10:15:45, its
 * own emptied data folder, store host and events, and default settings, then shows the main frame
 * and pumps its messages. TearDown destroys the frame only while it is still the live main frame,
 * then restores the environment. The helpers drive the program through WM_COMMAND, as its menus
 * do, and paint the windows they open once.
 */
#include "tests/gui/print/PrintFixture.h"

#include "fw/win/App.h"
#include "planner/PlannerHost.h"
#include "planner/ToDo.h"
#include "planner/ViewWeek.h"
#include "planner/ViewYear.h"
#include "res/resource.h"
#include "shell/FastView.h"
#include "shell/LorvoCal.h"
#include "shell/LorvoCalView.h"
#include "store/All_Appointments.h"
#include "store/DataFolders.h"
#include "store/SettingsRecord.h"
#include "store/StoreHost.h"
#include "tests/gui/print/UnixTools.h"

// The program's application object, so that the commands take their route
// as in the program.
CLorvoCal TheTestApplication;

namespace printtest {

// Clock is a plain function with no object, so the time it returns is kept in this static.
int64_t PrintTest::s_now = 0;

void PrintTest::SetUp()
{
    m_env.UseTimeZone(&m_zone);
    s_now = fw::LocalTime(2024, 3, 15, 10, 15, 45).Seconds();
    m_env.UseClock(&PrintTest::Clock);
    const std::string folder = WindowsPath(TestFolder() + "/print_data");
    CreateDirectoryA(folder.c_str(), nullptr);
    // Removing both data files lets every test start from an empty store and default settings,
    // whatever an earlier run left behind.
    DeleteFileA((folder + "\\LorvoCal.bin").c_str());
    DeleteFileA((folder + "\\settings.bin").c_str());
    m_host.folder = folder;
    m_env.UseStoreHost(&m_host);
    m_env.UseStoreEvents(&m_storeEvents);
    m_env.UseWorkingFolder(folder);
    store::SetDefaultSettings(store::TheSettings(), s_now);

    m_frame = new CMainFrame;
    // A failed ASSERT returns from SetUp at once, leaving the frame unshown and messages unpumped.
    ASSERT_TRUE(m_frame->LoadFrame()) << "the main frame was not created";
    fw::App::Current()->SetMainWindow(m_frame->Handle());
    ShowWindow(m_frame->Handle(), SW_SHOW);
    UpdateWindow(m_frame->Handle());
    gui::PumpPending();
}

void PrintTest::TearDown()
{
    // The checks keep a frame that a test already closed, or replaced, from being destroyed a
    // second time.
    if (m_frame && TheMainFrame() == m_frame && IsWindow(m_frame->Handle()))
        DestroyWindow(m_frame->Handle());
    m_frame = nullptr;
    fw::App::Current()->SetMainWindow(nullptr);
    HideDaySummary();
    gui::PumpPending();
    m_env.Restore();
}

AppointBook2* PrintTest::OpenPlanner(int year, int month, int day)
{
    TheMonthView()->OpenDayPlanner(year, month, day);
    // Find gives null when no planner opened for the date; nothing is painted then.
    AppointBook2* planner = planner::ThePlannerHost().DayPlanners().Find(year, month, day);
    if (planner != nullptr) {
        UpdateWindow(planner->Handle());
        gui::PumpPending();
    }
    return planner;
}

void PrintTest::AddEntry(Date date, At time, const std::string& text)
{
    auto* entry = new store::An_Appointment(m_frame->Store());
    entry->SetDateTimeText(date.year, date.month, date.day, time.hour, time.minute, text);
    // The time is recomputed before sorting, so that the store orders the new entry by its date
    // and time.
    entry->RecomputeTime();
    m_frame->Store().Sort();
}

// SendMessageA returns only once the command, including any print job it starts, has been handled.
void PrintTest::PrintCommand(AppointBook2* planner) { SendMessageA(planner->Handle(), WM_COMMAND, IDM_DP_PRINT, 0); }

HWND PrintTest::OpenFromMainMenu(UINT id)
{
    SendMessageA(m_frame->Handle(), WM_COMMAND, id, 0);
    gui::PumpPending();
    fw::Window* window = nullptr;
    // Only these three ids map to a window; any other id returns null.
    switch (id) {
    case ID_VIEW_WEEK:
        window = TheWeekView();
        break;
    case ID_VIEW_YEAR:
        window = TheYearView();
        break;
    case ID_VIEW_TODOLIST:
        window = TheToDoWindow();
        break;
    default:
        break;
    }
    if (window == nullptr)
        return nullptr;
    UpdateWindow(window->Handle());
    gui::PumpPending();
    return window->Handle();
}

void PrintTest::MenuCommand(HWND window, UINT id) { SendMessageA(window, WM_COMMAND, id, 0); }

}  // namespace printtest
