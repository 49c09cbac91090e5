/*
 * Runs the play script as a child process on an edited copy of the demo ranch and reads back what
 * it leaves behind. Control goes from start, which writes the scenario and launches the script, to
 * wait or waitForServerLog, which follow its progress; playScript joins start and wait for a
 * script that runs to its end. The logs are read from their files at each call, so they can be
 * looked at while the run is still going.
 */
#include "tests/support/DemoRun.h"

#include <fstream>

#include <png.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <thread>

namespace tillora::test {

// Reading the header fills in the size, and setting the format then makes libpng convert the
// pixels to four bytes each. The buffer is sized between the two steps because it depends on both:
// 480 x 320 takes 614400 bytes. On failure width and height keep their old values, though rgba may
// have been resized.
bool Picture::load(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

DemoRun::DemoRun() = default;

DemoRun::~DemoRun() {
    // The script stops the client and the server on its way out.
    m_process.stop();
}

bool DemoRun::start(const std::vector<std::string>& options, const std::vector<std::string>& env,
                    const std::vector<Edit>& edits) {
    // The demo ranch, with polls every two seconds.
    std::string scenario = readFile(TILLORA_RANCH_SCENARIO);
    std::vector<Edit> all{{"<State EventTime=\"10\" uFrdTime=\"15\"/>", "<State EventTime=\"2\" uFrdTime=\"2\"/>"}};
    all.insert(all.end(), edits.begin(), edits.end());
    // Each edit works on the result of those before it and replaces the first occurrence only. The
    // poll edit is first in the list, so a caller's edit must match the text it leaves. An edit
    // that finds nothing stops the start before anything is launched, so a changed scenario file
    // is noticed.
    for (const Edit& e : all) {
        const size_t at = scenario.find(e.from);
        if (at == std::string::npos) return false;
        scenario.replace(at, e.from.size(), e.to);
    }
    const std::string fast = m_dir.write("ranch.xml", scenario);

    std::vector<std::string> argv = {"/bin/bash", TILLORA_PLAY_SCRIPT, "--build", m_build,
                                     "--save",    m_dir.path(),        "--scenario", fast};
    argv.insert(argv.end(), options.begin(), options.end());
    // The client asks the session's Secret Service for remembered passwords: the
    // run gets a bus address where nothing listens, never the user's keyring.
    std::vector<std::string> environment = {"DBUS_SESSION_BUS_ADDRESS=unix:path=" + m_dir.file("no-bus")};
    environment.insert(environment.end(), env.begin(), env.end());
    return m_process.start(argv, m_dir.file("run.log"), environment);
}

// Each screen is awaited before it gets input, so the script does not depend on how long loading
// takes.
const char* const DemoRun::kLogIn = "await 登录\n"
                                    "tap-tag 11\n"
                                    "type demo\n"
                                    "key Tab\n"
                                    "type demo1234\n"
                                    "key Return\n"
                                    "await 继续使用\n"
                                    "tap 继续使用\n"
                                    "await-ranch\n";

// The text searched for is the one start writes with its own poll edit, not the one in the
// scenario file; change the two together.
DemoRun::Edit DemoRun::noPolls() {
    return {"<State EventTime=\"2\" uFrdTime=\"2\"/>", "<State EventTime=\"90\" uFrdTime=\"90\"/>"};
}

// The S value and the progress text change together, from 1 with 1/1 to 0 with 0/1, so the task
// does not contradict itself.
DemoRun::Edit DemoRun::openMainTask() {
    return {"<Item><ID>2</ID><T>1</T><G>4</G><S>1</S><M>收获 1/1</M></Item>",
            "<Item><ID>2</ID><T>1</T><G>4</G><S>0</S><M>收获 0/1</M></Item>"};
}

std::string DemoRun::output() const { return readFile(m_dir.file("run.log")); }

std::string DemoRun::writeFile(const std::string& name, const std::string& text) const { return m_dir.write(name, text); }

std::vector<std::string> DemoRun::shotPaths() const {
    std::vector<std::string> shots;
    std::istringstream lines(output());
    // A line counts when it ends in ".png" with something before it: "a/1.png" is kept, while a
    // bare ".png" or a line with text after the suffix is not.
    for (std::string line; std::getline(lines, line);)
        if (line.size() > 4 && line.compare(line.size() - 4, 4, ".png") == 0) shots.push_back(line);
    return shots;
}

std::string DemoRun::serverLog() const { return readFile(m_dir.file("devserver.log")); }

bool DemoRun::waitForServerLog(const std::string& text, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (serverLog().find(text) != std::string::npos) return true;
        // Watching another program's log.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last look, so text that arrived during the final sleep still counts and a limit of zero
    // checks once.
    return serverLog().find(text) != std::string::npos;
}

int DemoRun::playScript(const std::string& name, const std::string& text, std::chrono::milliseconds limit) {
    if (!start({"--shell-script", m_dir.write(name, text), "--shot", shots()})) return -1;
    int status = -1;
    // The stored status is used only when wait reports success, so a run over its limit gives -1.
    return wait(limit, status) ? status : -1;
}

// Repeats are kept: log lines for acts 12, 7 and 12 give {12, 7, 12}. A line without " status="
// right after the number is skipped.
std::vector<int> answeredActs(const std::string& serverLog) {
    std::vector<int> acts;
    static const std::regex line("devserver: act=([0-9]+) status=");
    for (std::sregex_iterator it(serverLog.begin(), serverLog.end(), line), end; it != end; ++it)
        acts.push_back(std::atoi((*it)[1].str().c_str()));
    return acts;
}

} // namespace tillora::test
