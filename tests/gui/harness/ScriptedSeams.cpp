/*
 * Replaces fw's seams with scripted ones while an instance lives: each call is appended to calls,
 * dialog seams take the next queued answer, print-document calls fail only at the chosen count,
 * and the shell and sound seams report success. Instances form a stack: the constructor saves
 * whichever was installed and the destructor reinstates it, after checking that every queued
 * answer was used.
 */
#include "tests/gui/harness/ScriptedSeams.h"

#include <gtest/gtest.h>

namespace gui {

namespace {

// The innermost live instance; each new one saves it as m_outer and puts it back when destroyed,
// so instances must end in the reverse order of their creation.
fw::Seams* g_installed = nullptr;

// An empty queue adds a non-fatal test failure and returns false, which each seam answers as a
// cancel.
template <class Queue>
bool Next(Queue& queue, const char* kind, typename Queue::value_type& out)
{
    if (queue.empty()) {
        ADD_FAILURE() << "unexpected " << kind << " call";
        return false;
    }
    out = queue.front();
    queue.pop_front();
    return true;
}

}  // namespace

ScriptedSeams::ScriptedSeams() : m_outer(g_installed)
{
    g_installed = this;
    fw::SetSeams(this);
}

ScriptedSeams::~ScriptedSeams()
{
    EXPECT_TRUE(colors.empty()) << colors.size() << " PickColor answers unused";
    EXPECT_TRUE(fonts.empty()) << fonts.size() << " PickFont answers unused";
    EXPECT_TRUE(openFiles.empty()) << openFiles.size() << " PickOpenFile answers unused";
    EXPECT_TRUE(folders.empty()) << folders.size() << " PickFolder answers unused";
    EXPECT_TRUE(printers.empty()) << printers.size() << " PickPrinter answers unused";
    g_installed = m_outer;
    fw::SetSeams(m_outer);
}

std::vector<SeamCall> ScriptedSeams::CallsOf(const std::string& kind) const
{
    std::vector<SeamCall> out;
    for (const SeamCall& c : calls)
        if (c.kind == kind)
            out.push_back(c);
    return out;
}

bool ScriptedSeams::PickColor(HWND owner, COLORREF& color, COLORREF (&custom)[16], DWORD flags)
{
    calls.push_back({"PickColor", std::string(), std::string(), flags, owner});
    // Kept even when the answer is a cancel, so a test can check the custom colours the program
    // passed in.
    for (int i = 0; i < 16; ++i)
        lastCustomColors[i] = custom[i];
    ColorAnswer a{};
    if (!Next(colors, "PickColor", a) || !a.ok)
        return false;
    color = a.color;
    return true;
}

bool ScriptedSeams::PickFont(HWND owner, LOGFONTA& font, DWORD flags, COLORREF*)
{
    calls.push_back({"PickFont", font.lfFaceName, std::string(), flags, owner});
    FontAnswer a{};
    if (!Next(fonts, "PickFont", a) || !a.ok)
        return false;
    font = a.font;
    return true;
}

bool ScriptedSeams::PickOpenFile(HWND owner, const std::string& filter, std::string& path, DWORD flags,
                                 const std::string& title, const std::string& initialDir)
{
    calls.push_back({"PickOpenFile", filter, title, flags, owner});
    lastOpenFileFolder = initialDir;
    PathAnswer a{};
    if (!Next(openFiles, "PickOpenFile", a) || !a.ok)
        return false;
    path = a.path;
    return true;
}

bool ScriptedSeams::PickFolder(HWND owner, const std::string& title, std::string& path)
{
    calls.push_back({"PickFolder", title, std::string(), 0, owner});
    PathAnswer a{};
    if (!Next(folders, "PickFolder", a) || !a.ok)
        return false;
    path = a.path;
    return true;
}

bool ScriptedSeams::PickPrinter(PRINTDLGA& pd, DWORD& error)
{
    calls.push_back({"PickPrinter", std::string(), std::string(), pd.Flags, pd.hwndOwner});
    offeredMinPage = pd.nMinPage;
    offeredMaxPage = pd.nMaxPage;
    // error stays 0 for a cancel with nothing queued; only a queued answer that is not ok hands
    // its own error back.
    PrinterAnswer a{false};
    error = 0;
    if (!Next(printers, "PickPrinter", a))
        return false;
    if (!a.ok) {
        error = a.error;
        return false;
    }
    // OK yields a fresh memory DC as the printer's, which the job deletes; selecting the test's
    // canvas makes the job's drawing land in that bitmap.
    pd.hDC = CreateCompatibleDC(nullptr);
    if (a.canvas != nullptr)
        SelectObject(pd.hDC, a.canvas);
    // fromPage 0 leaves the flags and pages as the caller set them; fromPage 2, toPage 3 sets
    // PD_PAGENUMS with pages 2 to 3.
    if (a.fromPage != 0) {
        pd.Flags |= PD_PAGENUMS;
        pd.nFromPage = static_cast<WORD>(a.fromPage);
        pd.nToPage = static_cast<WORD>(a.toPage);
    }
    return true;
}

// The call is recorded first, so the count includes it: with failingPrintCall "EndPrintPage" and
// failAt 2, the first EndPrintPage returns 1, the second SP_ERROR, and later ones 1 again.
int ScriptedSeams::PrintCall(const char* kind, const std::string& text)
{
    calls.push_back({kind, text, std::string(), 0, nullptr});
    if (failingPrintCall != kind)
        return 1;
    int count = 0;
    for (const SeamCall& c : calls)
        if (c.kind == kind)
            ++count;
    return count == failAt ? SP_ERROR : 1;
}

int ScriptedSeams::StartPrintDoc(HDC, const DOCINFOA& doc)
{
    return PrintCall("StartPrintDoc", doc.lpszDocName ? doc.lpszDocName : "");
}
int ScriptedSeams::StartPrintPage(HDC) { return PrintCall("StartPrintPage"); }
int ScriptedSeams::EndPrintPage(HDC) { return PrintCall("EndPrintPage"); }
int ScriptedSeams::EndPrintDoc(HDC) { return PrintCall("EndPrintDoc"); }
int ScriptedSeams::AbortPrintDoc(HDC) { return PrintCall("AbortPrintDoc"); }

INT_PTR ScriptedSeams::ShellOpen(HWND owner, const std::string& verb, const std::string& file,
                                 const std::string& parameters, const std::string&, int show)
{
    // detail packs verb and parameters as "verb|parameters"; the show value travels in flags, and
    // the directory is not recorded.
    calls.push_back({"ShellOpen", file, verb + "|" + parameters, static_cast<DWORD>(show), owner});
    return shellResult;
}

bool ScriptedSeams::PlayWave(const std::string& file, UINT flags)
{
    calls.push_back({"PlayWave", file, std::string(), flags, nullptr});
    return true;
}

bool ScriptedSeams::Beep(UINT type)
{
    calls.push_back({"Beep", std::string(), std::string(), type, nullptr});
    return true;
}

// The static is built on the first call only; installed before any test's own, it sits below them
// all, and with its queues empty every dialog seam it answers fails the test.
void InstallDefaultSeams()
{
    // Leaks on purpose: lives for the whole program, below every test's own.
    static ScriptedSeams* fallback = new ScriptedSeams();
    (void)fallback;
}

}  // namespace gui
