#pragma once
#include "tools/devserver/lib/Reply.h"
#include "tools/devserver/lib/ServerTexts.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class TiXmlElement;

namespace devserver {

struct RecordedRequest;
class Scenario;

// The ranches of a scenario and how the ranch-information act (1088) answers
// from them. In the scenario file (UTF-8), one element per ranch:
//
//   <Ranch uid="20001">
//     <Result><IsFri>1</IsFri><BBS>http://..</BBS></Result>  next to the sections
//     <LScene stt="3" mode="1">..</LScene>   the ranch's own sections:
//     <VScene stt="3" mode="1">..</VScene>     LScene, VScene, Anml, PrvMsg, DynMsg
//     <Anml stt="4" mode="1"><Item>..</Item>..</Anml>
//     <PrvMsg stt="2"><Item>..</Item></PrvMsg>
//     <DynMsg stt="2">..</DynMsg>
//     <Brd stt="2" check="7">..</Brd>          the player's sections, answered to
//     <SysMsg stt="2" check="3">..</SysMsg>     requests this user sends: Brd,
//     <NewsMsg stt="2" check="5">..</NewsMsg>   SysMsg, NewsMsg, Pack, Mkt, Task,
//     <Pack stt="6" mode="1"><Egg>..</Egg><Feed>..</Feed></Pack>   Fri, Msg
//     <Mkt stt="3"><Egg>..</Egg></Mkt>
//     <Task stt="2"/>
//     <Fri stt="2"><I><U>20002</U><R>9</R></I></Fri>
//     <Msg id="N1"><Item>..</Item></Msg>
//   </Ranch>
//
// The children of a section are the reply's own elements, copied as written.
// A request names the ranch with "FarmID" (else its "UID") and the player with
// "UID". A section goes out when its key is in the query with a stamp other
// than the scenario's, or with 1, the stamp a client sends for a section it
// never received (for Msg: an "MsgID" neither empty, as a client leaves it
// once it took the notices, nor the scenario's id; for Task: whenever its key
// is there, as the key names the list asked for); it then carries
// <Stt>, the check stamp (<SttBrdCheck> and the like) and <Mode> when the
// scenario gives them, then its children. Pack and Mkt carry the kinds the
// query names ("Egg"=1, ...), every kind when it names none. A ranch the
// scenario does not hold is answered with code 90001.
class RanchScenario {
public:
    // One section as the scenario describes it.
    struct Section {
        std::string name;
        std::string stamp;     // "" when the scenario gives none
        std::string check;     // check stamp, for Brd, SysMsg and NewsMsg
        std::string mode;
        std::string id;        // Msg: the notice id
        std::vector<std::pair<std::string, std::string>> children;  // element name, XML text
    };
    struct Ranch {
        unsigned uid = 0;
        std::string resultXml;  // extra elements of Result
        std::map<std::string, Section> sections;
    };

    // Reads every Ranch of the scenario; false with error() for a Ranch without
    // a numeric uid or a section the act does not know.
    bool load(const Scenario& scenario);
    bool load(const TiXmlElement* scenarioRoot);
    const std::string& error() const { return m_error; }
    bool empty() const { return m_ranches.empty(); }
    const Ranch* ranch(unsigned uid) const;
    Ranch* ranch(unsigned uid);

    // The reply's Result children for a request, or false (and why) when the
    // ranch asked for is not in the scenario.
    bool resultFor(const RecordedRequest& request, std::string& resultXml, ServerTexts::Text& why) const;
    // The whole reply in the game's envelope (act as requested).
    Reply answer(const RecordedRequest& request) const;
    // The next poll times every answer carries (the client's pollers start from
    // them); 0 or less leaves them out.
    void setEventTimes(int own, int frid) {
        m_ownEventTime = own;
        m_fridEventTime = frid;
    }

private:
    std::map<unsigned, Ranch> m_ranches;
    std::string m_error;
    int m_ownEventTime = 0;
    int m_fridEventTime = 0;
};

} // namespace devserver
