// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "TriangleSolver.h"

#include <algorithm>
#include <bit>

#include "TriangleRules.h"

namespace {

using namespace TriangleGeometry;

constexpr int TriangleCards = TriangleSolver::TriangleCards;
constexpr int PileCards = TriangleSolver::PileCards;
static_assert(TriangleCards <= 32 && PileCards <= 32, "each part of a position is one 32-bit word");
constexpr std::uint32_t AllTriangle = (std::uint64_t{1} << TriangleCards) - 1;
constexpr std::uint32_t AllPile = (std::uint64_t{1} << PileCards) - 1;
constexpr int LastPass = TriangleLastPass;

constexpr std::uint32_t BitOfSlot(int slot) {
  return 1u << (slot - FirstTriangleSlot);
}

// The triangle cards lying on each one, as the table's coverings list them.
constexpr std::array<std::uint32_t, TriangleCards> CoveredBy = [] {
  std::array<std::uint32_t, TriangleCards> over{};
  for (const Cover& cover : Covers)
    over[cover.covered - FirstTriangleSlot] = BitOfSlot(cover.coverA) | BitOfSlot(cover.coverB);
  return over;
}();

// The triangle's rows as bit runs: row r (1..RowCount) holds bits r(r-1)/2 .. r(r+1)/2 - 1.
constexpr std::uint32_t RowBits(int row) {
  return ((1u << row) - 1) << (FirstSlotOfRow(row) - FirstTriangleSlot);
}

// Card i of row r lies under cards i + r and i + r + 1, and the bottom row under
// nothing, so one shift per row finds every open card at once.
constexpr std::uint32_t OpenTriangle(std::uint32_t gone) {
  const std::uint32_t bothGone = gone & (gone >> 1);  // bit j: cards j and j + 1 gone
  std::uint32_t free = RowBits(RowCount);
  for (int row = 1; row < RowCount; ++row)
    free |= (bothGone >> row) & RowBits(row);
  return free & ~gone;
}

// The shifts above state the coverings a second time, so they are checked against the
// table's list: each card is open once the cards on it are gone, and not while one of
// them is there.
constexpr bool OpenTriangleFollowsCovers() {
  for (int card = 0; card < TriangleCards; ++card) {
    const std::uint32_t over = CoveredBy[card];
    if ((OpenTriangle(over) >> card & 1) == 0)
      return false;
    for (std::uint32_t one = over; one != 0; one &= one - 1) {
      if ((OpenTriangle(over & ~(one & -one)) >> card & 1) != 0)
        return false;
    }
  }
  return true;
}
static_assert(OpenTriangleFollowsCovers());

bool Pairs(CardValue a, CardValue b) {
  return !IsKing(a) && !IsKing(b) && (a + b) % 13 == 0;
}

// Ace and queen are couple 0, 2 and jack couple 1, ... 6 and 7 couple 5.
int CoupleOf(CardValue card) {
  const int rank = CardRank(card);
  return std::min(rank, 13 - rank) - 1;
}

// The gone cards as the table's key.
std::uint64_t GoneKey(std::uint32_t triangleGone, std::uint32_t pileGone) {
  return std::uint64_t{triangleGone} | std::uint64_t{pileGone} << TriangleCards;
}

// The gone cards take 52 bits of the table's key, the pile king left for good (none, or
// one of the deck's four) three more.
static_assert(TriangleCards + PileCards + 3 <= 55);

// Earlier points in the round get smaller numbers: by pass, then by the stock's length.
int TimeOf(int stockEnd, int pass) {
  return pass * (PileCards + 1) + (PileCards - stockEnd);
}
static_assert((LastPass + 1) * (PileCards + 1) < PositionTable::Absent);

// One past the highest pile place below `end` that still holds a card; 0 for none.
int StockEndBelow(std::uint32_t pileLeft, int end) {
  const std::uint32_t below = pileLeft & ((1u << end) - 1);
  return below == 0 ? 0 : 32 - std::countl_zero(below);
}

}  // namespace

SolveResult TriangleSolver::solve(const DealSlots& dealt) {
  return solve(TrianglePositionOfDeal(dealt));
}

SolveResult TriangleSolver::solve(const TrianglePosition& position) {
  SolveResult result;
  const int pileLeftCount = static_cast<int>(position.pile.size());
  if (pileLeftCount > PileCards || position.stockCount < 0 || position.stockCount > pileLeftCount)
    return result;
  kings_ = 0;
  std::array<bool, DeckSize + 1> dealtSomewhere{};
  for (int i = 0; i < TriangleCards; ++i) {
    triangle_[i] = position.triangle[i];
    dealtSomewhere[triangle_[i]] = true;
    if (IsKing(triangle_[i]))
      kings_ |= 1u << i;
  }
  // The cards left in the piles keep their order at the bottom places; the cards gone
  // from them fill the places above as gone, so that every card of the deck has a place.
  for (int p = 0; p < pileLeftCount; ++p) {
    pile_[p] = position.pile[p];
    dealtSomewhere[pile_[p]] = true;
  }
  int place = pileLeftCount;
  for (CardValue card = 1; card <= DeckSize; ++card) {
    if (!dealtSomewhere[card]) {
      if (place == PileCards)
        return result;
      pile_[place++] = card;
    }
  }
  if (place != PileCards)
    return result;
  pileOfRank_.fill(0);
  std::uint8_t kingNumber = 0;
  for (int p = 0; p < PileCards; ++p) {
    pileOfRank_[CardRank(pile_[p])] |= 1u << p;
    pileKingNumber_[p] = IsKing(pile_[p]) ? ++kingNumber : 0;
  }

  // The cards that have to go before each triangle card; the coverings are listed from
  // the bottom up, so the cards on a card have their own cones first.
  std::array<std::uint32_t, TriangleCards> cone{};
  for (const Cover& cover : Covers) {
    cone[cover.covered - FirstTriangleSlot] = CoveredBy[cover.covered - FirstTriangleSlot] |
                                              cone[cover.coverA - FirstTriangleSlot] |
                                              cone[cover.coverB - FirstTriangleSlot];
  }
  for (int i = 0; i < TriangleCards; ++i) {
    trianglePartners_[i] = 0;
    for (int j = 0; j < TriangleCards; ++j) {
      if (Pairs(triangle_[i], triangle_[j]))
        trianglePartners_[i] |= 1u << j;
    }
  }
  for (int p = 0; p < PileCards; ++p) {
    pilePartners_[p] = 0;
    for (int i = 0; i < TriangleCards; ++i) {
      if (Pairs(pile_[p], triangle_[i]))
        pilePartners_[p] |= 1u << i;
    }
  }
  prepareCouples(cone);

  earliest_.clear();
  openPileAnswers_.clear();
  path_.clear();
  cancelled_ = false;
  const Position start{position.triangleGone & AllTriangle, AllPile & ~((1u << pileLeftCount) - 1),
                       position.stockCount, position.pass};
  // The cards selected now, numbered as the search numbers them.
  std::array<int, 2> selected{-1, -1};
  std::size_t picks = 0;
  for (const CardValue card : position.selected) {
    for (int n = 0; n < CardCount && picks < selected.size(); ++n) {
      const bool there = n < TriangleCards ? (start.triangleGone >> n & 1) == 0
                                           : n - TriangleCards < pileLeftCount;
      if (there && valueOf(n) == card) {
        selected[picks++] = n;
        break;
      }
    }
  }
  std::size_t positions = 0;
  if (start.triangleGone == AllTriangle) {
    result.winnable = true;
  } else if (start.pass > LastPass || (start.pass == LastPass && start.stockEnd == 0)) {
    // The round is over.
    result.winnable = false;
  } else if (std::all_of(couples_.begin(), couples_.end(),
                         [&](const RankCouple& couple) { return matchable(couple, start); }) &&
             clearsWithOpenPile(start.triangleGone, pileGoneByRank(start.pileGone))) {
    // Most rounds that can be won are won without a card kept selected under draws, and
    // that search meets a small part of the positions of the whole one: it goes first,
    // and a line it finds is a line of the rules all the same. Only where it finds none
    // does the whole search have to run.
    for (const bool keep : {false, true}) {
      keepSelections_ = keep;
      earliest_.clear();
      path_.clear();
      singleWalkedFrom_.fill(PositionTable::Absent);
      pairWalkedFrom_.assign(std::size_t{CardCount} * CardCount, PositionTable::Absent);
      result.winnable =
          selected[0] < 0 ? search(start, true) : searchSelected(start, selected[0], selected[1]);
      positions += earliest_.size();
      if (result.winnable || cancelled_)
        break;
    }
  }
  result.cancelled = cancelled_;
  if (cancelled_)
    result.winnable = false;
  result.positions = positions + openPileAnswers_.size();
  if (result.winnable)
    result.moves = path_;
  return result;
}

bool TriangleSolver::stopped() {
  if (cancel_ != nullptr && !cancelled_ && cancel_->load(std::memory_order_relaxed))
    cancelled_ = true;
  return cancelled_;
}

// An open triangle card, the stock's top or the waste's top.
bool TriangleSolver::pressable(const Position& at, int card) const {
  if (card < TriangleCards)
    return (OpenTriangle(at.triangleGone) >> card & 1) != 0;
  const int place = card - TriangleCards;
  if ((at.pileGone >> place & 1) != 0)
    return false;
  if (place == at.stockEnd - 1)
    return true;
  const std::uint32_t waste = (~at.pileGone & AllPile) >> at.stockEnd;
  return waste != 0 && place == at.stockEnd + std::countr_zero(waste);
}

// With `first` (and `second`, or -1) selected, nothing can be removed but a pair with a
// selected card, and no card selected besides; a selected card pressed again is let go.
// Draws and turns keep the selection, a pile card under the cards laid over it. So the
// search walks the round's line of draws and turns, and at each point tries what a
// press can do: pair the one selected card with a partner within reach, or let a
// selected card go, which leaves the other (a king goes with that press).
bool TriangleSolver::searchSelected(Position at, int first, int second) {
  const std::size_t start = path_.size();
  // No removal happens on these walks, so the same selection met again at a later point
  // of the line can do nothing that the walk from the earlier one did not.
  int& walkedFrom =
      second < 0 ? singleWalkedFrom_[first]
                 : pairWalkedFrom_[std::min(first, second) * CardCount + std::max(first, second)];
  if (walkedFrom <= TimeOf(at.stockEnd, at.pass))
    return false;
  walkedFrom = TimeOf(at.stockEnd, at.pass);
  for (;;) {
    if (stopped())
      break;
    if (second < 0) {
      const CardValue value = valueOf(first);
      const auto bits = [](int card, std::uint32_t& triangle, std::uint32_t& pile) {
        (card < TriangleCards ? triangle : pile) |=
            1u << (card < TriangleCards ? card : card - TriangleCards);
      };
      for (int partner = 0; partner < CardCount; ++partner) {
        if (partner == first || !Pairs(value, valueOf(partner)) || !pressable(at, partner))
          continue;
        std::uint32_t triangle = 0;
        std::uint32_t pile = 0;
        bits(first, triangle, pile);
        bits(partner, triangle, pile);
        if (tryRemoval(at, triangle, pile, {MoveKind::Pair, value, valueOf(partner)}, false))
          return true;
      }
      if (pressable(at, first)) {
        path_.push_back({MoveKind::Unselect, value, 0});
        if (search(at, true))
          return true;
        path_.pop_back();
      }
      // A pile card on top pressed now, no partner of the selected one, stays selected
      // beside it: once the first is let go it is kept on its own, under other pile cards
      // by then perhaps, and a king goes at that press. (A triangle card lies open all
      // the while and can be pressed then.)
      const std::uint32_t pileLeft = ~at.pileGone & AllPile;
      const std::uint32_t waste = pileLeft >> at.stockEnd;
      for (const int place :
           {waste == 0 ? -1 : at.stockEnd + std::countr_zero(waste), at.stockEnd - 1}) {
        const int card = TriangleCards + place;
        if (place < 0 || card == first || Pairs(value, pile_[place]))
          continue;
        Position next = at;
        const std::size_t mark = path_.size();
        path_.push_back({MoveKind::Select, pile_[place], 0});
        if (nextPoint(next) && searchSelected(next, first, card))
          return true;
        path_.resize(mark);
      }
    } else {
      for (const auto& [letGo, kept] : {std::pair{first, second}, std::pair{second, first}}) {
        if (!pressable(at, letGo))
          continue;
        const SolverMove move{MoveKind::Unselect, valueOf(letGo), 0};
        if (IsKing(valueOf(kept))) {
          const std::uint32_t triangle = kept < TriangleCards ? 1u << kept : 0;
          const std::uint32_t pile = kept < TriangleCards ? 0 : 1u << (kept - TriangleCards);
          if (tryRemoval(at, triangle, pile, move, false))
            return true;
          continue;
        }
        path_.push_back(move);
        if (searchSelected(at, kept, -1))
          return true;
        path_.pop_back();
      }
    }
    if (!nextPoint(at))
      break;
  }
  path_.resize(start);
  return false;
}

// One step along the round's line: a draw, or a turn of the waste once the stock is
// empty, recorded on the path. False when the round ends there (the draw that empties
// the stock in the third pass) or nothing is left to draw or turn.
bool TriangleSolver::nextPoint(Position& at) {
  const std::uint32_t pileLeft = ~at.pileGone & AllPile;
  const int stock = at.stockEnd - 1;
  if (stock >= 0) {
    at.stockEnd = StockEndBelow(pileLeft, stock);
    if (at.pass == LastPass && at.stockEnd == 0)
      return false;
    path_.push_back({MoveKind::Draw, 0, 0});
  } else if (at.pass < LastPass && pileLeft != 0) {
    at.stockEnd = StockEndBelow(pileLeft, PileCards);
    ++at.pass;
    path_.push_back({MoveKind::TurnWaste, 0, 0});
  } else {
    return false;
  }
  return true;
}

void TriangleSolver::prepareCouples(const std::array<std::uint32_t, TriangleCards>& cone) {
  // A partner lying on top of a card has to go before it, and one lying under it can only
  // go after it: neither can take it away.
  const auto canPair = [&cone](int a, int b) {
    return a >= TriangleCards || b >= TriangleCards ||
           ((cone[a] >> b & 1) == 0 && (cone[b] >> a & 1) == 0);
  };
  for (int rank = 1; rank <= 6; ++rank) {
    RankCouple& couple = couples_[rank - 1];
    int low = 0;
    int high = 4;
    couple.triangleLow = couple.triangleHigh = couple.pile = 0;
    for (int card = 0; card < CardCount; ++card) {
      const int cardRank = CardRank(valueOf(card));
      if (cardRank != rank && cardRank != 13 - rank)
        continue;
      couple.cards[cardRank == rank ? low++ : high++] = card;
      if (card >= TriangleCards)
        couple.pile |= 1u << (card - TriangleCards);
      else if (cardRank == rank)
        couple.triangleLow |= 1u << card;
      else
        couple.triangleHigh |= 1u << card;
    }
    for (unsigned there = 0; there < 256; ++there) {
      // Tries every way of giving the low-ranked cards a partner or none; every triangle
      // card among those there must get one.
      const auto match = [&](auto& self, int n, unsigned taken) -> bool {
        if (n == 4) {
          for (int h = 4; h < 8; ++h) {
            if ((there >> h & 1) && couple.cards[h] < TriangleCards && !(taken >> h & 1))
              return false;
          }
          return true;
        }
        if (!(there >> n & 1))
          return self(self, n + 1, taken);
        if (couple.cards[n] >= TriangleCards && self(self, n + 1, taken))
          return true;
        for (int h = 4; h < 8; ++h) {
          if ((there >> h & 1) && !(taken >> h & 1) && canPair(couple.cards[n], couple.cards[h]) &&
              self(self, n + 1, taken | 1u << h))
            return true;
        }
        return false;
      };
      couple.matchable[there] = match(match, 0, 0);
    }
  }
}

bool TriangleSolver::matchable(const RankCouple& couple, const Position& at) const {
  const std::uint64_t left = std::uint64_t{~at.triangleGone & AllTriangle} |
                             std::uint64_t{~at.pileGone & AllPile} << TriangleCards;
  unsigned there = 0;
  for (int n = 0; n < 8; ++n)
    there |= static_cast<unsigned>(left >> couple.cards[n] & 1) << n;
  return couple.matchable[there];
}

// In the third pass the waste is never turned again and the stock never comes back, so
// a waste card under the top can only come up once every card over it has gone, and a
// waste card goes only with a triangle card, a stock card or, a king, alone (two waste
// cards are never on top together). Walking down from the top, the first card with no
// such partner left stops the walk: it stays, and the cards under it never come up. Those
// cards are as good as gone for the couples' test. A draw lays the stock's top on the
// waste, which can only shorten the walk, so a position lost here stays lost at every
// later point of its line.
bool TriangleSolver::matchableInLastPass(const Position& at) const {
  const std::uint32_t pileLeft = ~at.pileGone & AllPile;
  const std::uint32_t stockLeft = pileLeft & ((1u << at.stockEnd) - 1);
  const std::uint32_t triangleLeft = ~at.triangleGone & AllTriangle;
  std::uint32_t buried = pileLeft & ~stockLeft;
  while (buried != 0) {
    const int top = std::countr_zero(buried);
    buried &= buried - 1;
    const CardValue card = pile_[top];
    const bool goes = IsKing(card) || (pilePartners_[top] & triangleLeft) != 0 ||
                      (pileOfRank_[13 - CardRank(card)] & stockLeft) != 0;
    if (!goes)
      break;
  }
  if (buried == 0)
    return true;
  const Position without{at.triangleGone, at.pileGone | buried, at.stockEnd, at.pass};
  return std::all_of(couples_.begin(), couples_.end(),
                     [&](const RankCouple& couple) { return matchable(couple, without); });
}

bool TriangleSolver::tryRemoval(const Position& at, std::uint32_t triangle, std::uint32_t pile,
                                const SolverMove& move, bool pairsBefore) {
  Position child = at;
  child.triangleGone |= triangle;
  child.pileGone |= pile;
  if (child.triangleGone == AllTriangle) {
    path_.push_back(move);
    return true;
  }
  // A pair changes only its own couple, and a king none; the others were checked before.
  if (move.kind == MoveKind::Pair && !matchable(couples_[CoupleOf(move.first)], child))
    return false;
  // Taking the stock's top lets the stock end lower down; in the third pass an emptied
  // stock ends the round.
  child.stockEnd = StockEndBelow(~child.pileGone & AllPile, at.stockEnd);
  if (child.pass == LastPass && child.stockEnd == 0)
    return false;
  path_.push_back(move);
  // A removal from the pile alone opens no triangle card: the triangle's pairs could be
  // made before it, unless a selection stood there.
  if (search(child, triangle != 0 || !pairsBefore))
    return true;
  path_.pop_back();
  return false;
}

// When every card left of a couple lies open in the triangle, those cards can only pair
// among themselves, any low one with any high one, and taking them away changes nothing
// in the piles and leaves every other move open: removing them all at once loses no win,
// as removing an open triangle king does not.
std::uint32_t TriangleSolver::removeFreeCouples(std::uint32_t triangleGone, std::uint32_t pileGone,
                                                std::uint32_t open, bool record) {
  std::uint32_t removed = 0;
  for (const RankCouple& couple : couples_) {
    const std::uint32_t low = couple.triangleLow & ~triangleGone;
    const std::uint32_t high = couple.triangleHigh & ~triangleGone;
    if ((low | high) == 0 || (couple.pile & ~pileGone) != 0 || ((low | high) & ~open) != 0 ||
        std::popcount(low) != std::popcount(high))
      continue;
    for (std::uint32_t a = low, b = high; record && a != 0; a &= a - 1, b &= b - 1)
      path_.push_back(
          {MoveKind::Pair, triangle_[std::countr_zero(a)], triangle_[std::countr_zero(b)]});
    removed |= low | high;
  }
  return removed;
}

// The same round with every pile card within reach at any time, in any pass: a deal that
// cannot be cleared so cannot be cleared at all, since every line of play of the real
// round is one of these too. Pile cards of one rank are alike here, so the first one left
// is always the one taken, which keeps one position per count taken of each rank; pairs
// within the pile help no triangle card and are left out. This finds the deals that are
// lost because pairs have to wait for each other round a circle (a card that can only go
// with a partner that lies under a card that can only go after it), which the couples'
// test, one couple at a time, does not see, and which the full search only learns by
// trying every order of the pile.
bool TriangleSolver::clearsWithOpenPile(std::uint32_t triangleGone, std::uint32_t pileGone) {
  if (triangleGone == AllTriangle)
    return true;
  if (stopped())
    return false;
  std::uint32_t open = OpenTriangle(triangleGone);
  for (;;) {
    const std::uint32_t removed =
        (open & kings_) | removeFreeCouples(triangleGone, pileGone, open, false);
    if (removed == 0)
      break;
    triangleGone |= removed;
    if (triangleGone == AllTriangle)
      return true;
    open = OpenTriangle(triangleGone);
  }
  // Each position is worked out once, as cleared (1) or not (0); gone sets only grow, so
  // none is met again while it is being worked out.
  const std::uint64_t key = GoneKey(triangleGone, pileGone);
  if (const int known = openPileAnswers_.lowerTo(key, 1); known != PositionTable::Absent)
    return known == 1;
  for (std::uint32_t a = open; a != 0; a &= a - 1) {
    const int i = std::countr_zero(a);
    const RankCouple& couple = couples_[CoupleOf(triangle_[i])];
    for (std::uint32_t b = open & trianglePartners_[i] & ~((2u << i) - 1); b != 0; b &= b - 1) {
      const Position next{triangleGone | 1u << i | (b & -b), pileGone, 0, 0};
      if (matchable(couple, next) && clearsWithOpenPile(next.triangleGone, pileGone))
        return true;
    }
    const std::uint32_t partners = pileOfRank_[13 - CardRank(triangle_[i])] & ~pileGone;
    if (partners != 0) {
      const Position next{triangleGone | 1u << i, pileGone | (partners & -partners), 0, 0};
      if (matchable(couple, next) && clearsWithOpenPile(next.triangleGone, next.pileGone))
        return true;
    }
  }
  openPileAnswers_.lowerTo(key, 0);
  return false;
}

// The pile cards gone as the open-pile test counts them: of each rank, the first ones.
std::uint32_t TriangleSolver::pileGoneByRank(std::uint32_t pileGone) const {
  std::uint32_t counted = 0;
  for (int rank = 1; rank <= 12; ++rank) {
    std::uint32_t ofRank = pileOfRank_[rank];
    for (int gone = std::popcount(ofRank & pileGone); gone > 0; --gone) {
      counted |= ofRank & -ofRank;
      ofRank &= ofRank - 1;
    }
  }
  return counted;
}

std::uint64_t TriangleSolver::keyOf(const Position& at) const {
  const std::uint64_t kept = at.keptKing < 0 ? 0 : pileKingNumber_[at.keptKing];
  return GoneKey(at.triangleGone, at.pileGone) | kept << (TriangleCards + PileCards);
}

bool TriangleSolver::search(Position at, bool trianglePairs) {
  if (stopped())
    return false;
  const std::size_t start = path_.size();
  std::uint32_t open = OpenTriangle(at.triangleGone);
  for (;;) {
    const std::uint32_t kings = open & kings_;
    for (std::uint32_t k = kings; k != 0; k &= k - 1)
      path_.push_back({MoveKind::King, triangle_[std::countr_zero(k)], 0});
    const std::uint32_t removed =
        kings | removeFreeCouples(at.triangleGone, at.pileGone, open, true);
    if (removed == 0)
      break;
    at.triangleGone |= removed;
    if (at.triangleGone == AllTriangle)
      return true;
    open = OpenTriangle(at.triangleGone);
  }
  const int now = TimeOf(at.stockEnd, at.pass);
  const int searchedFrom = earliest_.lowerTo(keyOf(at), now);
  if (searchedFrom <= now) {
    path_.resize(start);
    return false;
  }
  // A position first met here: if the triangle cannot be cleared from it even with the
  // whole pile within reach, it cannot be cleared at all.
  if (searchedFrom == PositionTable::Absent &&
      !clearsWithOpenPile(at.triangleGone, pileGoneByRank(at.pileGone))) {
    path_.resize(start);
    return false;
  }

  // Pairs of triangle cards lead to the same gone set from any point on the line, and
  // the earliest point is the best. Such a pair depends on nothing but the triangle, so
  // one made later than the removal that opened its cards could have been made right
  // after it, and the cards opened earlier only add moves: after a removal from the pile
  // alone (which opens nothing) the pairs open here were open, and tried, before it.
  const std::uint32_t pairable = trianglePairs ? open : 0;
  for (std::uint32_t a = pairable; a != 0; a &= a - 1) {
    const int i = std::countr_zero(a);
    for (std::uint32_t b = open & trianglePartners_[i] & ~((2u << i) - 1); b != 0; b &= b - 1)
      earliest_.prefetch(
          keyOf({at.triangleGone | 1u << i | (b & -b), at.pileGone, 0, 0, at.keptKing}));
  }
  for (std::uint32_t a = pairable; a != 0; a &= a - 1) {
    const int i = std::countr_zero(a);
    for (std::uint32_t b = open & trianglePartners_[i] & ~((2u << i) - 1); b != 0; b &= b - 1) {
      const int j = std::countr_zero(b);
      if (tryRemoval(at, (1u << i) | (1u << j), 0, {MoveKind::Pair, triangle_[i], triangle_[j]}))
        return true;
    }
  }

  const std::uint32_t pileLeft = ~at.pileGone & AllPile;
  // What each pile card was already removed with on this walk: triangle cards in the low
  // word, pile places in the high word from bit 32, itself as a king in bit 63. Removing
  // the same cards again later on the line leads to the same gone set at a later point,
  // which the earlier one has searched already.
  static_assert(PileCards < 32);
  std::array<std::uint64_t, PileCards> tried{};
  constexpr std::uint64_t AsKing = std::uint64_t{1} << 63;
  const Position walkStart = at;
  const std::size_t walkPath = path_.size();
  // The last point of the line from which this walk stands for the moves, a selection
  // kept included; -1 for none.
  int selectableUntil = -1;
  while (TimeOf(at.stockEnd, at.pass) < searchedFrom) {
    // Later points of this line bury the waste deeper still, so they are lost as well.
    if (at.pass == LastPass && !matchableInLastPass(at))
      break;
    const int stock = at.stockEnd - 1;  // -1 when the stock is empty
    const std::uint32_t waste = pileLeft >> at.stockEnd;
    const int wasteTop = waste == 0 ? -1 : at.stockEnd + std::countr_zero(waste);
    // The removals' positions are looked up one after the other; fetched together first,
    // their memory waits overlap.
    for (const int top : {wasteTop, stock}) {
      if (top < 0)
        continue;
      const std::uint32_t pileGone = at.pileGone | 1u << top;
      if (IsKing(pile_[top]))
        earliest_.prefetch(keyOf({at.triangleGone, pileGone, 0, 0, at.keptKing}));
      for (std::uint32_t a = open & pilePartners_[top] & ~static_cast<std::uint32_t>(tried[top]);
           a != 0; a &= a - 1)
        earliest_.prefetch(keyOf({at.triangleGone | (a & -a), pileGone, 0, 0, at.keptKing}));
    }
    // A pile king on top here, where no card is selected, goes before anything else or is
    // left for good (see the class comment); at most one is ever left, and only one that
    // can still be the stock's last card in the third pass.
    bool lineEnds = false;
    int leftNow = -1;
    for (const int top : {wasteTop, stock}) {
      if (top < 0 || !IsKing(pile_[top]))
        continue;
      // In the third pass a king on the waste never comes back to the stock, and one on
      // the stock's top with more stock below is drawn onto the waste before any card
      // under it can go.
      const bool canStayLast =
          at.pass != LastPass || (top == stock && StockEndBelow(pileLeft, stock) == 0);
      if (top == at.keptKing) {
        lineEnds = lineEnds || !canStayLast;
        continue;
      }
      if ((tried[top] & AsKing) == 0) {
        tried[top] |= AsKing;
        if (tryRemoval(at, 0, 1u << top, {MoveKind::King, pile_[top], 0}))
          return true;
      }
      if (at.keptKing < 0 && leftNow < 0 && canStayLast)
        leftNow = top;
      else
        lineEnds = true;
    }
    if (lineEnds)
      break;
    if (leftNow >= 0) {
      // The rest of the line is searched with that king left.
      Position left = at;
      left.keptKing = leftNow;
      if (search(left, false))
        return true;
      break;
    }
    selectableUntil = TimeOf(at.stockEnd, at.pass);
    for (const int top : {wasteTop, stock}) {
      if (top < 0 || IsKing(pile_[top]))
        continue;
      const std::uint32_t partners =
          open & pilePartners_[top] & ~static_cast<std::uint32_t>(tried[top]);
      tried[top] |= partners;
      for (std::uint32_t a = partners; a != 0; a &= a - 1) {
        const int i = std::countr_zero(a);
        if (tryRemoval(at, 1u << i, 1u << top, {MoveKind::Pair, triangle_[i], pile_[top]}))
          return true;
      }
    }
    if (stock >= 0 && wasteTop >= 0 && Pairs(pile_[stock], pile_[wasteTop]) &&
        (tried[stock] >> (32 + wasteTop) & 1) == 0) {
      tried[stock] |= std::uint64_t{1} << (32 + wasteTop);
      if (tryRemoval(at, 0, (1u << stock) | (1u << wasteTop),
                     {MoveKind::Pair, pile_[stock], pile_[wasteTop]}))
        return true;
    }

    if (!nextPoint(at))
      break;
  }
  path_.resize(walkPath);
  if (keepSelections_ && selectableUntil >= 0 && searchKeptSelections(walkStart, selectableUntil))
    return true;
  path_.resize(start);
  return false;
}

// A stock or waste card pressed on its own stays selected while draws and turns follow,
// and pairs with a partner pressed later, when it may lie under other pile cards. Only
// then is it a move of its own: while it is on top, the pair is one of the plain moves
// from the same point, and a partner in the triangle lies open all the while, so pairing
// with it where the card was selected comes no later. So from each point up to
// `selectableUntil` the cards on top are selected in thought, and each pairs with each of
// its pile partners at the first later point where that partner is the stock's top: the
// same gone cards later on the line can do no more, and a partner on the waste's top was
// drawn there from the stock's top one point before (a turn leaves no waste), or was on
// top already where the card was selected. While a card stays selected no other press
// does anything but select a second card, which can lead only to letting one of the two
// go again, and with no removal in between that reaches no point that the line without
// the selection does not; a king drawn meanwhile cannot be taken.
bool TriangleSolver::searchKeptSelections(Position at, int selectableUntil) {
  const std::size_t start = path_.size();
  std::uint32_t selectable = 0;  // pile places on top at a point from which a walk stands
  std::array<std::uint32_t, PileCards> waiting{};   // per selected card: partners still to come
  std::array<std::size_t, PileCards> selectedAt{};  // where each one's selection goes in
  std::uint32_t stillWaiting = 0;                   // the selected cards with partners to come
  for (;;) {
    if (stopped())
      break;
    const std::uint32_t pileLeft = ~at.pileGone & AllPile;
    const int stock = at.stockEnd - 1;
    const std::uint32_t waste = pileLeft >> at.stockEnd;
    const int wasteTop = waste == 0 ? -1 : at.stockEnd + std::countr_zero(waste);
    if (stock >= 0) {
      for (std::uint32_t k = stillWaiting; k != 0; k &= k - 1) {
        const int card = std::countr_zero(k);
        if ((waiting[card] >> stock & 1) == 0)
          continue;
        waiting[card] &= ~(1u << stock);
        if (waiting[card] == 0)
          stillWaiting &= ~(1u << card);
        if (tryRemoval(at, 0, (1u << card) | (1u << stock),
                       {MoveKind::Pair, pile_[card], pile_[stock]})) {
          path_.insert(path_.begin() + static_cast<std::ptrdiff_t>(selectedAt[card]),
                       {MoveKind::Select, pile_[card], 0});
          return true;
        }
      }
    }
    const bool mayStart = TimeOf(at.stockEnd, at.pass) <= selectableUntil;
    if (mayStart) {
      std::uint32_t onTop = 0;
      for (const int top : {wasteTop, stock}) {
        if (top >= 0)
          onTop |= 1u << top;
      }
      for (const int top : {wasteTop, stock}) {
        if (top < 0 || IsKing(pile_[top]) || (selectable >> top & 1) != 0)
          continue;
        // A partner on top beside it pairs here without keeping the card selected. One
        // selected earlier on this walk (lying above it, to come up again only after a
        // turn) waits for this card in turn, and meets it sooner: when it is the stock's
        // top now, or was at the point before, where it was drawn to the waste's top.
        waiting[top] = pileOfRank_[13 - CardRank(pile_[top])] & pileLeft & ~onTop & ~selectable;
        selectable |= 1u << top;
        if (waiting[top] == 0)
          continue;
        stillWaiting |= 1u << top;
        selectedAt[top] = path_.size();
      }
    }
    if (!mayStart && stillWaiting == 0)
      break;
    if (!nextPoint(at))
      break;
  }
  path_.resize(start);
  return false;
}
