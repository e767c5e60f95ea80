// An in-memory StoreHost for the store's tests: a small file system keyed by
// Windows path (case-insensitive, relative names resolved in the current
// folder), a scripted registry, fake timers that fire on demand, scripted
// message-box answers, and, as the observer of the store's events, a record
// of every event.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "store/FileSaver.h"
#include "store/HeldDocuments.h"
#include "store/SaveFailures.h"
#include "store/SettingsRecord.h"
#include "store/StoreEvents.h"
#include "store/StoreHost.h"
#include "store/TimerIds.h"

namespace store {

class FakeStoreHost : public StoreHost, public StoreEvents {
public:
    struct Message {
        std::string text;
        unsigned flags;
    };
    struct RegValue {
        enum Type { String, Dword, Binary } type;
        std::string bytes;  // String: the text (may hold no terminator); Dword: 4 bytes LE
    };

    // --- state the tests set and inspect
    std::int64_t now = 1700000000;
    std::string modulePath = "C:\\Program Files\\Lorvo Calendar\\LorvoCal.exe";
    std::string userName = "Tester";
    std::map<std::string, std::string> environment{{"APPDATA", "C:\\Users\\Tester\\AppData\\Roaming"}};
    std::string currentFolder = "C:\\Work";

    std::map<std::string, std::string> files;          // key: NormalKey(path)
    std::set<std::string> folders;                     // key: NormalKey(path)
    std::set<std::string> unreadable;                  // exist, but reading fails
    std::set<std::string> tooLarge;                    // exist, larger than a whole read takes
    std::set<std::string> busy;                        // exist, but a writer holds them
    std::map<std::string, int> busyReads;              // busy for this many more reads
    std::set<std::string> unwritable;                  // WriteFileSafely cannot open these
    std::set<std::string> writeFails;                  // WriteFileSafely opens these, then a write fails
    std::set<std::string> unremovable;                 // RemoveFile fails for these
    std::map<std::string, std::size_t> failReadAfter;  // a read error after this many bytes
    bool failAllWrites = false;

    std::map<std::string, std::map<std::string, RegValue>> registry;  // key path lower-case

    std::map<unsigned, std::uint32_t> timers;  // armed: id -> period
    bool timersWork = true;
    std::vector<unsigned> disarmed;

    std::vector<Message> messages;
    std::deque<int> answers;  // next answers; empty: OK for OK boxes, No otherwise
    // Run once, inside the next message box, with its text.
    std::function<void(const std::string&)> whileMessageUp;

    std::vector<std::string> calls;   // shell and file calls, one text each
    std::vector<std::string> events;  // the store's events, one text each

    // --- helpers
    // Letters as the "C" locale lowers them, written in place: every call into
    // the files makes a key, and the fuzz targets make thousands of them.
    static char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
    static std::string NormalKey(const std::string& path)
    {
        std::string k = path;
        Normalise(k);
        return k;
    }
    std::string Resolve(const std::string& path) const { return KeyOf(path); }
    void PutFile(const std::string& path, const std::string& bytes) { files[KeyOf(path)] = bytes; }
    bool HasFile(const std::string& path) const { return files.count(KeyOf(path)) != 0; }
    std::string FileBytes(const std::string& path) const
    {
        auto it = files.find(KeyOf(path));
        return it == files.end() ? std::string() : it->second;
    }
    void PutFolder(const std::string& path) { folders.insert(KeyOf(path)); }
    void PutRegString(const std::string& key, const std::string& name, const std::string& text)
    {
        registry[Lower(key)][name] = RegValue{RegValue::String, text};
    }
    void PutRegDword(const std::string& key, const std::string& name, std::uint32_t v)
    {
        std::string b(4, '\0');
        std::memcpy(&b[0], &v, 4);
        registry[Lower(key)][name] = RegValue{RegValue::Dword, b};
    }
    void PutRegBinary(const std::string& key, const std::string& name, const std::string& bytes)
    {
        registry[Lower(key)][name] = RegValue{RegValue::Binary, bytes};
    }
    // Fires an armed timer the way the main frame's window would.
    bool FireTimer(unsigned id)
    {
        if (!timers.count(id))
            return false;
        ReminderTimerProc(id);
        return true;
    }
    std::size_t CountCalls(const std::string& prefix) const { return CountStarting(calls, prefix); }
    std::size_t CountEvents(const std::string& prefix) const { return CountStarting(events, prefix); }

    // --- StoreHost
    std::int64_t NowSeconds() override
    {
        ++clockReads;
        return now;
    }
    int clockReads = 0;  // readings of the clock in all
    void Pause(unsigned milliseconds) override { pausedMs += milliseconds; }
    unsigned pausedMs = 0;  // waited in all
    // Code page 1252's letters, as a Western Windows cases them: a to z and
    // the accented ones (e with acute 0xE9 to 0xC9, u with diaeresis 0xFC
    // to 0xDC); the division sign 0xF7 is no letter.
    std::string UpperCase(const std::string& text) override
    {
        std::string upper(text);
        for (char& c : upper) {
            const unsigned char u = static_cast<unsigned char>(c);
            if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
                c = static_cast<char>(u - 0x20);
        }
        return upper;
    }
    std::string ModulePath() override { return modulePath; }
    std::string UserName() override { return userName; }
    bool EnvironmentVariable(const std::string& name, std::string& value) override
    {
        auto it = environment.find(name);
        if (it == environment.end())
            return false;
        value = it->second;
        return true;
    }
    std::string CurrentFolder() override { return currentFolder; }

    bool PathExists(const std::string& path) override
    {
        const std::string& k = KeyOf(path);
        return files.count(k) || folders.count(k);
    }
    bool IsFolder(const std::string& path) override { return folders.count(KeyOf(path)) != 0; }
    // A file's time is the clock of its last write here, or what a test put.
    std::map<std::string, std::int64_t> writeTimes;  // key: Resolve(path)
    bool FileWriteTime(const std::string& path, std::int64_t& seconds) override
    {
        auto it = writeTimes.find(KeyOf(path));
        if (it == writeTimes.end() || !files.count(it->first))
            return false;
        seconds = it->second;
        return true;
    }
    std::uint64_t FileSizeHint(const std::string& path) override
    {
        auto it = files.find(KeyOf(path));
        return it == files.end() ? 0 : it->second.size();
    }
    bool MakeFolder(const std::string& path) override
    {
        const std::string& k = KeyOf(path);
        if (files.count(k) || folders.count(k))
            return false;
        folders.insert(k);
        return true;
    }
    bool MoveFileReplace(const std::string& from, const std::string& to) override
    {
        calls.push_back("MoveFile " + from + " -> " + to);
        const std::string f = KeyOf(from);
        const std::string& t = KeyOf(to);
        if (!files.count(f))
            return false;
        files[t] = files[f];
        files.erase(f);
        return true;
    }
    bool RemoveFile(const std::string& path) override
    {
        calls.push_back("RemoveFile " + path);
        if (unremovable.count(KeyOf(path)))
            return false;
        files.erase(KeyOf(path));
        return true;
    }
    FileRead ReadWholeFile(const std::string& path, std::string& bytes) override
    {
        const std::string* stored = nullptr;
        FileRead r = OpenForRead(KeyOf(path), stored);
        if (r == FileRead::Ok)
            bytes = *stored;
        return r;
    }
    FileRead ReadFileInPieces(const std::string& path, std::size_t pieceBytes, const PieceSink& consume) override
    {
        const std::string k = KeyOf(path);  // a copy: the consumer's writes make keys of their own
        const std::string* stored = nullptr;
        FileRead r = OpenForRead(k, stored);
        if (r != FileRead::Ok)
            return r;
        // The stored bytes themselves: the map keeps them in place while a
        // consumer writes other files.
        const std::string& bytes = *stored;
        auto fail = failReadAfter.find(k);
        std::size_t end = fail == failReadAfter.end() ? bytes.size() : std::min(fail->second, bytes.size());
        for (std::size_t at = 0; at < end; at += pieceBytes)
            consume(bytes.data() + at, std::min(pieceBytes, end - at));
        return end < bytes.size() ? FileRead::Failed : FileRead::Ok;
    }
    FileRead ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& bytes) override
    {
        const std::string k = KeyOf(path);
        const std::string* stored = nullptr;
        FileRead r = OpenForRead(k, stored, false);
        if (r != FileRead::Ok)
            return r;
        auto fail = failReadAfter.find(k);
        if (fail != failReadAfter.end() && fail->second < std::min(maxBytes, stored->size()))
            return FileRead::Failed;
        bytes = stored->substr(0, maxBytes);
        return FileRead::Ok;
    }
    void RemoveLeftTemporaryFiles(const std::string& folder) override
    {
        calls.push_back("RemoveLeftTemporaryFiles " + folder);
    }
    struct FakeWriter : PieceFileWriter {
        FakeWriter(FakeStoreHost& host, std::string path) : host(host), path(std::move(path)) { }
        void Write(const char* data, std::size_t size) override { bytes.append(data, size); }
        FileSave Commit() override { return host.WriteFileSafely(path, bytes); }
        FakeStoreHost& host;
        std::string path, bytes;
    };
    std::unique_ptr<PieceFileWriter> BeginSafeWrite(const std::string& path, bool) override
    {
        return std::make_unique<FakeWriter>(*this, path);
    }
    FileSave WriteFileSafely(const std::string& path, const std::string& bytes) override
    {
        calls.push_back("WriteFile " + path);
        const std::string& k = KeyOf(path);
        if (failAllWrites || unwritable.count(k))
            return FileSave::NotOpened;
        if (writeFails.count(k))
            return FileSave::WriteFailed;
        files[k] = bytes;
        writeTimes[k] = now;
        return FileSave::Saved;
    }

    // Writes begun for later are made at once, unless holdWrites: then each
    // waits, its bytes unread, until the test finishes it as the program's
    // writer thread would (FinishOneWrite), or FinishWrites finishes them all.
    bool holdWrites = false;
    struct HeldWrite {
        std::string path;
        const std::string* bytes;
        WriteDone done;
    };
    std::deque<HeldWrite> heldWrites;
    void WriteFileSafelyLater(const std::string& path, const std::string& bytes, WriteDone done) override
    {
        calls.push_back("WriteFileLater " + path);
        heldWrites.push_back(HeldWrite{path, &bytes, std::move(done)});
        if (!holdWrites)
            FinishOneWrite();
    }
    // The oldest held write is made, from its bytes as they are now, and
    // told; false when none was waiting.
    bool FinishOneWrite()
    {
        if (heldWrites.empty())
            return false;
        HeldWrite w = std::move(heldWrites.front());
        heldWrites.pop_front();
        w.done(WriteFileSafely(w.path, *w.bytes));
        return true;
    }
    void FinishWrites() override
    {
        calls.push_back("FinishWrites");
        while (FinishOneWrite())
            continue;
    }

    std::uint32_t LoadBitmapFile(const std::string& path) override
    {
        calls.push_back("LoadBitmapFile " + path);
        auto it = bitmaps.find(KeyOf(path));
        return it == bitmaps.end() ? 0 : it->second;
    }
    std::map<std::string, std::uint32_t> bitmaps;  // key: Resolve(path)

    bool RegOpenUserKey(const std::string& subKey, StoreRegKey& key) override
    {
        key = 0;
        auto it = registry.find(Lower(subKey));
        if (it == registry.end())
            return false;
        m_openKeys.push_back(it->first);
        key = m_openKeys.size();
        ++openKeyCount;
        return true;
    }
    void RegCloseUserKey(StoreRegKey key) override
    {
        if (key != 0 && key <= m_openKeys.size() && !m_openKeys[key - 1].empty()) {
            m_openKeys[key - 1].clear();
            --openKeyCount;
        }
    }
    bool RegGetString(StoreRegKey key, const std::string& name, std::size_t maxChars, std::string& text) override
    {
        const RegValue* v = Value(key, name);
        if (!v || v->type != RegValue::String)
            return false;
        std::string t = v->bytes.substr(0, v->bytes.find('\0'));
        if (t.size() > maxChars)
            return false;
        text = t;
        return true;
    }
    bool RegGetDword(StoreRegKey key, const std::string& name, std::uint32_t& value) override
    {
        const RegValue* v = Value(key, name);
        if (!v || v->type != RegValue::Dword || v->bytes.size() != 4)
            return false;
        std::memcpy(&value, v->bytes.data(), 4);
        return true;
    }
    bool RegGetBinary(StoreRegKey key, const std::string& name, void* buffer, std::size_t length) override
    {
        const RegValue* v = Value(key, name);
        if (!v || v->type != RegValue::Binary || v->bytes.size() != length)
            return false;
        std::memcpy(buffer, v->bytes.data(), length);
        return true;
    }
    int openKeyCount = 0;  // keys opened and not yet closed

    bool ArmTimer(unsigned id, std::uint32_t periodMs) override
    {
        if (!timersWork)
            return false;
        timers[id] = periodMs;
        return true;
    }
    void DisarmTimer(unsigned id) override
    {
        timers.erase(id);
        disarmed.push_back(id);
    }
    bool ArmSaveTimer(unsigned id, std::uint32_t periodMs, SaveTimerFired fired) override
    {
        if (!saveTimerWorks)
            return false;
        saveTimers[id] = SaveTimer{periodMs, std::move(fired)};
        saveArmings.push_back({id, periodMs});
        if (id == kSaveTimerId) {
            saveTimerPeriod = periodMs;
            ++saveTimerArmings;
        }
        return true;
    }
    void DisarmSaveTimer(unsigned id) override
    {
        saveTimers.erase(id);
        if (id == kSaveTimerId)
            saveTimerPeriod = 0;
    }
    // Fires the armed save timer once, as the main frame's window would:
    // the store's, or the one armed under id.
    bool FireSaveTimer(unsigned id = kSaveTimerId)
    {
        auto it = saveTimers.find(id);
        if (it == saveTimers.end())
            return false;
        const SaveTimerFired fired = std::move(it->second.fired);
        saveTimers.erase(it);
        if (id == kSaveTimerId)
            saveTimerPeriod = 0;
        fired();
        return true;
    }
    // The period of the last arming of the timer id; 0 when never armed.
    std::uint32_t LastSaveArming(unsigned id) const
    {
        for (auto it = saveArmings.rbegin(); it != saveArmings.rend(); ++it)
            if (it->first == id)
                return it->second;
        return 0;
    }
    struct SaveTimer {
        std::uint32_t period;
        SaveTimerFired fired;
    };
    std::map<unsigned, SaveTimer> saveTimers;                 // armed: id -> period, what it runs
    std::vector<std::pair<unsigned, std::uint32_t>> saveArmings;  // every arming, oldest first
    std::uint32_t saveTimerPeriod = 0;  // the store's; 0: not armed
    int saveTimerArmings = 0;
    bool saveTimerWorks = true;

    int ShowMessage(const std::string& text, unsigned flags) override
    {
        messages.push_back({text, flags});
        // What happens while the box is up: its modal loop runs the timers.
        if (whileMessageUp) {
            std::function<void(const std::string&)> run = std::move(whileMessageUp);
            whileMessageUp = nullptr;
            run(text);
        }
        if (!answers.empty()) {
            int a = answers.front();
            answers.pop_front();
            return a;
        }
        return (flags & 0x0F) == storemb::kOk ? storemb::kIdOk : storemb::kIdNo;
    }
    // A save's failure was recorded: posted to the program's loop, which
    // TellSaveFailures stands for.
    int saveFailuresPosted = 0;
    void SaveFailureRecorded() override { ++saveFailuresPosted; }
    // Tells the recorded failures as the main frame does, once the save's
    // stack has unwound.
    void TellSaveFailures()
    {
        for (const std::string& message : TakeSaveFailuresToTell())
            ShowMessage(message, storemb::kOk);
    }
    bool ShellOpen(const std::string& verb, const std::string& file, const std::string& parameters) override
    {
        calls.push_back("ShellOpen " + verb + "|" + file + "|" + parameters);
        return true;
    }

    // --- the store's events
    void EntriesOfDateChanged(int y, int m, int d) override
    {
        events.push_back("EntriesOfDateChanged " + DateKey(y, m, d));
    }
    void EntriesOfMonthChanged(int year, int month) override
    {
        events.push_back("EntriesOfMonthChanged " + std::to_string(year) + "-" + std::to_string(month));
    }
    void ReminderCameDue() override { events.push_back("ReminderCameDue"); }
    void ReminderToShow(const DueReminder& r) override
    {
        events.push_back("ReminderToShow " + DateKey(r.year, r.month, r.day) + " " + std::to_string(r.hour) + ":"
                        + std::to_string(r.minute) + " " + r.text + (r.dayBefore ? " dayBefore" : ""));
    }
    void FoundOneEntry(int y, int m, int d) override { events.push_back("FoundOneEntry " + DateKey(y, m, d)); }

    static std::string DateKey(int y, int m, int d)
    {
        return std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d);
    }

private:
    static std::size_t CountStarting(const std::vector<std::string>& texts, const std::string& prefix)
    {
        std::size_t n = 0;
        for (const auto& c : texts)
            n += c.compare(0, prefix.size(), prefix) == 0;
        return n;
    }
    static void Normalise(std::string& k)
    {
        for (char& c : k)
            c = c == '/' ? '\\' : LowerAscii(c);
        while (k.size() > 3 && k.back() == '\\')
            k.pop_back();
    }
    // Resolve's key, built in one buffer that every call reuses: the fuzz
    // targets look their files up thousands of times a second, and a fresh
    // string for each look-up was most of their allocations. It holds until
    // the next call, so a caller that needs two keys copies the first.
    const std::string& KeyOf(const std::string& path) const
    {
        const bool absolute
            = (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
        m_key.clear();
        if (!absolute) {
            m_key += currentFolder;
            m_key += '\\';
        }
        m_key += path;
        Normalise(m_key);
        return m_key;
    }
    mutable std::string m_key;

    // The stored bytes of the file with key k when a read may open it;
    // whole is false for a read of the file's start, which any size allows.
    FileRead OpenForRead(const std::string& k, const std::string*& stored, bool whole = true)
    {
        auto file = files.find(k);
        if (file == files.end())
            return folders.count(k) ? FileRead::Failed : FileRead::Missing;
        if (unreadable.count(k))
            return FileRead::Failed;
        if (whole && tooLarge.count(k))
            return FileRead::TooLarge;
        if (busy.count(k))
            return FileRead::Busy;
        auto stillBusy = busyReads.find(k);
        if (stillBusy != busyReads.end() && stillBusy->second > 0) {
            --stillBusy->second;
            return FileRead::Busy;
        }
        stored = &file->second;
        return FileRead::Ok;
    }
    static std::string Lower(const std::string& s)
    {
        std::string r = s;
        for (char& c : r)
            c = LowerAscii(c);
        return r;
    }
    const RegValue* Value(StoreRegKey key, const std::string& name) const
    {
        if (key == 0 || key > m_openKeys.size() || m_openKeys[key - 1].empty())
            return nullptr;
        auto k = registry.find(m_openKeys[key - 1]);
        if (k == registry.end())
            return nullptr;
        auto v = k->second.find(name);
        return v == k->second.end() ? nullptr : &v->second;
    }
    std::vector<std::string> m_openKeys;
};

// Installs a fresh fake as the host and the observer of the store's events
// for one test, with the default settings and fresh timer ids.
class ScopedFakeHost {
public:
    ScopedFakeHost()
    {
        SetDefaultSettings(TheSettings(), host.now);
        TheTimerIds().Reset();
        SetStoreHost(&host);
        SetStoreEvents(&host);
    }
    ~ScopedFakeHost()
    {
        SetStoreEvents(nullptr);
        DropHeldDocuments();
        DropSaveFailuresToTell();
        SetStoreHost(nullptr);
        TheTimerIds().Reset();
    }
    ScopedFakeHost(const ScopedFakeHost&) = delete;
    ScopedFakeHost& operator=(const ScopedFakeHost&) = delete;

    FakeStoreHost host;
};

}  // namespace store
