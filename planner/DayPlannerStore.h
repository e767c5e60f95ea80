// What the day planner takes from the store: the one appointment store and
// its entries.
#pragma once

#include <windows.h>

#include "store/All_Appointments.h"
#include "store/An_Appointment.h"
#include "store/DateText.h"
#include "store/StoreHost.h"

namespace plannerstore {

inline store::All_Appointments& Store() { return *store::TheStore(); }
inline COLORREF EntryColour(const store::An_Appointment& entry) { return static_cast<COLORREF>(entry.m_color); }

}  // namespace plannerstore
