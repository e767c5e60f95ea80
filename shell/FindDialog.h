// The Find dialog: the text to look for in the entries and whether letter
// case counts. A new dialog is made for every Find, so it always opens empty
// with the case-insensitive box checked.
#pragma once

#include <windows.h>

#include <string>

#include "ui/LookDialog.h"

class FindDialog : public ui::LookDialog {
public:
    FindDialog();

    std::string m_findText;
    int m_ignoreCase = 1;

    static constexpr int kMaxFindText = 50;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
};
