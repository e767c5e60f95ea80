/*
 * Finds a free name beside besidePath, encodes the store's records into it and returns that path;
 * an empty string means no free name was found or the write failed.
 */
#include "store/SessionCopy.h"

#include "store/All_Appointments.h"
#include "store/DamagedCopy.h"
#include "store/StoreHost.h"

namespace store {

std::string WriteSessionCopy(All_Appointments& store, const std::string& besidePath, const std::string& stemName)
{
    StoreHost& host = TheStoreHost();
    const std::string path = FreeCopyName(host, besidePath, stemName);
    if (path.empty())
        return path;
    std::string bytes;
    store.File().EncodeRecords(bytes);
    return host.WriteFileSafely(path, bytes) == FileSave::Saved ? path : std::string();
}

}  // namespace store
