/*
 * Builds the profile path beside the running executable and reads four on/off flags and an item
 * padding from it, starting from the defaults of a fresh MenuAppearance.
 */
#include "menukit/MenuAppearance.h"

#include <windows.h>

#include <algorithm>

namespace menukit {

std::string ApplicationProfilePath()
{
    char path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A result of MAX_PATH means the path was cut short, so the code falls back to the bare file
    // name.
    if (n == 0 || n >= MAX_PATH)
        return "LorvoCal.INI";
    std::string folder(path, n);
    size_t slash = folder.find_last_of("\\/");
    // Everything after the last separator is erased, and the trailing slash is kept. A path with
    // no separator leaves an empty folder.
    folder.erase(slash == std::string::npos ? 0 : slash + 1);
    return folder + "LorvoCal.INI";
}

MenuAppearance ReadMenuAppearance(const std::string& profilePath)
{
    MenuAppearance a;
    const char* file = profilePath.c_str();
    auto flag = [file](const char* section, const char* key, bool fallback) {
        // Any nonzero number in the profile reads as true.
        return GetPrivateProfileIntA(section, key, fallback ? 1 : 0, file) != 0;
    };
    a.enabled = flag("MenuXP", "Enabled", a.enabled);
    a.gradient = flag("MenuXP", "Gradient", a.gradient);
    a.shadow = flag("MenuXP", "Shadow", a.shadow);
    a.images = flag("MenuEx", "Images", a.images);
    // A negative number counts as 0 and a huge one as the most the item
    // heights can take.
    const int padding = static_cast<int>(GetPrivateProfileIntA("MenuEx", "ItemPadding", a.itemPadding, file));
    // ItemPadding=20 gives 12, and -4 gives 0.
    a.itemPadding = std::clamp(padding, 0, kMaxItemPadding);
    return a;
}

}  // namespace menukit
