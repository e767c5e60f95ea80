// One thread that runs writes off the window's thread, in the order they
// were given, and hands each one's result back to the thread that made it:
// the caller prepares everything a write needs (the bytes encoded, the path)
// and the job touches nothing else. A result comes back through a message to
// a window of the making thread, so it arrives in the main loop and in any
// modal loop alike, behind the exception barrier of a window procedure.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace fw {

class WriterThread {
public:
    // Runs on the writer thread. What it finds out (how the write ended) it
    // leaves where its done reads it.
    using Job = std::function<void()>;
    // Runs on the making thread once the job has run.
    using Done = std::function<void()>;

    WriterThread();
    // Finishes every write given, as Finish does, then ends the thread.
    ~WriterThread();
    WriterThread(const WriterThread&) = delete;
    WriterThread& operator=(const WriterThread&) = delete;

    // Queues job behind those given before; done comes later, on this
    // thread, never from within Post. A job that throws has run as far as
    // it got.
    void Post(Job job, Done done);
    // Waits until every job given has run, then calls the done of each that
    // has not been told yet, oldest first: for the exit, which must not end
    // the process during a write.
    void Finish();

private:
    struct Task {
        Job job;
        Done done;
    };
    static LRESULT CALLBACK ReplyProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void Run();
    // Calls the done of the finished tasks, oldest first. A done may show a
    // message box, whose loop may tell the next ones; each is told once.
    void TellFinished();

    HWND m_replyWindow = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_wake;     // a job was queued, or the end
    std::condition_variable m_written;  // a job has run
    std::deque<Task> m_queued;
    std::deque<Task> m_finished;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace fw
