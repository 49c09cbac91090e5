#pragma once
#include <memory>
#include <string>

class TiXmlElement;

namespace devserver {

class RanchWorld;
class Scenario;

// Keeps a played scenario on disk: after every act that changed a ranch, the
// scenario as loaded, with its ranches and World as they are now, is written to
// the save file (a temporary file beside it, then renamed), so the next start
// of the server can play it and the ranch goes on where it stopped.
class ScenarioSaver {
public:
    ScenarioSaver(const Scenario& scenario, std::string path);
    ~ScenarioSaver();

    bool save(const RanchWorld& world, std::string* error = nullptr) const;
    const std::string& path() const { return m_path; }

private:
    std::unique_ptr<TiXmlElement> m_root;  // the scenario as loaded
    std::string m_path;
};

} // namespace devserver
