/*
 * Tracks whether the application is active, inactive or ended and posts the matching handler at
 * each change. Window events and SIGTERM both end up in change(), the latter by way of a pipe and
 * a watcher thread, so the mutex guards state and handlers against use from two threads. One
 * object in the process can watch the signal at a time; a second pipe, owned by the object, wakes
 * the thread when watching stops.
 */
#include "Platform/services/CAppLifecycle.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace GEngine {
namespace {

// The signal handler may only write to a pipe: the watcher thread does the rest.
// The pipe stays open for the life of the process, so a handler running late
// never writes to a descriptor that has been closed and reused.
int g_signalPipe[2] = {-1, -1};
// The write end the handler uses; -1 makes it ignore the signal.
std::atomic<int> g_signalFd{-1};
std::atomic<bool> g_watchTaken{false};
struct sigaction g_previous {};

void onTerminateSignal(int) {
    // write() may change errno, and the interrupted code may be about to read its own.
    const int saved = errno;
    const int fd = g_signalFd.load();
    if (fd >= 0) {
        const char byte = 'T';
        (void)!::write(fd, &byte, 1);
    }
    errno = saved;
}

bool openPipe(int fds[2]) {
    // Non-blocking, so a full pipe cannot hang the signal handler and the draining reads stop once
    // the pipe is empty.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        fds[0] = fds[1] = -1;
        return false;
    }
    return true;
}

void closePipe(int fds[2]) {
    for (int i = 0; i < 2; ++i)
        if (fds[i] >= 0) ::close(fds[i]);
    fds[0] = fds[1] = -1;
}

} // namespace

CAppLifecycle::CAppLifecycle(Post post) : m_post(std::move(post)) {}

CAppLifecycle::~CAppLifecycle() { stopWatching(); }

void CAppLifecycle::setHandlers(Handlers handlers) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handlers = std::move(handlers);
}

void CAppLifecycle::windowMinimised() { change(INACTIVE); }
void CAppLifecycle::windowRestored() { change(ACTIVE); }
void CAppLifecycle::windowClosed() { change(ENDED); }

void CAppLifecycle::change(eState to) {
    std::function<void()> handler;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // ENDED is final and repeats are dropped: a closed window followed by SIGTERM posts
        // terminate once.
        if (m_state == ENDED || m_state == to) return;
        m_state = to;
        handler = to == ACTIVE ? m_handlers.becomeActive : to == INACTIVE ? m_handlers.resignActive : m_handlers.terminate;
    }
    // Posted after the lock is released, so a handler run at once by m_post can call back into
    // this object without deadlock.
    if (handler && m_post) m_post(std::move(handler));
}

bool CAppLifecycle::watchTerminateSignal() {
    // The exchange claims the process-wide watch in one step; of two objects trying together, one
    // gets it.
    if (m_watching || g_watchTaken.exchange(true)) return false;
    if ((g_signalPipe[0] < 0 && !openPipe(g_signalPipe)) || !openPipe(m_wakeFds)) {
        // The claim is given back, so a later attempt can succeed.
        g_watchTaken.store(false);
        return false;
    }
    // What an earlier watcher left unread is no signal for this one.
    char stale[16];
    while (::read(g_signalPipe[0], stale, sizeof stale) > 0) {
    }
    // Published before the handler is installed, so the first signal already has a pipe to write
    // to.
    g_signalFd.store(g_signalPipe[1]);
    struct sigaction action {};
    action.sa_handler = onTerminateSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &g_previous);
    m_watching = true;
    const int readFd = g_signalPipe[0], wakeFd = m_wakeFds[0];
    m_watcher = std::thread([this, readFd, wakeFd] {
        for (;;) {
            pollfd fds[2] = {{readFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            if (fds[0].revents & POLLIN) {
                char bytes[16];
                // Emptying the pipe folds several signals into one and keeps poll() from returning
                // at once for the same bytes.
                while (::read(readFd, bytes, sizeof bytes) > 0) {
                }
                windowClosed();
            }
            if (fds[1].revents) break;
        }
    });
    return true;
}

void CAppLifecycle::stopWatching() {
    if (!m_watching) return;
    ::sigaction(SIGTERM, &g_previous, nullptr);
    g_signalFd.store(-1);
    const char byte = 'S';
    (void)!::write(m_wakeFds[1], &byte, 1);
    // The thread still polls the wake pipe, so it must have ended before the pipe is closed.
    if (m_watcher.joinable()) m_watcher.join();
    closePipe(m_wakeFds);
    m_watching = false;
    // Released last: a new watcher must not read the shared signal pipe while the old thread still
    // does.
    g_watchTaken.store(false);
}

} // namespace GEngine
