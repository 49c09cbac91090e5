#pragma once
#include "FzCore/base/CNode.h"
#include "FzCore/base/CRefBase.h"

namespace GEngine {

// Kinds of drawable objects; the touch dispatcher hit-tests views only.
enum eObjectType { OBJECT_TYPE_VIEW = 0, OBJECT_TYPE_CTRL_VIEW = 1 };

// A drawable tree node, base of every view of the UI toolkit.
class CObject : public CNode, public CRefBase {
public:
    CObject() = default;
    ~CObject() override = default;

    CNode* Copy() override { return nullptr; }
    void Copy(CNode* target) override { CNode::Copy(target); }

    virtual int getObjectType() = 0;

    // Depth-first pre-order: this node, its children first to last, then the rest of
    // its sibling ring. time is the frame's elapsed milliseconds; data is handed down.
    virtual void Draw(float time, void* data);
    virtual void onDraw(float time, void* data);
};

} // namespace GEngine
