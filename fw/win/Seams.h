// The common dialogs, the shell's ShellExecute and the sound calls, each
// through one seam: the real calls in the program, scripted ones in tests.
// The member names avoid the windows.h macros (ChooseColor, PlaySound...).
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <string>

namespace fw {

class Seams {
public:
    virtual ~Seams() = default;

    // ChooseColor: color in and out, custom the 16 custom colours in and
    // out. True when the user chose.
    virtual bool PickColor(HWND owner, COLORREF& color, COLORREF (&custom)[16], DWORD flags = CC_RGBINIT | CC_FULLOPEN);
    // ChooseFont from the screen fonts, starting at font. color (optional)
    // in and out for CF_EFFECTS.
    virtual bool PickFont(HWND owner, LOGFONTA& font, DWORD flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT,
                          COLORREF* color = nullptr);
    // GetOpenFileName. filter as "Text (*.txt)|*.txt|All (*.*)|*.*|" ('|'
    // becomes NUL); path in (initial name) and out.
    virtual bool PickOpenFile(HWND owner, const std::string& filter, std::string& path,
                              DWORD flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                              const std::string& title = std::string(), const std::string& initialDir = std::string());
    // SHBrowseForFolder; path out.
    virtual bool PickFolder(HWND owner, const std::string& title, std::string& path);
    // PrintDlg with the caller's structure (PD_RETURNDC and the like).
    // True when the user chose a printer; otherwise error is the dialog's
    // CommDlgExtendedError: 0 when the user cancelled, PDERR_NODEFAULTPRN
    // or another code when no printer could be offered.
    virtual bool PickPrinter(PRINTDLGA& pd, DWORD& error);
    // The document calls of a print job on the printer's DC (StartDoc,
    // StartPage, EndPage, EndDoc, AbortDoc), each with the GDI result:
    // StartDoc gives the job id, the others above 0 on success.
    virtual int StartPrintDoc(HDC printer, const DOCINFOA& doc);
    virtual int StartPrintPage(HDC printer);
    virtual int EndPrintPage(HDC printer);
    virtual int EndPrintDoc(HDC printer);
    virtual int AbortPrintDoc(HDC printer);
    // ShellExecute; returns its result (> 32 is success).
    virtual INT_PTR ShellOpen(HWND owner, const std::string& verb, const std::string& file,
                              const std::string& parameters = std::string(),
                              const std::string& directory = std::string(), int show = SW_SHOWNORMAL);
    // sndPlaySound; an empty name stops the sound that plays.
    virtual bool PlayWave(const std::string& file, UINT flags);
    virtual bool Beep(UINT type);
};

// The seams in use: the real ones unless a test installed its own.
Seams& GetSeams();
// Installs seams (not owned); null restores the real ones.
void SetSeams(Seams* seams);

// "a|b|" -> "a\0b\0\0": the filter form of the file dialogs.
std::string FileDialogFilter(const std::string& barSeparated);

}  // namespace fw
