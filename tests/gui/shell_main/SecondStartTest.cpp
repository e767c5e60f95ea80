// The second start: the program itself is started while this test plays the
// first copy, and must end without a window, a sound or a file.
#include <string>

#include "shell/LorvoCal.h"
#include "tests/gui/shell_main/ShellMainFixture.h"

using shelltest::FileExists;

namespace {

class SecondStart : public shelltest::ShellMainTest {
protected:
    void SetUp() override
    {
        ShellMainTest::SetUp();
        m_programFolder = shelltest::ExeFolder();
        m_programFolder = m_programFolder.substr(0, m_programFolder.find_last_of('\\'));
        // Off drive C the program keeps its data beside itself.
        for (const char* name : {"LorvoCal.bin", "settings.bin"})
            DeleteFileA((m_programFolder + "\\" + name).c_str());
    }
    void TearDown() override
    {
        if (m_mutex)
            CloseHandle(m_mutex);
        ShellMainTest::TearDown();
    }

    // True when LorvoCal.exe is the real program (it names the mutex).
    // Runs LorvoCal.exe; returns its exit code and how long it ran, or
    // false when it did not end within timeoutMs.
    bool RunProgram(DWORD timeoutMs, DWORD& exitCode, DWORD& elapsedMs)
    {
        std::string exe = m_programFolder + "\\LorvoCal.exe";
        if (!FileExists(exe)) {
            ADD_FAILURE() << "no program at " << exe;
            return false;
        }
        std::string command = "\"" + exe + "\" some-file.txt /flag";
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        if (!CreateProcessA(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, m_programFolder.c_str(), &si,
                            &pi)) {
            ADD_FAILURE() << "could not start " << exe;
            return false;
        }
        DWORD start = GetTickCount();
        bool ended = gui::PumpUntil([&] { return WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0; }, timeoutMs);
        elapsedMs = GetTickCount() - start;
        if (!ended)
            TerminateProcess(pi.hProcess, 1);
        GetExitCodeProcess(pi.hProcess, &exitCode);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        return ended;
    }

    void ExpectNoFilesWritten()
    {
        for (const char* name : {"LorvoCal.bin", "settings.bin"})
            EXPECT_FALSE(FileExists(m_programFolder + "\\" + name)) << name;
    }

    std::string m_programFolder;
    HANDLE m_mutex = nullptr;
};

TEST_F(SecondStart, RaisesTheFirstCopyAndEnds)
{
    m_mutex = CreateMutexA(nullptr, TRUE, kSingleInstanceMutexName);
    ASSERT_NE(StartFrame(), nullptr);
    ShowWindow(m_frame->Handle(), SW_HIDE);
    RECT before = m_frame->WindowRect();

    DWORD code = 99, elapsed = 0;
    ASSERT_TRUE(RunProgram(20000, code, elapsed));
    EXPECT_LT(elapsed, 4000u) << "the first copy's window was there at once";
    gui::PumpPending();
    EXPECT_TRUE(IsWindowVisible(m_frame->Handle()));
    // Centred on the work area.
    const RECT work = shelltest::CurrentWorkArea();
    RECT after = m_frame->WindowRect();
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_NEAR((after.left + after.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((after.top + after.bottom) / 2, (work.top + work.bottom) / 2, 1);
    ExpectNoFilesWritten();
}

TEST_F(SecondStart, WithTheMutexButNoWindowWaitsThenEndsQuietly)
{
    // A first copy that is still starting (or ending): the mutex, no window.
    m_mutex = CreateMutexA(nullptr, TRUE, kSingleInstanceMutexName);
    DWORD code = 99, elapsed = 0;
    ASSERT_TRUE(RunProgram(30000, code, elapsed));
    EXPECT_GE(elapsed, 4500u);
    ExpectNoFilesWritten();
    EXPECT_EQ(FindWindowA(kMainFrameClassName, kMainWindowTitle), nullptr);
}

TEST_F(SecondStart, FindsAWindowThatAppearsWhileItWaits)
{
    m_mutex = CreateMutexA(nullptr, TRUE, kSingleInstanceMutexName);
    DWORD start = GetTickCount();
    // No window yet: the search gives up after its wait.
    EXPECT_FALSE(BringRunningCopyForward(300));
    EXPECT_GE(GetTickCount() - start, 300u);
    ASSERT_NE(StartFrame(), nullptr);
    EXPECT_TRUE(BringRunningCopyForward(300));
}

}  // namespace
