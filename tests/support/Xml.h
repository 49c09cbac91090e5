#pragma once
#include <string>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "FzClient/data/CGuideData.h"
#include "FzClient/data/XmlRead.h"

namespace tillora::test {

// One reply element, parsed as the envelope parses replies; a text that does not
// parse fails the test.
class Xml {
public:
    explicit Xml(const std::string& text) { EXPECT_TRUE(GEngine::parseXmlText(m_doc, text.c_str())) << text; }
    const TiXmlElement* operator*() const { return m_doc.RootElement(); }

private:
    TiXmlDocument m_doc;
};

// The guide at that visit and step, read as a reply's "Visit" section.
inline void parseGuideVisit(GEngine::CGuideData& guide, const std::string& visitId, const std::string& step) {
    TiXmlElement visit("Visit");
    TiXmlElement id("VisitID");
    id.InsertEndChild(TiXmlText(visitId.c_str()));
    visit.InsertEndChild(id);
    TiXmlElement stepElement("Step");
    stepElement.InsertEndChild(TiXmlText(step.c_str()));
    visit.InsertEndChild(stepElement);
    guide.parseGuideInfo(&visit);
}

} // namespace tillora::test
