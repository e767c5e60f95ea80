#include "shell/StartupMemory.h"

#include <windows.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "shell/Win32StoreHost.h"
#include "store/All_Appointments.h"
#include "store/An_Appointment.h"
#include "store/AppointmentRecord.h"
#include "store/DataFolders.h"
#include "store/SettingsRecord.h"

namespace shell {
namespace {

std::string RecordsInTimeOrder(int count)
{
    std::string bytes;
    store::AppointmentFields f;
    f.year = 2025;
    f.remindMinutes = -1;
    f.remindOn = 1;
    for (int i = 0; i < count; ++i) {
        f.month = 1 + i / (28 * 24);
        f.day = 1 + i / 24 % 28;
        f.hour = i % 24;
        f.text = "entry " + std::to_string(i);
        store::AppointmentRecord r;
        store::EncodeRecord(f, r);
        bytes.append(reinterpret_cast<const char*>(r.bytes), sizeof r.bytes);
    }
    return bytes;
}

MEMORY_BASIC_INFORMATION Query(const void* at)
{
    MEMORY_BASIC_INFORMATION info{};
    VirtualQuery(at, &info, sizeof info);
    return info;
}

// A large data file at the start: its entries are cut from the memory that
// was prepared for it, the pages the load left go once it is done, and the
// rest goes with the store.
TEST(StartupMemoryTest, ALargeLoadUsesThePreparedMemoryWhichGoesWithTheStore)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string path = std::string(temp) + "lorvo_startup_memory_" + std::to_string(GetCurrentProcessId());
    Win32StoreHost host;
    store::SetStoreHost(&host);
    store::SetDefaultSettings(store::TheSettings(), host.NowSeconds());
    constexpr int kEntries = 8000;
    ASSERT_TRUE(host.WriteFileSafely(path, RecordsInTimeOrder(kEntries)));

    PrepareStartupLoadMemory(path);
    // The load of a start follows after the windows are made.
    Sleep(300);
    auto loaded = std::make_unique<store::All_Appointments>();
    store::SetTheStore(loaded.get());
    int read = 0;
    ASSERT_TRUE(loaded->LoadBinaryFile(path, &read));
    EndStartupLoadMemory();
    ASSERT_EQ(loaded->GetSize(), static_cast<std::size_t>(kEntries));
    loaded->Sort();
    const store::An_Appointment* first = loaded->Entries().front();
    EXPECT_EQ(first->m_text, "entry 0");

    // The first block of the load starts the region.
    const MEMORY_BASIC_INFORMATION region = Query(first);
    ASSERT_EQ(region.AllocationBase, static_cast<const void*>(first));
    EXPECT_EQ(region.Type, static_cast<DWORD>(MEM_PRIVATE));
    EXPECT_EQ(region.State, static_cast<DWORD>(MEM_COMMIT));
    // Room for the longest texts was made; these are short, so pages beyond
    // the load's last block were left and have gone.
    const MEMORY_BASIC_INFORMATION tail = Query(static_cast<const char*>(region.BaseAddress) + region.RegionSize);
    EXPECT_EQ(tail.AllocationBase, region.AllocationBase);
    EXPECT_EQ(tail.State, static_cast<DWORD>(MEM_RESERVE));

    loaded.reset();
    store::SetTheStore(nullptr);
    EXPECT_EQ(Query(region.AllocationBase).State, static_cast<DWORD>(MEM_FREE));
    DeleteFileA(path.c_str());
    store::SetStoreHost(nullptr);
}

}  // namespace
}  // namespace shell
