#pragma once
#include <string>

namespace GEngine {

// What the resource update reports to the shell's update screen, on the HTTP
// worker; the updater owns and deletes it. Do-nothing defaults.
class ResUpdateDelegate {
public:
    virtual void verifyNotify(int version, int code) { (void)version, (void)code; }
    virtual void configFileFinish() {}
    virtual void getConfigFileFaile(const char* text) { (void)text; }
    virtual void oneFileStartDown(std::string& name, int index) { (void)name, (void)index; }
    virtual void oneFileDowning(std::string& name, int length, int written, int total) {
        (void)name, (void)length, (void)written, (void)total;
    }
    virtual void oneFileDownFinish(std::string& name) { (void)name; }
    virtual void oneFileDownFaile(std::string& name, const char* text) { (void)name, (void)text; }
    virtual void allFileDownFinish() {}
    virtual void updateFinish() {}
    virtual ~ResUpdateDelegate() = default;
};

} // namespace GEngine
