#pragma once
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/ClientRun.h"

namespace GEngine {
class CView;
}

namespace tillora::test {

// The screens the tour stands on between its rows, each reached from the one
// before it in this order (a visited ranch from the own ranch). The visited
// ranch is the tour's friend's (20004 in both scenarios); Prison is the own
// ranch and JailedRanch the friend's while that player is in prison (a case
// puts him there); any other ranch a row leads to is OtherRanch, which rows do
// not start from (the tour goes home from it).
enum class TourStop {
    Welcome,
    OwnRanch,
    CloseUp,
    PetCloseUp,
    VisitedRanch,
    VisitedCloseUp,
    Prison,
    JailedRanch,
    OtherRanch,
    // The breeding screen over an own animal's close-up: the close-up steps
    // through the animals until one's breed button opens it; the way back is its
    // close button.
    Breeding,
    // The friends screen over the own ranch, from the info panel's friends
    // button; the way back is its close button.
    Friends,
    // The shop over the own ranch, from the info panel's shop button; the way
    // back is its close button.
    Shop,
    // The info centre over the own ranch, from the info panel's info button; the
    // way back is its close button.
    InfoCentre,
    // The atlas over the info centre, from the centre's menu; its task list and
    // its variation list over the atlas. The way back from each is its close
    // button. Their paths start at the dialog ("@26/...").
    Atlas,
    AtlasTasks,
    Variations,
    // The lottery over the own ranch, from the main screen's lottery button; the
    // way back is its close button.
    Lottery,
    // The store over the own ranch, from the info panel's store button; the way
    // back is its close button.
    Store,
    // A game screen over the ranch (the info centre, the lottery, ...): the way
    // back is its close button.
    Screen
};
const char* stopName(TourStop stop);

// One thing the player does.
struct TourStep {
    enum Kind {
        TAP,           // the view at the path under the screen on top
        TAP_IF_SHOWN,  // the same when the scenario shows that view (else nothing)
        BOX_YES,       // the message box's positive button
        BOX_NO,        // its negative button (the positive one when it has only that)
        TAP_ANIMAL,    // an animal (not a pet) of the ranch on screen
    };
    Kind kind;
    // View ids from the screen on top down, '/' between them; "#k" is the k-th
    // child view (for views without an id of their own). A first element "@id"
    // starts at the top-level view of that id instead (a dialog over the screen).
    std::string path;
};
TourStep tap(const std::string& path);
TourStep tapIfShown(const std::string& path);
TourStep boxYes();
TourStep boxNo();
TourStep tapAnimal();

// A row of the tour: what the player does from a stop. The tour goes back to
// the stop before each row by the ways of the stops, whatever the row did.
struct TourRow {
    const char* what;
    TourStop from;
    std::vector<TourStep> steps;
    // When given: the only game acts (codes 2000 to 3999) the row may send; a
    // button that starts another act than its own fails the row.
    std::vector<int> acts = {};
};

// What the tour plays: a scenario of the local server and the stop whose rows run.
struct TourCase {
    const char* scenario;  // a file name under tools/devserver/scenarios
    TourStop stop;
    // A player the scenario keeps in prison for an hour from every load (0: none).
    uint32_t jailed = 0;
};

// "demo.xml at the own ranch" in test names and failures.
void PrintTo(const TourCase& c, std::ostream* out);

// The whole client on the demo bundle and a scenario of the local server, walked
// through its screens: every row's taps go in through the touch import and are
// followed by frames until the client is quiet (replies in, no waiting view, no
// reward animation, the camera and the lottery's wheel at rest); a tap under a
// toast waits for the toast to go. A row fails when on its way a picture or a
// text was missing, or a toast or a message box said something with Latin
// letters (the player reads Chinese). At the end, every button seen on a stop's
// screen (or on the dialog it stands on) must have been tapped by some row.
class ClientTour : public ClientRun, public ::testing::WithParamInterface<TourCase> {
protected:
    void SetUp() override;

    // Logs in, starts the client and walks to the case's stop, then plays the
    // rows of that stop, then checks that every button seen was tapped.
    void play(const std::vector<TourRow>& rows);

    // The stop the client shows now (the screen on top and the ranch).
    TourStop currentStop();
    // Walks to the stop; false when a way did not lead there.
    bool goTo(TourStop stop);

private:
    // Each: empty when done, else what did not happen.
    std::string step(const TourStep& s);
    std::string tapPath(const std::string& path);
    std::string tapBoxButton(bool positive);
    std::string tapAnimalInView(bool pet);
    // A toast over the middle of the view takes its tap: waits until it has gone
    // (false when it stays).
    bool waitForToastOff(GEngine::CView* view);
    // Frames until the client is quiet; what the player reads on the way is noted.
    bool settle();
    // Under the game lock: notes new toasts and message boxes, and (once the
    // client is quiet) the buttons of the screen on top.
    void watch(bool buttons);
    // The view at a path; `named` gets the path as the button lists name it
    // ("#mess", the message detail, keeps its name).
    GEngine::CView* resolve(const std::string& path, std::string* named = nullptr);
    bool moveTowards(TourStop from, TourStop to);
    // Taps the opener of every pop-up bar a row left open, as a player closes it.
    void closePopUps();
    // Closes the dialogs left open over the screen, as a player closes them.
    void closeDialogs();
    // The task-finished box a row's act armed: claimed when it shows.
    void claimFinishedTask();
    // The help pages a row or a claim opened: the arrows, a page, the close button.
    void closeHelpPages();
    // The failures of what was done since the last report, as the row's.
    void report(const std::string& what);

    std::vector<std::string> m_read;   // texts shown (GBK) since the last report
    std::string m_lastToast, m_lastBox;
    std::map<TourStop, std::set<std::string>> m_seen, m_tapped;
};

} // namespace tillora::test
