#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TiXmlElement;

namespace GEngine {

// View ids of one "View" element of a guide step: the path to the view it points at.
struct tag_view_info {
    std::vector<int> ViewID;
};

// One step of the newcomer guide script ("guide.xml"); text ids refer to the text
// table.
struct tag_guide_step_info {
    int TaskID = 0;
    int StepID = 0;
    int StepType = 0;
    int TipText = 0;
    int ToastText = 0;
    std::vector<tag_view_info> views;
};

// A step the server scheduled: its phase and its 1-based number in the script.
struct tag_exec_step {
    uint32_t nPhase = 0;
    uint32_t nStep = 0;
};

// The newcomer guide: the script, the steps the server scheduled, and the
// progress values the replies bring and the request envelope sends back.
class CGuideData {
public:
    // Reads "guide.xml" from the pack; false when it is missing or does not parse.
    bool loadGuideInfo(const std::string& packPath);
    // Appends one step per "Step" of every "Task" under root, in document order.
    void loadGuideInfo(const TiXmlElement* root);
    const tag_guide_step_info* valueGuideStepInfoByIndex(size_t i) const;
    size_t getGuideStepSize() const { return m_vecSteps.size(); }

    // Appends a scheduled step (taking it); null is ignored.
    void addExecStep(std::unique_ptr<tag_exec_step> step);
    // The scheduled step at the cursor, moving it on; null at the end.
    const tag_exec_step* valueNextExecStep();
    // First scheduled step of the phase, walking from the start; the cursor moves
    // on by one for every entry examined, the found one included.
    const tag_exec_step* valueExecStepByPhase(uint32_t phase);
    size_t getExecStepSize() const { return m_vecExec.size(); }
    size_t getExecCursor() const { return m_nExecCursor; }
    void clearGuideData();

    // Applies a reply's guide element ("Visit"): scheduled steps from
    // StepList/Item (Phase, List "3,,5" giving 3, 0 and 5), VisitID, Lead (0 runs
    // the guide, non-zero stops it, absent keeps it), Step, and a higher Phase,
    // which sets the phase-raised flag. A guide that stops sets the ended flag.
    // Null does nothing.
    void parseGuideInfo(const TiXmlElement* visit);

    uint32_t getVisitID() const { return m_nVisitID; }
    uint32_t getPhase() const { return m_nPhase; }
    uint32_t getStep() const { return m_nStep; }
    bool isRunning() const { return m_bRunning; }
    void setRunning(bool running) { m_bRunning = running; }
    bool isEnded() const { return m_bEnded; }
    void clearEnded() { m_bEnded = false; }
    bool isPhaseRaised() const { return m_bPhaseRaised; }
    void clearPhaseRaised() { m_bPhaseRaised = false; }
    // 1 at start; the login replies set whether the user id is above 19999.
    int getRegistered() const { return m_nRegistered; }
    void setRegistered(int registered) { m_nRegistered = registered; }
    // 1 while the shown step points at the active animal.
    int getStepMode() const { return m_nStepMode; }
    void setStepMode(int mode) { m_nStepMode = mode; }

private:
    uint32_t m_nVisitID = 0;
    uint32_t m_nPhase = 1;
    uint32_t m_nStep = 0;
    size_t m_nExecCursor = 0;
    int m_nRegistered = 1;
    int m_nStepMode = 0;
    bool m_bRunning = false;
    bool m_bEnded = false;
    bool m_bPhaseRaised = false;
    std::vector<std::unique_ptr<tag_guide_step_info>> m_vecSteps;
    std::vector<std::unique_ptr<tag_exec_step>> m_vecExec;
};

} // namespace GEngine
