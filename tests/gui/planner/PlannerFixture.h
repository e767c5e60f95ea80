// Real day planners under Wine: a stand-in month view window as their
// parent, a fresh store with a fake host, default settings and a fixed
// time zone for each test.
#pragma once

#include <windows.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "fw/core/LocalTime.h"
#include "fw/win/Gdi.h"
#include "fw/win/Window.h"
#include "planner/AppointBook2.h"
#include "planner/EditBox.h"
#include "planner/PlannerHost.h"
#include "res/resource.h"
#include "store/All_Appointments.h"
#include "store/DataFolders.h"
#include "store/An_Appointment.h"
#include "store/SettingsRecord.h"
#include "tests/gui/harness/Harness.h"
#include "tests/gui/harness/TestEnvironment.h"
#include "shell/Win32StoreHost.h"
#include "tests/unit/store/FakeStoreHost.h"

namespace plannertest {

// A fake host whose message boxes can run a test's code while "open". The
// notes are read from the disk and written there.
class PlannerHost : public store::FakeStoreHost {
public:
    std::function<void(const std::string&)> onMessage;
    store::FileSave WriteFileSafely(const std::string& path, const std::string& bytes) override
    {
        if (!InNotesFolder(path))
            return store::FakeStoreHost::WriteFileSafely(path, bytes);
        calls.push_back("WriteFile " + path);
        return m_disk.WriteFileSafely(path, bytes);
    }
    bool RemoveFile(const std::string& path) override
    {
        return InNotesFolder(path) ? m_disk.RemoveFile(path) : store::FakeStoreHost::RemoveFile(path);
    }
    store::FileRead ReadWholeFile(const std::string& path, std::string& bytes) override
    {
        return InNotesFolder(path) ? m_disk.ReadWholeFile(path, bytes) : store::FakeStoreHost::ReadWholeFile(path, bytes);
    }
    bool IsFolder(const std::string& path) override
    {
        return InNotesFolder(path) ? m_disk.IsFolder(path) : store::FakeStoreHost::IsFolder(path);
    }
    static bool InNotesFolder(const std::string& path)
    {
        const std::string folder = store::NotesFolderPath();
        return !folder.empty() && path.compare(0, folder.size(), folder) == 0;
    }
    shell::Win32StoreHost m_disk;
    int ShowMessage(const std::string& text, unsigned flags) override
    {
        if (onMessage)
            onMessage(text);
        return store::FakeStoreHost::ShowMessage(text, flags);
    }
};

class StandInMonthView : public fw::Window { };

class PlannerTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_env.UseTimeZone(&m_zone);
        store::SetDefaultSettings(store::TheSettings(), m_host.now);
        m_env.UseStoreHost(&m_host);
        m_store = std::make_unique<store::All_Appointments>();
        m_env.UseStore(m_store.get());
        planner::ThePlannerHost().DayPlanners().Clear();  // as the month view's start does
        ASSERT_TRUE(m_view.CreateEx(0, nullptr, "month view", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr));
        LOGFONTA lf{};
        lf.lfHeight = -15;
        std::strcpy(lf.lfFaceName, "Palatino Linotype");
        m_monthFont = fw::Font(lf);
    }

    void TearDown() override
    {
        m_host.onMessage = nullptr;
        // As the month view's destruction closes them.
        planner::ThePlannerHost().DayPlanners().CloseAll();
        gui::PumpPending();
        m_view.DestroyWindow();
        m_env.Restore();
        m_store.reset();
    }

    // The end of a session and the next start: the planners close, the
    // store is saved, and a new store loads the data file.
    void Restart()
    {
        planner::ThePlannerHost().DayPlanners().CloseAll();
        gui::PumpPending();
        ASSERT_TRUE(m_store->Save());
        auto next = std::make_unique<store::All_Appointments>();
        m_env.UseStore(next.get());
        m_store = std::move(next);
        ASSERT_TRUE(m_store->File().LoadAtStartup());
        m_store->Sort();
    }

    AppointBook2* Open(int year, int month, int day)
    {
        planner::ThePlannerHost().DayPlanners().Open(year, month, day, m_view.Handle(), m_monthFont.Get());
        AppointBook2* p = planner::ThePlannerHost().DayPlanners().Find(year, month, day);
        if (p) {
            UpdateWindow(p->Handle());  // the first paint attaches the menu and opens the editor
            gui::PumpPending();
        }
        return p;
    }

    store::An_Appointment* AddEntry(int year, int month, int day, int hour, int minute, const std::string& text)
    {
        auto* e = new store::An_Appointment(*m_store);
        e->SetDateTimeText(year, month, day, hour, minute, text);
        e->RecomputeTime();
        m_store->Sort();
        return e;
    }

    store::An_Appointment* At(int year, int month, int day, int hour, int minute)
    {
        return m_store->FindAt(year, month, day, hour, minute, nullptr);
    }

    // A left click in the middle of a visible slot.
    static void ClickSlot(AppointBook2* p, int row, bool onHour)
    {
        const planner::SlotRect& r = onHour ? p->SlotRects().hour[row] : p->SlotRects().halfHour[row];
        SendMessageA(p->Handle(), WM_LBUTTONDOWN, MK_LBUTTON,
                     MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        SendMessageA(p->Handle(), WM_LBUTTONUP, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }

    static HWND Editor(AppointBook2* p) { return p->Editor() ? p->Editor()->Handle() : nullptr; }
    // A command of the planner's menu, sent to its window as the menu sends it.
    static void Command(AppointBook2* p, UINT id) { SendMessageA(p->Handle(), WM_COMMAND, id, 0); }

    // Replaces the editor's text as a user would: select all, type over it.
    static void Retype(HWND edit, const std::string& text)
    {
        gui::SendEraseAll(edit);
        gui::SendTyping(edit, text);
    }
    static std::string Text(HWND hwnd)
    {
        char buffer[512] = {};
        GetWindowTextA(hwnd, buffer, sizeof buffer);
        return buffer;
    }

    PlannerHost m_host;
    std::unique_ptr<store::All_Appointments> m_store;
    StandInMonthView m_view;
    fw::Font m_monthFont;

private:
    fw::FixedOffsetZone m_zone{0};
    gui::TestEnvironment m_env;
};

}  // namespace plannertest
