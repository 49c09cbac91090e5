#pragma once
#include "tools/devserver/lib/SignatureRule.h"

#include <map>
#include <memory>
#include <string>

class TiXmlDocument;
class TiXmlElement;

namespace devserver {

class DevServer;

// A scenario file: what the server plays for the run command. UTF-8 XML:
//
//   <Scenario>
//     <Signature login="30" game="2030" required="1"/>
//     <Act id="1088" code="10000" once="0" delay="0" chunked="0"
//          encoding="asked|gzip|identity" status="200">
//       <Dscp>text</Dscp>
//       <Result>...copied into the reply's Result...</Result>
//       <Root>...copied into the reply's root...</Root>
//     </Act>
//     ...sections read by the per-act handlers (a ranch, users)...
//   </Scenario>
//
// All attributes are optional. An Act with once="1" answers one request, in file
// order with the other once-Acts of its id; without it, it answers every request
// of its id that no once-Act took. The salt parts are not in the scenario: they
// come from the settings file, as the client's do.
class Scenario {
public:
    Scenario();
    ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    // False with error() set when the file cannot be read or is not a scenario.
    bool load(const std::string& path);
    bool parse(const std::string& text);
    const std::string& error() const { return m_error; }

    // The root element, for handlers that read sections of their own; null
    // before a successful load.
    const TiXmlElement* root() const;
    // The first child of the root with that name, or null.
    const TiXmlElement* section(const char* name) const;

    // base with the Signature element's values applied.
    SignatureRule signatureRule(const SignatureRule& base) const;
    // Values of the settings file the services take in place of the scenario's
    // (the platform's app id and key); kept beside the document, never saved with it.
    void setSetting(const std::string& name, const std::string& value) { m_settings[name] = value; }
    std::string setting(const std::string& name) const {
        const auto it = m_settings.find(name);
        return it == m_settings.end() ? std::string() : it->second;
    }

    // Registers the Act entries with the server (handlers and one-shot replies).
    void installActs(DevServer& server) const;

private:
    std::unique_ptr<TiXmlDocument> m_doc;
    std::string m_error;
    std::map<std::string, std::string> m_settings;
};

} // namespace devserver
