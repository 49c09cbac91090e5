#pragma once
#include <string>

namespace GEngine {

class CStatic;
class CTextView;
struct tag_base_task;
struct TaskInfo;

// The detail texts the task screen, the task tab and the text window share: how
// they look and what they say.
namespace taskdetail {

constexpr int kNameColour = 0x0061FF;    // (0, 97, 255)
constexpr int kTextColour = 0x0D17E3;    // (13, 23, 227)
constexpr int kSecondColour = 0x212429;  // (33, 36, 41), after the caption
constexpr int kSecondFrom = 4;
constexpr int kFontSize = 10;
constexpr int kNameFontSize = 12;
// Texts.
constexpr int kDscpText = 53007;
constexpr int kTargetText = 53008;
constexpr int kAwardText = 53011;
constexpr int kProgressText = 53006;
constexpr int kNoProgressText = 53012;
constexpr int kDoneText = 53003;

// The main task that stands for "nothing for now".
constexpr int kPlaceholderTask = 99999;

// The base task of a task: its own, or for the placeholder the base task 99999,
// which the tables keep with the activity tasks (its id is above 20000) when the
// main table has none of that id; null when there is none.
const tag_base_task* baseOf(const TaskInfo& task);

// A detail text of w x h on up to maxLines lines (0: no limit), touchable by its
// owner's rules.
CTextView* makeText(int id, int w, int h, int maxLines);
// The task's name label (bold, the name colour).
CStatic* makeName(int id, int w, int h);

std::string dscpText(const tag_base_task& base);
std::string targetText(const tag_base_task& base);
std::string awardText(const tag_base_task& base);
// The toast of a claim: the experience (tenths), the gold and the server's text;
// empty when there is nothing to tell.
std::string rewardText(unsigned int exp, unsigned int gold, const std::string& text);
// The task screen's progress line: done, no progress text, or the progress.
std::string screenProgress(const TaskInfo& task);

} // namespace taskdetail

} // namespace GEngine
