#pragma once
// The month view and the day summary.

// Child id of the day summary window.
#define IDC_DAY_SUMMARY 556
