/*
 * Fills the model tables from XML and then answers lookups from them. Loading runs from a path to
 * a parsed TiXmlDocument and on to readModel, which builds one model per element and files the
 * model, its texture and action lists and its name under the model id. The placement extras are
 * read separately, from a document of their own, into a map with the same kind of key. Lookups
 * only search these maps and report a miss as null, false, -1 or an empty list, so the loading has
 * to come first.
 */
#include "FzCore/scene/CModelCache.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstring>

#include "FzCore/scene/CAnimateModel.h"
#include "FzCore/scene/CStaticModel.h"

namespace GEngine {

namespace {

// The fallback stands in for a missing attribute and also for one that TinyXML cannot read as a
// number, so a caller cannot tell the two apart.
int intAttribute(const TiXmlElement* e, const char* name, int fallback) {
    int v = fallback;
    return e->QueryIntAttribute(name, &v) == TIXML_SUCCESS ? v : fallback;
}

float floatAttribute(const TiXmlElement* e, const char* name, float fallback) {
    float v = fallback;
    return e->QueryFloatAttribute(name, &v) == TIXML_SUCCESS ? v : fallback;
}

// "D" none, "F" front, "B" back, "A" both; anything else keeps back faces culled.
unsigned cullBits(const char* text) {
    if (!text) return IModel::CULL_BACK;
    // With no bit set, CObject3D::Render turns face culling off and both sides of a face are
    // drawn.
    if (std::strcmp(text, "D") == 0) return 0;
    if (std::strcmp(text, "F") == 0) return IModel::CULL_FRONT;
    if (std::strcmp(text, "B") == 0) return IModel::CULL_BACK;
    // Both bits together become GL_FRONT_AND_BACK in CObject3D::Render, and OpenGL then draws no
    // polygon of the model.
    if (std::strcmp(text, "A") == 0) return IModel::CULL_BACK | IModel::CULL_FRONT;
    return IModel::CULL_BACK;
}

} // namespace

CModelCache::CModelCache(ISceneManager* manager) : m_pSceneManager(manager) {}

// The cache owns the prototypes and the extras, so pointers handed out by createModel and
// getModelExtraInfo must not be used after this. The texture and action lists free themselves
// through their unique_ptr.
CModelCache::~CModelCache() {
    for (auto& [id, model] : m_models)
        delete model;
    for (auto& [id, extra] : m_extras)
        delete extra;
}

bool CModelCache::LoadConfigFile(const std::string& path, const std::string&) {
    TiXmlDocument doc;
    if (!doc.LoadFile(path, TIXML_ENCODING_LEGACY)) {
        // A later success does not clear this text, so the return value tells whether a load
        // worked, not the message.
        m_lastError = "\"" + path + "\" cannot be read or parsed";
        return false;
    }
    return LoadConfigFile(doc, std::string());
}

bool CModelCache::LoadConfigFile(const TiXmlDocument& doc, const std::string& area) {
    const TiXmlElement* areas = doc.FirstChildElement("areas");
    // A document without an areas element counts as empty, not as an error. The result is also
    // true when no area has the wanted name.
    if (!areas) return true;
    for (const TiXmlElement* a = areas->FirstChildElement("area"); a; a = a->NextSiblingElement("area")) {
        if (!area.empty()) {
            const char* name = a->Attribute("name");
            if (!name || area != name) continue;
        }
        for (const TiXmlElement* m = a->FirstChildElement("model"); m; m = m->NextSiblingElement("model"))
            readModel(m);
        if (!area.empty()) break;
    }
    return true;
}

void CModelCache::readModel(const TiXmlElement* e) {
    // One action child is enough to make the model a CAnimateModel. The cast before startAction
    // further down relies on this: it is reached only when an action was read.
    const bool animated = e->FirstChildElement("action") != nullptr;
    IModel* model = animated ? static_cast<IModel*>(new CAnimateModel(m_pSceneManager))
                             : static_cast<IModel*>(new CStaticModel(m_pSceneManager));
    // An element without an id is filed under -1, so of several such elements only the first model
    // is kept.
    const int id = intAttribute(e, "id", -1);
    model->setModelId(id);
    const char* name = e->Attribute("name");
    model->setMeshId(intAttribute(e, "meshid", -1));
    const char* animate = e->Attribute("animate");
    model->setAnimateFlag(animate && std::strcmp(animate, "true") == 0);
    const int actId = intAttribute(e, "actid", -1);
    model->setTextureId(intAttribute(e, "texid", -1));
    model->setCullFace(cullBits(e->Attribute("cullface")));
    if (animated) {
        // The model's current values serve as fallbacks, so an attribute left out of the XML keeps
        // the default set by the model itself. Static models ignore these attributes.
        model->setMoveSpeed(floatAttribute(e, "speed", model->getMoveSpeed()));
        model->setScale(floatAttribute(e, "scale", model->getScale()));
        model->setRadius(intAttribute(e, "radius", model->getRadius()));
        model->setPosY(floatAttribute(e, "posy1", model->getPosY1()), floatAttribute(e, "posy2", model->getPosY2()),
                       floatAttribute(e, "posy3", model->getPosY3()));
    }

    // A list is allocated only when its first element turns up. A null pointer therefore means
    // that nothing was listed, and getAction and getTextures test for it.
    Resources resources;
    for (const TiXmlElement* t = e->FirstChildElement("texture"); t; t = t->NextSiblingElement("texture")) {
        if (!resources.textures) resources.textures = std::make_unique<std::vector<int>>();
        resources.textures->push_back(intAttribute(t, "id", -1));
    }
    for (const TiXmlElement* a = e->FirstChildElement("action"); a; a = a->NextSiblingElement("action")) {
        if (!resources.actions) resources.actions = std::make_unique<std::vector<ACTION>>();
        ACTION action;
        action.id = intAttribute(a, "id", -1);
        action.begin = intAttribute(a, "begin", 0);
        action.end = intAttribute(a, "end", 0);
        action.frameTime = floatAttribute(a, "delta", 0.0f);
        resources.actions->push_back(action);
    }
    if (resources.actions) {
        // Only the first action whose id equals actid is started; when none matches, the model is
        // left without a started action here.
        for (const ACTION& action : *resources.actions)
            if (action.id == actId) {
                static_cast<CAnimateModel*>(model)->startAction(action);
                break;
            }
    }
    // This must follow the loop above, because the lists are moved away. emplace does not
    // overwrite, so lists already stored for the id stay.
    if (resources.textures || resources.actions) m_resources.emplace(id, std::move(resources));

    // The first model of an id, and the first id of a name, win.
    if (!m_models.emplace(id, model).second) delete model;
    if (name) m_names.emplace(name, id);
}

bool CModelCache::LoadExtraConfigFile(const std::string& path) {
    TiXmlDocument doc;
    if (!doc.LoadFile(path, TIXML_ENCODING_LEGACY)) {
        m_lastError = "\"" + path + "\" cannot be read or parsed";
        return false;
    }
    return LoadExtraConfigFile(doc);
}

bool CModelCache::LoadExtraConfigFile(const TiXmlDocument& doc) {
    const TiXmlElement* config = doc.FirstChildElement("config");
    if (!config) return true;
    for (const TiXmlElement* m = config->FirstChildElement("model"); m; m = m->NextSiblingElement("model")) {
        const int id = intAttribute(m, "id", -1);
        // The test comes before the allocation, so returning here leaves no ExtraInfo behind. A
        // missing id reads as -1, so two entries without an id also count as a repeat.
        if (m_extras.count(id)) {
            m_lastError = "modelconfig.xml: model id " + std::to_string(id) + " is given twice";
            std::fprintf(stderr, "model cache: %s\n", m_lastError.c_str());
            return false;
        }
        ExtraInfo* extra = new ExtraInfo();
        // Each child element and each axis is optional: a scale element that gives only y leaves
        // scaleX and scaleZ at the defaults of ExtraInfo.
        if (const TiXmlElement* r = m->FirstChildElement("rotate")) {
            extra->rotX = floatAttribute(r, "x", extra->rotX);
            extra->rotY = floatAttribute(r, "y", extra->rotY);
            extra->rotZ = floatAttribute(r, "z", extra->rotZ);
        }
        if (const TiXmlElement* s = m->FirstChildElement("scale")) {
            extra->scaleX = floatAttribute(s, "x", extra->scaleX);
            extra->scaleY = floatAttribute(s, "y", extra->scaleY);
            extra->scaleZ = floatAttribute(s, "z", extra->scaleZ);
        }
        if (const TiXmlElement* p = m->FirstChildElement("pos")) {
            extra->posX = floatAttribute(p, "x", extra->posX);
            extra->posY = floatAttribute(p, "y", extra->posY);
            extra->posZ = floatAttribute(p, "z", extra->posZ);
        }
        m_extras.emplace(id, extra);
    }
    return true;
}

// Despite the name nothing is created: the result is the shared prototype, still owned by the
// cache. A user that needs its own animation state takes a Copy() of it, as CObject3D::setModelId
// does.
IModel* CModelCache::createModel(int id) {
    auto it = m_models.find(id);
    return it == m_models.end() ? nullptr : it->second;
}

bool CModelCache::getAction(int modelId, int actionId, ACTION& out) const {
    auto it = m_resources.find(modelId);
    if (it == m_resources.end() || !it->second.actions) return false;
    // The first action with the id wins, and out is left untouched when the search fails.
    for (const ACTION& action : *it->second.actions)
        if (action.id == actionId) {
            out = action;
            return true;
        }
    return false;
}

ExtraInfo* CModelCache::getModelExtraInfo(int id) const {
    auto it = m_extras.find(id);
    return it == m_extras.end() ? nullptr : it->second;
}

int CModelCache::getModelIdByName(const std::string& name) const {
    auto it = m_names.find(name);
    return it == m_names.end() ? -1 : it->second;
}

std::vector<int> CModelCache::getTextures(int modelId) const {
    auto it = m_resources.find(modelId);
    if (it == m_resources.end() || !it->second.textures) return {};
    return *it->second.textures;
}

} // namespace GEngine
