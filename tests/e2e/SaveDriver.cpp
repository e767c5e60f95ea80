// Drives the running LorvoCal from outside, as scripts/check-save needs it:
// opens today's day planner through the main window's Today command, types
// an entry into the slot editor and commits it with Enter, then opens the
// to-do list and does the same in its first row.
//   save_driver ENTRY_TEXT ROW_TEXT
// Exits 0 once both Enter keys were taken (the editors moved on), 1 on any
// failure with the reason on stderr.
#include <cstdio>

#include "tests/e2e/ProgramDriver.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_driver ENTRY_TEXT ROW_TEXT\n");
        return 2;
    }
    HWND main = e2e::FindMainWindow();
    if (!main) {
        std::fprintf(stderr, "no main window of LorvoCal\n");
        return 1;
    }
    const struct {
        UINT command;
        bool toDo;
        const char* text;
        const char* what;
    } commits[]
        = {{ID_VIEW_TODAY, false, argv[1], "day planner of today"}, {ID_VIEW_TODOLIST, true, argv[2], "to-do list"}};
    for (const auto& c : commits) {
        if (!e2e::TypeAndCommit(main, c.command, c.toDo, c.text, c.what))
            return 1;
        std::printf("committed \"%s\" in the %s\n", c.text, c.what);
    }
    std::fflush(stdout);
    return 0;
}
