/*
 * Holds the real implementations behind the program's seams: the colour, font, open-file, folder
 * and printer dialogs, the print-document calls, shell open, sound and beep. GetSeams returns a
 * replacement installed by SetSeams, or else one static real Seams, so callers reach either
 * through the same reference. The Pick methods fill a common-dialog structure from their arguments
 * and call the ANSI function. They copy the result back only when the dialog succeeded.
 */
#include "fw/win/Seams.h"

#include <cderr.h>
#include <mmsystem.h>
#include <shellapi.h>
#include <shlobj.h>
#include <winspool.h>

#include <vector>

namespace fw {

namespace {
Seams& RealSeams()
{
    static Seams real;
    return real;
}
Seams* g_seams = nullptr;
}  // namespace

// SetSeams(nullptr) brings back the real set. The pointer is not owned, so a replacement must
// outlive its use.
Seams& GetSeams() { return g_seams ? *g_seams : RealSeams(); }
void SetSeams(Seams* seams) { g_seams = seams; }

std::string FileDialogFilter(const std::string& barSeparated)
{
    std::string filter = barSeparated;
    // The dialogs want a list of NUL-terminated strings, so each bar becomes a NUL: "Text|*.txt"
    // becomes "Text", NUL, "*.txt", then the two closing NULs.
    for (char& c : filter)
        if (c == '|')
            c = '\0';
    // Ends with two NULs whatever the caller wrote.
    filter.push_back('\0');
    filter.push_back('\0');
    return filter;
}

bool Seams::PickColor(HWND owner, COLORREF& color, COLORREF (&custom)[16], DWORD flags)
{
    CHOOSECOLORA cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = owner;
    cc.rgbResult = color;
    // The dialog reads and writes the caller's 16 custom colours in place, so they carry over
    // between calls.
    cc.lpCustColors = custom;
    cc.Flags = flags;
    if (!ChooseColorA(&cc))
        return false;
    color = cc.rgbResult;
    return true;
}

bool Seams::PickFont(HWND owner, LOGFONTA& font, DWORD flags, COLORREF* color)
{
    CHOOSEFONTA cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = owner;
    // The dialog edits a copy, so font changes only when the user presses OK.
    LOGFONTA lf = font;
    cf.lpLogFont = &lf;
    cf.Flags = flags;
    if (color != nullptr)
        cf.rgbColors = *color;
    if (!ChooseFontA(&cf))
        return false;
    font = lf;
    if (color != nullptr)
        *color = cf.rgbColors;
    return true;
}

bool Seams::PickOpenFile(HWND owner, const std::string& filter, std::string& path, DWORD flags,
                         const std::string& title, const std::string& initialDir)
{
    const std::string nulFilter = FileDialogFilter(filter);
    // The buffer has room for four MAX_PATH paths. path is copied in at most size - 1 characters,
    // so the zero fill keeps it terminated as the dialog's initial name.
    std::vector<char> buffer(MAX_PATH * 4, '\0');
    path.copy(buffer.data(), buffer.size() - 1);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    // An empty filter passes null rather than an empty list.
    ofn.lpstrFilter = filter.empty() ? nullptr : nulFilter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    ofn.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
    ofn.Flags = flags;
    if (!GetOpenFileNameA(&ofn))
        return false;
    path = buffer.data();
    return true;
}

bool Seams::PickFolder(HWND owner, const std::string& title, std::string& path)
{
    // The shell's folder tree is COM; the thread may not have it yet.
    const HRESULT com = CoInitialize(nullptr);
    struct ComScope {
        bool initialised;
        ~ComScope()
        {
            if (initialised)
                CoUninitialize();
        }
    } comScope{SUCCEEDED(com)};
    BROWSEINFOA bi{};
    bi.hwndOwner = owner;
    bi.lpszTitle = title.c_str();
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    LPITEMIDLIST list = SHBrowseForFolderA(&bi);
    if (list == nullptr)
        return false;
    char buffer[MAX_PATH] = {};
    const bool ok = SHGetPathFromIDListA(list, buffer) != FALSE;
    // The item list is freed whether or not a path came out of it.
    CoTaskMemFree(list);
    if (ok)
        path = buffer;
    return ok;
}

namespace {

// Whether the system offers any printer, local or connected.
bool AnyPrinter()
{
    DWORD needed = 0, count = 0;
    // This is a size query: with no buffer the call reports only the bytes needed, and zero means
    // no printer is listed.
    EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    return needed > 0;
}

}  // namespace

bool Seams::PickPrinter(PRINTDLGA& pd, DWORD& error)
{
    // Wine opens its print dialog even where it sees no printer at all, and
    // gives no error when it is closed: no printer is reported as the dialog
    // reports it elsewhere, before any dialog opens.
    if (!AnyPrinter()) {
        // A nonzero error makes DoPreparePrinting show its failure message and set info.failed.
        error = PDERR_NODEFAULTPRN;
        return false;
    }
    if (PrintDlgA(&pd)) {
        error = 0;
        return true;
    }
    // Zero here means the user cancelled; nonzero is a dialog failure.
    error = CommDlgExtendedError();
    return false;
}

// These return the GDI result unchanged; the job treats zero or less as failure.
int Seams::StartPrintDoc(HDC printer, const DOCINFOA& doc) { return StartDocA(printer, &doc); }
int Seams::StartPrintPage(HDC printer) { return StartPage(printer); }
int Seams::EndPrintPage(HDC printer) { return EndPage(printer); }
int Seams::EndPrintDoc(HDC printer) { return EndDoc(printer); }
int Seams::AbortPrintDoc(HDC printer) { return AbortDoc(printer); }

INT_PTR Seams::ShellOpen(HWND owner, const std::string& verb, const std::string& file, const std::string& parameters,
                         const std::string& directory, int show)
{
    HINSTANCE result = ShellExecuteA(owner, verb.empty() ? nullptr : verb.c_str(), file.c_str(),
                                     parameters.empty() ? nullptr : parameters.c_str(),
                                     directory.empty() ? nullptr : directory.c_str(), show);
    // ShellExecute's HINSTANCE is only a status code: above 32 means success, 32 or less an error.
    return reinterpret_cast<INT_PTR>(result);
}

bool Seams::PlayWave(const std::string& file, UINT flags)
{
    // An empty name passes null, which stops any sound that is playing.
    return sndPlaySoundA(file.empty() ? nullptr : file.c_str(), flags) != FALSE;
}

bool Seams::Beep(UINT type) { return MessageBeep(type) != FALSE; }

}  // namespace fw
