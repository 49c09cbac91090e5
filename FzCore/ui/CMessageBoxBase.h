#pragma once
#include <string>

#include "FzCore/ui/CView.h"

namespace GEngine {

class CUIMouseListener;

// What the UI manager needs of the single message box installed in its root.
class CMessageBoxBase : public CView {
public:
    virtual void setTitle(const std::string& title) = 0;
    virtual void setContent(const std::string& content) = 0;
    // The positive button's listener; the box owns it.
    virtual void setPositiveButton(CUIMouseListener* listener) = 0;
};

} // namespace GEngine
