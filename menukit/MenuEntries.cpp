/*
 * Turns a menu's text items and separators into owner-drawn items whose item data points to a
 * MenuEntry, turns them back, and answers mnemonic keys for them. m_menus owns the entries of each
 * converted menu. m_known holds the address of every live entry, so Find can check an item's data
 * before treating it as an entry. Convert and Restore keep both containers in step through Forget,
 * and Prune drops menus whose handles are no longer menus. FindMnemonic reads captions only
 * through Find.
 */
#include "menukit/MenuEntries.h"

#include <unordered_map>

namespace menukit {
namespace {

MENUITEMINFOA ItemInfo(HMENU menu, int pos, UINT mask)
{
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof mii;
    mii.fMask = mask;
    // A cleared fMask tells callers the read failed. The other fields stay zero.
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(pos), TRUE, &mii))
        mii.fMask = 0;
    return mii;
}

std::string ItemString(HMENU menu, int pos)
{
    MENUITEMINFOA mii = ItemInfo(menu, pos, MIIM_STRING);
    // The first query returns the length without the terminator, and the buffer gets one byte
    // more. For example, "&Open\tCtrl+O" gives a cch of 11 and a 12-byte buffer, which is then
    // resized back to 11.
    if (mii.fMask == 0 || mii.cch == 0)
        return std::string();
    std::string text(mii.cch + 1, '\0');
    mii.fMask = MIIM_STRING;
    mii.dwTypeData = &text[0];
    mii.cch = static_cast<UINT>(text.size());
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(pos), TRUE, &mii))
        return std::string();
    text.resize(mii.cch);
    return text;
}

char Upper(char c)
{
    // The value is passed through unsigned char, so bytes above 127 are not sign-extended.
    // CharUpperA takes a pointer-sized value whose high word is zero as a single character and
    // returns that character upper-cased.
    return static_cast<char>(reinterpret_cast<UINT_PTR>(
        CharUpperA(reinterpret_cast<LPSTR>(static_cast<UINT_PTR>(static_cast<unsigned char>(c))))));
}

}  // namespace

char MnemonicOf(const std::string& text)
{
    // A trailing '&' has no character after it and is ignored. "Save &As" gives 'A', and "A&&B"
    // gives 0.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return text[i + 1];
        ++i;  // "&&" is a plain ampersand
    }
    return 0;
}

void MenuEntries::Prune()
{
    for (auto it = m_menus.begin(); it != m_menus.end();) {
        if (IsMenu(it->first)) {
            ++it;
            continue;
        }
        Forget(it->second);
        it = m_menus.erase(it);
    }
}

void MenuEntries::Forget(EntryList& list)
{
    // Entries that Convert moved into its new list are null here.
    for (const auto& e : list)
        if (e)
            m_known.erase(e.get());
    list.clear();
}

void MenuEntries::Convert(HMENU menu)
{
    if (!IsMenu(menu))
        return;
    // Pruning first removes the entries of destroyed menus from m_known before any item data is
    // looked up.
    Prune();
    EntryList& held = m_menus[menu];
    // Maps each held entry's address to its index, so an owner-drawn item whose data is one of
    // this menu's entries keeps that entry.
    std::unordered_map<ULONG_PTR, size_t> heldAt;
    for (size_t i = 0; i < held.size(); ++i)
        heldAt[reinterpret_cast<ULONG_PTR>(held[i].get())] = i;

    EntryList current;
    const int count = GetMenuItemCount(menu);
    for (int pos = 0; pos < count; ++pos) {
        MENUITEMINFOA mii = ItemInfo(menu, pos, MIIM_FTYPE | MIIM_DATA | MIIM_ID | MIIM_SUBMENU | MIIM_BITMAP);
        if (mii.fMask == 0)
            continue;
        // Only this menu's own entries are kept, with popup refreshed. Owner-drawn items with any
        // other data are left as they are.
        if (mii.fType & MFT_OWNERDRAW) {
            auto found = heldAt.find(mii.dwItemData);
            if (found != heldAt.end() && held[found->second]) {
                held[found->second]->popup = mii.hSubMenu != nullptr;
                current.push_back(std::move(held[found->second]));
            }
            continue;
        }
        const bool separator = (mii.fType & MFT_SEPARATOR) != 0;
        // Bitmap items and text items with an image are left to the system.
        if ((mii.fType & MFT_BITMAP) || (!separator && mii.hbmpItem != nullptr))
            continue;

        auto entry = std::make_unique<MenuEntry>();
        entry->id = separator ? 0 : mii.wID;
        entry->separator = separator;
        entry->popup = mii.hSubMenu != nullptr;
        entry->radio = (mii.fType & MFT_RADIOCHECK) != 0;
        if (!separator) {
            std::string caption = ItemString(menu, pos);
            // The caption splits at the first tab: "&Open\tCtrl+O" gives text "&Open" and accel
            // "Ctrl+O". With no tab, substr(0, npos) keeps the whole caption.
            size_t tab = caption.find('\t');
            entry->text = caption.substr(0, tab);
            if (tab != std::string::npos)
                entry->accel = caption.substr(tab + 1);
        }
        MENUITEMINFOA set = {};
        set.cbSize = sizeof set;
        set.fMask = MIIM_FTYPE | MIIM_DATA;
        set.fType = mii.fType | MFT_OWNERDRAW;
        set.dwItemData = reinterpret_cast<ULONG_PTR>(entry.get());
        // An entry becomes known only once the item carries it. If the call fails, the unique_ptr
        // frees the entry and the item is unchanged.
        if (SetMenuItemInfoA(menu, static_cast<UINT>(pos), TRUE, &set)) {
            m_known.insert(entry.get());
            current.push_back(std::move(entry));
        }
    }
    // This must come before the assignment: held entries that were not moved, belonging to items
    // that have gone, are removed from m_known and freed here.
    Forget(held);
    held = std::move(current);
    // m_menus never keeps a menu with no entries.
    if (held.empty())
        m_menus.erase(menu);
}

void MenuEntries::Restore(HMENU menu)
{
    auto list = m_menus.find(menu);
    if (list == m_menus.end())
        return;
    if (IsMenu(menu)) {
        const int count = GetMenuItemCount(menu);
        for (int pos = 0; pos < count; ++pos) {
            MENUITEMINFOA mii = ItemInfo(menu, pos, MIIM_FTYPE | MIIM_DATA);
            // Owner-drawn items whose data is not a known entry are skipped.
            const MenuEntry* e = (mii.fType & MFT_OWNERDRAW) ? Find(mii.dwItemData) : nullptr;
            if (!e)
                continue;
            std::string caption = e->accel.empty() ? e->text : e->text + "\t" + e->accel;
            MENUITEMINFOA set = {};
            set.cbSize = sizeof set;
            set.fMask = MIIM_FTYPE | MIIM_DATA;
            set.fType = mii.fType & ~static_cast<UINT>(MFT_OWNERDRAW);
            set.dwItemData = 0;
            if (!e->separator) {
                set.fMask |= MIIM_STRING;
                // caption lives until the call below returns, and the rebuilt caption puts the tab
                // back between text and accel.
                set.dwTypeData = &caption[0];
            }
            SetMenuItemInfoA(menu, static_cast<UINT>(pos), TRUE, &set);
        }
    }
    // The entries are freed only after the items have been rewritten without their pointers.
    Forget(list->second);
    m_menus.erase(list);
}

const MenuEntry* MenuEntries::Find(ULONG_PTR itemData) const
{
    // The pointer is only compared here. The caller dereferences it only after it is found in
    // m_known.
    const auto* e = reinterpret_cast<const MenuEntry*>(itemData);
    return m_known.count(e) ? e : nullptr;
}

bool MenuEntries::Converted(HMENU menu) const
{
    if (!IsMenu(menu))
        return false;
    const int count = GetMenuItemCount(menu);
    for (int pos = 0; pos < count; ++pos) {
        MENUITEMINFOA mii = ItemInfo(menu, pos, MIIM_FTYPE | MIIM_DATA);
        if ((mii.fType & MFT_OWNERDRAW) && Find(mii.dwItemData))
            return true;
    }
    return false;
}

LRESULT FindMnemonic(const MenuEntries& entries, char key, HMENU menu)
{
    // Both sides are upper-cased, so the key 'a' matches "&Apply".
    const char wanted = Upper(key);
    const int count = IsMenu(menu) ? GetMenuItemCount(menu) : 0;
    int highlighted = -1;
    std::vector<int> matches;
    std::vector<bool> greyed;
    for (int pos = 0; pos < count; ++pos) {
        MENUITEMINFOA mii = ItemInfo(menu, pos, MIIM_FTYPE | MIIM_DATA | MIIM_STATE);
        // The highlighted position is tracked on every item, not just on matches.
        if (mii.fState & MFS_HILITE)
            highlighted = pos;
        const MenuEntry* e = (mii.fType & MFT_OWNERDRAW) ? entries.Find(mii.dwItemData) : nullptr;
        if (!e || e->separator)
            continue;
        const char mnemonic = MnemonicOf(e->text);
        if (mnemonic != 0 && Upper(mnemonic) == wanted) {
            matches.push_back(pos);
            greyed.push_back((mii.fState & MFS_DISABLED) != 0);
        }
    }
    if (matches.empty())
        return MAKELRESULT(0, MNC_IGNORE);
    // A single match runs when enabled and is only selected when greyed.
    if (matches.size() == 1)
        return MAKELRESULT(matches[0], greyed[0] ? MNC_SELECT : MNC_EXECUTE);
    // The first match after the highlighted item is selected, wrapping to the first match. With
    // matches at 1, 4 and 6, a highlight on 4 selects 6, and a highlight on 6 selects 1. With no
    // highlight (-1), the first match is selected.
    for (int pos : matches)
        if (pos > highlighted)
            return MAKELRESULT(pos, MNC_SELECT);
    return MAKELRESULT(matches[0], MNC_SELECT);
}

}  // namespace menukit
