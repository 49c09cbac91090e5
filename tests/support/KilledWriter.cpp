/*
 * Forks the test process and lets the child run a save until a signal ends or pauses it, while the
 * parent waits and sorts the exit status into a WriterEnd. startChild sets the probe of the atomic
 * writer in the child, and stopAtStep fires from there at the chosen step. killWriterAt and
 * StoppedWriter both start this way and differ in the signal they pass. killWriterAtCall and
 * killLoopingWriterAfter fork on their own and set no probe themselves. Two further helpers search
 * a folder for what a writer left behind.
 */
#include "tests/support/KilledWriter.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/support/TempDir.h"

namespace tillora::test {
namespace {

// Set in the child only, before its save runs.
std::atomic<int> g_step{-1};
// SIGKILL ends the child at the step, SIGSTOP only pauses it there.
std::atomic<int> g_signal{SIGKILL};

void stopAtStep(GEngine::eAtomicWriteStep step) {
    if (static_cast<int>(step) != g_step.load()) return;
    // Once: a stopped writer that goes on must not stop again at a later write.
    g_step.store(-1);
    ::kill(::getpid(), g_signal.load());
}

// Only the parent returns from here, with the child's pid or a negative value when the fork
// failed. The child leaves through _exit, so it never runs on into the rest of the test and skips
// the exit handlers and static destructors it inherited.
pid_t startChild(GEngine::eAtomicWriteStep step, int signal, const std::function<bool()>& save, bool unnamedTemps) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    g_step.store(static_cast<int>(step));
    g_signal.store(signal);
    GEngine::setUnnamedTempFiles(unnamedTemps);
    GEngine::setAtomicWriteProbe(stopAtStep);
    const bool ok = save();
    ::_exit(ok ? 0 : 1);
}

WriterEnd endOf(int status) {
    // Only SIGKILL counts as the intended death; a child that crashes with another signal, such as
    // SIGSEGV, ends up as FAILED.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return WriterEnd::KILLED;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return WriterEnd::FINISHED;
    return WriterEnd::FAILED;
}

WriterEnd reap(pid_t pid) {
    int status = 0;
    // A signal handled in the parent can interrupt the wait, which says nothing about the child,
    // so the wait starts again.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return WriterEnd::FAILED;
    return endOf(status);
}

} // namespace

WriterEnd killWriterAt(GEngine::eAtomicWriteStep step, const std::function<bool()>& save, bool unnamedTemps) {
    const pid_t pid = startChild(step, SIGKILL, save, unnamedTemps);
    return pid < 0 ? WriterEnd::FAILED : reap(pid);
}

WriterEnd killWriterAtCall(const std::function<void()>& arm, const std::function<bool()>& save) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        arm();
        ::_exit(save() ? 0 : 1);
    }
    return pid < 0 ? WriterEnd::FAILED : reap(pid);
}

void killLoopingWriterAfter(std::chrono::microseconds delay, const std::function<void(unsigned)>& save) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Never returns, so the child cannot reach the parent's code below.
        for (unsigned round = 0;; ++round) save(round);
    }
    if (pid < 0) return;
    // The delay counts from the fork in the parent, so with a very short one the child may die
    // before its first save.
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    reap(pid);
}

StoppedWriter::StoppedWriter(GEngine::eAtomicWriteStep step, const std::function<bool()>& save, bool unnamedTemps) {
    m_pid = startChild(step, SIGSTOP, save, unnamedTemps);
    if (m_pid < 0) return;
    int status = 0;
    // WUNTRACED makes waitpid return for a stopped child too; without it this would block for as
    // long as the child stays paused.
    while (::waitpid(m_pid, &status, WUNTRACED) < 0)
        if (errno != EINTR) return;
    if (WIFSTOPPED(status)) {
        m_stopped = true;
    } else {
        // The wait above has already collected this child, so its pid may be reused and must not
        // be signalled by resume or the destructor.
        m_pid = -1; // it ended without reaching the step
    }
}

StoppedWriter::~StoppedWriter() {
    // SIGKILL also ends a stopped process, so no SIGCONT is needed first. Reaping it afterwards
    // leaves no zombie.
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        reap(m_pid);
    }
}

// The child returns from its kill call inside stopAtStep and finishes the save. A second call, or
// one after the child ended early, gives FAILED.
WriterEnd StoppedWriter::resume() {
    if (m_pid <= 0) return WriterEnd::FAILED;
    ::kill(m_pid, SIGCONT);
    const WriterEnd end = reap(m_pid);
    m_pid = -1;
    m_stopped = false;
    return end;
}

std::vector<std::string> tempSiblings(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::vector<std::string> out;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            // The 10 is ".tmp" plus six characters: for "a.xml" a match is 15 long, as in
            // "a.xmltmp" with the dot and six letters added.
            if (name.size() != base.size() + 10 || name.compare(0, base.size() + 4, base + ".tmp") != 0) continue;
            bool alnum = true;
            for (size_t i = base.size() + 4; i < name.size(); ++i)
                alnum = alnum && ((name[i] >= 'a' && name[i] <= 'z') || (name[i] >= 'A' && name[i] <= 'Z') ||
                                  (name[i] >= '0' && name[i] <= '9'));
            if (alnum) out.push_back(name);
        }
        ::closedir(d);
    }
    return out;
}

// Empty bytes are found in any regular file that is there. A folder that cannot be opened gives
// false.
bool folderHolds(const std::string& folder, const std::string& bytes) {
    bool found = false;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string full = folder + "/" + e->d_name;
            struct stat st {};
            // lstat does not follow links, so a symbolic link is passed over even when it points
            // to a regular file.
            if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
            if (readFile(full).find(bytes) != std::string::npos) found = true;
        }
        ::closedir(d);
    }
    return found;
}

} // namespace tillora::test
