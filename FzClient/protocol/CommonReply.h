#pragma once
#include <atomic>

class TiXmlElement;

namespace GEngine {

class CDataPool;

// The sections any successful game-server reply may carry besides its family's
// own data, applied by the request envelope before the family parses its part:
// the news text to send, the newcomer-guide state, new or changed tasks, the
// login gift, the guide's help text, the pay channel; and, after the family, the
// level-up check. Everything writes the data pool and runs under its lock.
class CommonReply {
public:
    // The newest task entries this client understands ("V").
    static constexpr int kClientVersion = 1211;
    static constexpr int kLevelUpAnimation = 5803;
    static constexpr int kLevelUpText = 53118;
    static constexpr int kLevelUpMs = 3000;
    // The task text with the level needed ("%s" the task, "%d" the level), and
    // the text for a level not yet reached ("%d").
    static constexpr int kTaskLevelText = 53318;
    static constexpr int kTaskLockedText = 53372;

    // All sections in order: Result/SendNewsMsg, Result/Visit, Result/Task,
    // Result/Login, Result/Help, then the root's PayChannel.
    static void parseAll(const TiXmlElement* root, const TiXmlElement* result, CDataPool& pool);

    // The news text (GBK) into the own user record, with its flag set.
    static void parseSendNewsMsg(const TiXmlElement* result, CDataPool& pool);
    static void parseGuideInfo(const TiXmlElement* visit, CDataPool& pool);
    // Every Item goes to each task list its type bits name, as a record of its
    // own; the third list is sorted afterwards.
    static void parseTaskInfo(const TiXmlElement* task, CDataPool& pool);
    // With the element the login gift is shown (Num, Day and the days' Gift
    // items when present); without it, not.
    static void parseLoginGift(const TiXmlElement* login, CDataPool& pool);
    static void parseGuiderHelp(const TiXmlElement* help, CDataPool& pool);
    static void parseChannelState(const TiXmlElement* channel, CDataPool& pool);

    // The level-up check, the one place it runs: the first level seen is only
    // remembered; a higher one is remembered and plays the level-up animation.
    // True when the level rose. The main screen's refresh reads levelUps() and
    // the remembered level; it never runs the check again.
    static bool updateLeverUp(CDataPool& pool);
    // Level rises found since the process started.
    static unsigned levelUps() { return s_nLevelUps.load(); }

private:
    static std::atomic<unsigned> s_nLevelUps;
};

} // namespace GEngine
