// The main frame fixture of tests/gui/shell_main serves the tests of the list in the whole program.
#include "tests/gui/shell_main/ShellMainFixture.cpp"
