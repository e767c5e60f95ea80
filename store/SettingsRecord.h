// The one record of all preferences. In memory it is byte for byte the image
// of "settings.bin": 1648 bytes, little-endian, no header. Every window reads
// its fonts, colours, positions and flags straight from it; the dialogs and
// the windows' position tracking change it in place.
#pragma once

#include <cstddef>
#include <cstdint>

namespace store {

// COLORREF layout: 0x00BBGGRR.
using ColourRef = uint32_t;

constexpr ColourRef MakeColour(unsigned red, unsigned green, unsigned blue)
{
    return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16);
}
constexpr unsigned RedOf(ColourRef c) { return c & 0xFFu; }
constexpr unsigned GreenOf(ColourRef c) { return (c >> 8) & 0xFFu; }
constexpr unsigned BlueOf(ColourRef c) { return (c >> 16) & 0xFFu; }

// The 60-byte image of a LOGFONTA (the store cannot include windows.h); the
// GUI copies it to and from a real LOGFONTA with memcpy. A height of 0 means
// "not set": the window uses its built-in font.
struct SettingsFont {
    int32_t lfHeight;
    int32_t lfWidth;
    int32_t lfEscapement;
    int32_t lfOrientation;
    int32_t lfWeight;
    uint8_t lfItalic;
    uint8_t lfUnderline;
    uint8_t lfStrikeOut;
    uint8_t lfCharSet;
    uint8_t lfOutPrecision;
    uint8_t lfClipPrecision;
    uint8_t lfQuality;
    uint8_t lfPitchAndFamily;
    char lfFaceName[32];
};
static_assert(sizeof(SettingsFont) == 60, "SettingsFont must match LOGFONTA");
static_assert(offsetof(SettingsFont, lfWeight) == 16, "LOGFONTA layout");
static_assert(offsetof(SettingsFont, lfItalic) == 20, "LOGFONTA layout");
static_assert(offsetof(SettingsFont, lfPitchAndFamily) == 27, "LOGFONTA layout");
static_assert(offsetof(SettingsFont, lfFaceName) == 28, "LOGFONTA layout");

struct WindowPosition {
    int32_t left;
    int32_t top;
};
static_assert(sizeof(WindowPosition) == 8, "two int32 values");

// Bits of OptionFlags.
constexpr uint32_t kOptionRemindersEnabled = 1u << 0;
constexpr uint32_t kOptionCloseHidesMainWindow = 1u << 1;

constexpr int kSoundStart = 0;     // played at start-up
constexpr int kSoundReminder = 1;  // the reminder pop-up; empty = system beep
constexpr int kSoundClick = 2;     // clicks in the calendar views
constexpr int kSoundFileCount = 3;

constexpr size_t kSettingsRecordSize = 1648;

struct SettingsRecord {
    uint8_t DailyWebsiteEnabled;
    uint8_t DailyWebsiteAsk;
    uint8_t DailyWebsiteWeekdaysOnly;
    char DailyWebsiteAddress[256];
    uint8_t Filler259;
    int32_t DailyWebsiteTime;  // seconds since 1970; only the local time of day counts
    SettingsFont MonthViewFont;
    SettingsFont PlannerFont;
    WindowPosition MainWindowPos;
    WindowPosition DayPlannerPos;
    WindowPosition ToDoPos;
    WindowPosition YearViewPos;
    WindowPosition WeekViewPos;
    char BackupFolder[256];
    char SoundFiles[kSoundFileCount][128];
    int32_t DefaultRemindMinutes;
    uint32_t OptionFlags;
    uint8_t StartMinimized;
    uint8_t FastPrinting;
    uint8_t MilitaryTime;
    uint8_t EuropeanCalendar;
    uint8_t AlwaysOnTop;
    uint8_t Filler1077[3];
    int32_t SummarySeconds;
    uint8_t Reserved1084[4];
    // The eight colours of the ColourSet, in this order.
    ColourRef ColorText;
    ColourRef ColorBackground;
    ColourRef ColorDayPlanner1;
    ColourRef ColorDayPlanner2;
    ColourRef ColorTopHighlight;
    ColourRef ColorBottomHighlight;
    ColourRef ColorCurrentDay;
    ColourRef ColorHasAppointment;
    char PlannerBackgroundPath[256];
    char MonthBackgroundPath[256];
    uint8_t Reserved1632[8];
    // Bitmap handles of the loaded backgrounds, 0 = none. Valid only while
    // the program runs; the value read from the file is replaced on loading.
    // GDI handles carry 32 significant bits on 64-bit Windows too, so the
    // GUI converts with (HBITMAP)(intptr_t)(int32_t)value and back.
    uint32_t MonthBackgroundBitmap;
    uint32_t PlannerBackgroundBitmap;
};

#define LORVO_SETTINGS_AT(field, offset)                                                                               \
    static_assert(offsetof(SettingsRecord, field) == (offset), #field " must be at " #offset)
LORVO_SETTINGS_AT(DailyWebsiteEnabled, 0);
LORVO_SETTINGS_AT(DailyWebsiteAsk, 1);
LORVO_SETTINGS_AT(DailyWebsiteWeekdaysOnly, 2);
LORVO_SETTINGS_AT(DailyWebsiteAddress, 3);
LORVO_SETTINGS_AT(Filler259, 259);
LORVO_SETTINGS_AT(DailyWebsiteTime, 260);
LORVO_SETTINGS_AT(MonthViewFont, 264);
LORVO_SETTINGS_AT(PlannerFont, 324);
LORVO_SETTINGS_AT(MainWindowPos, 384);
LORVO_SETTINGS_AT(DayPlannerPos, 392);
LORVO_SETTINGS_AT(ToDoPos, 400);
LORVO_SETTINGS_AT(YearViewPos, 408);
LORVO_SETTINGS_AT(WeekViewPos, 416);
LORVO_SETTINGS_AT(BackupFolder, 424);
LORVO_SETTINGS_AT(SoundFiles, 680);
LORVO_SETTINGS_AT(SoundFiles[1], 808);
LORVO_SETTINGS_AT(SoundFiles[2], 936);
LORVO_SETTINGS_AT(DefaultRemindMinutes, 1064);
LORVO_SETTINGS_AT(OptionFlags, 1068);
LORVO_SETTINGS_AT(StartMinimized, 1072);
LORVO_SETTINGS_AT(FastPrinting, 1073);
LORVO_SETTINGS_AT(MilitaryTime, 1074);
LORVO_SETTINGS_AT(EuropeanCalendar, 1075);
LORVO_SETTINGS_AT(AlwaysOnTop, 1076);
LORVO_SETTINGS_AT(Filler1077, 1077);
LORVO_SETTINGS_AT(SummarySeconds, 1080);
LORVO_SETTINGS_AT(Reserved1084, 1084);
LORVO_SETTINGS_AT(ColorText, 1088);
LORVO_SETTINGS_AT(ColorBackground, 1092);
LORVO_SETTINGS_AT(ColorDayPlanner1, 1096);
LORVO_SETTINGS_AT(ColorDayPlanner2, 1100);
LORVO_SETTINGS_AT(ColorTopHighlight, 1104);
LORVO_SETTINGS_AT(ColorBottomHighlight, 1108);
LORVO_SETTINGS_AT(ColorCurrentDay, 1112);
LORVO_SETTINGS_AT(ColorHasAppointment, 1116);
LORVO_SETTINGS_AT(PlannerBackgroundPath, 1120);
LORVO_SETTINGS_AT(MonthBackgroundPath, 1376);
LORVO_SETTINGS_AT(Reserved1632, 1632);
LORVO_SETTINGS_AT(MonthBackgroundBitmap, 1640);
LORVO_SETTINGS_AT(PlannerBackgroundBitmap, 1644);
#undef LORVO_SETTINGS_AT
static_assert(sizeof(SettingsRecord) == kSettingsRecordSize, "settings.bin is 1648 bytes");
static_assert(alignof(SettingsRecord) == 4, "same layout on i686 and x86_64");

// The defaults as red, green, blue (the Colors dialog's preset "Yellows").
constexpr ColourRef kDefaultColorText = MakeColour(0, 125, 251);
constexpr ColourRef kDefaultColorBackground = MakeColour(255, 255, 155);
constexpr ColourRef kDefaultColorDayPlanner1 = MakeColour(255, 255, 155);
constexpr ColourRef kDefaultColorDayPlanner2 = MakeColour(255, 205, 155);
constexpr ColourRef kDefaultColorTopHighlight = MakeColour(0, 0, 0);
constexpr ColourRef kDefaultColorBottomHighlight = MakeColour(255, 255, 255);
constexpr ColourRef kDefaultColorCurrentDay = MakeColour(255, 111, 255);
constexpr ColourRef kDefaultColorHasAppointment = MakeColour(255, 0, 0);

extern const char kDefaultDailyWebsiteAddress[];

// The record of this run, at a fixed place for the whole run.
SettingsRecord& TheSettings();

// All bytes zero, then the defaults; the daily website time is now.
void SetDefaultSettings(SettingsRecord& record, int64_t now);

// The sound file i (0..2), as a zero-terminated text of at most 127 chars.
inline const char* SoundFile(const SettingsRecord& record, int i) { return record.SoundFiles[i]; }

inline bool RemindersEnabled(const SettingsRecord& r) { return (r.OptionFlags & kOptionRemindersEnabled) != 0; }
inline bool CloseHidesMainWindow(const SettingsRecord& r) { return (r.OptionFlags & kOptionCloseHidesMainWindow) != 0; }

// Copies text into a fixed field, cut to the field and always terminated.
template <size_t N>
void SetSettingsText(char (&field)[N], const char* text)
{
    size_t i = 0;
    if (text)
        for (; i + 1 < N && text[i]; ++i)
            field[i] = text[i];
    for (; i < N; ++i)
        field[i] = '\0';
}

}  // namespace store
