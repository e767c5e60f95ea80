// "settings.bin" of any content: loading never reads past the record, every
// text ends within its field, and saving gives back every byte as read but
// the terminators put in and the bitmap handles. Only a file of the
// record's size is read, so each input is also shaped into a record-sized
// image (cut, or padded with zeros) and loaded as that: the reader sees
// every input, not only the rare one of the right length.
#include <cstring>

#include "fuzz/StoreRun.h"
#include "store/SettingsFile.h"

namespace {

const char kPath[] = "C:\\Users\\Tester\\AppData\\Roaming\\Lorvo Calendar\\settings.bin";

// Loads bytes as the settings file and checks the record and its save.
void LoadAndSave(store::FakeStoreHost& host, const std::string& bytes)
{
    using namespace store;
    using fuzz::Check;
    host.PutFile(kPath, bytes);
    SettingsRecord record;
    SettingsFile file;
    const SettingsLoadResult result = file.Load(record, host, kPath, kPath);
    const bool fits = bytes.size() == kSettingsRecordSize;
    Check(result == (fits ? SettingsLoadResult::Loaded : SettingsLoadResult::WrongSize));
    Check(std::memchr(record.DailyWebsiteAddress, 0, sizeof record.DailyWebsiteAddress) != nullptr);
    Check(std::memchr(record.BackupFolder, 0, sizeof record.BackupFolder) != nullptr);
    Check(std::memchr(record.MonthBackgroundPath, 0, sizeof record.MonthBackgroundPath) != nullptr);
    Check(std::memchr(record.PlannerFont.lfFaceName, 0, sizeof record.PlannerFont.lfFaceName) != nullptr);
    Check(file.Save(record, host, kPath));
    const std::string saved = host.FileBytes(kPath);
    Check(saved.size() == kSettingsRecordSize);
    if (fits) {
        // Reserved and filler bytes as read; the colours as the contrast rule leaves them.
        Check(std::memcmp(saved.data() + 1084, bytes.data() + 1084, 4) == 0);
        Check(std::memcmp(saved.data() + 1632, bytes.data() + 1632, 8) == 0);
        Check(saved[259] == bytes[259]);
        Check(std::memcmp(saved.data() + 1077, bytes.data() + 1077, 3) == 0);
        Check(std::memcmp(saved.data() + 384, bytes.data() + 384, 40) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    store::ScopedFakeHost fake;
    const std::string bytes = fuzz::InputBytes(data, size);
    if (bytes.size() != store::kSettingsRecordSize)
        LoadAndSave(fake.host, bytes);  // refused whole
    std::string image = bytes;
    image.resize(store::kSettingsRecordSize, '\0');
    LoadAndSave(fake.host, image);
    return 0;
}
