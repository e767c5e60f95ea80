// The reminder pop-up: a small top-most window at a random place with the
// date (or "Timer expired", or "Reminder for tomorrow:") and the time with
// the text, a close icon, a snooze icon, and the rest of it to drag it by.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fw/win/Gdi.h"
#include "fw/win/Window.h"

// What one pop-up shows. A snooze keeps it whole and shows it again.
struct ReminderContent {
    int year = 0;    // 0 marks an expired countdown
    int month = 0;   // 1..12; 0 for a countdown
    int day = 0;     // a countdown keeps its snooze hours here
    int hour = 0;    // 0..23; a countdown keeps its snooze minutes here
    int minute = 0;  // a countdown keeps its snooze seconds here
    std::string text;
    bool dayBefore = false;  // the extra reminder a day ahead

    bool IsCountdown() const { return year == 0; }
};

// Opens a new pop-up (with the reminder sound, and the offer to open an
// address the text begins with). The store's reminder timer and the
// countdown call it; any number may be open at once. When it closes, the
// keys go back to returnTo, or, when that is null, to the window that was
// active as it came up (see ReminderPopup::ReturnTarget).
void ShowReminderPopup(int year, int month, int day, int hour, int minute, const std::string& text, bool dayBefore,
                       HWND returnTo = nullptr);

// --- the pop-up's rules, apart from its window

// The two display lines.
std::vector<std::string> BuildReminderLines(const ReminderContent& content, bool european, bool military);

struct ReminderPlacement {
    int left = 0;
    int top = 0;
};
// Places a pop-up of popupWidth x totalHeight pixels beside the anchor
// rectangle on a screen of screenWidth x screenHeight pixels: to its left,
// or at it when that would leave the screen.
ReminderPlacement PlaceReminderBeside(int anchorLeft, int anchorTop, int anchorRight, int anchorBottom, int screenWidth,
                                      int screenHeight, int popupWidth, int totalHeight);

enum class ReminderHit { Close, Snooze, Drag };
// Which part of a pop-up of the given width and line height a click at the
// client point (x, y) lands on.
ReminderHit HitTestReminder(int x, int y, int width, int lineHeight);

// How long a snooze waits: 5 minutes, or a countdown's own snooze time.
uint32_t SnoozePeriodMs(const ReminderContent& content);

// The address a text begins with ("http://", "file://" or "https://" at its
// very start, exactly so written), up to its first blank; false when the
// text begins with none.
bool FindReminderLink(const std::string& text, std::string& address);

// The pop-ups and the day summary bring themselves forward when they are
// activated, which activates another window; while one of them does so the
// others must not answer in turn. Hold this guard around that work and do
// nothing when Active() is already true.
class ActivationShuffleGuard {
public:
    ActivationShuffleGuard();
    ~ActivationShuffleGuard();
    ActivationShuffleGuard(const ActivationShuffleGuard&) = delete;
    ActivationShuffleGuard& operator=(const ActivationShuffleGuard&) = delete;

    static bool Active();
};

// The owner of the pop-ups and of the day summary: the main frame, else the
// application's main window, else null. Owned windows get no task-bar
// button.
HWND PopupOwner();

// What a pop-up keeps from its first showing when it is snoozed.
struct ReminderLook {
    int width = 0;
    int lineHeight = 32;
    std::vector<COLORREF> colours;
};

// One pop-up window. It deletes itself when its window is gone; a snooze
// hands its content to a timer that opens a new pop-up with it.
class ReminderPopup : public fw::Window {
public:
    // returnTo: as ShowReminderPopup's.
    explicit ReminderPopup(const ReminderContent& content, HWND returnTo = nullptr);

    // Builds and shows the window, plays the reminder sound and offers the
    // address the text begins with. The object may be gone on return: the
    // offer is a modal question during which the pop-up can be closed.
    void Display();

    const ReminderContent& Content() const { return m_content; }
    const std::vector<std::string>& Lines() const { return m_lines; }
    int PopupWidth() const { return m_width; }
    int LineHeight() const { return m_lineHeight; }

    // The window the user was in when this pop-up came up; it is made
    // active again when the pop-up closes while it has the keys.
    HWND ReturnTarget() const { return m_returnTo; }
    // Where the keys go back to from a pop-up that comes up while active is
    // the active window: active itself, or the window that another pop-up
    // standing there will give the keys back to.
    static HWND ReturnTargetFrom(HWND active);

protected:
    void OnPaint() override;
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
    void OnActivate(UINT state, HWND other, bool minimized) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnClose() override;

private:
    // Carries a snoozed pop-up's look to its next showing.
    friend void ShowSnoozedReminder(const ReminderContent& content, const ReminderLook& look);

    void BuildLines();
    void MeasureLines(HDC dc);
    void CreatePopupFont();
    void Snooze();
    // Before the window goes: the window the user was in is active again,
    // or the main window when that one is gone.
    void HandBackTheKeys();

    ReminderContent m_content;
    int m_lineHeight = 32;
    int m_width = 0;
    int m_top = 0;
    int m_left = 0;
    fw::Font m_font;
    std::vector<std::string> m_lines;
    std::vector<COLORREF> m_lineColours;
    POINT m_dragOrigin{0, 0};
    HWND m_returnTo = nullptr;
};

// Opens a snoozed pop-up again, with the size and line colours of its first
// showing; it goes back to the window active when it comes up again.
void ShowSnoozedReminder(const ReminderContent& content, const ReminderLook& look);

// Snoozed pop-ups waiting for their timer (tests).
std::size_t PendingSnoozes();
