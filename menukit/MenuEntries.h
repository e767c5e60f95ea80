// The items of the pop-up menus that the kit draws. Each converted item is
// owner-drawn and carries, as its item data, the kit's entry with what the
// system would have drawn: its caption, accelerator text and kind. Restoring
// a menu gives every item back its caption and the system's drawing.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace menukit {

struct MenuEntry {
    UINT id = 0;
    std::string text;   // the caption before the tab; '&' marks the mnemonic
    std::string accel;  // the caption after the tab, drawn at the right
    bool separator = false;
    bool popup = false;
    bool radio = false;
};

// The mnemonic of a caption: the character after a single '&' ("&&" is a
// plain ampersand), or 0 when it has none.
char MnemonicOf(const std::string& text);

class MenuEntries {
public:
    // Makes the menu's text items and separators owner-drawn. Items that are
    // already the kit's keep their entries; items drawn as bitmaps, and
    // items someone else draws, are left alone.
    void Convert(HMENU menu);
    // Gives the kit's items of the menu back to the system's drawing.
    void Restore(HMENU menu);
    // The kit's entry behind an owner-drawn item's data, or null.
    const MenuEntry* Find(ULONG_PTR itemData) const;
    // Whether any item of the menu is drawn by the kit.
    bool Converted(HMENU menu) const;
    size_t Count() const { return m_known.size(); }

private:
    using EntryList = std::vector<std::unique_ptr<MenuEntry>>;
    // Forgets the entries of menus that were destroyed.
    void Prune();
    void Forget(EntryList& list);

    std::map<HMENU, EntryList> m_menus;
    std::unordered_set<const MenuEntry*> m_known;
};

// The WM_MENUCHAR answer for a key in a menu the kit draws: the one enabled
// item whose mnemonic it is runs; with several, the next one after the
// highlighted item is selected; a greyed item is only selected; no match is
// ignored.
LRESULT FindMnemonic(const MenuEntries& entries, char key, HMENU menu);

}  // namespace menukit
