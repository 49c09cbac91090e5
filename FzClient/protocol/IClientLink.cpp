#include "FzClient/protocol/IClientLink.h"

namespace GEngine {
namespace {

class CUnlinkedClient : public IClientLink {
public:
    void nextReplyStamp() override { ++m_nStamp; }
    int& ownChangeMask() override { return m_nOwn; }
    int& friendChangeMask() override { return m_nFriend; }
    void syncTopFrame(int) override {}
    void popTopFrame() override {}
    void setReturnCode(int) override {}

private:
    int m_nStamp = 0;
    int m_nOwn = 0;
    int m_nFriend = 0;
};

} // namespace

IClientLink& clientLink() {
    // Never destroyed: a reply may still be applied while the process exits.
    static IClientLink* const unlinked = new CUnlinkedClient;
    return *CInstallSlot<IClientLink>::installedOr(unlinked);
}

} // namespace GEngine
