/*
 * Keeps one shared Kit for the thread of windows and routes the frames' menu calls into it. The
 * appearance values come from the application profile once, unless the first hook install or
 * UseMenuAppearance sets them first. The counted installs decide when the shadow hook is on. The
 * frames that asked for the look are kept in a set, which HasMenuLook checks against the
 * appearance's enabled switch. Measure and paint requests find the item's entry by its item data
 * and pass it, with the menu font and appearance, to the painter.
 */
#include "menukit/MenuKit.h"

#include <set>

#include "fw/win/Gdi.h"
#include "menukit/MenuEntries.h"
#include "menukit/MenuImages.h"
#include "menukit/MenuPainter.h"
#include "menukit/MenuShadow.h"

namespace menukit {
namespace {

// The kit's state for the program's one thread of windows.
struct Kit {
    int hookInstalls = 0;
    MenuShadowHook shadow;
    bool appearanceRead = false;
    MenuAppearance appearance;
    std::set<HWND> lookWindows;
    MenuEntries entries;
    MenuImages images;
    fw::Font font;
};

Kit& TheKit()
{
    // Built on the first call and shared by every function below.
    static Kit kit;
    return kit;
}

const MenuAppearance& Appearance()
{
    Kit& kit = TheKit();
    // The profile is read at most once here; later calls return the cached values, including
    // values set by InstallMenuHook or UseMenuAppearance.
    if (!kit.appearanceRead) {
        kit.appearance = ReadMenuAppearance(ApplicationProfilePath());
        kit.appearanceRead = true;
    }
    return kit.appearance;
}

// The system's menu font, made once.
HFONT MenuFont()
{
    Kit& kit = TheKit();
    // When the metrics report a zero menu font height, no font is made: the query is repeated on
    // the next call and the stock GUI font is used meanwhile.
    if (!kit.font) {
        NONCLIENTMETRICSA metrics = {};
        metrics.cbSize = sizeof metrics;
        if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
            // Systems before Vista know the structure without its last field.
            metrics.cbSize = sizeof metrics - sizeof metrics.iPaddedBorderWidth;
            SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
        }
        if (metrics.lfMenuFont.lfHeight != 0)
            kit.font.Create(metrics.lfMenuFont);
    }
    return kit.font ? kit.font.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace

void InstallMenuHook()
{
    Kit& kit = TheKit();
    // Only the first of several installs reads the profile and hooks. It rereads the profile even
    // when values were read or set before, and replaces them.
    if (kit.hookInstalls++ == 0) {
        kit.appearance = ReadMenuAppearance(ApplicationProfilePath());
        kit.appearanceRead = true;
        kit.shadow.Install(kit.appearance.enabled && kit.appearance.shadow);
    }
}

void RemoveMenuHook()
{
    Kit& kit = TheKit();
    // Keeps the count from going below zero, so an unpaired removal does nothing; the shadows go
    // only when the last install is undone.
    if (kit.hookInstalls == 0)
        return;
    if (--kit.hookInstalls == 0)
        kit.shadow.Remove();
}

const MenuAppearance& CurrentMenuAppearance() { return Appearance(); }

void UseMenuAppearance(const MenuAppearance& appearance)
{
    Kit& kit = TheKit();
    kit.appearance = appearance;
    kit.appearanceRead = true;
    // Applies the new shadow switch to a live hook: off removes the hook, and on hooks only when
    // none is in place. The install count is left as it was.
    if (kit.hookInstalls > 0)
        kit.shadow.Install(appearance.enabled && appearance.shadow);
}

void SetMenuImageSource(HWND toolBar) { TheKit().images.SetSource(toolBar); }

void ConvertMenuBar(HWND)
{
    // The menu bars keep the system's drawing: only pop-ups are converted.
}

void EnableMenuLook(HWND frame, bool on)
{
    if (on)
        TheKit().lookWindows.insert(frame);
    else
        TheKit().lookWindows.erase(frame);
}

bool HasMenuLook(HWND frame)
{
    Kit& kit = TheKit();
    // A destroyed window's handle may be reused by a new window.
    if (!IsWindow(frame)) {
        // Dropping the stale handle keeps a later window with the same handle from inheriting the
        // look.
        kit.lookWindows.erase(frame);
        return false;
    }
    return Appearance().enabled && kit.lookWindows.count(frame) != 0;
}

void PrepareMenu(HWND, HMENU popup, bool look, int)
{
    if (look)
        TheKit().entries.Convert(popup);
    else
        TheKit().entries.Restore(popup);
}

bool MeasureMenuEntry(HWND, MEASUREITEMSTRUCT* item)
{
    if (!item || item->CtlType != ODT_MENU)
        return false;
    // Only entries found by the item data are measured; false leaves any other owner-drawn item to
    // the window's default handling.
    const MenuEntry* entry = TheKit().entries.Find(item->itemData);
    if (!entry)
        return false;
    SIZE size = MeasureEntry(MenuFont(), *entry, Appearance());
    item->itemWidth = static_cast<UINT>(size.cx);
    item->itemHeight = static_cast<UINT>(size.cy);
    return true;
}

bool PaintMenuEntry(HWND, DRAWITEMSTRUCT* item)
{
    if (!item || item->CtlType != ODT_MENU)
        return false;
    Kit& kit = TheKit();
    const MenuEntry* entry = kit.entries.Find(item->itemData);
    if (!entry)
        return false;
    PaintEntry(item->hDC, item->rcItem, *entry, item->itemState, MenuFont(), Appearance(), kit.images);
    return true;
}

bool MenuUsesOwnerDraw(HMENU menu) { return TheKit().entries.Converted(menu); }

LRESULT FindMenuMnemonic(char key, UINT flags, HMENU menu)
{
    if (flags & MF_SYSMENU)
        return MAKELRESULT(0, MNC_IGNORE);
    return FindMnemonic(TheKit().entries, key, menu);
}

}  // namespace menukit
