// The main frame under test of the shell tests serves these tests too.
#include "tests/gui/shell_main/ShellMainFixture.cpp"
