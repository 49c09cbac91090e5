#pragma once

namespace GEngine {

// The gifts of one day of the six-day login series: two pictures with their
// amounts. A reply's Login element may list them as Gift items (Day 1 to 6,
// Tex1, Num1, Tex2, Num2); a day the server does not name shows the gold and
// breed-card pictures with nothing.
struct tag_login_gift_day {
    static constexpr int kDays = 6;
    static constexpr int kDefaultTex1 = 2100001;
    static constexpr int kDefaultTex2 = 11181;
    int nTex1 = kDefaultTex1;
    int nNum1 = 0;
    int nTex2 = kDefaultTex2;
    int nNum2 = 0;
};

} // namespace GEngine
