#pragma once
#include <functional>
#include <string>

namespace GEngine {

// Installs the makers of the leave-message (codes 3, 4, 5), find-friend (6)
// and invitation (9) screens in the native frame. The invitation list reads the
// vCard folder of the setting "contacts_dir" (default <save>/contacts) and
// sends into "sms_outbox_dir" (default <save>/sms_outbox); savePath is asked
// each time a list opens.
void installLeaveScreens(std::function<std::string()> savePath);
// Restores the bare frame for those screens.
void uninstallLeaveScreens();

} // namespace GEngine
