#pragma once
// Key codes as the programs see them: ordinary keys as their character codes, extended keys as
// 128 + the PC keyboard scan code.

namespace tly::key {

inline constexpr int kNone = -1;  // no key will come: input is closed
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kSpace = 32;
inline constexpr int kShiftTab = 143;
inline constexpr int kAltD = 160;
inline constexpr int kF10 = 196;
inline constexpr int kHome = 199;
inline constexpr int kUp = 200;
inline constexpr int kLeft = 203;
inline constexpr int kRight = 205;
inline constexpr int kEnd = 207;
inline constexpr int kDown = 208;
inline constexpr int kInsert = 210;
inline constexpr int kDelete = 211;

}  // namespace tly::key
