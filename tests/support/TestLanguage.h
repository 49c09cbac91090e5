#pragma once
#include "tests/support/TempDir.h"

#include <string>
#include <utility>
#include <vector>

namespace tillora::test {

// Installs a text table (CLanguage) whose texts show their id and the conversions
// their real texts take, so formatted output can be asserted exactly: id 53161
// with "%s" reads "[53161:%s]" and formats as "[53161:Tom]"; an id given "" reads
// "[53161]". The table goes through the real path: lanchs.xml in a cfg.dat built
// by respack, loaded by CLanguage. The table is removed when the object goes.
class TestLanguage {
public:
    using Texts = std::vector<std::pair<unsigned, std::string>>;

    // The built-in ids (time texts, reward texts, age texts) plus extra ones; an
    // extra id replaces a built-in one.
    explicit TestLanguage(const Texts& extra = {});
    ~TestLanguage();
    TestLanguage(const TestLanguage&) = delete;
    TestLanguage& operator=(const TestLanguage&) = delete;

    static std::string pattern(unsigned id, const std::string& conversions);
    // "lanchs.xml" of the built-in ids plus extra ones (an extra id replaces a
    // built-in one), each text its pattern; the number of texts in *count.
    static std::string languageXml(const Texts& extra, size_t* count = nullptr);
    // The ids the table knows when nothing extra is given.
    static const Texts& builtIn();
    // Path of the generated pack (it also holds nothing but lanchs.xml).
    const std::string& packPath() const { return m_packPath; }

private:
    TempDir m_dir;
    std::string m_packPath;
};

} // namespace tillora::test
