#include "FzCore/ui/CUIMouseEvent.h"

namespace GEngine {

// The first block holds ten events; later blocks double.
CMemPool CUIMouseEvent::mp(sizeof(CUIMouseEvent), 10);

} // namespace GEngine
