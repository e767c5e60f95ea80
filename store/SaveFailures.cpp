#include "store/SaveFailures.h"

#include <utility>

#include "store/StoreHost.h"

namespace store {

namespace {

std::vector<std::string>& Recorded()
{
    // Never destroyed: a save may end while the process does.
    static auto* recorded = new std::vector<std::string>;
    return *recorded;
}

}  // namespace

void RecordSaveFailure(std::string message)
{
    Recorded().push_back(std::move(message));
    if (HasStoreHost())
        TheStoreHost().SaveFailureRecorded();
}

std::vector<std::string> TakeSaveFailuresToTell()
{
    std::vector<std::string> taken;
    taken.swap(Recorded());
    return taken;
}

void DropSaveFailuresToTell() { Recorded().clear(); }

}  // namespace store
