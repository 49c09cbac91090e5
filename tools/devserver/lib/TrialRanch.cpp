/*
 * Runs the newcomer guide from a template ranch and a list of phases, both read from the scenario
 * by load. That call has to come first: without a template, start and startOwnRanch do nothing. A
 * trial under way is kept in m_trials under its player, while its ranch lives in the world. The
 * end of a guide is recorded in the world as GuideDone, so it does not depend on m_trials.
 */
#include "tools/devserver/lib/TrialRanch.h"

#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/RanchWorld.h"

#include <algorithm>
#include <tinyxml.h>

namespace devserver {

// Defined here because the header only forward-declares TiXmlElement, and destroying the
// unique_ptr to it needs the complete type.
TrialRanch::TrialRanch() = default;
TrialRanch::~TrialRanch() = default;

bool TrialRanch::load(const TiXmlElement* trial) {
    // Everything is dropped before the null check, so a failed reload leaves the guide disabled;
    // Trial pointers handed out earlier dangle from here on.
    m_template.reset();
    m_phases.clear();
    m_newcomers.clear();
    m_trials.clear();
    m_endAct = 0;
    if (!trial) return false;
    m_endAct = static_cast<int>(RanchWorld::attribute(trial, "endOn", 0));
    for (const TiXmlElement* p = trial->FirstChildElement("Phase"); p; p = p->NextSiblingElement("Phase")) {
        Phase phase;
        phase.number = static_cast<unsigned>(RanchWorld::attribute(p, "n", 0));
        if (const char* steps = p->Attribute("steps")) phase.steps = steps;
        phase.raiseOn = static_cast<int>(RanchWorld::attribute(p, "raiseOn", 0));
        if (phase.number > 0) m_phases.push_back(phase);
    }
    for (const TiXmlElement* n = trial->FirstChildElement("Newcomer"); n; n = n->NextSiblingElement("Newcomer")) {
        // Kept signed until checked: a uid of -5 is dropped here, where a direct cast would make
        // it 4294967291.
        const long long uid = RanchWorld::attribute(n, "uid", 0);
        if (uid > 0) m_newcomers.push_back(static_cast<unsigned>(uid));
    }
    if (const TiXmlElement* ranch = trial->FirstChildElement("Ranch"))
        m_template.reset(static_cast<TiXmlElement*>(ranch->Clone()));
    return enabled();
}

TrialRanch::Trial* TrialRanch::start(unsigned uid, RanchWorld& world) {
    if (!m_template) return nullptr;
    world.setRanch(uid, *m_template);
    Trial& t = m_trials[uid];
    t = Trial();
    t.uid = uid;
    t.visitId = uid;
    return &t;
}

TrialRanch::Trial* TrialRanch::ofPlayer(unsigned uid) {
    const auto it = m_trials.find(uid);
    return it == m_trials.end() ? nullptr : &it->second;
}

TrialRanch::Trial* TrialRanch::ofVisit(unsigned visitId) {
    if (visitId == 0) return nullptr;
    // The map's key cannot be used, since it may differ from the visit id: a trial started by 5
    // and passed to 7 sits under 7 with visit id 5.
    for (auto& entry : m_trials)
        if (entry.second.visitId == visitId) return &entry.second;
    return nullptr;
}

void TrialRanch::end(unsigned visitId) {
    for (auto it = m_trials.begin(); it != m_trials.end(); ++it)
        if (it->second.visitId == visitId) {
            m_trials.erase(it);
            return;
        }
}

TrialRanch::Trial& TrialRanch::passTo(Trial& trial, unsigned uid, RanchWorld& world) {
    const unsigned from = trial.uid;
    if (uid == 0 || from == uid) return trial;
    if (const TiXmlElement* ranch = world.ranch(from)) world.setRanch(uid, *ranch);
    // Copied before the erase, because trial normally refers to the very entry being erased. The
    // caller's reference is dead afterwards and the returned one replaces it.
    Trial moved = trial;
    m_trials.erase(from);
    moved.uid = uid;
    return m_trials[uid] = moved;
}

bool TrialRanch::isNewcomer(unsigned uid, RanchWorld& world) const {
    if (!enabled() || world.table("GuideDone", uid)) return false;
    return std::find(m_newcomers.begin(), m_newcomers.end(), uid) != m_newcomers.end() || m_trials.count(uid) != 0;
}

bool TrialRanch::startOwnRanch(unsigned uid, RanchWorld& world) const {
    if (!m_template || uid == 0 || world.has(uid)) return false;
    world.setRanch(uid, *m_template);
    markDone(uid, world);
    return true;
}

void TrialRanch::markDone(unsigned uid, RanchWorld& world) {
    if (world.table("GuideDone", uid)) return;
    TiXmlElement done("GuideDone");
    done.SetAttribute("uid", static_cast<int>(uid));
    // InsertEndChild stores a copy, so the local element may go out of scope.
    world.world()->InsertEndChild(done);
}

int TrialRanch::raiseAct(unsigned phase) const {
    for (const Phase& p : m_phases)
        if (p.number == phase) return p.raiseOn;
    return 0;
}

std::string TrialRanch::visitXml(const Trial& t, bool withStepList) const {
    std::string out = "<Visit>" + element("VisitID", t.visitId) + element("Lead", t.lead ? 1 : 0) +
                      element("Phase", t.phase) + element("Step", t.step);
    if (withStepList) {
        out += "<StepList>";
        for (const Phase& p : m_phases)
            out += "<Item>" + element("Phase", p.number) + element("List", p.steps) + "</Item>";
        out += "</StepList>";
    }
    return out + "</Visit>";
}

} // namespace devserver
