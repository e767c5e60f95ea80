// A file that a start-up load could not take whole: kept beside it, as it
// was, under a name that says so, before any save can write over it.
#pragma once

#include <string>

namespace store {

class StoreHost;

// A name "<stemName>-20261215-0831.bin" (or another extension) in the
// folder of path, by the local time of now, with "-2", "-3" and on when it
// is taken; empty when every name is taken.
std::string FreeCopyName(StoreHost& host, const std::string& path, const std::string& stemName,
                         const std::string& extension = ".bin");

// Copies path to "<stem>-20261215-0831.bin" in its folder (stem such as
// "LorvoCal.damaged"), by the local time of now ("-2", "-3" and on when that name is taken). The
// copy's path, or empty when none could be made.
std::string KeepDamagedCopy(StoreHost& host, const std::string& path, const std::string& stem);

}  // namespace store
