#pragma once
#include <memory>
#include <string>
#include <vector>

#include "IPhoneView/FarmView.h"
#include "IPhoneView/LeaveMessageRules.h"

namespace GEngine {

class SKButton;
class SKLabel;
class SKTextView;

// One text of at most 30 characters: a message on another player's ranch, a
// shout through the loudspeaker or feedback to the game master, with a line of
// canned messages to pick from. Made with std::make_shared.
class LeaveMesView : public FarmView {
public:
    static constexpr const char* kSending = "数据提交中...";
    static constexpr const char* kNextTitle = "换一条";
    static constexpr const char* kSubmitTitle = "提交";
    // The text field's tag, for drivers.
    static constexpr int kTextTag = 1;

    // The canned picks are seeded with the application clock's whole seconds.
    LeaveMesView(const SKRect& frame, e_leave_type type);

    // "换一条": the label shows a new pick, sized to it.
    void nextAction();
    // "提交": the local checks, then the request of the type.
    void sendAction();

    e_leave_type leaveType() const { return m_eLeaveType; }
    SKTextView& textView() const { return *m_TextView; }
    SKLabel& randomLabel() const { return *m_RandomLabel; }
    bool editing() const { return m_bEdit; }

    const char* className() const override { return "LeaveMesView"; }
    void touchEnded(SKPoint p, bool inside) override;

private:
    std::string createRandomMess() const;
    void endEditing();

    e_leave_type m_eLeaveType;
    std::vector<std::string> messArray;
    std::shared_ptr<SKTextView> m_TextView;
    std::shared_ptr<SKLabel> m_RandomLabel;
    std::shared_ptr<SKButton> m_nextButton;
    bool m_bEdit = false;
};

} // namespace GEngine
