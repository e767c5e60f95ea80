// What the loaders tell the user of a file they read: a restore, the old
// text import and the start's load of a damaged data file say alike how
// many entries came, which were left out or cut, and why.
#pragma once

#include <string>

namespace store {

// A message of an operation, shown once the operation has ended, so that
// the saves that come while it is up write: empty text, none.
struct Notice {
    std::string text;
    unsigned flags = 0;
};
void Tell(const Notice& notice);

// What a restore or an import did: merged entries or texts out of usable
// ones (records or lines that could be taken at all), those left out, the
// texts cut to what an entry keeps, and whether a read error stopped it
// after the first read records.
struct RestoreCount {
    int merged = 0;
    int usable = 0;
    int leftOut = 0;
    int cut = 0;
    bool cutShort = false;
    int read = 0;
};
Notice RestoredNotice(const std::string& path, const RestoreCount& count);
Notice TooLargeToRestoreNotice(const std::string& path);

// The sentences that say how many entries were left out or cut, and why.
std::string LeftOutSentence(int leftOut);
std::string CutSentence(int cut);
// Where the texts left out or cut still are.
std::string StillInSentence(const std::string& where, int leftOut, int cut);

}  // namespace store
