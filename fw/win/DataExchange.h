// Data exchange between a dialog's controls and its members, written once
// per dialog in DoDataExchange in the order of the controls. Filling
// (save = false) puts the values into the controls; saving reads and checks
// them. The first refused value shows the framework's message, takes the
// focus with its text selected, and stops the exchange: the calls after it
// do nothing.
#pragma once

#include <windows.h>

#include <string>

#include "fw/core/LocalTime.h"

namespace fw {

class Dialog;

class DataExchange {
public:
    DataExchange(HWND dialog, bool save) : m_dialog(dialog), m_save(save) { }

    bool Saving() const { return m_save; }
    bool Failed() const { return m_failed; }

    // Edit (or combo box) text; maxChars > 0 limits the control on fill and
    // refuses a longer text on save ("Enter no more than %1 characters.").
    void Text(int id, std::string& value, int maxChars = 0);
    // "Enter an integer." for anything but a whole number that fits.
    void Int(int id, int& value);
    // Also "Enter an integer between %1 and %2." outside lo..hi.
    void IntRange(int id, int& value, int lo, int hi);
    // Any non-zero value shows checked; saving reads 0 or 1.
    void Check(int id, int& value);
    void Check(int id, bool& value);
    // The index of the checked button of the group starting at firstId
    // (the group runs to the next control with WS_GROUP); -1 when none is
    // checked. Filling with -1 or an index past the group clears them all.
    void Radio(int firstId, int& value);
    // A date-time picker and the framework's time type. Filling also limits
    // the picker to the dates the type can hold; a picker showing "none"
    // leaves value as it is.
    void DateTime(int id, LocalTime& value);

    // Refuses the value of control id with message: the dialog's own checks
    // use the same path as the framework's.
    void Fail(int id, const std::string& message);

private:
    HWND Control(int id) const { return GetDlgItem(m_dialog, id); }
    // Int, and IntRange when ranged.
    void ExchangeInt(int id, int& value, bool ranged, int lo, int hi);

    HWND m_dialog;
    bool m_save;
    bool m_failed = false;
};

// The framework's messages.
extern const char kEnterInteger[];         // "Enter an integer."
extern const char kEnterIntegerBetween[];  // "Enter an integer between %1 and %2."
extern const char kEnterNoMoreThan[];      // "Enter no more than %1 characters."

}  // namespace fw
