/*
 * Points two environment variables at one fresh folder and puts the earlier values back at the
 * end. The path caches are reset after each change, because otherwise the program could keep using
 * paths it had already worked out.
 */
#include "tests/support/TestAppFolders.h"

#include "FzCore/base/AppPath.h"

#include <cstdlib>

namespace tillora::test {

TestAppFolders::Saved TestAppFolders::save(const char* name) {
    // Keeps "unset" apart from "set but empty", so restore can bring back either.
    Saved saved;
    if (const char* v = std::getenv(name)) {
        saved.had = true;
        saved.value = v;
    }
    return saved;
}

void TestAppFolders::restore(const char* name, const Saved& saved) {
    if (saved.had)
        setenv(name, saved.value.c_str(), 1);
    else
        unsetenv(name);
}

TestAppFolders::TestAppFolders() : m_bundle(save("TILLORA_BUNDLE")), m_save(save("TILLORA_SAVE")) {
    // Without a packType.plist the bundle is not used: both paths are the
    // writable folder.
    setenv("TILLORA_BUNDLE", m_dir.path().c_str(), 1);
    setenv("TILLORA_SAVE", m_dir.path().c_str(), 1);
    GEngine::resetAppPathsForTest();
}

TestAppFolders::~TestAppFolders() {
    restore("TILLORA_BUNDLE", m_bundle);
    restore("TILLORA_SAVE", m_save);
    GEngine::resetAppPathsForTest();
}

std::string TestAppFolders::write(const std::string& relative, const std::string& bytes) const {
    // The leading slash must go, because joining an absolute path would replace the folder instead
    // of extending it.
    return m_dir.write(relative.substr(relative.find_first_not_of('/')), bytes);
}

} // namespace tillora::test
