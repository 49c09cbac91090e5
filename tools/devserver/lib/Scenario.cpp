/*
 * Reads a scenario from XML and registers its acts with the server as prepared replies. load reads
 * the file and passes the text to parse, which checks the document before keeping it in m_doc;
 * sections, signature values and acts are all read from that one document. Until a parse succeeds,
 * root and section give null and installActs registers nothing.
 */
#include "tools/devserver/lib/Scenario.h"

#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Envelope.h"

#include <fstream>
#include <sstream>
#include <tinyxml.h>

namespace devserver {
namespace {

// The children of an element as XML text, in one line.
std::string innerXml(const TiXmlElement* element) {
    // A null element gives an empty string, so an Act may leave out Result or Root. Each child
    // gets its own printer, with indent and line breaks emptied to keep the text in one line.
    std::string out;
    if (!element) return out;
    for (const TiXmlNode* child = element->FirstChild(); child; child = child->NextSibling()) {
        TiXmlPrinter printer;
        printer.SetIndent("");
        printer.SetLineBreak("");
        child->Accept(&printer);
        out += printer.Str();
    }
    return out;
}

// A missing attribute and one that is not a number both give the fallback. e must not be null.
int intAttribute(const TiXmlElement* e, const char* name, int fallback) {
    int value = fallback;
    return e->QueryIntAttribute(name, &value) == TIXML_SUCCESS ? value : fallback;
}

Reply replyOf(const TiXmlElement* act, int id) {
    Envelope envelope(id, intAttribute(act, "code", kCodeSuccess));
    // An empty Dscp sets an empty text, while a missing one leaves the envelope's own.
    if (const TiXmlElement* dscp = act->FirstChildElement("Dscp")) envelope.dscp(dscp->GetText() ? dscp->GetText() : "");
    envelope.result(innerXml(act->FirstChildElement("Result")));
    envelope.root(innerXml(act->FirstChildElement("Root")));
    Reply reply = envelope.reply();
    // These settings belong to the transport, not the envelope, so they are applied to the
    // finished reply.
    reply.status = intAttribute(act, "status", 200);
    reply.delayMs = intAttribute(act, "delay", 0);
    if (intAttribute(act, "chunked", 0) != 0) reply.chunk();
    const char* encoding = act->Attribute("encoding");
    // Any other value, "asked" included, leaves the encoding the envelope's reply came with.
    if (encoding && std::string(encoding) == "gzip") reply.gzip();
    if (encoding && std::string(encoding) == "identity") reply.identity();
    return reply;
}

} // namespace

Scenario::Scenario() = default;
// Defined here, where TiXmlDocument is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
Scenario::~Scenario() = default;

bool Scenario::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        m_error = "cannot read the scenario " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!parse(text.str())) {
        m_error = path + ": " + m_error;
        return false;
    }
    return true;
}

bool Scenario::parse(const std::string& text) {
    // Parsed into a local document, so a failed parse leaves the scenario loaded before it in
    // place and changes only m_error.
    auto doc = std::make_unique<TiXmlDocument>();
    doc->Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (doc->Error()) {
        m_error = std::string("not XML: ") + doc->ErrorDesc() + " at row " + std::to_string(doc->ErrorRow());
        return false;
    }
    const TiXmlElement* root = doc->RootElement();
    if (!root || root->ValueStr() != "Scenario") {
        m_error = "the root element is not Scenario";
        return false;
    }
    // Checking every id now lets installActs read them without testing the result.
    for (const TiXmlElement* act = root->FirstChildElement("Act"); act; act = act->NextSiblingElement("Act")) {
        int id = 0;
        if (act->QueryIntAttribute("id", &id) != TIXML_SUCCESS) {
            m_error = "an Act without a numeric id at row " + std::to_string(act->Row());
            return false;
        }
    }
    m_doc = std::move(doc);
    m_error.clear();
    return true;
}

const TiXmlElement* Scenario::root() const { return m_doc ? m_doc->RootElement() : nullptr; }

const TiXmlElement* Scenario::section(const char* name) const {
    const TiXmlElement* r = root();
    return r ? r->FirstChildElement(name) : nullptr;
}

SignatureRule Scenario::signatureRule(const SignatureRule& base) const {
    // Starts from base, so a missing Signature element or attribute keeps the value given there.
    SignatureRule rule = base;
    if (const TiXmlElement* s = section("Signature")) {
        rule.loginParam = intAttribute(s, "login", rule.loginParam);
        rule.gameParam = intAttribute(s, "game", rule.gameParam);
        rule.required = intAttribute(s, "required", rule.required ? 1 : 0) != 0;
    }
    return rule;
}

void Scenario::installActs(DevServer& server) const {
    const TiXmlElement* r = root();
    if (!r) return;
    for (const TiXmlElement* act = r->FirstChildElement("Act"); act; act = act->NextSiblingElement("Act")) {
        int id = 0;
        act->QueryIntAttribute("id", &id);
        // The reply is built once, at installation; every request the handler answers gets a copy
        // of it. One-shot replies are queued in file order because the loop runs in that order.
        Reply reply = replyOf(act, id);
        if (intAttribute(act, "once", 0) != 0)
            server.script(id, reply);
        else
            server.setHandler(id, [reply](const RecordedRequest&) { return reply; });
    }
}

} // namespace devserver
