// The to-do list's font in the whole program: the month view replaces (and
// deletes) its font when the main window is widened, and the list keeps
// drawing as before.
#include <cstring>
#include <string>
#include <vector>

#include "fw/win/Gdi.h"
#include "planner/EditBox.h"
#include "planner/ToDo.h"
#include "res/resource.h"
#include "shell/LorvoCalView.h"
#include "shell/MainFrame.h"
#include "tests/gui/harness/Harness.h"
#include "tests/gui/shell_main/ShellMainFixture.h"
#include "tests/gui/todo/ToDoFixture.h"

namespace {

// The pixels of a rectangle of a window's client area as they stand on the
// screen.
std::vector<COLORREF> ClientPixels(HWND hwnd, const RECT& r)
{
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(hwnd);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(hwnd, dc);
    return pixels;
}

// The face a font handle describes; empty when the handle is no font (any
// more).
std::string FaceOf(HFONT font)
{
    LOGFONTA lf{};
    if (!font || GetObjectA(font, sizeof lf, &lf) == 0)
        return "";
    return lf.lfFaceName;
}

class ToDoFont : public shelltest::ShellMainTest {
protected:
    void TearDown() override
    {
        if (ToDo* toDo = TheToDoWindow())
            DestroyWindow(toDo->Handle());
        gui::PumpPending();
        shelltest::ShellMainTest::TearDown();
    }
    // The list brought up clear of the main window and painted.
    void Repaint(ToDo* toDo)
    {
        RECT frame = m_frame->WindowRect();
        SetWindowPos(toDo->Handle(), HWND_TOP, frame.right + 20, 20, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        RedrawWindow(toDo->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        gui::PumpPending();
    }
};

TEST_F(ToDoFont, TheListDrawsInItsFontAfterTheMainWindowIsWidened)
{
    ASSERT_NE(StartFrame(), nullptr);
    ASSERT_TRUE(gui::PumpUntil(
        [this] { return m_frame->ArmedTimerId(RelayoutTimer) == 0 && IsWindowVisible(m_frame->Handle()) != 0; }));
    SendMessageA(m_frame->Handle(), WM_COMMAND, ID_VIEW_TODOLIST, 0);
    gui::PumpPending();
    ToDo* toDo = TheToDoWindow();
    ASSERT_NE(toDo, nullptr);
    SetActiveWindow(toDo->Handle());
    gui::PumpPending();
    gui::Type("Dentist at nine");
    // Enter takes the editor to row 1, so row 0 shows the text as drawn by
    // the list itself (no caret in it).
    gui::PressEnter();
    ASSERT_EQ(toDo->Lists()[0][0].text, "Dentist at nine");
    const store::ToDoEntry row = toDo->Lists()[0][0];
    const RECT rowRect{row.left, row.top, row.left + 160, row.bottom};
    Repaint(toDo);
    const std::vector<COLORREF> before = ClientPixels(toDo->Handle(), rowRect);
    ASSERT_NE(toDo->Editor(), nullptr);
    const std::string face = FaceOf(reinterpret_cast<HFONT>(toDo->Editor()->Send(WM_GETFONT, 0, 0)));
    ASSERT_EQ(face, "Palatino Linotype");

    // The user drags the main window's right edge out by half its width:
    // the month view scales its font and deletes the old one.
    const HFONT oldMonthFont = MonthViewFontObject()->Get();
    RECT r = m_frame->WindowRect();
    SetWindowPos(m_frame->Handle(), nullptr, 0, 0, (r.right - r.left) * 3 / 2, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(gui::PumpUntil([&] {
        return MonthViewFontObject()->Get() != oldMonthFont && m_frame->ArmedTimerId(RelayoutTimer) == 0
               && IsWindowVisible(m_frame->Handle()) != 0;
    }));
    ASSERT_EQ(FaceOf(oldMonthFont), "") << "the month view's old font is gone";

    Repaint(toDo);
    EXPECT_EQ(toDo->Lists()[0][0].bottom, row.bottom) << "rows measured in the same font";
    EXPECT_TRUE(ClientPixels(toDo->Handle(), rowRect) == before) << "the row is drawn as before the resize";
    EXPECT_EQ(FaceOf(reinterpret_cast<HFONT>(toDo->Editor()->Send(WM_GETFONT, 0, 0))), face);
    EXPECT_FALSE(gui::SaveWindowPng(toDo->Handle(), "todo_after_main_resize").empty());
}

}  // namespace
