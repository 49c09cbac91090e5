#pragma once

namespace GEngine {

// What the client installs for its screens when it starts: every screen folder's
// registrations (ScreenRegistry) and the link through which reply handling
// reaches the frame stack and the return code (IClientLink). Tests that use
// screens or replies without a whole client install it too. Installing again
// does no harm.
void installClientScreens();
// Takes the link away; the registrations stay (they are the same for every client).
void uninstallClientScreens();

// The top level's own registrations: the welcome screen (1, root).
void registerClientScreens();

} // namespace GEngine
