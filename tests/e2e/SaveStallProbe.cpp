// Measures how long the running LorvoCal stops answering during the saves
// that follow its changes, for scripts/bench-save. A second thread sends the
// main window WM_NULL every 20 ms (SendMessageTimeout) and notes how long
// each took to come back. Meanwhile the main thread commits COUNT entries
// in today's day planner, one at a time, each followed by the save after
// the pause: it waits until LorvoCal.bin in the data folder has been
// replaced, then a second more. A save's stall is the longest answer of a
// ping sent from a second after its commit until half a second after the
// file was replaced.
//   save_stall_probe COUNT
// Prints each save's stall and when its file was replaced, then the worst
// and the median stall in ms; exits 1 when a commit or a save did not come.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/ProgramDriver.h"

namespace {

constexpr DWORD kPingPeriodMs = 20;
constexpr double kFromCommitMs = 1000;
constexpr double kAfterReplaceMs = 500;

double NowMs()
{
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

struct Ping {
    double sentMs;
    double tookMs;
};

class Pinger {
public:
    explicit Pinger(HWND window) : m_window(window), m_thread([this] { Run(); }) { }
    ~Pinger()
    {
        m_stop = true;
        m_thread.join();
    }
    // The longest answer of the pings sent within [fromMs, toMs].
    double WorstBetween(double fromMs, double toMs)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        double worst = 0;
        for (const Ping& p : m_pings)
            if (p.sentMs >= fromMs && p.sentMs <= toMs)
                worst = std::max(worst, p.tookMs);
        return worst;
    }

private:
    void Run()
    {
        while (!m_stop) {
            const double sent = NowMs();
            DWORD_PTR result = 0;
            SendMessageTimeoutA(m_window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
            const double took = NowMs() - sent;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_pings.push_back({sent, took});
            }
            const double next = sent + kPingPeriodMs;
            const double now = NowMs();
            if (next > now)
                Sleep(static_cast<DWORD>(next - now));
        }
    }

    HWND m_window;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<Ping> m_pings;
    std::thread m_thread;
};

std::string DataFilePath()
{
    char appData[MAX_PATH] = {};
    const DWORD n = GetEnvironmentVariableA("APPDATA", appData, sizeof appData);
    if (n == 0 || n >= sizeof appData)
        return std::string();
    return std::string(appData) + "\\Lorvo Calendar\\LorvoCal.bin";
}

// The file's last write time and size, as one value that every replace changes.
std::string FileStamp(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return std::string();
    char text[64];
    std::snprintf(text, sizeof text, "%lu.%lu.%lu", data.ftLastWriteTime.dwHighDateTime,
                  data.ftLastWriteTime.dwLowDateTime, data.nFileSizeLow);
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc == 2 ? std::atoi(argv[1]) : 0;
    if (count <= 0) {
        std::fprintf(stderr, "usage: save_stall_probe COUNT\n");
        return 2;
    }
    HWND main = e2e::FindMainWindow();
    if (!main) {
        std::fprintf(stderr, "no main window of LorvoCal\n");
        return 1;
    }
    const std::string path = DataFilePath();
    Pinger pinger(main);
    // What the start does once its loop is idle (the weekday copy, the day
    // summary) is over before the first commit.
    Sleep(3000);
    std::vector<double> stalls;
    for (int i = 0; i < count; ++i) {
        const std::string before = FileStamp(path);
        const std::string text = "Bench save " + std::to_string(i + 1) + " " + std::to_string(GetTickCount());
        if (!e2e::TypeAndCommit(main, ID_VIEW_TODAY, false, text, "day planner of today"))
            return 1;
        const double committed = NowMs();
        if (!e2e::WaitFor([&] { return FileStamp(path) != before; }, 30000)) {
            std::fprintf(stderr, "LorvoCal.bin was not replaced within 30 s of commit %d\n", i + 1);
            return 1;
        }
        const double replaced = NowMs();
        Sleep(1000);
        const double stall = pinger.WorstBetween(committed + kFromCommitMs, replaced + kAfterReplaceMs);
        stalls.push_back(stall);
        std::printf("save %d: stall %.1f ms, file replaced %.0f ms after the commit\n", i + 1, stall,
                    replaced - committed);
        std::fflush(stdout);
    }
    std::vector<double> sorted = stalls;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    std::printf("worst %.1f ms, median %.1f ms over %u saves\n", sorted.back(), median, static_cast<unsigned>(n));
    return 0;
}
