/*
 * Turns delegate callbacks into short texts and hands them to note, which either throws or appends
 * to the shared log. The data passed by reference is left unread; mode, ranch and message kind go
 * into the text as their enum numbers.
 */
#include "tests/support/LoggingRanchDelegate.h"

#include <new>

using namespace GEngine;

namespace tillora::test {

namespace {

std::string modeAndRanch(RanchUpdateMode mode, e_whose_ranch whose) {
    return " " + std::to_string(static_cast<int>(mode)) + " " + std::to_string(static_cast<int>(whose));
}

} // namespace

LoggingRanchDelegate::LoggingRanchDelegate(std::shared_ptr<RanchLog> log, std::string throwAt)
    : m_log(std::move(log)), m_throwAt(std::move(throwAt)) {}

LoggingRanchDelegate::~LoggingRanchDelegate() { m_log->finished(); }

void LoggingRanchDelegate::note(const std::string& event) {
    // A prefix match: "LScene" throws for every mode and ranch, "LScene 1 0" for that pairing
    // alone. The empty check is needed because an empty prefix would match every event. Throwing
    // before the add keeps the failing event out of the log.
    if (!m_throwAt.empty() && event.compare(0, m_throwAt.size(), m_throwAt) == 0) throw std::bad_alloc();
    m_log->add(event);
}

void LoggingRanchDelegate::didReceiveLScene(RanchUpdateMode m, e_whose_ranch w, tag_scene_info&, tag_user_info&) {
    note("LScene" + modeAndRanch(m, w));
}
void LoggingRanchDelegate::didReceiveVScene(RanchUpdateMode m, e_whose_ranch w, tag_scene_info&, tag_user_info&) {
    note("VScene" + modeAndRanch(m, w));
}
void LoggingRanchDelegate::didRecevieAnimal(RanchUpdateMode m, e_whose_ranch w, AnimalData&) {
    note("Anml" + modeAndRanch(m, w));
}
void LoggingRanchDelegate::didReceviePackage(PackageInfo&) { note("Pack"); }
void LoggingRanchDelegate::didReceiveShop(ShopInfo&) { note("Mkt"); }
void LoggingRanchDelegate::didReceiveFri() { note("Fri"); }
void LoggingRanchDelegate::didReceiveMsg() { note("Msg"); }
void LoggingRanchDelegate::didReceiveMess(MessData&, e_mess_act kind) { note("Mess " + std::to_string(kind)); }
void LoggingRanchDelegate::didRecevieFinish(RanchUpdateMode m, e_whose_ranch w) { note("Finish" + modeAndRanch(m, w)); }
void LoggingRanchDelegate::didTask() { note("Task"); }

} // namespace tillora::test
