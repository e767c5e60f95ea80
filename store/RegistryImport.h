// Read-only access to an older installation's registry values, to carry its
// settings and to-do rows over once. The program never writes there.
#pragma once

#include <cstdint>
#include <string>

#include "store/SettingsRecord.h"
#include "store/StoreHost.h"

namespace store {

// HKEY_CURRENT_USER\<this> is the older installation's root key.
extern const char kLegacyRegistryRoot[];

// REG_SZ values longer than this count as missing.
constexpr std::size_t kRegistryTextMaxChars = 255;

// The reader: one sub-key open at a time; values come from the key opened
// last. A missing key leaves no key open, so it never reads the values of
// the key opened before it.
class File {
public:
    File();  // on TheStoreHost()
    explicit File(StoreHost& host) : m_host(host) { }
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool OpenKey(const std::string& subKey);
    // The to-do row key of list 0 (Personal), 1 (Work) or 2 (Other).
    bool OpenToDoKey(int row, int list);

    // True and text set when the value exists as REG_SZ of at most 255
    // characters; otherwise false and text unchanged.
    bool ReadString(const std::string& name, std::string& text);
    // number is 0 unless the value exists as REG_DWORD.
    bool ReadDword(const std::string& name, uint32_t& number);
    bool ReadBinary(const std::string& name, void* buffer, std::size_t length);

    void ReadPosition(const std::string& subKey, int32_t& left, int32_t& top);
    bool ReadBackupFolder(std::string& text);
    bool ReadFont(SettingsFont& font);
    bool ReadFont2(SettingsFont& font);

    const std::string& KeyPath() const { return m_path; }
    bool HasOpenKey() const { return m_key != 0; }

private:
    bool OpenPath(const std::string& path);
    void Close();

    StoreHost& m_host;
    StoreRegKey m_key = 0;
    std::string m_path;
};

// The "comic" values. False, with nothing read, when "enable" is missing.
bool ReadDailyWebsiteRegistry(File& file, int64_t now, std::string& address, uint32_t& enabled, uint32_t& weekdays,
                              int32_t& time, uint32_t& ask);

// Copies the older installation's values over a record that holds the
// defaults. Background images named there are loaded through the host.
void ImportRegistrySettings(SettingsRecord& record, StoreHost& host);

}  // namespace store
