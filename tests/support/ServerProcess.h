#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tillora::test {

// A real server program started by a test on a loopback port: its output goes
// to a log file, it dies with the test process, and it is stopped (and reaped)
// when the object goes.
class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess() { stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts argv[0] (a path) with the arguments; stdout and stderr go to logPath.
    // env entries ("NAME=value") are added to the environment the test runs in.
    // Its standard input is the file stdinPath, or empty.
    bool start(const std::vector<std::string>& argv, const std::string& logPath,
               const std::vector<std::string>& env = {}, const std::string& stdinPath = "");
    // Until the process ends; its exit code (128 + the signal when a signal ended
    // it) in status. False, the process left running, when the limit passed first.
    bool wait(std::chrono::milliseconds limit, int& status);
    // Until 127.0.0.1:port takes a connection; false when the process ended or
    // the limit passed first.
    bool waitForPort(uint16_t port, std::chrono::milliseconds limit = std::chrono::seconds(15));
    // start, then waitForPort; a program that never listens is stopped again.
    bool startListening(const std::vector<std::string>& argv, const std::string& logPath, uint16_t port);
    bool running();
    // SIGTERM, a bounded wait, then SIGKILL.
    void stop();
    // SIGTERM now (a program that traps it ends its own children first).
    void terminate();
    pid_t pid() const { return m_pid; }

    // A port on 127.0.0.1 that was free a moment ago.
    static uint16_t freePort();
    // "http://127.0.0.1:<port>" + path
    static std::string loopbackUrl(uint16_t port, const std::string& path);

private:
    pid_t m_pid = -1;
};

} // namespace tillora::test
