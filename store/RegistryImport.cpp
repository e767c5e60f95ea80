/*
 * Reads the older registry layout's settings through the host's per-user key calls. A File holds
 * at most one open key: each Open closes the previous key first, reads fail while no key is open,
 * and the destructor closes the last key. ImportRegistrySettings opens one subkey after another
 * and copies into the record only the values it finds. Its one fallback is the backup folder,
 * which becomes "C:" when it cannot be read.
 */
#include "store/RegistryImport.h"

#include <cstdint>

#include "store/ColourSet.h"

namespace store {

const char kLegacyRegistryRoot[] = "SOFTWARE\\Quellmar\\LorvoCal";

File::File() : m_host(TheStoreHost()) { }

File::~File() { Close(); }

void File::Close()
{
    // A key of 0 means none is open; resetting it afterwards makes a second Close, or the
    // destructor, do nothing.
    if (m_key != 0)
        m_host.RegCloseUserKey(m_key);
    m_key = 0;
}

bool File::OpenPath(const std::string& path)
{
    Close();
    m_path = path;
    StoreRegKey key = 0;
    // A failed open may still have returned a key, so that key is closed here and m_key stays 0.
    if (!m_host.RegOpenUserKey(path, key)) {
        if (key != 0)
            m_host.RegCloseUserKey(key);
        return false;
    }
    m_key = key;
    return m_key != 0;
}

bool File::OpenKey(const std::string& subKey) { return OpenPath(std::string(kLegacyRegistryRoot) + "\\" + subKey); }

bool File::OpenToDoKey(int row, int list)
{
    static const char* const kListKeys[3] = {"", "work\\", "other\\"};
    const char* listKey = list >= 0 && list < 3 ? kListKeys[list] : kListKeys[0];
    return OpenPath(std::string(kLegacyRegistryRoot) + "\\ToDo\\" + listKey + std::to_string(row));
}

bool File::ReadString(const std::string& name, std::string& text)
{
    if (m_key == 0)
        return false;
    std::string value;
    if (!m_host.RegGetString(m_key, name, kRegistryTextMaxChars, value))
        return false;
    // The host cuts at the first zero; bound it again so a longer answer can
    // never reach a fixed field.
    if (value.size() > kRegistryTextMaxChars)
        return false;
    text = value;
    return true;
}

bool File::ReadDword(const std::string& name, uint32_t& number)
{
    // The number is zeroed before any check, so every failed read leaves 0.
    number = 0;
    if (m_key == 0)
        return false;
    uint32_t value = 0;
    if (!m_host.RegGetDword(m_key, name, value))
        return false;
    number = value;
    return true;
}

bool File::ReadBinary(const std::string& name, void* buffer, std::size_t length)
{
    return m_key != 0 && m_host.RegGetBinary(m_key, name, buffer, length);
}

void File::ReadPosition(const std::string& subKey, int32_t& left, int32_t& top)
{
    // The open's result is ignored: if it fails, both reads fail and left and top become 0. A
    // stored value above INT32_MAX turns into a negative coordinate.
    OpenKey(subKey);
    uint32_t l = 0, t = 0;
    ReadDword("left", l);
    ReadDword("top", t);
    left = static_cast<int32_t>(l);
    top = static_cast<int32_t>(t);
}

bool File::ReadBackupFolder(std::string& text)
{
    OpenKey("backup");
    return ReadString("folder", text);
}

namespace {

bool ReadFontValue(File& file, const char* name, SettingsFont& font)
{
    file.OpenKey(name);
    SettingsFont value;
    if (!file.ReadBinary(name, &value, sizeof value))
        return false;
    // The last face-name character is forced to a terminator, so a value read without one still
    // ends inside the array.
    value.lfFaceName[sizeof value.lfFaceName - 1] = '\0';
    font = value;
    return true;
}

}  // namespace

bool File::ReadFont(SettingsFont& font) { return ReadFontValue(*this, "font", font); }
bool File::ReadFont2(SettingsFont& font) { return ReadFontValue(*this, "font2", font); }

bool ReadDailyWebsiteRegistry(File& file, int64_t now, std::string& address, uint32_t& enabled, uint32_t& weekdays,
                              int32_t& time, uint32_t& ask)
{
    // The function fails only when "enable" cannot be read. Missing "weekdays" or "ask" values
    // read as 0, and a missing url gives an empty address.
    file.OpenKey("comic");
    uint32_t enable = 0;
    if (!file.ReadDword("enable", enable))
        return false;
    enabled = enable;
    file.ReadDword("weekdays", weekdays);
    std::string url;
    address = file.ReadString("url", url) ? url : std::string();
    const int64_t nowClamped = now < 0 ? 0 : (now > INT32_MAX ? INT32_MAX : now);
    uint32_t when = 0;
    // A stored time is kept only if it is at least 9999, at most now+99999 and within int32.
    // Otherwise the clamped current time is used. For example, with now at 1000000, 1050000 is
    // kept but 1200000 is replaced by 1000000.
    if (file.ReadDword("when", when) && when >= 9999 && static_cast<int64_t>(when) <= now + 99999
        && when <= static_cast<uint32_t>(INT32_MAX))
        time = static_cast<int32_t>(when);
    else
        time = static_cast<int32_t>(nowClamped);
    file.ReadDword("ask", ask);
    return true;
}

void ImportRegistrySettings(SettingsRecord& r, StoreHost& host)
{
    File file(host);

    std::string address;
    uint32_t enabled = 0, weekdays = 0, ask = 0;
    int32_t time = 0;
    if (ReadDailyWebsiteRegistry(file, host.NowSeconds(), address, enabled, weekdays, time, ask)) {
        // Only a stored 1 counts as on; any other value, such as 2, turns the setting off.
        r.DailyWebsiteEnabled = enabled == 1 ? 1 : 0;
        r.DailyWebsiteWeekdaysOnly = weekdays == 1 ? 1 : 0;
        SetSettingsText(r.DailyWebsiteAddress, address.c_str());
        r.DailyWebsiteTime = time;
        r.DailyWebsiteAsk = ask == 1 ? 1 : 0;
    }

    file.ReadPosition("todoposition", r.ToDoPos.left, r.ToDoPos.top);
    file.ReadPosition("position", r.MainWindowPos.left, r.MainWindowPos.top);
    file.ReadPosition("yearposition", r.YearViewPos.left, r.YearViewPos.top);
    file.ReadPosition("weekposition", r.WeekViewPos.left, r.WeekViewPos.top);
    file.ReadPosition("dayposition", r.DayPlannerPos.left, r.DayPlannerPos.top);

    file.ReadFont(r.MonthViewFont);
    file.ReadFont2(r.PlannerFont);

    std::string folder;
    SetSettingsText(r.BackupFolder, file.ReadBackupFolder(folder) ? folder.c_str() : "C:");

    file.OpenKey("skins");
    std::string image;
    // The value "none" means no background image, so neither the path nor a bitmap is set.
    if (file.ReadString("main", image) && image != "none") {
        SetSettingsText(r.MonthBackgroundPath, image.c_str());
        r.MonthBackgroundBitmap = host.LoadBitmapFile(image);
    }
    image.clear();
    if (file.ReadString("dayplanner", image) && image != "none") {
        SetSettingsText(r.PlannerBackgroundPath, image.c_str());
        r.PlannerBackgroundBitmap = host.LoadBitmapFile(image);
    }

    file.OpenKey("Colors");
    for (const ColourSetEntry& colour : kColourSet) {
        uint32_t value = 0;
        // Only colours found under "Colors" overwrite their field, through the set's member
        // pointer; the others keep what the record held.
        if (file.ReadDword(colour.registryValue, value))
            r.*colour.field = value;
    }
}

}  // namespace store
