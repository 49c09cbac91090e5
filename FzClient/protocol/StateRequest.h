#pragma once
#include "FzClient/data/WhoseRanch.h"
#include "FzClient/protocol/IRanchRequest.h"

namespace GEngine {

struct DataState;
class StateDelegate;

// The state poll (act 1081): the server's current change stamps of one ranch.
// Every stamp that differs from the one stored is told to the delegate; the
// stamps themselves are stored by the ranch-information reply that follows.
class StateRequest : public IRanchRequest {
public:
    // Seconds until the next poll after a failed one.
    static constexpr int kRetrySeconds = 60;
    // Longest notice id kept, in GBK bytes with the terminator.
    static constexpr unsigned kMsgIdBytes = 3072;

    // For the visited ranch adds "FarmID" with the visited user's id. No waiting
    // view. Takes the game lock to read it.
    explicit StateRequest(e_whose_ranch whose);
    ~StateRequest() override;

    // Takes the delegate (a replaced one is deleted).
    void setDelegate(StateDelegate* delegate);
    e_whose_ranch whose() const { return m_eWhose; }

    // Compares a reply's stamps under result with state and tells the delegate
    // (null: only the notice id is taken). Under the game lock.
    static void compareStamps(const TiXmlElement* result, e_whose_ranch whose, DataState& state,
                              StateDelegate* delegate);

    void didParseXml(TiXmlElement* result, e_act_code act, unsigned int uid, std::string& session) override;
    // The ranch now shown is polled again in a minute; the broken-network box shows.
    void didFailWithError(const CHttpMethod* method, eHttpError error, const char* text) override;
    // A bad poll reply is silent.
    void xmlBaseFormatError(const char* text) override;
    void didRequestError(e_error_code code, const char* text) override;

private:
    e_whose_ranch m_eWhose;
    StateDelegate* m_pDelegate = nullptr;
};

} // namespace GEngine
