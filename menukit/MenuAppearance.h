// The five appearance values of the menu look. They come from the
// application profile, the private profile "LorvoCal.INI" in the program's
// folder, sections "MenuXP" and "MenuEx"; the program never writes them.
// A missing file, section or key leaves the value's default.
#pragma once

#include <string>

namespace menukit {

struct MenuAppearance {
    // [MenuXP] Enabled: 0 leaves every menu to the system's drawing.
    bool enabled = true;
    // [MenuXP] Gradient: 0 paints the image bar in one colour.
    bool gradient = true;
    // [MenuXP] Shadow: 0 draws no shadow below and right of a pop-up.
    bool shadow = true;
    // [MenuEx] Images: 0 shows no tool-bar images beside the items.
    bool images = true;
    // [MenuEx] ItemPadding: pixels above and below an item's text (0..12).
    int itemPadding = 3;
};

constexpr int kMaxItemPadding = 12;

// The application profile's path: the program's folder and "LorvoCal.INI".
std::string ApplicationProfilePath();
MenuAppearance ReadMenuAppearance(const std::string& profilePath);

}  // namespace menukit
