// The Find dialog: the text to look for in the entries and whether letter
// case counts. A new dialog is made for every Find, so it always opens empty
// with the case-insensitive box checked.
#pragma once

#include <windows.h>

#include <string>

#include "fw/win/Dialog.h"

class FindDialog : public fw::Dialog {
public:
    FindDialog();

    std::string m_findText;
    int m_ignoreCase = 1;

    static constexpr int kMaxFindText = 50;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT type) override;
};
