#pragma once

namespace GEngine {

class FarmView;
class OSInputRequest;

// A request whose replies reach the screen on the main thread through a
// FarmViewDelegate holding it weakly. Null without an application.
OSInputRequest* screenRequest(FarmView& screen);

} // namespace GEngine
