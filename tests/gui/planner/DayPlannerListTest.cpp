// The open-planner list and the placement of new planners, with real windows.
#include <stdexcept>

#include "fw/win/ModalGuard.h"
#include "tests/gui/planner/PlannerFixture.h"

using plannertest::PlannerTest;

namespace {

bool IsDate(const AppointBook2* p, int y, int m, int d) { return p && p->ShowsDate(y, m, d); }

}  // namespace

using DayPlannerList = PlannerTest;

// Opening a third date while two planners are listed closes the one in slot 0, and closing it
// commits the text typed into its editor to the store.
TEST_F(DayPlannerList, ThirdDateClosesTheOldest)
{
    AppointBook2* a = Open(2024, 3, 5);
    AppointBook2* b = Open(2024, 3, 6);
    ASSERT_TRUE(a && b);
    // The oldest planner's editor holds typed text: closing it commits.
    gui::SendTyping(Editor(a), "Dentist");
    // The handle is saved before the third Open because the test does not use a after its planner
    // has closed; IsWindow on the saved handle is how the close is checked.
    HWND aWindow = a->Handle();

    EXPECT_TRUE(planner::ThePlannerHost().DayPlanners().Open(2024, 3, 7, m_view.Handle(), m_monthFont.Get()));
    gui::PumpPending();
    EXPECT_FALSE(IsWindow(aWindow));
    // The survivors shift down: March 6 moves from slot 1 to slot 0, and March 7 takes slot 1.
    EXPECT_TRUE(IsDate(planner::ThePlannerHost().DayPlanners().At(0), 2024, 3, 6));
    EXPECT_TRUE(IsDate(planner::ThePlannerHost().DayPlanners().At(1), 2024, 3, 7));
    ASSERT_NE(At(2024, 3, 5, 8, 0), nullptr);
    EXPECT_EQ(At(2024, 3, 5, 8, 0)->m_text, "Dentist");
}

// Opening a date that is already listed returns false and leaves the list order untouched, but
// brings that planner forward.
TEST_F(DayPlannerList, ReopeningAnOpenDateOnlyActivatesIt)
{
    AppointBook2* a = Open(2024, 3, 5);
    AppointBook2* b = Open(2024, 3, 6);
    ASSERT_TRUE(a && b);
    ShowWindow(a->Handle(), SW_MINIMIZE);

    EXPECT_FALSE(planner::ThePlannerHost().DayPlanners().Open(2024, 3, 5, m_view.Handle(), m_monthFont.Get()));
    gui::PumpPending();
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().At(0), a);
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().At(1), b);
    EXPECT_FALSE(IsIconic(a->Handle()));
    EXPECT_EQ(GetActiveWindow(), a->Handle());
}

// Closing the planner in slot 0 compacts the list: March 2 moves to slot 0 and slot 1 becomes
// empty.
TEST_F(DayPlannerList, TheListStaysInOpeningOrderAfterAClose)
{
    AppointBook2* a = Open(2024, 3, 1);
    ASSERT_TRUE(Open(2024, 3, 2));
    a->DestroyWindow();  // the user closes A
    gui::PumpPending();
    EXPECT_TRUE(IsDate(planner::ThePlannerHost().DayPlanners().At(0), 2024, 3, 2));
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().At(1), nullptr);

    // March 3 fills the free slot 1, then March 4 forces out the oldest planner, March 2.
    ASSERT_TRUE(Open(2024, 3, 3));
    ASSERT_TRUE(Open(2024, 3, 4));
    // B was the oldest: it goes, C stays.
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().Find(2024, 3, 2), nullptr);
    EXPECT_TRUE(IsDate(planner::ThePlannerHost().DayPlanners().At(0), 2024, 3, 3));
    EXPECT_TRUE(IsDate(planner::ThePlannerHost().DayPlanners().At(1), 2024, 3, 4));
}

// While a dialog of A's is modal, the oldest planner (A, March 1) is passed over and the next
// oldest, March 2, is closed instead; March 3 then takes slot 1.
TEST_F(DayPlannerList, ClosingTheOldestSkipsAPlannerWhoseDialogRuns)
{
    AppointBook2* a = Open(2024, 3, 1);
    AppointBook2* b = Open(2024, 3, 2);
    ASSERT_TRUE(a && b);
    {
        fw::ModalGuard dialogOfA(*a);
        ASSERT_TRUE(Open(2024, 3, 3));
        EXPECT_EQ(planner::ThePlannerHost().DayPlanners().At(0), a);
        EXPECT_TRUE(IsDate(planner::ThePlannerHost().DayPlanners().At(1), 2024, 3, 3));
        EXPECT_EQ(planner::ThePlannerHost().DayPlanners().Find(2024, 3, 2), nullptr);
    }
    // After the guard's scope ends, A's window still exists.
    EXPECT_TRUE(IsWindow(a->Handle()));
}

TEST_F(DayPlannerList, AStaleEntryIsDroppedAndTheDateOpensAgain)
{
    // A planner in the list whose window is gone; the list is the only
    // thing that holds it, so dropping it must delete it.
    struct StalePlanner : AppointBook2 {
        explicit StalePlanner(bool& deleted) : m_deleted(deleted) { }
        ~StalePlanner() override { m_deleted = true; }
        bool& m_deleted;
    };
    bool deleted = false;
    // Once it is registered, the list is the only owner of this object; the destructor's flag is
    // how the test sees that dropping the entry deleted it.
    AppointBook2* stale = new StalePlanner(deleted);
    ASSERT_TRUE(planner::ThePlannerHost().DayPlanners().Register(stale));
    {
        HDC dc = GetDC(m_view.Handle());
        // The DC is released before the ASSERT, so a failed Create does not leave the DC held when
        // the test stops.
        const bool made = stale->Create(2024, 3, 9, m_monthFont.Get(), dc);
        ReleaseDC(m_view.Handle(), dc);
        ASSERT_TRUE(made);
    }
    // Its window goes without taking the object or the list's entry along.
    stale->SetAutoDelete(false);
    stale->DestroyWindow();
    gui::PumpPending();
    ASSERT_FALSE(deleted);
    ASSERT_FALSE(IsWindow(stale->Handle()));
    ASSERT_TRUE(planner::ThePlannerHost().DayPlanners().Register(stale));

    // Opening March 9, the stale entry's date, drops that entry and deletes it, then creates a
    // fresh planner that becomes the only entry in the list.
    AppointBook2* p = Open(2024, 3, 9);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(IsWindow(p->Handle()));
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().At(0), p);
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().At(1), nullptr);
}

TEST_F(DayPlannerList, DestructionLeavesTheListBeforeItsCommitAsks)
{
    store::An_Appointment* e = AddEntry(2024, 3, 5, 8, 0, "Gym");
    e->m_repeatKind = store::kRepeatWeekly;
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    // Erasing the editor over a weekly entry deletes a repeating entry on commit, and that
    // deletion shows the message checked below.
    Retype(Editor(p), "");

    bool asked = false;
    // This starts true, so only a callback that actually ran and found no March 5 planner can make
    // it false.
    bool foundWhileAsking = true;
    m_host.onMessage = [&](const std::string& text) {
        // A result of 0 from find means the message starts with this text.
        asked = text.find("You have deleted a datebook entry which repeats.") == 0;
        foundWhileAsking = planner::ThePlannerHost().DayPlanners().Find(2024, 3, 5) != nullptr;
    };
    p->DestroyWindow();
    gui::PumpPending();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(foundWhileAsking);
    EXPECT_EQ(At(2024, 3, 5, 8, 0), nullptr);
}

using DayPlannerPlacement = PlannerTest;

// With the default settings, whose saved position is 0,0, a planner opens at 100,50.
TEST_F(DayPlannerPlacement, NoSavedPositionOpensAt100By50)
{
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    RECT r = p->WindowRect();
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 50);
    // Creation and the menu bar's arrival are no moves of the user's.
    EXPECT_EQ(store::TheSettings().DayPlannerPos.left, 0);
    EXPECT_EQ(store::TheSettings().DayPlannerPos.top, 0);
}

// With 300,200 saved, the first planner opens 5 pixels right and 5 down, at 305,205, and the
// second opens at 300,200; neither placement changes the saved position.
TEST_F(DayPlannerPlacement, SavedPositionCascadesAndTheSecondBacksOff)
{
    store::TheSettings().DayPlannerPos = {300, 200};
    AppointBook2* a = Open(2024, 3, 5);
    AppointBook2* b = Open(2024, 3, 6);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->WindowRect().left, 305);
    EXPECT_EQ(a->WindowRect().top, 205);
    EXPECT_EQ(b->WindowRect().left, 300);
    EXPECT_EQ(b->WindowRect().top, 200);
    EXPECT_EQ(store::TheSettings().DayPlannerPos.left, 300);
}

TEST_F(DayPlannerPlacement, APositionBeyondTheScreenIsClamped)
{
    // A saved position that is far off any screen falls back to the 100,50 default.
    store::TheSettings().DayPlannerPos = {20000, 20000};
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->WindowRect().left, 100);
    EXPECT_EQ(p->WindowRect().top, 50);
}

TEST_F(DayPlannerPlacement, MovingThePlannerSavesItsPosition)
{
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    // Only the move is sent; after the pump, the settings hold the new top-left, 240,130.
    SetWindowPos(p->Handle(), nullptr, 240, 130, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    gui::PumpPending();
    EXPECT_EQ(store::TheSettings().DayPlannerPos.left, 240);
    EXPECT_EQ(store::TheSettings().DayPlannerPos.top, 130);
}

TEST_F(DayPlannerPlacement, TheWindowShowsElevenHourRowsAndItsTitle)
{
    AppointBook2* p = Open(2024, 3, 5);
    ASSERT_TRUE(p);
    EXPECT_EQ(Text(p->Handle()), "Tuesday, March 5, 2024");
    ASSERT_NE(GetMenu(p->Handle()), nullptr);
    RECT client = p->ClientRect();
    // 22 lines means eleven hour rows of two lines each, which matches the scroll page of 11.
    EXPECT_GE(client.bottom, 22 * p->LineHeight());
    EXPECT_EQ(p->TopHour(), 8);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(p->Handle(), SB_VERT, &si);
    EXPECT_EQ(si.nMin, 1);
    EXPECT_EQ(si.nMax, 24);
    EXPECT_EQ(si.nPage, 11u);
    // The scroll position is 9 while TopHour is 8: the scroll bar runs one above the hour.
    EXPECT_EQ(si.nPos, 9);
}

namespace {

// The hook procedure needs this handle for CallNextHookEx, so it is kept at namespace scope.
HHOOK g_refuseHook = nullptr;

// Refuses the creation of every top-level window of the thread.
LRESULT CALLBACK RefuseTopLevelWindows(int code, WPARAM wParam, LPARAM lParam)
{
    // Returning nonzero for HCBT_CREATEWND cancels the creation; child windows are let through.
    if (code == HCBT_CREATEWND) {
        auto* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam);
        if (!(create->lpcs->style & WS_CHILD))
            return 1;
    }
    return CallNextHookEx(g_refuseHook, code, wParam, lParam);
}

}  // namespace

TEST_F(DayPlannerList, APlannerWhoseWindowCannotBeCreatedLeavesTheList)
{
    AppointBook2* a = Open(2024, 3, 1);
    ASSERT_TRUE(a);
    // The hook covers only this thread and is installed after A is open, so only March 2's window
    // fails to be created.
    g_refuseHook = SetWindowsHookExA(WH_CBT, &RefuseTopLevelWindows, nullptr, GetCurrentThreadId());
    ASSERT_NE(g_refuseHook, nullptr);
    planner::ThePlannerHost().DayPlanners().Open(2024, 3, 2, m_view.Handle(), m_monthFont.Get());
    UnhookWindowsHookEx(g_refuseHook);
    g_refuseHook = nullptr;
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().Find(2024, 3, 2), nullptr);
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().At(0), a);
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().At(1), nullptr);
    // The free slot takes the next planner.
    ASSERT_TRUE(Open(2024, 3, 3));
    EXPECT_TRUE(IsDate(planner::ThePlannerHost().DayPlanners().At(1), 2024, 3, 3));
}

// CloseAll empties the list, commits each editor's text, and leaves the list reporting
// ShuttingDown afterwards.
TEST_F(DayPlannerList, ShutdownClosesEveryPlannerCommittingItsEditor)
{
    AppointBook2* a = Open(2024, 3, 1);
    AppointBook2* b = Open(2024, 3, 2);
    ASSERT_TRUE(a && b);
    gui::SendTyping(Editor(b), "Last words");
    planner::ThePlannerHost().DayPlanners().CloseAll();
    gui::PumpPending();
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().At(0), nullptr);
    EXPECT_TRUE(planner::ThePlannerHost().DayPlanners().ShuttingDown());
    ASSERT_NE(At(2024, 3, 2, 8, 0), nullptr);
    EXPECT_EQ(At(2024, 3, 2, 8, 0)->m_text, "Last words");
}

// PlannerModalScope raises the flag to 1; its destructor must lower it to 0 even when the scope is
// left by an exception.
TEST_F(DayPlannerList, TheModalFlagFallsHoweverTheRepeatDialogsScopeIsLeft)
{
    try {
        planner::PlannerModalScope modal;
        EXPECT_EQ(planner::ThePlannerHost().DayPlanners().PlannerModalFlag(), 1);
        throw std::runtime_error("thrown under the Repeat dialog");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(planner::ThePlannerHost().DayPlanners().PlannerModalFlag(), 0);
}
