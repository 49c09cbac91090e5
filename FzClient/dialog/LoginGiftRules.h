#pragma once

namespace GEngine {

class CDataPool;
class CTextView;
class CView;
struct tag_login_gift_day;

// What the login-gift panel reads of the data pool.
namespace logingift {

constexpr int kDays = 6;
// The days signed in: bits 1 to 6 of the check-in mask.
constexpr int kDayBits = 0x7E;

// Today's day of the series (1 to 6), or 0 when the server's index is outside it.
int today(const CDataPool& pool);
// How many of days 1 to 6 the mask has signed in.
int signedDays(int mask);
// The gifts of day 1 to 6, or null for another day.
const tag_login_gift_day* dayGifts(const CDataPool& pool, int day);

// The parts the day cells and today's gift are made of: a picture of w x h
// (texture 0: none), and a one-line amount text (style 33, font size 10).
CView* picture(int id, int w, int h, int texture);
CTextView* amount(int id, int w, int h);

} // namespace logingift
} // namespace GEngine
