/*
 * Answers the day gift's reply in two independent steps: step 256 of the main update, and a toast
 * put together by dayGiftText. Either is skipped when its control or presenter is missing, without
 * holding back the other.
 */
#include "FzClient/messFrame/TaskButtonDelegate.h"

#include <climits>

#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/IErrorPresenter.h"
#include "FzClient/mainFrame/MainUpdateControl.h"

namespace GEngine {

namespace {

// Amounts come unsigned but are passed on as int; without the limit a large one could turn
// negative. 3000000000 becomes 2147483647.
int clampInt(unsigned int v) { return v > static_cast<unsigned>(INT_MAX) ? INT_MAX : static_cast<int>(v); }

} // namespace

std::string TaskButtonDelegate::dayGiftText(unsigned int exp, unsigned int gold, unsigned int qvB,
                                            const std::string& text) {
    // All three amounts are told, in the reply's order; the text may be any length.
    std::string out;
    makeDscpStr(out, clampInt(exp), clampInt(gold), clampInt(qvB), getErrStr(kPrefixText).c_str(), text.c_str());
    return out;
}

void TaskButtonDelegate::didDayGift(unsigned int exp, unsigned int gold, unsigned int qvB, std::string& text) {
    GENGINE_ASSERT_GAME_LOCK();
    if (MainUpdateControl* control = NavigateAction::getMainUpdateControl()) control->startUpdate(256);
    if (IErrorPresenter* p = getErrorPresenter()) p->showToast(dayGiftText(exp, gold, qvB, text), -1, false);
}

} // namespace GEngine
