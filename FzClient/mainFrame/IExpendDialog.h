#pragma once

namespace GEngine {

// What the expand command and its reply ask of the ranch expansion dialog (view
// id 15), which implements it; both find the dialog in the view tree, so nothing
// is asked while it does not exist. Under the game lock.
class IExpendDialog {
public:
    virtual ~IExpendDialog() = default;
    // The prices of the next step from the own user record.
    virtual void updataNeed() = 0;
    virtual void processClose() = 0;
};

} // namespace GEngine
