/*
 * Collects a reply's parts in two strings, one for the root and one for Result, and joins them
 * only in text(). Setters can therefore be called in any order, while parts of the same string
 * keep the order they were added in. reply() wraps the text and carries the code along.
 */
#include "tools/devserver/lib/Envelope.h"

#include <tinyxml.h>

#include "tools/respack/lib/XmlText.h"

namespace devserver {

Envelope::Envelope(int act, int code) : m_act(act), m_code(code) {}

Envelope::Envelope(int act, const ServerTexts::Text& refusal) : Envelope(act, refusal.code()) { dscp(refusal); }

// A second call replaces the text, where result() and root() append. The flag lets an empty text
// still produce its element.
Envelope& Envelope::dscp(const std::string& text) {
    m_dscp = text;
    m_hasDscp = true;
    return *this;
}

Envelope& Envelope::result(const std::string& xml) {
    m_result += xml;
    return *this;
}

Envelope& Envelope::root(const std::string& xml) {
    m_root += xml;
    return *this;
}

Envelope& Envelope::session(const std::string& session, const std::string& skey) {
    return root(element("Session", session) + element("SKey", skey));
}

Envelope& Envelope::uid(long long uid) { return root(element("UId", uid)); }

Envelope& Envelope::eventTime(int own, int frd) {
    return root(element("EventTime", own) + element("uFrdTime", frd));
}

Envelope& Envelope::withoutAct() {
    m_withAct = false;
    return *this;
}

std::string Envelope::text() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tillora>";
    if (m_withAct) out += element("Act", m_act);
    out += m_root;
    out += "<Result><Error>" + element("Code", m_code) + "</Error>";
    if (m_hasDscp) out += element("Dscp", m_dscp);
    out += m_result;
    out += "</Result></Tillora>\n";
    return out;
}

Reply Envelope::reply() const {
    Reply r = Reply::raw(text());
    r.resultCode = m_code;
    return r;
}

std::string element(const std::string& name, const std::string& text) {
    return "<" + name + ">" + respack::xmlEscape(text) + "</" + name + ">";
}

std::string element(const std::string& name, long long value) { return element(name, std::to_string(value)); }

// TiXmlPrinter indents and breaks lines unless both are set empty. A null node gives an empty
// string.
std::string xmlText(const TiXmlNode* node) {
    if (!node) return std::string();
    TiXmlPrinter printer;
    printer.SetIndent("");
    printer.SetLineBreak("");
    node->Accept(&printer);
    return printer.Str();
}

} // namespace devserver
