#include "shell/StartupMemory.h"

#include <windows.h>

#include <algorithm>

#include "store/BlockMemory.h"
#include "store/StoreHost.h"

namespace shell {

namespace {

// Beyond a few pages the warming is not worth a thread; beyond 64 MB the
// region would hold address space that a 32-bit process may need for
// other things, and the rest of a larger load comes from the heap.
constexpr std::size_t kLeastBytes = 1024 * 1024;
constexpr std::size_t kMostBytes = 64 * 1024 * 1024;

store::PrewarmedMemory* g_memory = nullptr;
HANDLE g_thread = nullptr;

DWORD WINAPI WarmPages(void* memory)
{
    static_cast<store::PrewarmedMemory*>(memory)->WarmPages();
    return 0;
}

void GiveBackUnused(void* at, std::size_t bytes) { VirtualFree(at, bytes, MEM_DECOMMIT); }

void Release(void* base, std::size_t) { VirtualFree(base, 0, MEM_RELEASE); }

}  // namespace

void PrepareStartupLoadMemory(const std::string& dataFile)
{
    if (g_memory)
        return;
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    if (system.dwNumberOfProcessors < 2)
        return;
    const std::uint64_t fileBytes = store::TheStoreHost().FileSizeHint(dataFile);
    const std::size_t bytes = std::min(store::BlockBytesToLoad(fileBytes), kMostBytes);
    if (bytes < kLeastBytes)
        return;
    void* base = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!base)
        return;
    // Never deleted: entries loaded into it may live to the process's end.
    auto* memory
        = new store::PrewarmedMemory(base, bytes, system.dwPageSize, {store::BringInPages, GiveBackUnused, Release});
    g_thread = CreateThread(nullptr, 64 * 1024, WarmPages, memory, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (!g_thread) {
        delete memory;
        VirtualFree(base, 0, MEM_RELEASE);
        return;
    }
    g_memory = memory;
    store::UsePrewarmedMemory(memory);
}

void EndStartupLoadMemory()
{
    if (!g_memory)
        return;
    g_memory->Stop();
    // The pages beyond the load's last block go only once no thread writes
    // them.
    WaitForSingleObject(g_thread, INFINITE);
    CloseHandle(g_thread);
    g_thread = nullptr;
    g_memory->Seal();
}

}  // namespace shell
