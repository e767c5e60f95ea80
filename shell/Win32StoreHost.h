// The store's host over Win32: clock, process facts, files with the
// safe-save rule, registry reads, timers on a window, message boxes and the
// shell. MainFrameHost derives from it to put the timers on the main
// frame's window.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "fw/win/WriterThread.h"

#include "store/StoreHost.h"

namespace shell {

class Win32StoreHost : public store::StoreHost {
public:
    // timerWindow: the window the timers run on (the main frame's; a hidden
    // one in tests). It may be set later, before the first timer is armed.
    explicit Win32StoreHost(HWND timerWindow = nullptr);
    ~Win32StoreHost() override;
    Win32StoreHost(const Win32StoreHost&) = delete;
    Win32StoreHost& operator=(const Win32StoreHost&) = delete;

    void SetTimerWindow(HWND window);
    HWND TimerWindow() const { return m_timerWindow; }
    bool IsTimerArmed(unsigned id) const;

    std::int64_t NowSeconds() override;
    void Pause(unsigned milliseconds) override;
    void BringInPages(void* at, std::size_t bytes) override;
    std::string UpperCase(const std::string& text) override;
    std::uint64_t FileSizeHint(const std::string& path) override;
    bool FileWriteTime(const std::string& path, std::int64_t& seconds) override;
    std::string ModulePath() override;
    std::string UserName() override;
    bool EnvironmentVariable(const std::string& name, std::string& value) override;
    std::string CurrentFolder() override;

    bool PathExists(const std::string& path) override;
    bool IsFolder(const std::string& path) override;
    bool MakeFolder(const std::string& path) override;
    bool MoveFileReplace(const std::string& from, const std::string& to) override;
    bool RemoveFile(const std::string& path) override;
    store::FileRead ReadWholeFile(const std::string& path, std::string& bytes) override;
    store::FileRead ReadFileInPieces(const std::string& path, std::size_t pieceBytes,
                                     const PieceSink& consume) override;
    store::FileRead ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& bytes) override;
    store::FileSave WriteFileSafely(const std::string& path, const std::string& bytes) override;
    std::unique_ptr<store::PieceFileWriter> BeginSafeWrite(const std::string& path, bool flush) override;
    // On the host's writer thread, made at the first such write on the
    // thread that asks (the main frame's).
    void WriteFileSafelyLater(const std::string& path, const std::string& bytes, WriteDone done) override;
    void GrowBytesLater(std::string& bytes, std::size_t size, GrowDone done) override;
    void FinishWrites() override;
    void RemoveLeftTemporaryFiles(const std::string& folder) override;

    std::uint32_t LoadBitmapFile(const std::string& path) override;

    bool RegOpenUserKey(const std::string& subKey, store::StoreRegKey& key) override;
    void RegCloseUserKey(store::StoreRegKey key) override;
    bool RegGetString(store::StoreRegKey key, const std::string& name, std::size_t maxChars,
                      std::string& text) override;
    bool RegGetDword(store::StoreRegKey key, const std::string& name, std::uint32_t& value) override;
    bool RegGetBinary(store::StoreRegKey key, const std::string& name, void* buffer, std::size_t length) override;

    bool ArmTimer(unsigned id, std::uint32_t periodMs) override;
    void DisarmTimer(unsigned id) override;
    bool ArmSaveTimer(unsigned id, std::uint32_t periodMs, SaveTimerFired fired) override;
    void DisarmSaveTimer(unsigned id) override;

    int ShowMessage(const std::string& text, unsigned flags) override;
    bool ShellOpen(const std::string& verb, const std::string& file, const std::string& parameters) override;

protected:
    // A timer armed here has fired: hands it to the store's reminder
    // callback. Tests override it to watch the mapping.
    virtual void OnStoreTimer(unsigned id);

private:
    HWND m_timerWindow;
    void KillTimers();
    fw::WriterThread& Writer();
    // Declared last: it goes first, once its writes are finished.
    std::unique_ptr<fw::WriterThread> m_writer;
};

}  // namespace shell
