/*
 * Carries the side information of a reply, such as news text, tasks, login gifts and help, into
 * the data pool. parseAll runs the parsers in turn, taking the pay channel from the root and the
 * rest from the result, and passes null for an element the reply lacks. updateLeverUp stands
 * apart: it compares the user's level in the pool with the last one seen and announces a rise. The
 * methods expect the game lock to be held.
 */
#include "FzClient/protocol/CommonReply.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/protocol/IRewardAnimator.h"
#include "FzClient/protocol/ReplyText.h"

#include <vector>

namespace GEngine {

std::atomic<unsigned> CommonReply::s_nLevelUps{0};

namespace {

// The task lists an item belongs to, by its type bits.
std::vector<int> taskListsOf(int id, int type, int version) {
    if (type == -1) {
        // "No type" with a real id is a main task; without an id it is nothing.
        if (id != -1) return {1};
        return {};
    }
    // Other negative types must stop here, because the bit tests would find set bits in them: -2
    // contains 2, 4 and 8.
    if (type < 0) return {};
    std::vector<int> lists;
    if (type & 1) lists.push_back(1);
    // Bits 2 and 8 lead to the same list, which is added once: type 11 (1 + 2 + 8) gives lists 1
    // and 2.
    if ((type & 2) || (type & 8)) lists.push_back(2);
    // Third-list entries made for a newer client are left out.
    if ((type & 4) && version <= CommonReply::kClientVersion) lists.push_back(4);
    return lists;
}

} // namespace

void CommonReply::parseAll(const TiXmlElement* root, const TiXmlElement* result, CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    parseSendNewsMsg(result, pool);
    parseGuideInfo(result ? result->FirstChildElement("Visit") : nullptr, pool);
    parseTaskInfo(result ? result->FirstChildElement("Task") : nullptr, pool);
    parseLoginGift(result ? result->FirstChildElement("Login") : nullptr, pool);
    parseGuiderHelp(result ? result->FirstChildElement("Help") : nullptr, pool);
    parseChannelState(root ? root->FirstChildElement("PayChannel") : nullptr, pool);
}

void CommonReply::parseSendNewsMsg(const TiXmlElement* result, CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    // A reply without this text changes nothing, so a flag and text set by an earlier reply stay.
    if (!getElementText(result, "SendNewsMsg")) return;
    pool.m_myUserInfo.strSendNewsMsg = replyTextGbk(result, "SendNewsMsg");
    pool.m_myUserInfo.bSendNewsMsg = true;
}

void CommonReply::parseGuideInfo(const TiXmlElement* visit, CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    pool.m_guideData.parseGuideInfo(visit);
}

void CommonReply::parseTaskInfo(const TiXmlElement* task, CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    if (!task) return;
    const uint32_t level = pool.m_myUserInfo.uLevel;
    for (const TiXmlElement* item = task->FirstChildElement("Item"); item; item = item->NextSiblingElement("Item")) {
        const int id = getElementInt(item, "ID", -1);
        // A missing type counts as "no type" (-1), which the selection below reads.
        const int type = getElementInt(item, "T", -1);
        // An item without a version counts as made for this client and so passes the version test
        // for list 4.
        const int version = getElementInt(item, "V", kClientVersion);
        const std::vector<int> lists = taskListsOf(id, type, version);
        if (lists.empty()) continue;

        const int needLevel = getElementInt(item, "L", 0);
        const bool hasM = getElementText(item, "M") != nullptr;
        std::string text = replyTextGbk(item, "M");
        if (hasM) {
            // For a needed level of 10, a user at level 7 gets the text with the level worked in,
            // and one at level 10 gets it plain. A user level of 0 also leaves it plain.
            if (needLevel != 0 && level != 0 && level < static_cast<uint32_t>(needLevel))
                text = getFmtStr(kTaskLevelText, text, needLevel);
        } else if (needLevel != 0 && static_cast<uint32_t>(needLevel) > level) {
            // Without a text of its own the item gets the locked text, and here a user level of 0
            // does count as too low.
            text = getFmtStr(kTaskLockedText, needLevel);
        }

        for (int list : lists) {
            // Each list needs a record of its own, because addNewTask takes the pointer over and
            // may free it. For the same reason all fields are filled before that call.
            TaskInfo* info = new TaskInfo();
            info->ID = id;
            info->Get = getElementInt(item, "Get", 0);
            info->S = getElementInt(item, "S", 0);
            info->T = type;
            info->G = getElementInt(item, "G", 0);
            info->Exclusive = getElementInt(item, "Exclusive", 0);
            info->Sort = static_cast<uint32_t>(getElementInt(item, "Sort", 0));
            info->strM = text;
            info->strC = replyTextGbk(item, "C");
            info->strR = replyTextGbk(item, "R");
            // Only in list 4 does an "SM" of 1 override the "S" read above; the same item's
            // records in other lists keep their value.
            if (list == 4 && getElementInt(item, "SM", 0) == 1) info->S = 1;
            info->pBaseTask = pool.valueBaseTaskById(static_cast<uint32_t>(id), list);
            // Adds the record or merges it into the task of that id and frees it.
            pool.m_taskData.addNewTask(info, list);
        }
    }
    // Sorted once after the whole reply is in, rather than after each item.
    pool.m_taskData.sortData(4);
}

void CommonReply::parseLoginGift(const TiXmlElement* login, CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    if (!login) {
        // parseAll passes null when the reply has no "Login", so such a reply switches the gift
        // off. The number, day and gift records keep their values.
        pool.m_bLoginGift = false;
        return;
    }
    pool.m_bLoginGift = true;
    // The present value serves as the default, so a missing attribute leaves it as it was; the
    // gift fields below work the same way.
    pool.m_nLoginGiftNum = getElementInt(login, "Num", pool.m_nLoginGiftNum);
    pool.m_nLoginGiftDay = getElementInt(login, "Day", pool.m_nLoginGiftDay);
    // The gifts of the days the reply names; a day outside the series is skipped.
    for (const TiXmlElement* gift = login->FirstChildElement("Gift"); gift; gift = gift->NextSiblingElement("Gift")) {
        const int day = getElementInt(gift, "Day", 0);
        // Days count from 1 and the array from 0, so day 1 fills index 0. A gift without a day
        // reads as 0 and is skipped.
        if (day < 1 || day > tag_login_gift_day::kDays) continue;
        tag_login_gift_day& record = pool.m_loginGiftDays[day - 1];
        record.nTex1 = getElementInt(gift, "Tex1", record.nTex1);
        record.nNum1 = getElementInt(gift, "Num1", record.nNum1);
        record.nTex2 = getElementInt(gift, "Tex2", record.nTex2);
        record.nNum2 = getElementInt(gift, "Num2", record.nNum2);
    }
}

void CommonReply::parseGuiderHelp(const TiXmlElement* help, CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    if (help) pool.m_strGuideHelp = replyTextGbk(help, "Dscp");
}

void CommonReply::parseChannelState(const TiXmlElement* channel, CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    if (channel) pool.m_nPayChannelOpen = getElementInt(channel, "Open", pool.m_nPayChannelOpen);
}

bool CommonReply::updateLeverUp(CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    const uint32_t level = pool.m_myUserInfo.uLevel;
    // Zero means no level has been seen yet. The first level is only recorded, so that it is not
    // announced as a rise.
    if (pool.m_nLastLevel == 0) {
        pool.m_nLastLevel = level;
        return false;
    }
    // A lower level does not bring the mark down: after 5, a drop to 4 and a return to 5 announces
    // nothing.
    if (pool.m_nLastLevel >= level) return false;
    pool.m_nLastLevel = level;
    // Counts announcements, not levels: a jump from 3 to 5 adds one.
    ++s_nLevelUps;
    if (IRewardAnimator* animator = getRewardAnimator())
        animator->showAnimation(kLevelUpAnimation, -1, -1, 0, getErrStr(kLevelUpText), kLevelUpMs);
    // The rise is reported even when no animator was there to show it.
    return true;
}

} // namespace GEngine
