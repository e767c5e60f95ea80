/*
 * Moves values between a dialog's controls and its members in one direction per DataExchange
 * object: when m_save is false each value goes into its control, and when it is true the control
 * is read back into the value. Every exchange method returns at once after m_failed is set, so the
 * first Fail ends the pass. Fail shows the message, focuses the control and selects its text.
 * ExchangeInt accepts only a whole-text number from ParseInt. Radio walks sibling windows from the
 * first id until the next control with WS_GROUP.
 */
#include "fw/win/DataExchange.h"

#include <commctrl.h>

#include "fw/core/Format.h"
#include "fw/core/ParseInt.h"
#include "fw/win/MessageBox.h"
#include "fw/win/Window.h"

namespace fw {

const char kEnterInteger[] = "Enter an integer.";
const char kEnterIntegerBetween[] = "Enter an integer between %1 and %2.";
const char kEnterNoMoreThan[] = "Enter no more than %1 characters.";

namespace {

bool IsClass(HWND control, const char* name)
{
    char cls[32] = {};
    GetClassNameA(control, cls, sizeof cls);
    return lstrcmpiA(cls, name) == 0;
}

}  // namespace

void DataExchange::Fail(int id, const std::string& message)
{
    // Only the first refusal of a pass is reported; later calls, the dialog's own checks among
    // them, are dropped.
    if (m_failed)
        return;
    m_failed = true;
    ShowMessage(message, MB_OK | MB_ICONEXCLAMATION);
    HWND control = Control(id);
    if (control == nullptr)
        return;
    SetFocus(control);
    // With all the text selected, the user types straight over the refused value.
    if (IsClass(control, "Edit"))
        SendMessageA(control, EM_SETSEL, 0, -1);
    else if (IsClass(control, "ComboBox"))
        SendMessageA(control, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

void DataExchange::Text(int id, std::string& value, int maxChars)
{
    if (m_failed)
        return;
    HWND control = Control(id);
    if (!m_save) {
        if (maxChars > 0) {
            // Combo boxes take their own limit message; any other control is sent the edit
            // control's.
            const UINT limit = IsClass(control, "ComboBox") ? CB_LIMITTEXT : EM_LIMITTEXT;
            SendMessageA(control, limit, static_cast<WPARAM>(maxChars), 0);
        }
        SetWindowTextA(control, value.c_str());
        return;
    }
    std::string text = WindowText(control);
    // With maxChars 10, an 11-character text fails with "Enter no more than 10 characters." and
    // value keeps its old contents.
    if (maxChars > 0 && text.size() > static_cast<size_t>(maxChars)) {
        Fail(id, SubstituteArgs(kEnterNoMoreThan, Format("%d", maxChars)));
        return;
    }
    value = std::move(text);
}

void DataExchange::Int(int id, int& value) { ExchangeInt(id, value, false, 0, 0); }

void DataExchange::IntRange(int id, int& value, int lo, int hi) { ExchangeInt(id, value, true, lo, hi); }

void DataExchange::ExchangeInt(int id, int& value, bool ranged, int lo, int hi)
{
    if (m_failed)
        return;
    if (!m_save) {
        SetWindowTextA(Control(id), Format("%d", value).c_str());
        return;
    }
    int parsed = 0;
    const ParseStatus status = ParseInt(WindowText(Control(id)), parsed);
    // A number too long for an int is out of any range the field has.
    if (status == ParseStatus::NotANumber || (status == ParseStatus::Overflow && !ranged)) {
        Fail(id, kEnterInteger);
        return;
    }
    // ParseInt saturates on overflow, so a ranged field reports it as out of range: with lo 1 and
    // hi 99, "99999999999" gives the between message, not the integer one.
    if (ranged && (status == ParseStatus::Overflow || parsed < lo || parsed > hi)) {
        Fail(id, SubstituteArgs(kEnterIntegerBetween, Format("%d", lo), Format("%d", hi)));
        return;
    }
    value = parsed;
}

void DataExchange::Check(int id, int& value)
{
    if (m_failed)
        return;
    HWND control = Control(id);
    if (!m_save) {
        SendMessageA(control, BM_SETCHECK, value != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
        return;
    }
    value = SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void DataExchange::Check(int id, bool& value)
{
    int v = value ? 1 : 0;
    // v starts from value and is only overwritten when the int form saves, so a pass that has
    // already failed leaves value as it was.
    Check(id, v);
    value = v != 0;
}

void DataExchange::Radio(int firstId, int& value)
{
    if (m_failed)
        return;
    HWND control = Control(firstId);
    // Starting at -1 leaves -1 when no button is checked; the value < 0 test below keeps the first
    // checked button's index.
    if (m_save)
        value = -1;
    int index = 0;
    while (control != nullptr) {
        // Only controls answering DLGC_RADIOBUTTON advance the index; other controls inside the
        // group are passed over without ending it.
        if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (m_save) {
                if (SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED && value < 0)
                    value = index;
            } else {
                SendMessageA(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            ++index;
        }
        control = GetWindow(control, GW_HWNDNEXT);
        // The group stops before the next sibling with WS_GROUP; the first control's own WS_GROUP
        // is never tested.
        if (control != nullptr && (GetWindowLongPtrA(control, GWL_STYLE) & WS_GROUP))
            break;
    }
}

void DataExchange::DateTime(int id, LocalTime& value)
{
    if (m_failed)
        return;
    HWND control = Control(id);
    if (!m_save) {
        // One day inside the type's range at both ends, whatever the zone.
        SYSTEMTIME range[2] = {};
        range[0].wYear = 1970;
        range[0].wMonth = 1;
        range[0].wDay = 2;
        range[1].wYear = 2038;
        range[1].wMonth = 1;
        range[1].wDay = 18;
        range[1].wHour = 23;
        range[1].wMinute = 59;
        range[1].wSecond = 59;
        SendMessageA(control, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));
        SYSTEMTIME st{};
        st.wYear = static_cast<WORD>(value.Year());
        st.wMonth = static_cast<WORD>(value.Month());
        st.wDay = static_cast<WORD>(value.Day());
        st.wDayOfWeek = static_cast<WORD>(value.DayOfWeek() - 1);
        st.wHour = static_cast<WORD>(value.Hour());
        st.wMinute = static_cast<WORD>(value.Minute());
        st.wSecond = static_cast<WORD>(value.Second());
        SendMessageA(control, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
        return;
    }
    SYSTEMTIME st{};
    // A picker showing "none" does not answer GDT_VALID, so value is left unchanged and no refusal
    // is raised.
    if (SendMessageA(control, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID)
        return;
    // Outside the type's range this raises the date type's own error.
    value = LocalTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

}  // namespace fw
