// The Daily Website dialog: the page offered once a day, the time of day,
// and whether to offer it at all, on weekdays only, and with a question
// first. OK stores the values in the settings (in memory); Cancel stores
// nothing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "fw/core/LocalTime.h"
#include "ui/LookDialog.h"

class ComicDialog : public ui::LookDialog {
public:
    ComicDialog();

    std::string m_address;
    int m_weekdaysOnly = 0;
    // Only its local time of day counts.
    fw::LocalTime m_openAt;
    int m_enabled = 0;
    int m_askFirst = 0;

    // The dialog lets no longer address be entered.
    static constexpr int kMaxAddress = 128;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;

private:
    void OnDefaults();

    // The stored time and the time the picker was given for it.
    bool m_hasStoredTime = false;
    int32_t m_storedTime = 0;
    fw::LocalTime m_shownTime;
};
