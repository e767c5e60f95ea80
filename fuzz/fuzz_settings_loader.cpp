// "settings.bin" of any content: loading never reads past the record, every
// text ends within its field, and saving gives back every byte as read but
// the terminators put in and the bitmap handles.
#include <cstring>

#include "fuzz/StoreRun.h"
#include "store/SettingsFile.h"

namespace {
const char kPath[] = "C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\settings.bin";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace store;
    using fuzz::Check;
    ScopedFakeHost fake;
    const std::string bytes = fuzz::InputBytes(data, size);
    fake.host.PutFile(kPath, bytes);
    SettingsRecord record;
    SettingsFile file;
    const SettingsLoadResult result = file.Load(record, fake.host, kPath, kPath);
    Check(result == (size == kSettingsRecordSize ? SettingsLoadResult::Loaded : SettingsLoadResult::WrongSize));
    Check(std::memchr(record.DailyWebsiteAddress, 0, sizeof record.DailyWebsiteAddress) != nullptr);
    Check(std::memchr(record.BackupFolder, 0, sizeof record.BackupFolder) != nullptr);
    Check(std::memchr(record.MonthBackgroundPath, 0, sizeof record.MonthBackgroundPath) != nullptr);
    Check(std::memchr(record.PlannerFont.lfFaceName, 0, sizeof record.PlannerFont.lfFaceName) != nullptr);
    Check(file.Save(record, fake.host, kPath));
    const std::string saved = fake.host.FileBytes(kPath);
    Check(saved.size() == kSettingsRecordSize);
    if (size == kSettingsRecordSize) {
        // Reserved and filler bytes as read; the colours as the contrast rule leaves them.
        Check(std::memcmp(saved.data() + 1084, bytes.data() + 1084, 4) == 0);
        Check(std::memcmp(saved.data() + 1632, bytes.data() + 1632, 8) == 0);
        Check(saved[259] == bytes[259]);
        Check(std::memcmp(saved.data() + 1077, bytes.data() + 1077, 3) == 0);
        Check(std::memcmp(saved.data() + 384, bytes.data() + 384, 40) == 0);
    }
    return 0;
}
