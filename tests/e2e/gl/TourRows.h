#pragma once
#include <vector>

#include "tests/support/ClientTour.h"

// The rows of the screens that have a stop of their own, each screen's in a
// file of its own (gl/TourRows<Screen>.cpp), played where the tour calls them.
namespace tillora::test {

void friendsScreenRows(std::vector<TourRow>& rows);
void infoDialogRows(std::vector<TourRow>& rows);
void taskScreenRows(std::vector<TourRow>& rows);
void ranchDialogRows(std::vector<TourRow>& rows);

} // namespace tillora::test
