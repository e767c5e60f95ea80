// The print tests check what reached the real printer with Linux tools
// (pdfinfo, pdftotext, pdftoppm): Wine starts Linux programs like its own.
// The scripts run in the test program's folder; their output comes back
// through a file.
#pragma once

#include <string>

namespace printtest {

// "Z:\a\b" -> "/a/b".
std::string UnixPath(const std::string& windowsPath);
std::string WindowsPath(const std::string& unixPath);
// The test program's folder as a Linux path.
std::string TestFolder();
// Runs a shell script with /bin/sh and returns what it printed (stdout and
// stderr), or "(timed out)" when it did not finish in timeoutMs.
std::string RunUnix(const std::string& script, unsigned timeoutMs = 60000);

}  // namespace printtest
