/*
 * Builds and drives the status window of a running print job. Create stores the two names, sizes
 * the window from the text lines and centres a captioned pop-up on its owner or the work area.
 * OnCreate then adds four centred text lines and a Cancel button from those names. ShowPage
 * rewrites the page line between pages. Cancel is reached from the button's IDCANCEL and from the
 * close box; it only sets the flag that Cancelled reports and greys the button.
 */
#include "fw/win/PrintJobStatus.h"

#include "fw/core/Format.h"
#include "fw/win/App.h"
#include "fw/win/OnScreen.h"

namespace fw {

namespace {

constexpr int kPageLine = 100;  // the "Page n" line
const char kStatusClass[] = "FwPrintStatus";
constexpr int kWidth = 300;
constexpr int kLine = 20;

HWND AddControl(HWND parent, const char* cls, const std::string& text, DWORD style, int x, int y, int cx, int cy,
                int id)
{
    HWND control = CreateWindowExA(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), App::Instance(), nullptr);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return control;
}

}  // namespace

bool PrintJobStatus::Create(HWND owner, const std::string& documentName, const std::string& printerName)
{
    // Stored before the window exists, because OnCreate reads them to fill its text lines.
    m_document = documentName;
    m_printer = printerName;
    RECT around{};
    // A missing, minimised or hidden owner gives no useful rectangle, so the window centres on the
    // work area instead.
    if (owner == nullptr || !GetWindowRect(owner, &around) || IsIconic(owner) || !IsWindowVisible(owner))
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &around, 0);
    // The client area is five lines of kLine plus 40 for the margins and the button, so 300 x 140.
    // AdjustWindowRectEx then grows it by the caption and frame to the outer size.
    RECT frame{0, 0, kWidth, 5 * kLine + 40};
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
    const int cx = frame.right - frame.left;
    const int cy = frame.bottom - frame.top;
    // Centred on its owner, but wholly on the screen: an owner near an
    // edge would push it off.
    const ScreenBox at
        = PlaceOnScreen((around.left + around.right - cx) / 2, (around.top + around.bottom - cy) / 2, cx, cy);
    // A dialog's face colour behind the texts.
    RegisterWindowClass(kStatusClass, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // On failure the job keeps no status pointer and prints without this window.
    if (!CreateEx(WS_EX_DLGMODALFRAME, kStatusClass, App::Title().c_str(), style, at.x, at.y, at.width, at.height,
                  owner))
        return false;
    ShowWindow(Handle(), SW_SHOWNORMAL);
    UpdateWindow(Handle());
    return true;
}

int PrintJobStatus::OnCreate(CREATESTRUCTA*)
{
    const DWORD centred = SS_CENTER | SS_NOPREFIX;
    AddControl(Handle(), "STATIC", "Printing", centred, 10, 10, kWidth - 20, kLine, -1);
    AddControl(Handle(), "STATIC", m_document, centred, 10, 10 + kLine, kWidth - 20, kLine, -1);
    // With no printer name the line stays blank rather than reading "on the ".
    AddControl(Handle(), "STATIC", m_printer.empty() ? std::string() : "on the " + m_printer, centred, 10,
               10 + 2 * kLine, kWidth - 20, kLine, -1);
    // The page line starts empty and carries id kPageLine so that ShowPage can find it.
    AddControl(Handle(), "STATIC", std::string(), centred, 10, 10 + 3 * kLine, kWidth - 20, kLine, kPageLine);
    // At x (300 - 80) / 2 = 110 the 80-wide button is centred; y = 20 + 4 * 20 = 100 puts it below
    // the four lines.
    HWND cancel = AddControl(Handle(), "BUTTON", "Cancel", WS_TABSTOP | BS_DEFPUSHBUTTON, (kWidth - 80) / 2,
                             20 + 4 * kLine, 80, 24, IDCANCEL);
    SetFocus(cancel);
    return 0;
}

void PrintJobStatus::ShowPage(UINT page)
{
    // The page may be drawn before messages are pumped again, so the window is repainted at once.
    SetDlgItemTextA(Handle(), kPageLine, Format("Page %u", page).c_str());
    UpdateWindow(Handle());
}

bool PrintJobStatus::OnCommand(UINT id, UINT code, HWND control)
{
    if (id == IDCANCEL) {
        Cancel();
        return true;
    }
    return Window::OnCommand(id, code, control);
}

// The close box cancels the job; the window goes when the job ends.
void PrintJobStatus::OnClose() { Cancel(); }

void PrintJobStatus::Cancel()
{
    m_cancelled = true;
    // The window itself stays until the job's clean-up destroys it.
    EnableWindow(Item(IDCANCEL), FALSE);
}

}  // namespace fw
