#pragma once
#include <vector>

#include "tests/support/ClientTour.h"

// The rows of the screens that have a stop of their own, each screen's in a
// file of its own (gl/TourRows<Screen>.cpp), played where the tour calls them.
namespace tillora::test {

void friendsScreenRows(std::vector<TourRow>& rows);
void storeScreenRows(std::vector<TourRow>& rows);
void noticeRows(std::vector<TourRow>& rows);
// The login gift and the task line (TourRowsHelp.cpp); the task-finished box
// and the help pages a row leaves are answered as the tour tidies up.
void loginGiftRows(std::vector<TourRow>& rows);
void helpPageRows(std::vector<TourRow>& rows);
void taskLineRows(std::vector<TourRow>& rows);
void infoDialogRows(std::vector<TourRow>& rows);
// The match sign-up and the medals over the info centre (TourRowsInfoDialogs.cpp).
void matchAndMedalRows(std::vector<TourRow>& rows);
// The compound, sell-all and gift dialogs over the store, and the store for a
// gift (TourRowsStoreDialogs.cpp).
void storeDialogRows(std::vector<TourRow>& rows);
// The newcomer guide in the trial ranch (TourRowsGuide.cpp).
void guideRows(std::vector<TourRow>& rows);
void taskScreenRows(std::vector<TourRow>& rows);
void ranchDialogRows(std::vector<TourRow>& rows);
void shopScreenRows(std::vector<TourRow>& rows);
// The info centre, and the atlas with its lists over it.
void infoCentreScreenRows(std::vector<TourRow>& rows);
void lotteryScreenRows(std::vector<TourRow>& rows);

} // namespace tillora::test
