#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FzCore/scene/IModelCache.h"

class TiXmlElement;

namespace GEngine {

class ISceneManager;

// One prototype per model of "model.xml" (nodes draw their own copies), the textures
// and actions of each model, and the placement extras of "modelconfig.xml".
class CModelCache : public IModelCache {
public:
    explicit CModelCache(ISceneManager* manager);
    ~CModelCache() override;
    CModelCache(const CModelCache&) = delete;
    CModelCache& operator=(const CModelCache&) = delete;

    // Reads every area of the file, whatever the area argument says.
    bool LoadConfigFile(const std::string& path, const std::string& area = std::string()) override;
    // An empty area reads every area, otherwise only the first area of that name.
    bool LoadConfigFile(const TiXmlDocument& doc, const std::string& area = std::string()) override;
    bool LoadExtraConfigFile(const std::string& path) override;
    // A model id given twice stops the reading with false (getLastError() names it);
    // the entries read before stay.
    bool LoadExtraConfigFile(const TiXmlDocument& doc) override;
    IModel* createModel(int id) override;
    IModel* createModel(const std::string&) override { return nullptr; }
    bool getAction(int modelId, int actionId, ACTION& out) const override;
    ExtraInfo* getModelExtraInfo(int id) const override;

    // The model id registered for a name, or -1.
    int getModelIdByName(const std::string& name) const;
    // The texture ids listed for a model (empty when none).
    std::vector<int> getTextures(int modelId) const;
    const std::string& getLastError() const { return m_lastError; }

private:
    struct Resources {
        std::unique_ptr<std::vector<int>> textures;
        std::unique_ptr<std::vector<ACTION>> actions;
    };

    void readModel(const TiXmlElement* element);

    std::map<int, IModel*> m_models;
    std::map<std::string, int> m_names;
    std::map<int, Resources> m_resources;
    std::map<int, ExtraInfo*> m_extras;
    ISceneManager* m_pSceneManager;
    std::string m_lastError;
};

} // namespace GEngine
