#pragma once
#include <string>

namespace GEngine {

// What the resource update reports to the shell's update screen. Download
// events arrive on the HTTP worker; what a call of the screen causes at once
// (the start of a file, a start that is refused) on the caller's thread. The
// updater owns and deletes it. Do-nothing defaults.
class ResUpdateDelegate {
public:
    // Whether and how to update: the server's version and the login's code.
    virtual void verifyNotify(int version, int code) { (void)version, (void)code; }
    // The new resource list is in place.
    virtual void configFileFinish() {}
    // The resource list could not be fetched or read; text says why.
    virtual void getConfigFileFaile(const char* text) { (void)text; }
    virtual void oneFileStartDown(std::string& name, int size) { (void)name, (void)size; }
    virtual void oneFileDowning(std::string& name, int length, int written, int total) {
        (void)name, (void)length, (void)written, (void)total;
    }
    // The file was fetched, checked against the list and put in place.
    virtual void oneFileDownFinish(std::string& name) { (void)name; }
    virtual void oneFileDownFaile(std::string& name, const char* text) { (void)name, (void)text; }
    virtual void allFileDownFinish() {}
    virtual void updateFinish() {}
    virtual ~ResUpdateDelegate() = default;
};

} // namespace GEngine
