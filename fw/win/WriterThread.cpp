/*
 * Runs posted jobs one at a time on a worker thread, in queue order, and hands each finished task
 * back to the thread that built the object, where its done is called. Post appends under m_mutex
 * and wakes Run. Run takes the front task, runs its job without the lock, moves the task to
 * m_finished, signals m_written and posts kWritten to a message-only window. That window's
 * procedure calls TellFinished on the making thread. Finish blocks until nothing is queued or
 * running and then drains m_finished itself. The destructor runs Finish, then stops, joins the
 * thread and destroys the window.
 */
#include "fw/win/WriterThread.h"


#include "fw/win/App.h"
#include "fw/win/ExceptionBarrier.h"
#include "fw/win/Window.h"

namespace fw {

namespace {

const char kReplyClass[] = "FwWriterReply";
constexpr UINT kWritten = WM_APP + 1;

}  // namespace

WriterThread::WriterThread()
{
    RegisterProcedureClass(kReplyClass, ReplyProc);
    // A message-only window: never shown, never enumerated among the
    // program's windows.
    m_replyWindow = CreateWindowExA(0, kReplyClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, App::Instance(), nullptr);
    // Without the window, dones are only called from Finish, and so from the destructor.
    if (m_replyWindow)
        SetWindowLongPtrA(m_replyWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The thread starts last, after m_replyWindow and its user data are set, because Run reads
    // m_replyWindow.
    m_thread = std::thread([this] { Run(); });
}

WriterThread::~WriterThread()
{
    // Finish runs before m_stopping is set, so every queued job has run and its done has been
    // called before the worker is told to end.
    Finish();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
    if (m_replyWindow) {
        // With the user data cleared, a kWritten handled from here on finds no object and calls
        // nothing.
        SetWindowLongPtrA(m_replyWindow, GWLP_USERDATA, 0);
        DestroyWindow(m_replyWindow);
    }
}

void WriterThread::Post(Job job, Done done)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queued.push_back(Task{std::move(job), std::move(done)});
    }
    m_wake.notify_one();
}

void WriterThread::Finish()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Both conditions are needed: a task already taken off m_queued but still running would
        // otherwise let Finish return during a write.
        m_written.wait(lock, [this] { return m_queued.empty() && !m_running; });
    }
    TellFinished();
}

void WriterThread::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queued.empty(); });
        // The worker returns only once the queue is empty, so jobs queued before the stop still
        // run.
        if (m_queued.empty())
            return;  // stopping, with nothing left to write
        Task task = std::move(m_queued.front());
        m_queued.pop_front();
        m_running = true;
        // The lock is dropped while the job runs, so Post and Finish do not block on a slow write.
        lock.unlock();
        try {
            task.job();
        } catch (...) {
            // Its done still comes: the caller learns what the job left.
        }
        task.job = nullptr;  // what it held (the bytes) goes now, off the window's thread
        lock.lock();
        m_running = false;
        m_finished.push_back(std::move(task));
        m_written.notify_all();
        // A TellFinished that is already running may take this task first, so the message can find
        // m_finished empty, which does nothing.
        if (m_replyWindow)
            PostMessageA(m_replyWindow, kWritten, 0, 0);
    }
}

void WriterThread::TellFinished()
{
    // Each task is taken off m_finished under the lock, and its done is called without the lock. A
    // done that opens a modal loop can then re-enter through ReplyProc and tell the following
    // tasks, and no task is told twice.
    for (;;) {
        Task task;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_finished.empty())
                return;
            task = std::move(m_finished.front());
            m_finished.pop_front();
        }
        if (task.done)
            task.done();
    }
}

LRESULT CALLBACK WriterThread::ReplyProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg != kWritten)
        return DefWindowProcA(hwnd, msg, wp, lp);
    // The user data is zero before the constructor sets it and after the destructor clears it.
    auto* self = reinterpret_cast<WriterThread*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self)
        CallBehindBarrier([self] { self->TellFinished(); });
    return 0;
}

}  // namespace fw
