#pragma once
#include <cstdint>
#include <string>
#include <tinyxml.h>

// Reading helpers shared by every XML parser of the game: configuration files and
// server replies. Every one accepts a null element. Numbers read like atol: leading
// blanks and sign, then the leading digits; wider values keep their low 32 bits, so
// unsigned ids above INT_MAX survive a round trip through int.
namespace GEngine {

// Text of the first child element `name` as a decimal integer; def when the child
// is missing or has no text.
int getElementInt(const TiXmlElement* parent, const char* name, int def);
// The child's text as an unsigned 64-bit decimal; def when missing or empty.
uint64_t getElementInt64(const TiXmlElement* parent, const char* name, uint64_t def);
// The child's text as a signed 64-bit decimal (microblog ids); def when missing,
// empty, not a number or out of range.
int64_t getElementSignedInt64(const TiXmlElement* parent, const char* name, int64_t def);
// The child's text; null when the name is null or the child is missing or empty.
const char* getElementText(const TiXmlElement* parent, const char* name);
// As getElementText; present tells whether the child exists at all.
const char* getElementTextJudgeTag(const TiXmlElement* parent, const char* name, bool& present);
// Assigns the child's text to out only when there is one.
bool getElementText(const TiXmlElement* parent, const char* name, std::string& out);

// getElementInt into a field whose stored value is the default, so a missing
// child leaves it unchanged (the "kept" default of the reply parsers).
template <class T>
void keepElementInt(const TiXmlElement* parent, const char* name, T& field) {
    field = static_cast<T>(getElementInt(parent, name, static_cast<int>(field)));
}

// Attribute as a decimal integer; def when absent.
int getAtrributeInt(const TiXmlElement* element, const char* name, int def);
// Assigns the attribute to out when it exists; true then.
bool getAtrributeText(const TiXmlElement* element, const char* name, std::string& out);

// Integer value of a text as atol reads it, without atol's overflow behaviour.
int textToInt(const char* text);

// Parses GBK (or ASCII) XML. The encoding is forced to legacy so that neither a
// declaration without an encoding nor one naming UTF-8 reinterprets GBK bytes.
// False on a parse error.
bool parseXmlText(TiXmlDocument& doc, const char* text);
// Reads one entry of the configuration pack and parses it as above. False (with
// the reason) when the entry is missing or does not parse.
bool parseCfgXml(TiXmlDocument& doc, const std::string& packPath, const std::string& entryName,
                 std::string* error = nullptr);

} // namespace GEngine
