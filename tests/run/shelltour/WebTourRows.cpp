// The web-page screens: help (7), the match (11, opened by the game's match
// dialog with its address), promotion (14), forum (15), chat (16).
#include "tests/run/shelltour/ShellTourRows.h"

namespace tillora::test {

namespace {

ShellTourScreen webScreen(const std::string& name, const std::string& title, const std::string& open,
                          std::vector<std::string> ready = {"await-page"}) {
    ShellTourScreen s = tourScreen(name, name, title, {open});
    s.ready = std::move(ready);
    s.taps = {toGame("返回")};
    return s;
}

} // namespace

std::vector<ShellTourScreen> webTourScreens() {
    return {webScreen("FAQView", "\"FAQ\"", "game-code 7"), webScreen("BetView", "\"比赛\"", "match-page /web/match?id=1"),
            // The demo ranch has no advertisement: the page stays blank, no file is shown.
            webScreen("AdWebView", "\"宣传\"", "game-code 14", {"frames 30", "expect [blank]", "expect-not file:"}),
            webScreen("BBSWebView", "\"论坛\"", "game-code 15"),
            webScreen("ChatWebView", "\"聊天室\"", "game-code 16")};
}

} // namespace tillora::test
