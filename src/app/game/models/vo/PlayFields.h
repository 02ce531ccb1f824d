#pragma once

#include <cstddef>
#include <string>

#include "core/Value.h"

namespace vomp::app::fields {

// The server's play records are read field by field: a field of the wrong shape is treated as
// absent, so one bad field never takes the rest of the record down with it. Lists longer than
// this are malformed for every field of play (a seat list, a trick, a hand, a batch of moves).
inline constexpr std::size_t kMaxListItems = 256;

// A seat count beyond the largest table layout cannot be drawn.
inline constexpr int kMaxSeats = 6;

// A uid as the server sends it: non-empty text or a finite number.
bool isUid(const core::Value& v);
// The uid as text, the form the game state keeps and compares.
std::string uidText(const core::Value& v);
// A `Card`: [rank, suit], the rank text or a number, the suit text.
bool isCard(const core::Value& v);
// A list of at most kMaxListItems cards (empty allowed).
bool isCardList(const core::Value& v);
// A list of at most kMaxListItems uids (empty allowed).
bool isUidList(const core::Value& v);
// A list of at most kMaxListItems items of any kind.
bool isBoundedList(const core::Value& v);
// A finite number, or text that reads as one. Sets `out` only on success.
bool readNumber(const core::Value& v, double& out);
// An integer seat or count, read like readNumber and truncated; false when out of int range.
bool readInt(const core::Value& v, int& out);

}  // namespace vomp::app::fields
