/*
 * Puts a preview over the player's ranch and takes it down again. previewOrnm and previewTrack
 * each set the mode and call begin, which swaps the top screen for this frame; then one changes
 * the ranch through CDataPool and the other adds a picture here. The return button's listener
 * leads to stopPreview, which undoes what m_nMode names, so the mode has to match what was last
 * put up. The way back reads the player's own scene and totem from getCurSceneInfo.
 */
#include "FzClient/shopFrame/PreviewFrame.h"

#include "FzClient/CCamera.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/base/CUIDeferredList.h"

namespace GEngine {

namespace {

const int kReturnSize = 48;

void picking(bool on) {
    if (CCamera* camera = CCamera::peekInstance()) camera->setPickable(on);
}

void showTop(bool shown) {
    if (QvFrame* top = NavigateAction::topQvFrame()) top->setVisible(shown);
}

} // namespace

PreviewFrame::PreviewFrame() : m_pReturn(nullptr), m_nMode(PREVIEW_TRACK) {
    setVisible(false);
}

void PreviewFrame::onCreate() {
    m_pReturn = NavigateAction::createCommBtn(kReturnTexture);
    m_pReturn->setMouseDownTexture(kReturnPressed, true, std::string());
    m_pReturn->setId(kReturnId);
    m_pReturn->setSize(kReturnSize, kReturnSize);
    CUIRelativeLayoutParams* lp = m_pReturn->getLayoutParams();
    lp->setMargin(0, 0, 4, 10);
    lp->addRule(RULE_PARENT_RIGHT | RULE_PARENT_BOTTOM, this);
    m_pReturn->addMouseListener(new PreviewReturn(this));
    addChild(m_pReturn, 0, 0, true);
}

void PreviewFrame::begin() {
    showTop(false);
    setVisible(true);
    setPassThrough(true);
    bringToTop();
    picking(false);
}

// An unknown id or another type changes nothing on the ranch, but the preview is open by then and
// the return button still closes it. A totem is set by its Model, a scene by its id.
void PreviewFrame::previewOrnm(unsigned decorationId) {
    m_nMode = PREVIEW_ORNM;
    begin();
    CDataPool* pool = CDataPool::getInsance();
    const tag_base_scene_info* scene = pool->valueBaseSceneById(decorationId);
    if (!scene) return;
    if (scene->Type == SCENE_TYPE_TOTEM)
        pool->setTutengById(scene->Model);
    else if (scene->Type == SCENE_TYPE_SCENE)
        pool->setSceneById(static_cast<int>(decorationId));
}

void PreviewFrame::previewTrack(unsigned textureId) {
    m_nMode = PREVIEW_TRACK;
    begin();
    // Without this, a second track preview before a return would leave two pictures with the same
    // id.
    stopPreviewTrack();
    CView* track = new CView();
    track->setId(kTrackPictureId);
    track->setSize(kTrackSize, kTrackSize);
    track->setAlpha(1.0f);
    track->setTextureId(static_cast<int>(textureId), std::string());
    track->setPassThrough(true);
    track->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, this);
    addChild(track, 0, 0, false);
}

void PreviewFrame::stopPreviewTrack() {
    if (CView* track = getChildViewById(kTrackPictureId)) {
        track->Detach();
        CUIDeferredList::retire(track);
    }
}

void PreviewFrame::stopPreviewOrnm() {
    CDataPool* pool = CDataPool::getInsance();
    const tag_scene_info& own = pool->getCurSceneInfo();
    pool->setSceneById(static_cast<int>(own.uSceneID));
    // The scene puts the stored totem record up again; the id decides when they differ.
    const tag_base_scene_info* totem = pool->valueBaseSceneById(own.uTotemID);
    // Without a base record for the totem id there is no totem to put back, so the node goes, and
    // a previewed totem with it.
    if (totem)
        pool->setTutengById(totem->Model);
    else
        pool->removeSceneNodeById(CDataPool::kTotemNodeId);
}

void PreviewFrame::stopPreview() {
    picking(true);
    if (m_nMode == PREVIEW_TRACK)
        stopPreviewTrack();
    else
        stopPreviewOrnm();
    setVisible(false);
    showTop(true);
}

void PreviewReturn::mouseClicked(const CUIMouseEvent&) {
    if (m_pFrame) m_pFrame->stopPreview();
}

} // namespace GEngine
