#pragma once
#include <string>

namespace GEngine {

// The settings form as the shell's settings screens fill it for the settings
// act. Texts are UTF-8 as typed; a number of -1 and a text whose flag is not
// set are left as they are on the server. The nickname goes whenever it is not
// empty.
struct SettingObject {
    std::string strNick;
    std::string strSig1;
    bool bSig1Changed = false;
    std::string strSig2;
    bool bSig2Changed = false;
    int nFrdSet = -1;
    int nMchSet = -1;
    int nGPSSet = -1;
    int nSex = -1;
    std::string strCity;
    bool bCityChanged = false;
    int nMrrg = -1;
    std::string strRealName;
    bool bRealNameChanged = false;
    std::string strRealID;
    bool bRealIDChanged = false;
    std::string strTel;
    bool bTelChanged = false;
    std::string strQQ;
    bool bQQChanged = false;
    std::string strEmail;
    bool bEmailChanged = false;
};

} // namespace GEngine
