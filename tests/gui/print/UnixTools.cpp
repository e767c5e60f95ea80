/*
 * Converts paths between Wine's Z: drive form and Linux form, and runs a shell script with /bin/sh
 * by writing it to a file in the test program's folder. RunUnix wraps the script so its stdout and
 * stderr land in a .out file, and a .done marker is written last. It then pumps messages until the
 * marker appears or the timeout passes, reads the output and deletes all three files. The file
 * names carry the process id and a per-call counter, so each call in a process gets its own set.
 */
#include "tests/gui/print/UnixTools.h"

#include <windows.h>

#include <fstream>
#include <iterator>

#include "fw/core/Format.h"
#include "tests/gui/harness/Pump.h"

namespace printtest {

std::string UnixPath(const std::string& windowsPath)
{
    std::string path = windowsPath;
    // Only a leading Z: or z: is removed; any other drive letter stays, so "C:\x" becomes "C:/x".
    if (path.size() >= 2 && (path[0] == 'Z' || path[0] == 'z') && path[1] == ':')
        path.erase(0, 2);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

std::string WindowsPath(const std::string& unixPath)
{
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

std::string TestFolder()
{
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string path = module;
    // Keeps the folder before the last backslash, e.g. "Z:\t\app.exe" gives "/t".
    return UnixPath(path.substr(0, path.find_last_of('\\')));
}

std::string RunUnix(const std::string& script, unsigned timeoutMs)
{
    static int run = 0;
    const std::string base = TestFolder() + fw::Format("/print_unix_%lu_%d", GetCurrentProcessId(), ++run);
    const std::string done = WindowsPath(base + ".done");
    // Removes a marker left by an earlier run so it cannot end this wait at once.
    DeleteFileA(done.c_str());
    {
        std::ofstream sh(WindowsPath(base + ".sh"), std::ios::binary | std::ios::trunc);
        sh << "( " << script << "\n) >'" << base << ".out' 2>&1\necho done >'" << base << ".done'\n";
    }
    std::string command = "/bin/sh " + base + ".sh";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return "(could not start /bin/sh)";
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // Wine gives no exit code of a Linux program: the script's last line
    // says it ended.
    const bool finished
        = gui::PumpUntil([&] { return GetFileAttributesA(done.c_str()) != INVALID_FILE_ATTRIBUTES; }, timeoutMs);
    std::ifstream out(WindowsPath(base + ".out"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    out.close();
    DeleteFileA(WindowsPath(base + ".sh").c_str());
    DeleteFileA(WindowsPath(base + ".out").c_str());
    DeleteFileA(done.c_str());
    return finished ? text : "(timed out) " + text;
}

}  // namespace printtest
