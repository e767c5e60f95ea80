// The start-up load and the saves that follow, on an arbitrary data file:
// whatever the bytes, the original survives somewhere on disk (the weekday
// copy of a file read whole, or the kept copy of a damaged one; an empty
// file has none), the user hears at most once, and what is saved loads
// back as the same entries with the same texts.
#include "fuzz/StoreRun.h"
#include "store/TheStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using fuzz::Check;
    fuzz::StoreRun run;
    store::FakeStoreHost& host = run.host;
    host.now = 1704067200;  // 2024-01-01
    store::All_Appointments& s = run.appointments;

    const std::string bytes = fuzz::InputBytes(data, size);
    const std::string path = store::GetDataFilePath("LorvoCal.bin", 0);
    host.PutFile(path, bytes);
    Check(s.File().LoadAtStartup());
    Check(host.messages.size() <= 1);
    Check(!s.File().Unreadable());
    Check(s.Save());
    Check(s.Save());
    Check(host.messages.size() <= 1);

    bool kept = false;
    for (const auto& f : host.files)
        kept = kept || (f.first != store::FakeStoreHost::NormalKey(path) && f.second == bytes);
    // An empty file has nothing to keep; it never replaces the weekday copy.
    Check(kept || bytes.empty());
    if (s.File().Damaged())
        Check(host.FileBytes(s.File().DamagedCopyPath()) == bytes);

    store::All_Appointments again;
    store::SetTheStore(&again);
    again.MergeRecords(host.FileBytes(path));
    Check(again.GetSize() == s.GetSize());
    // Nothing the session holds is cut by the save: each text reads back.
    for (std::size_t i = 0; i < s.GetSize(); ++i)
        Check(again.GetAt(i)->m_text == s.GetAt(i)->m_text);
    store::SetTheStore(&s);
    return 0;
}
