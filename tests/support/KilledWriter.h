#pragma once
// Writers that really die: a child process runs a save and is killed (SIGKILL)
// at a chosen step of writeFileAtomic, after a chosen delay, or is stopped there
// and let go later, so tests can look at what a crash leaves on disk.
#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "FzCore/base/FileBytes.h"

namespace tillora::test {

enum class WriterEnd { KILLED, FINISHED, FAILED };

// Runs save() in a child process that kills itself the first time one of its
// atomic writes reaches step. FINISHED: save returned true without reaching it;
// FAILED: it returned false, or the child ended some other way. unnamedTemps off
// makes the child's temporary files named from the start.
WriterEnd killWriterAt(GEngine::eAtomicWriteStep step, const std::function<bool()>& save, bool unnamedTemps = true);

// Runs arm() and then save() in a child process; arm installs whatever hook
// kills the child (SIGKILL) at the point a test chooses. KILLED, FINISHED or
// FAILED as for killWriterAt.
WriterEnd killWriterAtCall(const std::function<void()>& arm, const std::function<bool()>& save);

// Runs save() over and over in a child process and kills it after delay.
void killLoopingWriterAfter(std::chrono::microseconds delay, const std::function<void(unsigned round)>& save);

// A child whose save() is stopped (SIGSTOP) the first time it reaches step.
class StoppedWriter {
public:
    StoppedWriter(GEngine::eAtomicWriteStep step, const std::function<bool()>& save, bool unnamedTemps = true);
    ~StoppedWriter();
    StoppedWriter(const StoppedWriter&) = delete;
    StoppedWriter& operator=(const StoppedWriter&) = delete;

    // Whether the child is stopped at the step.
    bool stopped() const { return m_stopped; }
    // Lets it go on and waits for its end.
    WriterEnd resume();

private:
    pid_t m_pid = -1;
    bool m_stopped = false;
};

// Names in path's folder of the form name + ".tmp" + six letters or digits.
std::vector<std::string> tempSiblings(const std::string& path);
// Whether any regular file in the folder (not below) holds bytes.
bool folderHolds(const std::string& folder, const std::string& bytes);

} // namespace tillora::test
