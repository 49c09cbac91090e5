#pragma once
#include "FzClient/data/BaseTaskData.h"
#include "FzClient/data/DataState.h"
#include "FzClient/data/DataTypes.h"
#include "FzClient/data/WhoseRanch.h"
#include "FzClient/protocol/IRanchRequest.h"
#include "FzClient/protocol/RanchInfoDelegate.h"
#include "FzClient/protocol/RanchUpdateMode.h"

#include <cstdint>

namespace GEngine {

class AnimalData;

// The ranch-information request (act 1088): pulls sections of one ranch's state,
// each asked for with the stamp last received for it, and applies the reply
// section by section into the data pool, in a fixed order, telling the delegate
// after each section and at the end. Every applied section sets its bit in the
// change mask of the ranch the reply is for.
//
// A full load (mode 1) enters the ranch: the current ranch switches to it and
// its per-ranch state is rebuilt before the sections apply. A change pull
// (mode 2) applies what changed since the stamps sent; when the ranch copy it
// was made for holds another ranch by the time the reply comes (the player
// moved on), only the global sections apply.
//
// A section that fails while it applies (a seam or the memory giving out) ends
// the reply there: the sections before it stay applied with their stamps, its
// own and the later stamps stay as they were, and the malformed-reply toast
// shows; the delegate hears no end.
class RanchInfoRequest : public IRanchRequest {
public:
    // Query keys of the section indexes 0 to 15 (e_stt_index).
    static const char* const s_ArrParamName[16];
    // Query keys of the inventory kinds (e_package_act bits 1 to 16, in order).
    static const char* const s_ArrPackParam[5];
    // Query keys of the shop kinds (e_shop_act bits 1 to 16, in order).
    static const char* const s_ArrShopParam[5];
    // The message bits and check bits that travel in pairs.
    static constexpr unsigned kPairedBits = 0x7098;
    // A stamp never received goes out as this (check stamps as kUnknownCheck).
    static constexpr int kUnknownStamp = 1;
    static constexpr int kUnknownCheck = 1000;
    // Task kind whose stamp goes out as kExtraTaskStamp.
    static constexpr int kExtraTaskStamp = 2;

    // Act 1088 for the ranch of farmId into the copy whose, with the waiting view.
    RanchInfoRequest(unsigned int farmId, RanchUpdateMode mode, e_whose_ranch whose);
    ~RanchInfoRequest() override;

    // Hands over the delegate (deleted with the request; may be null).
    RanchInfoRequest* setDelegate(RanchInfoDelegate* delegate);

    // Pulls the sections of the bits (e_stt_bit); a message bit brings its check
    // bit and the other way round.
    void startRequest(unsigned int sections);
    // The inventory, for the kinds given (e_package_act bits), with the own Pack
    // stamp, or as never received (1) while a kind asked for has not arrived.
    void startPackRequest(e_package_act kinds);
    // The shop, for the kinds given (e_shop_act bits), the same way.
    void startShopRequest(e_shop_act kinds);
    // The task section, with the own task stamp as stored.
    void startTaskRequest(e_task_type kind);

    // The pollers' follow-up: a change pull (mode 2) of the sections for the
    // ranch farmId shown on the side whose, without the waiting view. Takes the
    // delegate (may be null); the request runs and deletes itself.
    static void startChangeRequest(unsigned int farmId, e_whose_ranch whose, unsigned int sections,
                                   RanchInfoDelegate* delegate);

    // The sections a reply applies, their pairs completed (the start methods set
    // them); for a reply in hand that this request did not send.
    void setSections(unsigned int sections) { m_nSections = completePairs(sections); }
    unsigned int getSections() const { return m_nSections; }
    unsigned int getFarmId() const { return m_nFarmId; }
    e_whose_ranch getWhose() const { return m_eWhose; }
    RanchUpdateMode getMode() const { return m_eMode; }

    void didParseXml(TiXmlElement* result, e_act_code act, unsigned int uid, std::string& session) override;
    // A full load that cannot reach the server shows the broken-network box;
    // anything else the envelope's toast.
    void didFailWithError(const CHttpMethod* method, eHttpError error, const char* text) override;

    // The section parsers, for every request whose reply carries these sections
    // (RanchReply and MessReply hold them). The farm id and kinds are not used:
    // the copy is chosen by whose, and every kind present is parsed.
    static void parseUserInfo(const TiXmlElement* lscene, unsigned int farmId, e_whose_ranch whose);
    static void parseConstSceneInfo(const TiXmlElement* lscene, unsigned int farmId, e_whose_ranch whose);
    static void parseVolatileSceneInfo(const TiXmlElement* vscene, unsigned int farmId, e_whose_ranch whose);
    static int parseAnimalInfo(const TiXmlElement* anml, unsigned int farmId, e_whose_ranch whose);
    static void updateAnimalInfo(AnimalData& animals, int mode);
    static void parsePackage(const TiXmlElement* pack, e_package_act kinds);
    static void parseShop(const TiXmlElement* mkt, e_shop_act kinds);
    static void parseSpeaker(const TiXmlElement* brd);
    static void parseNews(const TiXmlElement* news);
    static void parseSysMess(const TiXmlElement* sys);
    static void parseLeaveMess(const TiXmlElement* prv, e_whose_ranch whose);
    static void parseDynMess(const TiXmlElement* dyn, e_whose_ranch whose);
    static void parseFri(const TiXmlElement* fri, e_whose_ranch whose);
    static void parseMsg(const TiXmlElement* msg);
    // The list orders, for screens that sort copies of the lists.
    using sortMess = GEngine::sortMess;
    using sortDynMess = GEngine::sortDynMess;

    // The bits with their pairs completed.
    static unsigned int completePairs(unsigned int sections);

    // Entering a ranch, for every reply that loads one whole: the copy whose
    // becomes the ranch shown with farmId, the visited ranch's state is dropped
    // and the scene rebuilt (the visited change mask is the caller's).
    static void enterRanch(CDataPool& pool, e_whose_ranch whose, unsigned int farmId);
    // "BBS" and "Chat" of a reply: the forum and chat page addresses.
    static void parsePageUrls(CDataPool& pool, const TiXmlElement* result);

private:
    // "FarmID" for a ranch that is not the player's own.
    void addFarmId(CDataPool& pool);
    // Entering the ranch: switches the current ranch and rebuilds its state.
    void prepareFullLoad(CDataPool& pool);
    // The sections in their order; throws what a section throws.
    void applySections(CDataPool& pool, TiXmlElement* result);
    // The copy still holds the ranch this reply is for.
    bool holdsRanch(CDataPool& pool) const;

    unsigned int m_nSections = 0;
    int m_nPackKinds = 0;
    int m_nShopKinds = 0;
    unsigned int m_nFarmId;
    RanchInfoDelegate* m_pDelegate = nullptr;
    e_whose_ranch m_eWhose;
    RanchUpdateMode m_eMode;
};

} // namespace GEngine
