#pragma once

namespace GEngine {

class SKScript;

// The web-page screens on the real web engine, pages fetched by the page loader.
class WebPageEngine {
public:
    static void installScreens();
    // "match-page ADDRESS": the game's match dialog opens the match page at
    // ADDRESS (a path is taken at the game server's host).
    static void addScriptCommands(SKScript& script);
};

} // namespace GEngine
