/*
 * Starts a child program with its own log, input and environment, watches it and reaps it. m_pid
 * is positive only while a started child has not been reaped; running, wait and stop each set it
 * to -1 when they collect the child, so a recycled process number is never signalled. start stops
 * an earlier child first, and startListening combines start with waitForPort. The object has no
 * lock, so calls on one object must not overlap.
 */
#include "tests/support/ServerProcess.h"

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace tillora::test {

bool ServerProcess::start(const std::vector<std::string>& argv, const std::string& logPath,
                          const std::vector<std::string>& env, const std::string& stdinPath) {
    stop();
    if (argv.empty()) return false;
    // Everything the child needs is made before fork: after it only exec.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> environment;
    // Inherited entries whose name occurs in env are left out. With HOME=/tmp/x in env, the
    // inherited HOME is dropped; two entries of one name would leave it to the child which one
    // counts.
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& extra : env)
            if (extra.substr(0, extra.find('=')) == name) replaced = true;
        if (!replaced) environment.push_back(entry);
    }
    environment.insert(environment.end(), env.begin(), env.end());
    std::vector<char*> envp;
    // These pointers refer into the strings of environment, so that vector must not change from
    // here until execve.
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    // Close-on-exec keeps these descriptors out of the new program, while the copies that dup2
    // makes on 0, 1 and 2 stay open.
    int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (log < 0) return false;
    int input = ::open(stdinPath.empty() ? "/dev/null" : stdinPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0) {
        ::close(log);
        return false;
    }
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        // Linux ties this to the thread that forked, so start should be called from a thread that
        // outlives the server.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl ran, the signal would never come, so the child ends
        // itself.
        if (getppid() != parent) _exit(127);
        dup2(input, 0);
        dup2(log, 1);
        dup2(log, 2);
        execve(args[0], args.data(), envp.data());
        // Reached only when execve fails. start has returned true by then, so the failure shows as
        // an ended process with code 127. _exit skips the exit handlers and buffers copied from
        // the test.
        _exit(127);
    }
    ::close(log);
    ::close(input);
    if (pid < 0) return false;
    m_pid = pid;
    return true;
}

// Collecting the child here discards its exit status, so a later wait returns false.
bool ServerProcess::running() {
    if (m_pid <= 0) return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        return false;
    }
    return true;
}

bool ServerProcess::waitForPort(uint16_t port, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    while (std::chrono::steady_clock::now() < until) {
        if (!running()) return false;
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        bool up = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        if (fd >= 0) ::close(fd);
        if (up) return true;
        // Polling a process we do not control; nothing in the code under test waits on this.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool ServerProcess::startListening(const std::vector<std::string>& argv, const std::string& logPath, uint16_t port) {
    // Port 0 is refused, so a failed freePort can be passed straight in.
    if (!port || !start(argv, logPath)) return false;
    if (waitForPort(port)) return true;
    stop();
    return false;
}

std::string ServerProcess::loopbackUrl(uint16_t port, const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

bool ServerProcess::wait(std::chrono::milliseconds limit, int& status) {
    if (m_pid <= 0) return false;
    const auto until = std::chrono::steady_clock::now() + limit;
    while (true) {
        int raw = 0;
        if (waitpid(m_pid, &raw, WNOHANG) == m_pid) {
            m_pid = -1;
            // Exit code 3 gives 3; an end by SIGKILL, signal 9, gives 137.
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
            return true;
        }
        // Tested after waitpid, so even a limit of zero checks once.
        if (std::chrono::steady_clock::now() >= until) return false;
        // Waiting for a program we do not control.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Does not reap; wait or stop must follow to collect the child.
void ServerProcess::terminate() {
    if (m_pid > 0) ::kill(m_pid, SIGTERM);
}

void ServerProcess::stop() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    // 500 rounds of 10 ms give the program about five seconds to end by itself.
    for (int i = 0; i < 500; ++i) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(m_pid, SIGKILL);
    int status = 0;
    // Blocking is fine here, since SIGKILL cannot be caught or ignored.
    waitpid(m_pid, &status, 0);
    m_pid = -1;
}

// Binds to port 0, reads back the kernel's choice and releases it. Another program can take the
// port before the server binds it, so use it promptly. Returns 0 on failure.
uint16_t ServerProcess::freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

} // namespace tillora::test
