// The text table, the base data, the guide steps and the property lists arrive as files that the resource update
// can replace: any bytes must parse or be refused, and every text must format
// through the checked formatter without reading past its arguments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "FzClient/data/CBaseData.h"
#include "FzClient/data/CGuideData.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/CTextFormat.h"
#include "FzClient/data/XmlRead.h"
#include "FzCore/base/CPlistReader.h"
#include "FzCore/base/CPlistValue.h"
#include "fuzz/FuzzSeeds.h"

using namespace GEngine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    TiXmlDocument doc;
    if (parseXmlText(doc, text.c_str())) {
        CLanguage table;
        table.loadXmlLanguage(doc.RootElement());
        for (unsigned id = 0; id < 8; ++id) {
            const char* t = table.valueLanguageById(id);
            if (!t) continue;
            // Whatever conversions the text holds, these arguments are all it gets.
            std::string out = CTextFormat::formatList(t, {CTextFormat::Arg(42), CTextFormat::Arg("x")});
            (void)out;
        }
        // The same document as the other XML tables of the pack.
        CBaseData base;
        if (base.loadBaseData(doc)) {
            (void)base.valueBaseFirstPropFeed(false);
            (void)base.valueBasenextPropFeed(false);
        }
        CGuideData guide;
        guide.loadGuideInfo(doc.RootElement());
    }
    // The raw bytes as a format too, with no arguments at all.
    (void)CTextFormat::formatList(text.c_str(), {});

    CPlistReader reader;
    CPlistValue value;
    if (reader.readText(text, value)) {
        (void)value.count();
        (void)value.objectForKey("PackType");
    }
    return 0;
}

extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    out->push_back("<?xml version=\"1.0\" encoding=\"GBK\"?><Language>"
                   "<Item id=\"1\" dsp=\"%d \xC4\xC1\xB3\xA1 %s\"/><Item id=\"2\" dsp=\"%n%p%*d\"/>"
                   "<Item id=\"3\" dsp=\"%5.2f %%\"/></Language>");
    out->push_back("<BaseData><Animal id=\"1\" name=\"a\" price=\"3\"/><Feed id=\"2\" type=\"5\"/></BaseData>");
    out->push_back("<Guide><Step id=\"1\" list=\"3,,5\"/></Guide>");
    out->push_back("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>PackType</key>"
                   "<integer>102</integer><key>a</key><array><string>b</string><true/></array></dict></plist>");
}
