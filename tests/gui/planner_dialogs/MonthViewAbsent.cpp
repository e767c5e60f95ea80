// The notes window takes its parent and its font from the month view. Until
// the month view is part of the program these tests stand in for it with no
// window and no font (the notes window then takes the GUI font); once it is,
// this file compiles to nothing and the real ones are linked.
#if !__has_include("shell/LorvoCalView.cpp")
#include "shell/LorvoCalView.h"

CLorvoCalView* TheMonthView = nullptr;
fw::Font* MonthViewFontObject = nullptr;
#endif
