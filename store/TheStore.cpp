/*
 * Keeps the store pointer in one file-local variable that SetTheStore overwrites and TheStore
 * returns.
 */
#include "store/TheStore.h"

namespace store {

namespace {
All_Appointments* g_store = nullptr;
}  // namespace

void SetTheStore(All_Appointments* store) { g_store = store; }
All_Appointments* TheStore() { return g_store; }

}  // namespace store
