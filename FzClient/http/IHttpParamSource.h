#pragma once
#include "FzCore/base/CInstallSlot.h"

namespace GEngine {

// Where HTTP methods read the game parameters that may override their time-outs
// and reconnect budget (parameter 249 equal to 1005 switches the override on;
// 60 gives both time-outs in seconds, 61 the budget). The data pool installs
// itself once it exists; without a source nothing is overridden.
class IHttpParamSource {
public:
    virtual ~IHttpParamSource() = default;
    // The parameter at index; false when there is none.
    virtual bool httpParam(int index, int& value) = 0;
};

// The installed source, or null.
inline IHttpParamSource* getHttpParamSource() { return CInstallSlot<IHttpParamSource>::installed(); }
// Installs a source (not owned); null removes it.
inline void setHttpParamSource(IHttpParamSource* source) { CInstallSlot<IHttpParamSource>::install(source); }

} // namespace GEngine
