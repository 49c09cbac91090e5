/*
 * Builds a language table for tests whose texts show their own id and arguments, so a test can
 * check which text was used and with what values. The built-in and extra entries are merged,
 * written as XML, packed into a config file in a temporary folder and loaded through the client's
 * own CLanguage. The table is a single shared instance, which goes when this object is destroyed.
 */
#include "tests/support/TestLanguage.h"

#include "FzClient/data/CLanguage.h"
#include "tools/respack/lib/LanguageXmlWriter.h"
#include "tools/respack/lib/CfgPackWriter.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace tillora::test {

const TestLanguage::Texts& TestLanguage::builtIn() {
    static const Texts texts = {
        {51046, "%02d:%02d"},       // today, hour:minute
        {51047, "%02d:%02d"},       // yesterday
        {51048, "%02d:%02d"},       // the day before
        {51049, "%d-%d %02d:%02d"}, // month-day hour:minute
        {53057, ""},                // age unknown
        {53303, "%d.%d"},           // reward: whole and tenth
        {53320, "%d"},              // reward: first amount
        {53322, "%d"},              // reward: second amount
        {53342, "%lld"},            // age in seconds
        {53343, "%d"},              // age in minutes
        {53344, "%.1f"},            // age in hours
    };
    return texts;
}

// For example, 53304 with "%d" gives "[53304:%d]", which shows as "[53304:7]" for the value 7,
// while 53057 without conversions gives "[53057]".
std::string TestLanguage::pattern(unsigned id, const std::string& conversions) {
    return conversions.empty() ? "[" + std::to_string(id) + "]"
                               : "[" + std::to_string(id) + ":" + conversions + "]";
}

std::string TestLanguage::languageXml(const Texts& extra, size_t* count) {
    std::map<unsigned, std::string> texts(builtIn().begin(), builtIn().end());
    // An extra entry replaces a built-in one with the same id, and among repeated extras the last
    // wins. The count is therefore of distinct ids.
    for (const auto& [id, conv] : extra) texts[id] = conv;
    std::vector<std::pair<unsigned, std::string>> items;
    for (const auto& [id, conv] : texts) items.emplace_back(id, pattern(id, conv));
    if (count) *count = texts.size();
    return respack::writeLanguageXml(items);
}

TestLanguage::TestLanguage(const Texts& extra) {
    size_t count = 0;
    const std::string xml = languageXml(extra, &count);

    std::string pack, error;
    if (!respack::buildCfgPack({{"lanchs.xml", xml}}, pack, &error)) throw std::runtime_error(error);
    m_packPath = m_dir.write("cfg.dat", pack);
    GEngine::CLanguage* table = GEngine::CLanguage::createInstance(m_packPath);
    // Comparing sizes catches a table that loaded only in part or not at all.
    if (table->size() != count) throw std::runtime_error("test language table did not load");
}

TestLanguage::~TestLanguage() { GEngine::CLanguage::destroyInstance(); }

} // namespace tillora::test
