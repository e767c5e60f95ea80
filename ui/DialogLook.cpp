#include "ui/DialogLook.h"

#include <string>

#include "fw/win/Gdi.h"
#include "fw/win/MessageBox.h"
#include "fw/win/Seams.h"
#include "store/SettingsRecord.h"

namespace {

// Kept from the first coloured dialog until the program ends.
fw::Brush& DialogBrush()
{
    static fw::Brush brush(kDialogBackColour);
    return brush;
}

// The longest path the settings' 256-byte fields hold.
constexpr size_t kMaxBackgroundPath = 255;

}  // namespace

HBRUSH DialogCtlColor(HDC dc, HWND)
{
    HBRUSH brush = DialogBrush().Get();
    SetTextColor(dc, kDialogTextColour);
    SetBkColor(dc, kDialogBackColour);
    return brush;
}

HBITMAP SelectBackgroundImage(bool forPlanner, HBITMAP current)
{
    store::SettingsRecord& settings = store::TheSettings();
    char(&path)[256] = forPlanner ? settings.PlannerBackgroundPath : settings.MonthBackgroundPath;
    // The dialog belongs to the window that asked for it.
    HWND owner = GetActiveWindow();

    if (current) {
        int answer = fw::ShowMessage("Select a new image - press Yes.\nRemove the current image - press No.",
                                     MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return current;
        if (answer == IDNO) {
            store::SetSettingsText(path, "none");
            DeleteObject(current);
            return nullptr;
        }
    }

    std::string chosen;
    if (!fw::GetSeams().PickOpenFile(owner, "Bitmap files (*.bmp)|*.bmp||", chosen, OFN_FILEMUSTEXIST,
                                     "Select a bitmap file to use as a background image"))
        return current;
    if (chosen.size() > kMaxBackgroundPath) {
        // Cut to its field the path would name another file.
        fw::ShowMessage("The path of this image is too long (more than 255 characters).\n"
                        "Please choose an image with a shorter path.",
                        MB_OK | MB_ICONEXCLAMATION);
        return current;
    }
    store::SetSettingsText(path, chosen.c_str());
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, chosen.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (current)
        DeleteObject(current);
    return bitmap;
}
