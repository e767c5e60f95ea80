/*
 * Holds the single reporter that caught exceptions go to; the default writes each one as a line of
 * debugger output.
 */
#include "fw/win/ExceptionBarrier.h"

#include <windows.h>

#include <string>

namespace fw {

namespace {

void DebugReport(const char* what)
{
    std::string line = "exception caught at the program's edge: ";
    line += what;
    line += "\n";
    OutputDebugStringA(line.c_str());
}

ExceptionReporter g_reporter = &DebugReport;

}  // namespace

// A null reporter puts the default back.
void SetExceptionReporter(ExceptionReporter reporter) { g_reporter = reporter ? reporter : &DebugReport; }
void ReportException(const char* what) { g_reporter(what); }

}  // namespace fw
