// The appointments of a session that could not reach the data file, written
// to a file of their own in the data file's format, so that File > Restore
// reads them back.
#pragma once

#include <string>

namespace store {

class All_Appointments;

// Writes the store's records to "<stemName>-20261215-0831.bin" in the folder
// of besidePath (a free name, by the local time of now). The file's path, or
// empty when it could not be written.
std::string WriteSessionCopy(All_Appointments& store, const std::string& besidePath, const std::string& stemName);

}  // namespace store
