/*
 * Shows the facts of one kind as lines of text, together with what the match level in the chosen
 * ranch's animal data brings. The text views are created in the constructor, laid out in onCreate
 * and filled by updataItemState. The ranch has to be set before the kind, because setRanch alone
 * redraws nothing. The own or visited ranch and the match level together decide whether the
 * produce lines, the hint and which match text appear.
 */
#include "FzClient/animalList/CGeniusGraphState.h"

#include "FzClient/animalList/AtlasRules.h"
#include "FzClient/animalList/DialogParts.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

constexpr int kSeasonsText = 53085;
constexpr int kStarText = 53086;
constexpr int kSeasonTimeText = 53088;
constexpr int kProductText = 53089;
constexpr int kGoldText = 53090;
constexpr int kExpText = 53091;

constexpr int kMatchColour = 0x6030B0;   // (96, 48, 176)
constexpr int kNameFont = 12;
constexpr int kFont = 10;
constexpr int kLineWidth = 140;
constexpr int kLineHeight = 14;
constexpr int kNameHeight = 18;
constexpr int kHintHeight = 60;
constexpr int kMatchHeight = 45;

// A one-line value text, the value from character `from` on in the second colour.
CTextView* valueLine(CTextView* line, int width, int from) {
    // The line is handed back so that the caller can chain its layout rule onto the call.
    line->setSize(width, kLineHeight);
    line->setFontSize(kFont);
    line->setTextViewStyle(CTextView::STYLE_SINGLE_LINE | CTextView::STYLE_LEFT);
    line->setTextColor(dialogparts::kValueColour);
    line->set2ndColor(from, dialogparts::kValueNumberColour);
    return line;
}

} // namespace

// The views exist from here on, so the getters never return null, even before onCreate has placed
// anything.
CGeniusGraphState::CGeniusGraphState()
    : m_pName(new CTextView(1)), m_pSeasons(new CTextView(1)), m_pStar(new CTextView(1)),
      m_pSeasonTime(new CTextView(1)), m_pGold(new CTextView(1)), m_pExp(new CTextView(1)),
      m_pProduct(new CTextView(1)), m_pMatch(new CTextView(3)), m_pHint(new CTextView(4)) {
    setSize(kWidth, kHeight);
}

void CGeniusGraphState::onCreate() {
    m_pName->setSize(kWidth, kNameHeight);
    m_pName->setFontSize(kNameFont);
    m_pName->setFontStyle(FONT_STYLE_BOLD);
    m_pName->setTextColor(dialogparts::kValueColour);
    m_pName->setTextViewStyle(CTextView::STYLE_SINGLE_LINE | CTextView::STYLE_LEFT);
    m_pName->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_PARENT_LEFT, this);
    addChild(m_pName, 0, 0, false);

    valueLine(m_pSeasons, 75, 4)->getLayoutParams()->addRule(RULE_BELOW, m_pName);
    m_pSeasons->getLayoutParams()->addRule(RULE_PARENT_LEFT, this);
    addChild(m_pSeasons, 0, 0, false);
    valueLine(m_pStar, 70, 4)->getLayoutParams()->addRule(RULE_BELOW, m_pName);
    m_pStar->getLayoutParams()->addRule(RULE_RIGHT_OF, m_pSeasons);
    addChild(m_pStar, 0, 0, false);

    // Each line hangs below the one before it, so the order of the entries is the order on screen.
    // Moving an entry means changing the anchors of its neighbours too.
    const struct {
        CTextView* line;
        int from;
        CView* below;
    } column[] = {{m_pSeasonTime, 5, m_pSeasons}, {m_pProduct, 4, m_pSeasonTime}, {m_pGold, 6, m_pProduct},
                  {m_pExp, 5, m_pGold}};
    for (const auto& c : column) {
        valueLine(c.line, kLineWidth, c.from)->getLayoutParams()->addRule(RULE_BELOW, c.below);
        c.line->getLayoutParams()->addRule(RULE_PARENT_LEFT, this);
        addChild(c.line, 0, 0, false);
    }

    // The hint stands where product, gold and experience stand, which it replaces.
    m_pHint->setSize(kLineWidth, kHintHeight);
    m_pHint->setFontSize(kFont);
    m_pHint->setTextViewStyle(CTextView::STYLE_MULTI_LINE | CTextView::STYLE_LEFT);
    m_pHint->setTextColor(dialogparts::kValueColour);
    m_pHint->getLayoutParams()->addRule(RULE_BELOW, m_pSeasonTime);
    m_pHint->getLayoutParams()->addRule(RULE_PARENT_LEFT, this);
    m_pHint->setVisible(false);
    addChild(m_pHint, 0, 0, false);

    // The match text is anchored to the bottom, apart from the column above. The name (18) and two
    // lines (14 each) put the hint's top at 46 and its end at 106, while this text starts at 190 -
    // 45 = 145. Larger heights must keep that gap.
    m_pMatch->setSize(kWidth, kMatchHeight);
    m_pMatch->setFontSize(kFont);
    m_pMatch->setTextViewStyle(CTextView::STYLE_MULTI_LINE | CTextView::STYLE_LEFT);
    m_pMatch->setTextColor(kMatchColour);
    m_pMatch->getLayoutParams()->addRule(RULE_PARENT_BOTTOM | RULE_PARENT_LEFT, this);
    addChild(m_pMatch, 0, 0, false);
}

// The ranch falls back to the own one as well, so a caller showing a visited ranch must call
// setRanch again before the next updataItemState.
void CGeniusGraphState::uiStateReset() {
    m_nKindId = 0;
    m_eWhose = WHOSE_OWN_RANCH;
}

void CGeniusGraphState::updataItemState(uint32_t kindId) {
    // Stored before the lookup, so getKindId returns the requested id even when the base data
    // lacks it and the old texts remain.
    m_nKindId = kindId;
    CDataPool* pool = CDataPool::getInsance();
    const tag_base_animal_info* kind = pool->valueBaseAnimalById(kindId);
    if (!kind) return;
    const bool own = m_eWhose == WHOSE_OWN_RANCH;
    const AnimalData& animals = pool->getAnimalData(m_eWhose);
    // The match level and the match bonus are looked up by the kind's nMask, not by its Id; mixing
    // the two would read another kind's values.
    const int slot = static_cast<int>(kind->nMask);
    const int level = animals.getMatchLevel(slot);

    m_pName->setText(kind->Name);
    // The number shown is one less than the stored maximum: a MaxSeason of 4 shows 3.
    m_pSeasons->setText(getFmtStr(kSeasonsText, kind->MaxSeason - 1));
    m_pStar->setText(getFmtStr(kStarText, kind->Star));
    // Whole division, so a rest below 60 is dropped: 150 shows 2.
    m_pSeasonTime->setText(getFmtStr(kSeasonTimeText, kind->SeasonTime / 60));
    m_pProduct->setText(getFmtStr(kProductText, kind->Product));
    m_pGold->setText(getFmtStr(kGoldText, kind->Gold));
    m_pExp->setText(getFmtStr(kExpText, kind->Exp));

    // The produce lines and the hint share the same place, so both decisions use the same ranch
    // and level. The visibility is set on every update, because the previous kind may have left
    // the other choice on screen.
    const bool produce = atlasrules::showsProduce(own, level);
    m_pProduct->setVisible(produce);
    m_pGold->setVisible(produce);
    m_pExp->setVisible(produce);
    const std::string hint = atlasrules::levelHint(own, level);
    m_pHint->setText(hint);
    m_pHint->setVisible(!hint.empty());
    m_pMatch->setText(atlasrules::matchText(own, level, kind->nEarth, animals.getMatchAdd(slot)));
}

} // namespace GEngine
