#pragma once
#include "tools/devserver/lib/Reply.h"
#include "tools/devserver/lib/ResultCodes.h"
#include "tools/devserver/lib/ServerTexts.h"

#include <string>

class TiXmlNode;

namespace devserver {

// Builds one reply in the game's envelope:
//   <?xml version="1.0" encoding="UTF-8"?>
//   <Tillora><Act>..</Act>[Session, SKey, UId, EventTime, uFrdTime, root parts]
//     <Result><Error><Code>..</Code></Error>[<Dscp>..</Dscp>][result parts]</Result>
//   </Tillora>
// Parts are XML text added as they stand; texts given to dscp() and element() are
// escaped. Texts are UTF-8, as the game server sends them.
class Envelope {
public:
    explicit Envelope(int act, int code = kCodeSuccess);
    // A refusal: the text's own code, the text as Dscp.
    Envelope(int act, const ServerTexts::Text& refusal);

    Envelope& dscp(const std::string& text);
    Envelope& dscp(const ServerTexts::Text& text) { return dscp(text.utf8()); }
    // Adds XML inside Result, after Error and Dscp.
    Envelope& result(const std::string& xml);
    // Adds XML inside the root, after Act and the session texts.
    Envelope& root(const std::string& xml);
    Envelope& session(const std::string& session, const std::string& skey);
    Envelope& uid(long long uid);
    Envelope& eventTime(int own, int frd);
    // A reply without Act (the envelope then checks nothing else).
    Envelope& withoutAct();

    int act() const { return m_act; }
    int code() const { return m_code; }
    std::string text() const;
    // The text as a reply with its code logged.
    Reply reply() const;

private:
    int m_act;
    int m_code;
    bool m_withAct = true;
    std::string m_dscp;
    bool m_hasDscp = false;
    std::string m_result;
    std::string m_root;
};

// <name>escaped text</name>
std::string element(const std::string& name, const std::string& text);
std::string element(const std::string& name, long long value);
// A node of a parsed document as XML text on one line.
std::string xmlText(const TiXmlNode* node);

} // namespace devserver
