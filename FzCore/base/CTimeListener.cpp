/*
 * Gives the time callback an empty default, so overriding it is optional.
 */
#include "FzCore/base/CTimeListener.h"

namespace GEngine {

void CTimeListener::OnTimeElpase(float) {}

} // namespace GEngine
