#include "shell/ReminderPopup.h"

#include <algorithm>
#include <cstdlib>

#include "fw/core/Format.h"
#include "fw/core/LocalTime.h"
#include "fw/win/App.h"
#include "fw/win/MessageBox.h"
#include "fw/win/Seams.h"
#include "fw/win/Timers.h"
#include "res/resource.h"
#include "shell/LorvoCalView.h"
#include "shell/MainFrame.h"
#include "store/All_Appointments.h"
#include "store/DateText.h"
#include "store/SettingsRecord.h"
#include "store/TheStore.h"
#include "store/TimerIds.h"
#include "ui/SoundPlayers.h"

namespace {

std::string DateHeading(const ReminderContent& c, bool european)
{
    // Callers pass real dates; an impossible one still gives a line.
    const char* weekdayName = store::WeekdayName(fw::civil::Weekday(c.year, c.month, c.day));
    const char* monthName = store::ShortMonthName(c.month);
    if (!weekdayName)
        weekdayName = "";
    if (!monthName)
        monthName = "";
    if (european)
        return fw::Format(" %s, %d %s %d", weekdayName, c.day, monthName, c.year);
    return fw::Format(" %s %s %d, %d", weekdayName, monthName, c.day, c.year);
}

int g_activationShuffles = 0;

}  // namespace

std::vector<std::string> BuildReminderLines(const ReminderContent& c, bool european, bool military)
{
    std::vector<std::string> lines;
    if (c.dayBefore)
        lines.push_back("Reminder for tomorrow:");
    else if (c.IsCountdown())
        lines.push_back("Timer expired");
    else
        lines.push_back(DateHeading(c, european));

    // The time is written into a text of its own: the reminder's text is
    // shown after it, never replaced by it.
    if (c.IsCountdown()) {
        lines.push_back(" " + c.text + "  ");
    } else {
        std::string time;
        store::FormatTime(c.hour, c.minute, time, military ? 1 : 0);
        lines.push_back(" " + time + "  " + c.text + "  ");
    }
    return lines;
}

ReminderPlacement PlaceReminderBeside(int anchorLeft, int anchorTop, int anchorRight, int anchorBottom, int screenWidth,
                                      int screenHeight, int popupWidth, int totalHeight)
{
    ReminderPlacement p;
    p.left = anchorLeft - popupWidth - 3;
    if (p.left < 0 && anchorRight < screenWidth - screenWidth / 5)
        p.left = anchorRight;
    p.top = anchorTop;
    if (p.top + totalHeight > screenHeight)
        p.top = screenHeight - totalHeight - 5;
    int anchorHeight = anchorBottom - anchorTop;
    if (totalHeight < anchorHeight)
        p.top = anchorTop + anchorHeight / 2 - totalHeight / 2;
    if (p.top < 0)
        p.top = 0;
    if (anchorLeft > screenWidth + 1) {
        p.left = screenWidth - popupWidth - 8;
        p.top = screenHeight - totalHeight - 5;
    }
    return p;
}

ReminderHit HitTestReminder(int x, int y, int width, int lineHeight)
{
    if (x > width - 34 && y < lineHeight)
        return ReminderHit::Close;
    if (x > width - 34 && y > lineHeight)
        return ReminderHit::Snooze;
    return ReminderHit::Drag;
}

uint32_t SnoozePeriodMs(const ReminderContent& c)
{
    if (!c.IsCountdown())
        return 300000;
    int64_t seconds = (static_cast<int64_t>(c.day) * 60 + c.hour) * 60 + c.minute;
    if (seconds < 0)
        seconds = 0;
    return static_cast<uint32_t>(seconds * 1000);
}

bool FindReminderLink(const std::string& text, std::string& address)
{
    static const char* const kPrefixes[] = {"http://", "file://", "https://"};
    for (const char* prefix : kPrefixes) {
        if (text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0) {
            address = text.substr(0, text.find(' '));
            return true;
        }
    }
    return false;
}

ActivationShuffleGuard::ActivationShuffleGuard() { ++g_activationShuffles; }
ActivationShuffleGuard::~ActivationShuffleGuard() { --g_activationShuffles; }
bool ActivationShuffleGuard::Active() { return g_activationShuffles > 0; }

HWND PopupOwner()
{
    // The main frame is the main window from its creation on (its start-up
    // summary comes before the application has been told so).
    HWND main = TheMainFrame() ? TheMainFrame()->Handle() : nullptr;
    if (!main && fw::App::Current())
        main = fw::App::Current()->MainWindow();
    return main && IsWindow(main) ? main : nullptr;
}

// ---------------------------------------------------------------- the window

namespace {

// Loaded once, for every pop-up of the run.
HICON SnoozeIcon()
{
    static fw::Icon icon = fw::Icon::Load(IDI_SNOOZE, 32);
    return icon;
}
HICON CloseIcon()
{
    static fw::Icon icon = fw::Icon::Load(IDI_CLOSE, 32);
    return icon;
}

bool MonthViewShown() { return TheMonthView() != nullptr; }

// Snoozed pop-ups whose timer has not fired yet.
std::size_t g_pendingSnoozes = 0;

// Asks before anything is opened; the address goes to the shell only as the
// file to open. The pop-up may be closed while the question is up, so only
// its handle is used afterwards.
void OfferLink(HWND popup, const std::string& text)
{
    std::string address;
    if (!FindReminderLink(text, address))
        return;
    std::string question = "Would you like LorvoCal to open a web browser for: " + address + "?";
    if (fw::ShowMessage(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    fw::GetSeams().ShellOpen(nullptr, "", address, "", "", SW_SHOW);
    if (::IsWindow(popup))
        ::PostMessageA(popup, WM_CLOSE, 0, 0);
}

}  // namespace

void ShowReminderPopup(int year, int month, int day, int hour, int minute, const std::string& text, bool dayBefore,
                       HWND returnTo)
{
    ReminderContent content;
    content.year = year;
    content.month = month;
    content.day = day;
    content.hour = hour;
    content.minute = minute;
    content.text = text;
    content.dayBefore = dayBefore;
    (new ReminderPopup(content, returnTo))->Display();
}

void ShowSnoozedReminder(const ReminderContent& content, const ReminderLook& look)
{
    auto* popup = new ReminderPopup(content);
    popup->m_width = look.width;
    popup->m_lineHeight = look.lineHeight;
    popup->m_lineColours = look.colours;
    popup->Display();
}

ReminderPopup::ReminderPopup(const ReminderContent& content, HWND returnTo) : m_content(content), m_returnTo(returnTo)
{
    SetAutoDelete(true);
}

HWND ReminderPopup::ReturnTargetFrom(HWND active)
{
    if (auto* other = dynamic_cast<ReminderPopup*>(fw::Window::FromHandle(active)))
        return other->m_returnTo;
    return active;
}

void ReminderPopup::Display()
{
    // Taken before the pop-up shows and takes the activation.
    if (!m_returnTo)
        m_returnTo = ReturnTargetFrom(::GetActiveWindow());
    if (store::All_Appointments* appointments = store::TheStore())
        appointments->Sort();

    // A top-most tool pop-up: unlike a child of the desktop it gets the
    // keyboard, so Esc closes it. Owned by the main window, as the tool
    // style alone does not keep it off Wine's task bar.
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, nullptr, m_content.text.c_str(), WS_POPUP | WS_SYSMENU, 0, 0, 0, 0,
                  PopupOwner()))
        return;  // the framework has deleted the object
    HWND hwnd = Handle();
    {
        fw::ClientDC dc(hwnd);
        CreatePopupFont();
        BuildLines();
        if (m_width == 0)
            MeasureLines(dc);

        int y = 70 + std::rand() % 400;
        int x = 70 + std::rand() % 600;
        int totalHeight = static_cast<int>(m_lines.size()) * m_lineHeight;
        ReminderPlacement place = PlaceReminderBeside(x, y, x, y, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES),
                                                      m_width, totalHeight);
        m_left = place.left;
        m_top = place.top;
    }
    ::SetWindowPos(hwnd, HWND_TOPMOST, m_left, m_top, m_width + 3, 2 * m_lineHeight, SWP_SHOWWINDOW);

    if (m_content.hour >= 0)
        PlayReminderSound();
    OfferLink(hwnd, m_content.text);
}

void ReminderPopup::CreatePopupFont()
{
    const fw::Font* monthFont = MonthViewFontObject();
    if (!monthFont)
        return;
    m_font.Create(monthFont->GetLogFont());
}

void ReminderPopup::BuildLines()
{
    bool european = store::TheSettings().EuropeanCalendar == 1 && MonthViewShown();
    bool military = store::TheSettings().MilitaryTime == 1 && MonthViewShown();
    m_lines = BuildReminderLines(m_content, european, military);
    // The colours of the first showing stay with a snoozed pop-up.
    while (m_lineColours.size() < m_lines.size())
        m_lineColours.push_back(store::TheSettings().ColorText);
}

void ReminderPopup::MeasureLines(HDC dc)
{
    fw::SelectGuard select(dc, m_font.Get());
    fw::DC draw(dc);
    int width = 0;
    int height = 0;
    for (const std::string& line : m_lines) {
        SIZE size = draw.GetTextExtent(line);
        width = std::max(width, static_cast<int>(size.cx) + 64);
        height = std::max(height, static_cast<int>(size.cy));
    }
    m_width = width;
    m_lineHeight = std::max(height + 2, 32);
}

void ReminderPopup::OnPaint()
{
    fw::PaintDC dc(Handle());
    const store::SettingsRecord& s = store::TheSettings();
    int lines = static_cast<int>(m_lines.size());
    dc.FillSolidRect(0, 0, m_width + 3, lines * m_lineHeight, s.ColorBackground);
    dc.SetBkColor(s.ColorBackground);
    dc.SetTextColor(s.ColorHasAppointment);
    fw::SelectGuard select(dc, m_font.Get());
    for (int i = 0; i < lines; ++i) {
        if (i == 0) {
            dc.TextOut(3, 1, m_lines[i]);
        } else {
            dc.SetTextColor(m_lineColours[i]);
            dc.TextOut(5, i * m_lineHeight, m_lines[i]);
        }
    }
    dc.Draw3dRect(1, 1, m_width + 1, lines * m_lineHeight - 2, s.ColorTopHighlight, s.ColorBottomHighlight);
    if (HICON icon = CloseIcon())
        dc.DrawIcon(m_width - 32, 0, icon);
    if (HICON icon = SnoozeIcon())
        dc.DrawIcon(m_width - 32, 2 * m_lineHeight - 34, icon);
}

void ReminderPopup::OnKeyDown(UINT vk, UINT, UINT)
{
    if (vk == VK_ESCAPE)
        Post(WM_CLOSE);
    Default();
}

void ReminderPopup::OnActivate(UINT state, HWND, bool)
{
    Default();
    // Bringing itself forward activates other windows on the way; those
    // activations (and a deactivation) change nothing.
    if (state == WA_INACTIVE || ActivationShuffleGuard::Active())
        return;
    ActivationShuffleGuard guard;
    HWND hwnd = Handle();
    ::SetActiveWindow(hwnd);
    ::BringWindowToTop(hwnd);
    ::ShowWindow(hwnd, SW_HIDE);
    ::ShowWindow(hwnd, SW_SHOW);
}

void ReminderPopup::OnLButtonDown(UINT, POINT pt)
{
    switch (HitTestReminder(pt.x, pt.y, m_width, m_lineHeight)) {
    case ReminderHit::Close:
        Post(WM_CLOSE);
        break;
    case ReminderHit::Snooze:
        Snooze();
        break;
    case ReminderHit::Drag:
        ::SetCapture(Handle());
        m_dragOrigin = pt;
        break;
    }
}

void ReminderPopup::Snooze()
{
    ReminderContent content = m_content;
    ReminderLook look{m_width, m_lineHeight, m_lineColours};
    // A one-shot timer on the main window under an id of the store's
    // allocator, so it never replaces a reminder's or a fixed timer. The id
    // goes back before the pop-up shows: it may ask a question, and other
    // timers fire meanwhile.
    fw::App* app = fw::App::Current();
    const unsigned id = store::TheTimerIds().Allocate();
    auto snoozed = [content, look](UINT_PTR fired) {
        store::TheTimerIds().Release(static_cast<unsigned>(fired));
        --g_pendingSnoozes;
        ShowSnoozedReminder(content, look);
    };
    const bool armed = app && fw::SetOneShotTimer(app->MainWindow(), id, SnoozePeriodMs(m_content), snoozed);
    if (!armed) {
        store::TheTimerIds().Release(id);
        // Better a pop-up that stays than a reminder that never comes back.
        fw::ShowMessage("The reminder could not be snoozed; it stays open.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ++g_pendingSnoozes;
    Post(WM_CLOSE);
}

void ReminderPopup::OnClose()
{
    HandBackTheKeys();
    Default();
}

void ReminderPopup::HandBackTheKeys()
{
    // A pop-up the user has left keeps out of the way: the keys are
    // elsewhere already. Left alone, the system would activate the main
    // window, the pop-up's owner, and the keys would go to the month view.
    HWND self = Handle();
    if (::GetActiveWindow() != self)
        return;
    auto usable = [self](HWND w) { return w && w != self && ::IsWindow(w) && ::IsWindowVisible(w) && !::IsIconic(w); };
    HWND target = m_returnTo;
    // A box or dialog the user opened over it stands in its place.
    if (usable(target) && !::IsWindowEnabled(target))
        target = ::GetLastActivePopup(target);
    if (!usable(target) || !::IsWindowEnabled(target))
        target = PopupOwner();
    if (usable(target) && ::IsWindowEnabled(target))
        ::SetActiveWindow(target);
}

void ReminderPopup::OnMouseMove(UINT flags, POINT pt)
{
    if (flags != MK_LBUTTON || (pt.x == m_dragOrigin.x && pt.y == m_dragOrigin.y))
        return;
    RECT r = WindowRect();
    ::SetWindowPos(Handle(), nullptr, r.left + pt.x - m_dragOrigin.x, r.top + pt.y - m_dragOrigin.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ReminderPopup::OnLButtonUp(UINT, POINT)
{
    ::ReleaseCapture();
    Invalidate();
}

std::size_t PendingSnoozes() { return g_pendingSnoozes; }
