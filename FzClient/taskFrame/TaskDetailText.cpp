/*
 * Gives the task views their common look and wording. The builders return new views that the
 * caller still has to place and add, and the text functions format the fields of a base task with
 * language texts. Those take a reference, so a caller gets the base task from baseOf and tests it
 * for null first.
 */
#include "FzClient/taskFrame/TaskDetailText.h"

#include "FzClient/data/BaseTaskData.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/TaskInfo.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace taskdetail {

const tag_base_task* baseOf(const TaskInfo& task) {
    // Only a placeholder without a base task goes on to the tables; any other task returns its own
    // pointer, which may be null.
    if (task.pBaseTask || task.ID != kPlaceholderTask) return task.pBaseTask;
    const CDataPool* pool = CDataPool::getInsance();
    if (const tag_base_task* main = pool->valueBaseTaskById(kPlaceholderTask, TASK_TYPE_MAIN)) return main;
    return pool->valueBaseTaskById(kPlaceholderTask, TASK_TYPE_SPECIAL);
}

CTextView* makeText(int id, int w, int h, int maxLines) {
    auto* text = new CTextView(maxLines);
    text->setId(id);
    text->setSize(w, h);
    text->setFontSize(kFontSize);
    text->setTextViewStyle(CTextView::STYLE_MULTI_LINE | CTextView::STYLE_LEFT);
    text->setTextColor(kTextColour);
    text->set2ndColor(kSecondFrom, kSecondColour);
    return text;
}

CStatic* makeName(int id, int w, int h) {
    auto* name = new CStatic(true);
    name->setId(id);
    name->setSize(w, h);
    name->setFontSize(kNameFontSize);
    name->setFontStyle(4);
    name->setFontColor(kNameColour);
    return name;
}

std::string dscpText(const tag_base_task& base) { return getFmtStr(kDscpText, base.Dscp); }
std::string targetText(const tag_base_task& base) { return getFmtStr(kTargetText, base.Target); }
std::string awardText(const tag_base_task& base) { return getFmtStr(kAwardText, base.Award); }

std::string rewardText(unsigned int exp, unsigned int gold, const std::string& text) {
    // Values above the signed range stop at 2147483647; 3000000000 would otherwise turn negative
    // in the cast.
    auto clamp = [](unsigned int v) { return v > 0x7fffffffu ? 0x7fffffff : static_cast<int>(v); };
    std::string out;
    makeDscpStr(out, clamp(exp), clamp(gold), 0, nullptr, text.empty() ? nullptr : text.c_str());
    return out;
}

std::string screenProgress(const TaskInfo& task) {
    // S is tested first, so a finished task with an empty strM still reads as done.
    if (task.S != 0) return getErrStr(kDoneText);
    if (task.strM.empty()) return getErrStr(kNoProgressText);
    return getFmtStr(kProgressText, task.strM);
}

} // namespace taskdetail

} // namespace GEngine
