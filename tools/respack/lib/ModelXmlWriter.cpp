/*
 * Turns lists of plain structs into the text of two XML documents, built in memory and returned as
 * strings. Both builders grow a TinyXML tree from the root down, in the order of their input
 * vectors, and print it through one helper. Elements are created with new and handed over by
 * LinkEndChild, so the document on the stack frees the whole tree on return. An unset optional
 * leaves no attribute, which lets a reader tell unset from zero.
 */
#include "tools/respack/lib/ModelXmlWriter.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>

namespace respack {

namespace {

// Shortest text that reads back as the same float.
std::string floatText(float v) {
    char text[32];
    // Nine significant digits identify any finite float, so the last round is exact even when no
    // shorter one matched. 0.1f stops at 6 digits as "0.1"; 16777216 fails at 6 and 7 digits and
    // stops at 8.
    for (int precision = 6; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(v));
        if (std::strtof(text, nullptr) == v) break;
    }
    return text;
}

void setFloat(TiXmlElement* e, const char* name, const std::optional<float>& v) {
    // Tests presence, not value: a set 0 is still written.
    if (v) e->SetAttribute(name, floatText(*v));
}

std::string print(TiXmlDocument& doc) {
    TiXmlPrinter printer;
    doc.Accept(&printer);
    return printer.Str();
}

} // namespace

std::string buildModelXml(const std::vector<ModelAreaSpec>& areas) {
    TiXmlDocument doc;
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    TiXmlElement* root = new TiXmlElement("areas");
    doc.LinkEndChild(root);
    for (const ModelAreaSpec& area : areas) {
        TiXmlElement* a = new TiXmlElement("area");
        a->SetAttribute("name", area.name);
        root->LinkEndChild(a);
        for (const ModelSpec& m : area.models) {
            TiXmlElement* e = new TiXmlElement("model");
            e->SetAttribute("id", m.id);
            e->SetAttribute("name", m.name);
            e->SetAttribute("meshid", m.meshId);
            if (m.animate) e->SetAttribute("animate", *m.animate);
            if (m.actId) e->SetAttribute("actid", *m.actId);
            if (m.texId) e->SetAttribute("texid", *m.texId);
            if (m.cullface) e->SetAttribute("cullface", *m.cullface);
            setFloat(e, "speed", m.speed);
            setFloat(e, "scale", m.scale);
            if (m.radius) e->SetAttribute("radius", *m.radius);
            setFloat(e, "posy1", m.posy1);
            setFloat(e, "posy2", m.posy2);
            setFloat(e, "posy3", m.posy3);
            // Textures come before actions inside a model, each in list order with duplicates
            // kept.
            for (int t : m.textures) {
                TiXmlElement* te = new TiXmlElement("texture");
                te->SetAttribute("id", t);
                e->LinkEndChild(te);
            }
            for (const ModelActionSpec& act : m.actions) {
                TiXmlElement* ae = new TiXmlElement("action");
                ae->SetAttribute("id", act.id);
                ae->SetAttribute("begin", act.begin);
                ae->SetAttribute("end", act.end);
                setFloat(ae, "delta", act.delta);
                e->LinkEndChild(ae);
            }
            a->LinkEndChild(e);
        }
    }
    return print(doc);
}

std::string buildModelConfigXml(const std::vector<ModelExtraSpec>& models) {
    TiXmlDocument doc;
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    TiXmlElement* root = new TiXmlElement("config");
    doc.LinkEndChild(root);
    for (const ModelExtraSpec& m : models) {
        TiXmlElement* e = new TiXmlElement("model");
        e->SetAttribute("id", m.id);
        // Pointers into m, good only for this round of the loop.
        const std::pair<const char*, const std::optional<Vec3Spec>*> parts[] = {
            {"rotate", &m.rotate}, {"scale", &m.scale}, {"pos", &m.pos}};
        for (const auto& [name, part] : parts) {
            // A part that is set but holds none of x, y and z still gives an empty element.
            if (!*part) continue;
            TiXmlElement* p = new TiXmlElement(name);
            setFloat(p, "x", (*part)->x);
            setFloat(p, "y", (*part)->y);
            setFloat(p, "z", (*part)->z);
            e->LinkEndChild(p);
        }
        root->LinkEndChild(e);
    }
    return print(doc);
}

} // namespace respack
