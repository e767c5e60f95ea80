// The registry of the program's one store: the main frame owns it and sets
// it here; the store's timers, the reminders and the windows find it here.
#pragma once

namespace store {

class All_Appointments;

// The one store (not owned); null while there is none.
void SetTheStore(All_Appointments* store);
All_Appointments* TheStore();

}  // namespace store
