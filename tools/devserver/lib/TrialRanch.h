#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

class TiXmlElement;

namespace devserver {

class RanchWorld;

// The newcomer guide as the server keeps it: the scenario's trial,
//
//   <Trial [endOn="1088"]>   a run that starts at the trial's end: the reply
//                            to that act ends the guide ("Lead" 1)
//     <Phase n="1" steps="1,2,3" raiseOn="3503"/>   the run list by phase, and
//     <Phase n="2" steps="4,5"/>                      the act whose reply raises it
//     <Newcomer uid="20030"/>      a registered player still in the guide
//     <Ranch>..LScene, VScene, Anml, Pack..</Ranch>   the ranch every trial starts on
//   </Trial>
//
// and the trials under way, one per player: a guest gets one at a login that
// names no trial of his under way, a newcomer (and a guest who registered
// during his trial) at every login until the trial ranch has become his own
// (the World then holds <GuideDone uid=".."/>, so a saved ranch remembers it).
// A trial's ranch is the player's own ranch in the world, a copy of the
// template, and its visit id is the id of that ranch when the trial started:
// the client keeps it ("tryplay.plist") and a guest logs in with it again.
class TrialRanch {
public:
    struct Trial {
        unsigned uid = 0;
        unsigned visitId = 0;
        unsigned phase = 1;
        // The player's acts answered in the trial (the guide's "Step").
        unsigned step = 0;
        // The guide is over ("Lead" 1).
        bool lead = false;
    };
    struct Phase {
        unsigned number = 0;
        std::string steps;  // "1,2,3"
        int raiseOn = 0;    // the act whose reply moves the trial to the next phase; 0 none
    };

    TrialRanch();
    ~TrialRanch();

    // Reads the Trial section; false (and no trial is ever started) when there
    // is none or it has no Ranch.
    bool load(const TiXmlElement* trialSection);
    bool enabled() const { return m_template != nullptr; }
    const std::vector<Phase>& phases() const { return m_phases; }

    // A new trial for the player, with uid as its visit id: the world's ranch of
    // uid becomes a copy of the template; a trial the player had is replaced.
    // Null when not enabled.
    Trial* start(unsigned uid, RanchWorld& world);
    Trial* ofPlayer(unsigned uid);
    Trial* ofVisit(unsigned visitId);
    // Forgets the trial (its ranch stays where it is).
    void end(unsigned visitId);
    // The trial goes on as uid's (a guest who registered during it): uid's
    // ranch becomes a copy of the trial's ranch, the guide's values go on where
    // they are. The trial under its new player.
    Trial& passTo(Trial& trial, unsigned uid, RanchWorld& world);
    // A registered player of the Trial section, or one who took a trial over
    // (passTo), whose guide is not done.
    bool isNewcomer(unsigned uid, RanchWorld& world) const;
    // Marks the player's guide done in the world.
    static void markDone(unsigned uid, RanchWorld& world);
    // A player made without the trial (an account created for a platform
    // login) starts on a copy of the trial's ranch as his own, the guide done;
    // false when he has a ranch already or there is no trial.
    bool startOwnRanch(unsigned uid, RanchWorld& world) const;

    // The act that raises a phase, 0 when none does.
    int raiseAct(unsigned phase) const;
    // The act whose reply ends the guide early, 0 when none does.
    int endAct() const { return m_endAct; }
    // <Visit> with the trial's values; withStepList adds the run list (the
    // login reply only: the client appends every list it reads).
    std::string visitXml(const Trial& trial, bool withStepList) const;

private:
    std::unique_ptr<TiXmlElement> m_template;
    std::vector<Phase> m_phases;
    std::vector<unsigned> m_newcomers;
    std::map<unsigned, Trial> m_trials;  // by player
    int m_endAct = 0;
};

} // namespace devserver
