/*
 * Renders the client frame by frame and, while m_bEnter is set and m_enteredAt is negative, first
 * works the news screen's enter button with mouse events sent to m_client. The lookups find their
 * widgets under the data pool lock and return plain coordinates, so no widget pointer outlives the
 * lock. m_pressX and m_pressY carry a press into the next frame, and m_bClosingGift tells which
 * button it was on.
 */
#include "startup/ClientGame.h"

#include "FzClient/FzClient.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/dialog/CLoginGiftFrame.h"
#include "FzClient/messFrame/CNewsFrame.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {
// The enter button of the news screen (its fourth kind button).
constexpr int kEnterButton = 3;
}

// Writes x and y only on success. A visible waiting view counts as no button, so nothing is
// pressed behind it.
bool ClientGame::enterButtonAt(int& x, int& y) const {
    CAutoLock lock(&CDataPool::s_critSec);
    CUIManager* ui = CUIManager::getInstance();
    if (!ui || !ui->getContentView()) return false;
    if (CFrame* waiting = ui->getWaitingView(); waiting && waiting->isVisible()) return false;
    CView* view = ui->getContentView()->findViewById(NavigateAction::VIEW_ID_NEWS_LIST);
    CNewsFrame* news = dynamic_cast<CNewsFrame*>(view);
    CButton* enter = news && news->isVisible() ? news->getKindButton(kEnterButton) : nullptr;
    if (!enter || !enter->isVisible()) return false;
    return centreOf(enter, x, y);
}

// The view must not be null; one without area fails and leaves x and y alone. With a client height
// of 480, y1 = 20 and y2 = 60 give y = 480 - 40 = 440.
bool ClientGame::centreOf(const CView* view, int& x, int& y) const {
    const Rect& r = view->getAbsoluteRect();
    if (r.getWidth() <= 0 || r.getHeight() <= 0) return false;
    x = (r.x1 + r.x2) / 2;
    // The UI's origin is the bottom left.
    y = m_client.getHeight() - (r.y1 + r.y2) / 2;
    return true;
}

// True means the gift is showing, even when its close button cannot be pressed; x is then -1 and
// frame() just tries again next time.
bool ClientGame::loginGiftAt(int& x, int& y) const {
    CAutoLock lock(&CDataPool::s_critSec);
    CUIManager* ui = CUIManager::getInstance();
    CView* content = ui ? ui->getContentView() : nullptr;
    auto* gift = dynamic_cast<CLoginGiftFrame*>(content ? content->getChildViewById(NavigateAction::VIEW_ID_LOGIN_GIFT)
                                                        : nullptr);
    if (!gift || !gift->isVisible()) return false;
    x = -1;
    CButton* close = gift->getCloseBtn();
    if (close && close->isVisible() && !centreOf(close, x, y)) x = -1;
    return true;
}

int ClientGame::frame() {
    ++m_frames;
    if (m_bEnter && m_enteredAt < 0) {
        // Down in one frame, up in the next, as a finger would.
        int giftX = -1, giftY = -1;
        // A press is pending, so release it at the same point. Closing a gift in frames 10 and 11
        // clears the point, so frame 12 searches afresh; releasing the enter button sets
        // m_enteredAt, which ends the search.
        if (m_pressX >= 0) {
            m_client.ProcessMouseUpDown(0, 1, m_pressX, m_pressY);
            if (m_bClosingGift)
                m_pressX = m_pressY = -1;
            else
                m_enteredAt = m_frames;
            m_bClosingGift = false;
        } else if (loginGiftAt(giftX, giftY)) {
            // The gift holds the touches until it is closed.
            if (giftX >= 0) {
                m_pressX = giftX;
                m_pressY = giftY;
                m_bClosingGift = true;
                m_client.ProcessMouseUpDown(0, 0, m_pressX, m_pressY);
            }
        } else if (enterButtonAt(m_pressX, m_pressY)) {
            m_client.ProcessMouseUpDown(0, 0, m_pressX, m_pressY);
        } else {
            m_pressX = m_pressY = -1;
        }
    }
    return m_client.RenderScene();
}

void ClientGame::touchDown(int x, int y) { m_client.ProcessMouseUpDown(0, 0, x, y); }
void ClientGame::touchMove(int x, int y) { m_client.ProcessMouseMove(x, y); }
void ClientGame::touchUp(int x, int y) { m_client.ProcessMouseUpDown(0, 1, x, y); }

void ClientGame::resetCode() { m_client.resetRetCode(0); }

} // namespace GEngine
