// The menu commands of the dialogs' tests, sent to the real main window.
#include "tests/gui/dialogs/DialogsFixture.cpp"
