// Game-server replies are bytes from the network: any of them goes through the
// envelope's checks and the common sections without a crash, and only a
// well-formed success of the request's act reaches the family.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FzClient/ClientScreens.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/protocol/IRanchRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "fuzz/FuzzSaveFolder.h"
#include "fuzz/FuzzSeeds.h"

using namespace GEngine;

namespace {

const e_act_code kAct = static_cast<e_act_code>(3503);

class FuzzRequest : public IRanchRequest {
public:
    FuzzRequest() : IRanchRequest(kAct) {}
    void didParseXml(TiXmlElement* result, e_act_code act, unsigned int, std::string&) override {
        if (!result || act != kAct) __builtin_trap();
        ++parsed;
    }
    int parsed = 0;
};

// An element's number as the replies read numbers (textToInt: atol's rule, the
// low 32 bits); 0 for a missing element or text.
int numberOf(const TiXmlElement* parent, const char* name) {
    const TiXmlElement* child = parent ? parent->FirstChildElement(name) : nullptr;
    return child ? textToInt(child->GetText()) : 0;
}

// Whether the reply is a success of the act, decided from the document TinyXML
// makes of the bytes (up to the first NUL, as the request reads them), not from
// the bytes: TinyXML drops what it cannot read, "1000&0" is the text "10000".
bool isSuccessOfTheAct(const std::string& bytes) {
    TiXmlDocument doc;
    doc.Parse(bytes.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    const TiXmlElement* root = doc.Error() ? nullptr : doc.RootElement();
    if (!root || std::string(root->Value()) != "Tillora") return false;
    const TiXmlElement* result = root->FirstChildElement("Result");
    return result && numberOf(result->FirstChildElement("Error"), "Code") == 10000 &&
           numberOf(root, "Act") == kAct;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tillora::fuzz::FuzzSaveFolder::pool();
    // A success is seen by its reply stamp, which the client's link keeps.
    static const bool linked = (installClientScreens(), true);
    (void)linked;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    FuzzRequest request;
    request.didReceiveData(nullptr, const_cast<char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
    int before;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        before = NavigateAction::s_nFrameStt;
    }
    request.didFinishLoading(nullptr);
    CAutoLock lock(&CDataPool::s_critSec);
    const bool success = NavigateAction::s_nFrameStt != before;
    if (request.parsed != (success ? 1 : 0)) __builtin_trap();
    if (success != isSuccessOfTheAct(bytes)) __builtin_trap();
    return 0;
}

extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Tillora><Act>3503</Act>";
    out->push_back(head + "<Session>s</Session><SKey>k</SKey><UId>20001</UId><EventTime>90</EventTime>"
                          "<PayChannel><Open>1</Open></PayChannel><Result><Error><Code>10000</Code></Error>"
                          "<SendNewsMsg>\xE4\xBD\xA0</SendNewsMsg><Login><Num>1</Num><Day>2</Day></Login>"
                          "<Help><Dscp>h</Dscp></Help></Result></Tillora>");
    out->push_back(head + "<Result><Error><Code>10000</Code></Error><Visit><VisitID>7</VisitID><Lead>0</Lead>"
                          "<Step>3</Step><Phase>2</Phase><StepList><Item><Phase>2</Phase><List>3,,5</List></Item>"
                          "</StepList></Visit><Task><Item><ID>1</ID><T>7</T><M>m</M><L>3</L><C>c</C><R>r</R>"
                          "<SM>1</SM><V>1211</V></Item><Item><ID>2</ID><T>-1</T></Item></Task></Result></Tillora>");
    out->push_back(head + "<Result><Error><Code>90001</Code></Error><Dscp>busy</Dscp></Result></Tillora>");
    out->push_back(head + "<Result><Error><Code>20001</Code></Error></Result></Tillora>");
    // TinyXML drops the "&" of an entity it does not know: the code reads 10000.
    out->push_back(head + "<Result><Error><Code>1000&0</Code></Error></Result></Tillora>");
    // A 10000 elsewhere in the bytes is no success.
    out->push_back(head + "<Result><Error><Code>20001</Code></Error><Dscp>10000</Dscp></Result></Tillora>");
    out->push_back("<Tillora><Act>1001</Act><Result><Error><Code>10000</Code></Error></Result></Tillora>");
}
