#pragma once
#include "FzClient/protocol/RanchInfoDelegate.h"
#include "tests/support/RanchLog.h"

#include <memory>
#include <string>

namespace tillora::test {

// A delegate that writes each callback into a log ("LScene 1 0" is the mode and
// the ranch; "Mess 8" the kind). A callback named in throwAt throws instead.
class LoggingRanchDelegate : public GEngine::RanchInfoDelegate {
public:
    explicit LoggingRanchDelegate(std::shared_ptr<RanchLog> log, std::string throwAt = "");
    ~LoggingRanchDelegate() override;
    void didReceiveLScene(GEngine::RanchUpdateMode, GEngine::e_whose_ranch, GEngine::tag_scene_info&,
                          GEngine::tag_user_info&) override;
    void didReceiveVScene(GEngine::RanchUpdateMode, GEngine::e_whose_ranch, GEngine::tag_scene_info&,
                          GEngine::tag_user_info&) override;
    void didRecevieAnimal(GEngine::RanchUpdateMode, GEngine::e_whose_ranch, GEngine::AnimalData&) override;
    void didReceviePackage(GEngine::PackageInfo&) override;
    void didReceiveShop(GEngine::ShopInfo&) override;
    void didReceiveFri() override;
    void didReceiveMsg() override;
    void didReceiveMess(GEngine::MessData&, GEngine::e_mess_act kind) override;
    void didRecevieFinish(GEngine::RanchUpdateMode, GEngine::e_whose_ranch) override;
    void didTask() override;

private:
    void note(const std::string& event);
    std::shared_ptr<RanchLog> m_log;
    std::string m_throwAt;
};

} // namespace tillora::test
