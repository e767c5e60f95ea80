// The month view's life: construction (month font, store load), the fonts
// derived from the month font, and the one view that other windows reach.
#include "shell/LorvoCalView.h"

#include <algorithm>
#include <cstring>

#include "fw/core/LocalTime.h"
#include "fw/win/App.h"
#include "planner/DayPlannerList.h"
#include "planner/PlannerHost.h"
#include "shell/FastView.h"
#include "store/SettingsRecord.h"

FW_IMPLEMENT_RUNTIME_CLASS(CLorvoCalView)

namespace {

CLorvoCalView* g_monthView = nullptr;

LOGFONTA DefaultMonthFont()
{
    LOGFONTA lf{};
    lf.lfHeight = -18;
    lf.lfWeight = FW_NORMAL;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    std::strcpy(lf.lfFaceName, "Palatino Linotype");
    return lf;
}

}  // namespace

CLorvoCalView* TheMonthView() { return g_monthView; }

fw::Font* MonthViewFontObject() { return g_monthView != nullptr ? g_monthView->MonthFontObject() : nullptr; }

LOGFONTA MonthFontFromSettings()
{
    const store::SettingsFont& saved = store::TheSettings().MonthViewFont;
    if (saved.lfHeight == 0)
        return DefaultMonthFont();
    LOGFONTA lf{};
    static_assert(sizeof(lf) == sizeof(saved), "the settings keep a whole LOGFONTA");
    std::memcpy(&lf, &saved, sizeof(lf));
    lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    return lf;
}

void SaveMonthFontInSettings(const LOGFONTA& lf) { std::memcpy(&store::TheSettings().MonthViewFont, &lf, sizeof(lf)); }

LOGFONTA FontDescription(HFONT font)
{
    LOGFONTA lf{};
    if (font != nullptr)
        ::GetObjectA(font, sizeof(lf), &lf);
    return lf;
}

CLorvoCalView::CLorvoCalView()
{
    g_monthView = this;
    InstallPlannerHost();
    SetMonthFont(std::make_unique<fw::Font>(MonthFontFromSettings()));

    // A clock outside the dates the program keeps shows the nearest month
    // it can; the start-up load tells the user.
    const fw::LocalTime now(std::clamp<int64_t>(fw::CurrentTimeSeconds(), 0, fw::LocalTime::kMaxSeconds));
    MonthViewYear = now.Year();
    m_month = now.Month();
    SummaryShownDay = now.Day();
}

CLorvoCalView::~CLorvoCalView()
{
    HideDaySummary();
    m_weekdayFont.reset();
    m_titleFont.reset();
    m_monthFont.reset();
    RemovePlannerHost();
    if (g_monthView == this)
        g_monthView = nullptr;
}

void CLorvoCalView::SetMonthFont(std::unique_ptr<fw::Font> font)
{
    // The derived fonts go first: none of them may outlive the font it
    // stands for.
    m_weekdayFont.reset();
    m_titleFont.reset();
    m_monthFont = std::move(font);
    CreateDerivedFonts();
}

void CLorvoCalView::CreateDerivedFonts()
{
    LOGFONTA lf = FontDescription(MonthFontHandle());

    m_weekdayFont.reset();
    LOGFONTA italic = lf;
    italic.lfItalic = 1;
    auto weekday = std::make_unique<fw::Font>(italic);
    if (weekday->Get() != nullptr)
        m_weekdayFont = std::move(weekday);

    m_titleFont.reset();
    LOGFONTA heavy = lf;
    heavy.lfWeight = static_cast<LONG>(static_cast<float>(lf.lfWeight) * 1.7f);
    auto title = std::make_unique<fw::Font>(heavy);
    if (title->Get() != nullptr)
        m_titleFont = std::move(title);
}

HFONT CLorvoCalView::MonthFontHandle() const { return m_monthFont ? m_monthFont->Get() : nullptr; }

HFONT CLorvoCalView::WeekdayFont() const { return m_weekdayFont ? m_weekdayFont->Get() : MonthFontHandle(); }

HFONT CLorvoCalView::TitleFont() const { return m_titleFont ? m_titleFont->Get() : MonthFontHandle(); }

int CLorvoCalView::OnCreate(CREATESTRUCTA* cs) { return fw::View::OnCreate(cs) == -1 ? -1 : 0; }

void CLorvoCalView::OnDestroy()
{
    m_dayPlanners.CloseAll();
    HideDaySummary();
    fw::View::OnDestroy();
}

void CLorvoCalView::OnTimer(UINT_PTR)
{
    // The program's timers live on the main frame's window.
}

void CLorvoCalView::RefreshIfShowing(int year, int month)
{
    if (MonthViewYear == year && m_month == month)
        RequestRepaint();
}

void CLorvoCalView::RequestRepaint()
{
    // A posted WM_PAINT alone would paint nothing here: invalidate.
    if (Handle() != nullptr)
        ::InvalidateRect(Handle(), nullptr, FALSE);
}
