/*
 * Builds two lists from XML: the script steps of the guide file, and the steps a reply element
 * schedules, which parseGuideInfo appends through addExecStep. The script list is read by index,
 * while the schedule is read through one cursor that both exec-step lookups advance. Both lists
 * own their entries, so a pointer handed out lasts until clearGuideData. That call empties the
 * lists and rewinds the cursor but leaves visit id, phase, step and flags alone.
 */
#include "FzClient/data/CGuideData.h"

#include "FzClient/data/XmlRead.h"

namespace GEngine {

bool CGuideData::loadGuideInfo(const std::string& packPath) {
    TiXmlDocument doc;
    if (!parseCfgXml(doc, packPath, "guide.xml")) return false;
    loadGuideInfo(doc.RootElement());
    return true;
}

void CGuideData::loadGuideInfo(const TiXmlElement* root) {
    if (!root) return;
    for (const TiXmlElement* task = root->FirstChildElement("Task"); task; task = task->NextSiblingElement("Task")) {
        const int taskId = getElementInt(task, "TaskID", 0);
        for (const TiXmlElement* s = task->FirstChildElement("Step"); s; s = s->NextSiblingElement("Step")) {
            auto step = std::make_unique<tag_guide_step_info>();
            // The list is flat across tasks, so each step carries its task's id.
            step->TaskID = taskId;
            step->StepID = getElementInt(s, "StepID", 0);
            step->StepType = getElementInt(s, "StepType", 0);
            step->TipText = getElementInt(s, "TipText", 0);
            step->ToastText = getElementInt(s, "ToastText", 0);
            for (const TiXmlElement* v = s->FirstChildElement("View"); v; v = v->NextSiblingElement("View")) {
                tag_view_info view;
                for (const TiXmlElement* id = v->FirstChildElement("ViewID"); id; id = id->NextSiblingElement("ViewID"))
                    view.ViewID.push_back(textToInt(id->GetText()));
                step->views.push_back(std::move(view));
            }
            m_vecSteps.push_back(std::move(step));
        }
    }
}

const tag_guide_step_info* CGuideData::valueGuideStepInfoByIndex(size_t i) const {
    return i < m_vecSteps.size() ? m_vecSteps[i].get() : nullptr;
}

void CGuideData::addExecStep(std::unique_ptr<tag_exec_step> step) {
    if (step) m_vecExec.push_back(std::move(step));
}

const tag_exec_step* CGuideData::valueNextExecStep() {
    // The test must be >=, because valueExecStepByPhase can push the cursor past the end: with 3
    // entries and the cursor at 2, a search without a hit leaves it at 5.
    if (m_nExecCursor >= m_vecExec.size()) return nullptr;
    return m_vecExec[m_nExecCursor++].get();
}

const tag_exec_step* CGuideData::valueExecStepByPhase(uint32_t phase) {
    for (const auto& step : m_vecExec) {
        ++m_nExecCursor;
        if (step->nPhase == phase) return step.get();
    }
    return nullptr;
}

void CGuideData::clearGuideData() {
    m_vecSteps.clear();
    m_vecExec.clear();
    m_nExecCursor = 0;
}

void CGuideData::parseGuideInfo(const TiXmlElement* visit) {
    if (!visit) return;
    // Taken before Lead is applied, so that the ended flag is set only on the change from running
    // to stopped and not by a stop sent to an idle guide.
    const bool wasRunning = m_bRunning;
    if (const TiXmlElement* list = visit->FirstChildElement("StepList")) {
        for (const TiXmlElement* item = list->FirstChildElement("Item"); item; item = item->NextSiblingElement("Item")) {
            const auto phase = static_cast<uint32_t>(getElementInt(item, "Phase", 0));
            const char* steps = getElementText(item, "List");
            if (!steps) continue;
            // Every piece between commas is a step; an empty one counts as 0.
            const std::string text = steps;
            size_t start = 0;
            while (true) {
                const size_t comma = text.find(',', start);
                auto step = std::make_unique<tag_exec_step>();
                step->nPhase = phase;
                // Without a further comma, comma is npos and the huge count makes substr run to
                // the end of the text.
                step->nStep = static_cast<uint32_t>(textToInt(text.substr(start, comma - start).c_str()));
                addExecStep(std::move(step));
                // Tested after the step is added, so the last piece counts too.
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        }
    }
    // The present value serves as the default, so a reply without the element keeps it.
    m_nVisitID = static_cast<uint32_t>(getElementInt(visit, "VisitID", static_cast<int>(m_nVisitID)));
    if (getElementText(visit, "Lead")) m_bRunning = getElementInt(visit, "Lead", 0) == 0;
    m_nStep = static_cast<uint32_t>(getElementInt(visit, "Step", static_cast<int>(m_nStep)));
    const auto phase = static_cast<uint32_t>(getElementInt(visit, "Phase", 0));
    // An absent Phase reads as 0 and m_nPhase starts at 1, so it changes nothing; an equal or
    // lower phase does not raise the flag either.
    if (phase > m_nPhase) {
        m_nPhase = phase;
        m_bPhaseRaised = true;
    }
    if (wasRunning && !m_bRunning) m_bEnded = true;
}

} // namespace GEngine
