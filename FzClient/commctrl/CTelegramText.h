#pragma once
#include <string>
#include <vector>

#include "FzCore/ui/CView.h"
#include "FzCore/video/SColorf.h"

namespace GEngine {

class CImageFont;
class CStatic;

// The news ticker: a caption at the left and a strip in which each queued message
// rises into view, rests, then scrolls away to the left. It steps once per drawn
// frame and hides itself when nothing is queued. At most 30 messages wait; a full
// queue gives up its oldest waiting message for a new one.
class CTelegramText : public CView {
public:
    enum eTickerState {
        TICKER_NEXT = 0,
        TICKER_RISING = 1,
        TICKER_RESTING = 2,
        TICKER_SCROLLING = 3,
    };
    static constexpr int kBackgroundTextureId = 8013;
    static constexpr int kMaxMessages = 30;

    CTelegramText();
    ~CTelegramText() override;

    CNode* Copy() override;
    void onCreate() override;
    // Counts the time of the current state, then draws as a view.
    void onDraw(float dt, void* data) override;
    // One ticker step, the layout, and layout pending again (a step every frame).
    void requestLayout(bool withBrothers) override;

    // Queues a message and shows a hidden ticker.
    void AddMessage(const std::string& caption, const std::string& text);
    // Empties the queues and blanks the caption and the text; the running state
    // plays out with nothing to show.
    void clearTelegramText();
    // The step of the current state.
    void prepare();

    int getState() const { return m_state; }
    float getElapsed() const { return m_elapsed; }
    const std::vector<std::string>& getTexts() const { return m_texts; }
    const std::vector<std::string>& getCaptions() const { return m_captions; }
    CImageFont* getTextView() const { return m_pText; }
    CView* getStrip() const { return m_pStrip; }
    CStatic* getCaptionLabel() const { return m_pCaption; }
    // 1 left, 2 right, 4 centred; read by onCreate.
    void setCaptionAlign(int align) { m_captionAlign = align; }
    void setTextColor(const SColorf& color) { m_textColor = color; }

private:
    void removeHead();

    int m_state;
    CImageFont* m_pText;
    CView* m_pStrip;
    float m_scrollSpeed;
    float m_riseSpeed;
    float m_pause;
    float m_elapsed;
    std::vector<std::string> m_texts;
    std::vector<std::string> m_captions;
    CStatic* m_pCaption;
    int m_fontSize;
    int m_fontStyle;
    SColorf m_textColor;
    int m_captionAlign;
    int m_maxMessages;
    // The first entries of the queues are on the strip (picked up and not yet
    // scrolled away or blanked).
    bool m_bHeadOnShow;
};

} // namespace GEngine
