#pragma once
#include <string>

#include "FzCore/base/CRefBase.h"
#include "FzCore/scene/ACTION.h"
#include "FzCore/scene/ExtraInfo.h"

class TiXmlDocument;

namespace GEngine {

class IModel;

// Model prototypes from "model.xml" and placement extras from "modelconfig.xml".
class IModelCache : public CRefBase {
public:
    ~IModelCache() override = default;

    // An empty area reads every area; otherwise only the area of that name.
    virtual bool LoadConfigFile(const std::string& path, const std::string& area = std::string()) = 0;
    virtual bool LoadConfigFile(const TiXmlDocument& doc, const std::string& area = std::string()) = 0;
    virtual bool LoadExtraConfigFile(const std::string& path) = 0;
    virtual bool LoadExtraConfigFile(const TiXmlDocument& doc) = 0;
    // The prototype registered under id (owned by the cache: callers Copy() it), or null.
    virtual IModel* createModel(int id) = 0;
    virtual IModel* createModel(const std::string& name) = 0;
    virtual bool getAction(int modelId, int actionId, ACTION& out) const = 0;
    virtual ExtraInfo* getModelExtraInfo(int id) const = 0;
};

} // namespace GEngine
