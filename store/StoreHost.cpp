#include "store/StoreHost.h"

#include <cstdio>
#include <cstdlib>

namespace store {

namespace {
StoreHost* g_host = nullptr;
}  // namespace

std::string StoreHost::UpperCase(const std::string& text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

void SetStoreHost(StoreHost* host) { g_host = host; }

StoreHost& TheStoreHost()
{
    if (!g_host) {
        // A programming error: the program sets its host before anything
        // reaches the store.
        std::fputs("LorvoCal: the store was used before its host was set\n", stderr);
        std::abort();
    }
    return *g_host;
}

bool HasStoreHost() { return g_host != nullptr; }

void BringInPages(void* at, std::size_t bytes)
{
    if (g_host)
        g_host->BringInPages(at, bytes);
}

}  // namespace store
