#pragma once
#include <string>

#include "FzCore/ui/CView.h"

namespace GEngine {

// What the UI manager needs of the toast installed in its root. The toast class
// derives from this and tags itself VIEW_KIND_TOAST, which keeps it above every
// sibling.
class CToastViewBase : public CView {
public:
    virtual void setText(const std::string& text) = 0;
    virtual void setDuration(int ms) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
};

} // namespace GEngine
