/*
 * Feeds the store's tabbed goods grid from the package data held in the client's pool. The
 * overrides tell the tab base whether a kind's list was already requested, how to request it, and
 * how to draw it. A request carries its kind in a CStoreDelegate, so the reply shows the kind that
 * was asked for.
 */
#include "FzClient/storeFrame/CStoreItemFrame.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzClient/storeFrame/StoreGridFrame.h"
#include "FzClient/storeFrame/StoreRules.h"
#include "FzClient/storeFrame/StoreViews.h"

namespace GEngine {

namespace {

const CStoreItemFrame::Tab kTabs[] = {
    {PACK_ACT_EGG, 8114, 8115},      {PACK_ACT_FEED, 8120, 8121},    {PACK_ACT_TOOL, 8108, 8109},
    {PACK_ACT_DECORATE, 8122, 8123}, {PACK_ACT_PRODUCT, 8106, 8107},
};

} // namespace

CStoreItemFrame::CStoreItemFrame() : CKindTabFrame(kTabs) {}

CStoreItemFrame::~CStoreItemFrame() = default;

void CStoreItemFrame::onCreate() { placeTabsAndGrid(12); }

bool CStoreItemFrame::listIsIn(e_package_act kind) const {
    return CDataPool::getInsance()->m_packageInfo.isPackActRequest(kind);
}

void CStoreItemFrame::askForList(e_package_act kind) {
    CDataPool* pool = CDataPool::getInsance();
    auto* request = new RanchInfoRequest(pool->getLoginUserId(), RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH);
    request->setDelegate(new CStoreDelegate(kind));
    request->startPackRequest(kind);
}

void CStoreItemFrame::showOnGrid(e_package_act kind) { getGrid()->updateStoreGrid(kind); }

int CStoreItemFrame::tabOfKind(e_package_act kind) const { return storerules::tabOfKind(kind); }

CStoreItemFrame* CStoreItemFrame::find() {
    return dynamic_cast<CStoreItemFrame*>(storeviews::storePart(storeviews::kItemFrameId));
}

void CStoreDelegate::didReceviePackage(PackageInfo&) {
    // The frame is looked up when the reply arrives, since the store may have closed after the
    // request went out.
    CStoreItemFrame* frame = CStoreItemFrame::find();
    if (!frame || !storeviews::storeOnTop()) return;
    // A reply for another kind drops the old page and selection first; the reset also returns the
    // grid to eggs, so the update must follow it.
    if (m_eKind != frame->getCurKind()) frame->getGrid()->uiStateReset();
    frame->updateStoreGrid(m_eKind);
}

} // namespace GEngine
