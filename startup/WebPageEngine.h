#pragma once
#include <memory>

namespace GEngine {

class IWebView;
class SKDriver;
class SKScript;

// The web-page screens on the real web engine, pages fetched by the page loader.
class WebPageEngine {
public:
    static void installScreens();
    // A web view on the engine, pages through the same loader (the pay page's).
    static std::unique_ptr<IWebView> makeWebView(int width, int height);
    // "match-page ADDRESS": the game's match dialog opens the match page at
    // ADDRESS (a path is taken at the game server's host). "web-tap TEXT": a
    // tap through the window on the shown page's link with that text.
    // "await-page": until the shown page has loaded and its picture settled.
    static void addScriptCommands(SKScript& script, SKDriver& driver);
};

} // namespace GEngine
