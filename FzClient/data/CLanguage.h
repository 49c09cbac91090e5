#pragma once
#include "FzClient/data/CTextFormat.h"

#include <map>
#include <string>

class TiXmlElement;

namespace GEngine {

// The game's text table: numeric text ids to GBK texts, from "lanchs.xml" in the
// configuration pack. Filled once when made, then only read (from any thread).
class CLanguage {
public:
    // The table, made and loaded from the configured pack (getCfgPackPath) on the
    // first call.
    static CLanguage* getInstance();
    // Replaces the table with one loaded from the given pack; returns it.
    static CLanguage* createInstance(const std::string& packPath);
    // Deletes the table; the next getInstance loads a fresh one.
    static void destroyInstance();

    CLanguage() = default;
    ~CLanguage();
    CLanguage(const CLanguage&) = delete;
    CLanguage& operator=(const CLanguage&) = delete;

    // Reads "lanchs.xml" from the pack into the table; false (table unchanged) when
    // the entry is missing or does not parse.
    bool LoadLanguageConfig(const std::string& packPath);
    // Adds the items under the root element "Language"; an item lacking "id" or
    // "dsp" is skipped and the first item of an id wins.
    void loadXmlLanguage(const TiXmlElement* root);

    // Text of an id, or null when absent.
    const char* valueLanguageById(unsigned id) const;
    size_t size() const { return m_texts.size(); }

private:
    std::map<unsigned, std::string> m_texts;
};

// Text of an id; "unknown action <id>." when absent (found then false). Never empty
// for a missing id.
std::string getErrStr(int id, bool* found = nullptr);

// Text of an id used as a format with the given arguments through the checked
// formatter: the one way to fill in a language text. A text whose conversions do
// not fit the arguments is shown as it stands.
template <typename... A>
std::string getFmtStr(int id, const A&... args) {
    const std::string text = getErrStr(id);
    return CTextFormat::formatList(text.c_str(), {CTextFormat::Arg(args)...});
}

// Shows the id's text as a toast (default duration, not modal).
void showErrCode(int id);
// Shows the id's text formatted with one integer as a toast.
void showLevelErr(int id, int value);

// Reward description: prefix, then text 53303 with tenths / 10 and tenths % 10
// (when tenths > 0), text 53320 with first (when > 0), text 53322 with second
// (when > 0), then suffix. out is replaced; returns 1 when anything was written.
int makeDscpStr(std::string& out, int tenths, int first, int second, const char* prefix, const char* suffix);
// The same into a caller's buffer of bufSize bytes, cut at the last whole GBK
// character that fits; a null buffer is left alone and gives 0.
int makeDscpStr(char* buf, size_t bufSize, int tenths, int first, int second, const char* prefix,
                const char* suffix);

// Short local-time text of a Unix time against today's midnight (wall clock of
// the time source): today 51046, yesterday 51047, the day before 51048 (hour and
// minute), any other day 51049 (month, day, hour, minute).
std::string utctime2str(long t);
// utctime2str of a number written as text (decimal, 0x hex or 0 octal).
std::string utc2str(const char* text);

} // namespace GEngine
