// The one exception barrier of every place where the system or the message
// loop calls into the program: window procedures, timer callbacks, the
// writer's replies and the idle tasks. What is caught there goes to one
// reporter and no further, since no exception may cross the system's code.
#pragma once

#include <exception>
#include <utility>

namespace fw {

// Where caught exceptions are reported (the default writes to the debugger
// output). Tests install their own.
using ExceptionReporter = void (*)(const char* what);
void SetExceptionReporter(ExceptionReporter reporter);
void ReportException(const char* what);

// Runs call; when it throws, runs beforeReport (which must not throw: it
// puts right what the caller must answer, before a reporter that may run a
// modal loop), then reports. True when call returned normally.
template <class Call, class BeforeReport>
bool CallBehindBarrier(Call&& call, BeforeReport&& beforeReport) noexcept
{
    try {
        std::forward<Call>(call)();
        return true;
    } catch (const std::exception& e) {
        beforeReport();
        ReportException(e.what());
    } catch (...) {
        beforeReport();
        ReportException("unknown exception");
    }
    return false;
}

template <class Call>
bool CallBehindBarrier(Call&& call) noexcept
{
    return CallBehindBarrier(std::forward<Call>(call), [] { });
}

}  // namespace fw
