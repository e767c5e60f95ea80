// The modal guard: a window closed while a modal loop runs on its behalf
// keeps its object until the guard ends and the message loop runs; the
// guard tells whether the window survived and re-enables what it disabled.
#include <gtest/gtest.h>

#include "fw/win/ModalGuard.h"
#include "fw/win/Window.h"
#include "tests/gui/harness/Harness.h"

namespace {

class Tracked : public fw::Window {
public:
    explicit Tracked(bool* deleted) : m_deleted(deleted) { }
    ~Tracked() override { *m_deleted = true; }
    bool Create() { return CreateEx(0, nullptr, "tracked", WS_OVERLAPPEDWINDOW, 10, 10, 120, 80, nullptr); }

private:
    bool* m_deleted;
};

TEST(ModalGuard, AWindowClosedUnderTheGuardIsDeletedFromTheLoopAfterIt)
{
    bool deleted = false;
    auto* w = new Tracked(&deleted);
    w->SetAutoDelete(true);
    ASSERT_TRUE(w->Create());
    {
        fw::ModalGuard outer(*w);
        {
            fw::ModalGuard inner(*w);
            EXPECT_TRUE(w->IsBusy());
            EXPECT_TRUE(inner.WindowAlive());
            // The window goes while the "dialog" runs, as a close from a
            // timer or the program's end would take it.
            ::DestroyWindow(w->Handle());
            EXPECT_FALSE(deleted) << "no object may go under the code that waits";
            EXPECT_FALSE(inner.WindowAlive());
        }
        EXPECT_FALSE(deleted) << "the outer guard still waits";
        EXPECT_FALSE(outer.WindowAlive());
    }
    EXPECT_FALSE(deleted) << "deleted from the message loop, not from the guard";
    EXPECT_TRUE(gui::PumpUntil([&] { return deleted; }, 2000));
}

TEST(ModalGuard, AWindowThatSurvivesIsNeitherBusyNorDeletedAfterwards)
{
    bool deleted = false;
    auto* w = new Tracked(&deleted);
    w->SetAutoDelete(true);
    ASSERT_TRUE(w->Create());
    {
        fw::ModalGuard guard(*w);
        gui::PumpPending();
        EXPECT_TRUE(guard.WindowAlive());
    }
    EXPECT_FALSE(w->IsBusy());
    gui::PumpFor(50);  // the object is not to go while its window stands: time for a wrong deletion
    EXPECT_FALSE(deleted);
    ::DestroyWindow(w->Handle());
    EXPECT_TRUE(deleted) << "without a guard the object goes with its window, as before";
}

TEST(ModalGuard, TheDisabledWindowsComeBackAtTheEndOrWhenAsked)
{
    bool deletedA = false, deletedB = false;
    Tracked a(&deletedA), b(&deletedB);
    ASSERT_TRUE(a.Create());
    ASSERT_TRUE(b.Create());
    {
        fw::ModalGuard guard(a, {a.Handle(), nullptr, b.Handle()});
        EXPECT_FALSE(::IsWindowEnabled(a.Handle()));
        EXPECT_FALSE(::IsWindowEnabled(b.Handle()));
        guard.EnableWindows();
        EXPECT_TRUE(::IsWindowEnabled(a.Handle()));
        EXPECT_TRUE(::IsWindowEnabled(b.Handle()));
        ::EnableWindow(b.Handle(), FALSE);  // the caller's own; not the guard's any more
    }
    EXPECT_FALSE(::IsWindowEnabled(b.Handle()));
    {
        fw::ModalGuard guard(a, {b.Handle()});
    }
    EXPECT_TRUE(::IsWindowEnabled(b.Handle()));
}

TEST(WindowWatch, TellsWhetherTheObjectAndItsWindowStillExist)
{
    bool deleted = false;
    auto* w = new Tracked(&deleted);
    ASSERT_TRUE(w->Create());
    fw::WindowWatch first(*w);
    {
        fw::WindowWatch second(*w);
        EXPECT_TRUE(second.Alive());
    }
    fw::WindowWatch third(*w);
    ::DestroyWindow(w->Handle());
    EXPECT_TRUE(first.ObjectExists());
    EXPECT_FALSE(first.Alive());
    delete w;
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(first.ObjectExists());
    EXPECT_FALSE(third.ObjectExists());
}

}  // namespace
