#pragma once

namespace GEngine {

// Registers the login-gift panel (32, hidden) by view id (ScreenRegistry). The
// help pages (22) are made by CGuideFrame::showGuideFrame each time they are
// shown. The client runs it when it starts (installClientScreens).
void registerHelpScreens();

} // namespace GEngine
