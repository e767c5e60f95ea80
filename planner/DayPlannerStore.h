// What the day planner takes from the store: the one appointment store and
// its entries.
#pragma once

#include <stdexcept>

#include "store/All_Appointments.h"
#include "store/An_Appointment.h"
#include "store/DateText.h"
#include "store/TheStore.h"

namespace plannerstore {

// The planner windows live under the main window, which owns the store; one
// that outlived it ends its message through the window's exception barrier
// instead of reaching into freed memory.
inline store::All_Appointments& Store()
{
    store::All_Appointments* entries = store::TheStore();
    if (!entries)
        throw std::logic_error("a planner window has no appointment store");
    return *entries;
}
// The entry's text colour, as GDI takes it (0x00BBGGRR).
inline store::ColourRef EntryColour(const store::An_Appointment& entry) { return entry.m_color; }

}  // namespace plannerstore
