/*
 * Gives each planner-dialog test its own setting: a fixed time zone, default settings as of a
 * fixed local noon, an empty notes folder under the temp path named after the test, and a store
 * host whose timers land on a message-only window. TearDown undoes these in reverse and deletes
 * the folder. The free functions write and list raw files and turn a local date and time into
 * seconds in the test's zone.
 */
#include "PlannerDialogsFixture.h"

#include <algorithm>
#include <cstdio>

#include "planner/EditView.h"
#include "store/DataFolders.h"
#include "store/SettingsRecord.h"

namespace planner_test {

namespace {

// Central European time with its summer rule: the tests must not depend on
// the machine's zone.
const fw::EuropeanZone kZone(3600);

// Deletes folder and everything below it. folder must end with a backslash, because the search
// pattern and child paths are built by plain concatenation. Failures are ignored, so a folder that
// does not exist is no error.
void RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string path = folder + name;
            ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path + "\\");
            else
                ::DeleteFileA(path.c_str());
        } while (::FindNextFileA(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryA(folder.c_str());
}

}  // namespace

void PlannerDialogsTest::SetUp()
{
    m_env.UseTimeZone(&kZone);
    store::SetDefaultSettings(store::TheSettings(), Local(Date{2026, 12, 15}, At{12, 0}));
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("lorvo_notes_") + info->test_suite_name() + "_" + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    m_folder = std::string(temp) + name + "\\";
    // Clears anything left by an earlier run that stopped before its TearDown.
    RemoveTree(m_folder);
    ::CreateDirectoryA(m_folder.c_str(), nullptr);
    m_env.UseNotesFolder(m_folder);
    // A message-only window that is never shown; it only receives the host's timer messages.
    m_timerWindow = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    m_host = std::make_unique<shell::Win32StoreHost>(m_timerWindow);
    m_env.UseStoreHost(m_host.get());
}

void PlannerDialogsTest::TearDown()
{
    // Closes the notes window first, while the notes folder and the host are still in place, then
    // restores and releases them.
    CloseNotesWindow();
    m_env.Restore();
    m_host.reset();
    ::DestroyWindow(m_timerWindow);
    RemoveTree(m_folder);
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name != "." && name != "..")
                names.push_back(name);
        } while (::FindNextFileA(search, &found));
        ::FindClose(search);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // Binary mode writes the bytes exactly as given, where text mode would turn each \n into \r\n.
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

bool FileExists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

int64_t Local(Date date, At time)
{
    return fw::LocalTime(date.year, date.month, date.day, time.hour, time.minute, time.second).Seconds();
}

}  // namespace planner_test
