// The drop-down items of a column. A value is offered unless it is contained, upper-cased,
// in an item accepted before it. The accepted items are kept in a generalized suffix
// automaton, which recognises exactly the substrings of the texts added to it, so each
// test and each addition costs time in proportion to the value's length.
#include <algorithm>
#include <array>
#include <string>
#include <unordered_set>
#include <vector>

#include "Client/search/danish_order.h"
#include "Client/search/search_engine.h"
#include "formats/text.h"

namespace murel::client {

namespace {

class SubstringAutomaton {
 public:
  SubstringAutomaton() {
    states_.push_back({0, -1, -1});
    root_.fill(-1);
  }

  bool Contains(std::string_view text) const {
    int32_t s = 0;
    for (char c : text) {
      s = Next(s, static_cast<unsigned char>(c));
      if (s < 0) return false;
    }
    return true;
  }

  void Add(std::string_view text) {
    int32_t last = 0;
    for (char ch : text) last = Extend(last, static_cast<unsigned char>(ch));
  }

 private:
  struct State {
    int32_t length;
    int32_t link;
    int32_t firstEdge;  // -1: no edges (the root keeps its own table)
  };
  struct Edge {
    int32_t target;
    int32_t next;
    unsigned char byte;
  };

  int32_t Next(int32_t s, unsigned char c) const {
    if (s == 0) return root_[c];
    for (int32_t e = states_[size_t(s)].firstEdge; e >= 0; e = edges_[size_t(e)].next)
      if (edges_[size_t(e)].byte == c) return edges_[size_t(e)].target;
    return -1;
  }

  void Set(int32_t s, unsigned char c, int32_t target) {
    if (s == 0) {
      root_[c] = target;
      return;
    }
    for (int32_t e = states_[size_t(s)].firstEdge; e >= 0; e = edges_[size_t(e)].next) {
      if (edges_[size_t(e)].byte == c) {
        edges_[size_t(e)].target = target;
        return;
      }
    }
    edges_.push_back({target, states_[size_t(s)].firstEdge, c});
    states_[size_t(s)].firstEdge = int32_t(edges_.size() - 1);
  }

  int32_t Clone(int32_t q, int32_t length) {
    const int32_t clone = int32_t(states_.size());
    states_.push_back({length, states_[size_t(q)].link, -1});
    for (int32_t e = states_[size_t(q)].firstEdge; e >= 0; e = edges_[size_t(e)].next) {
      edges_.push_back({edges_[size_t(e)].target, states_[size_t(clone)].firstEdge, edges_[size_t(e)].byte});
      states_[size_t(clone)].firstEdge = int32_t(edges_.size() - 1);
    }
    return clone;
  }

  // Redirects the c-edges into q along the suffix links from p to the clone.
  void Redirect(int32_t p, unsigned char c, int32_t q, int32_t clone) {
    while (p >= 0 && Next(p, c) == q) {
      Set(p, c, clone);
      p = states_[size_t(p)].link;
    }
  }

  int32_t Extend(int32_t last, unsigned char c) {
    const int32_t length = states_[size_t(last)].length + 1;
    if (const int32_t q = Next(last, c); q >= 0) {
      // The extended text is already known (it is part of an earlier text).
      if (states_[size_t(q)].length == length) return q;
      const int32_t clone = Clone(q, length);
      states_[size_t(q)].link = clone;
      Redirect(last, c, q, clone);
      return clone;
    }
    const int32_t cur = int32_t(states_.size());
    states_.push_back({length, 0, -1});
    int32_t p = last;
    while (p >= 0 && Next(p, c) < 0) {
      Set(p, c, cur);
      p = states_[size_t(p)].link;
    }
    if (p < 0) return cur;
    const int32_t q = Next(p, c);
    if (states_[size_t(p)].length + 1 == states_[size_t(q)].length) {
      states_[size_t(cur)].link = q;
      return cur;
    }
    const int32_t clone = Clone(q, states_[size_t(p)].length + 1);
    states_[size_t(q)].link = clone;
    states_[size_t(cur)].link = clone;
    Redirect(p, c, q, clone);
    return cur;
  }

  std::vector<State> states_;
  std::vector<Edge> edges_;
  std::array<int32_t, 256> root_{};
};

}  // namespace

std::vector<std::string> SearchEngine::DistinctValues(int32_t fieldIndex) const {
  std::vector<std::string> items;
  SubstringAutomaton accepted;
  // A value seen before was decided then: accepted (so contained now) or contained in an
  // earlier item (still contained). Only new values need the automaton.
  std::unordered_set<std::string> seen;
  std::string upper;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const std::string_view value = ExtractField(lines_[i], fieldIndex, separator_);
    if (value.empty()) continue;
    upper.assign(value);
    UpperCaseInPlace(upper);
    if (!seen.insert(upper).second) continue;
    if (accepted.Contains(upper)) continue;
    accepted.Add(upper);
    items.emplace_back(value);
  }
  // Offered in Danish alphabetical order, every letter without regard to case.
  std::sort(items.begin(), items.end(),
            [](const std::string &a, const std::string &b) { return CompareDanish(a, b) < 0; });
  items.insert(items.begin(), std::string());
  return items;
}

}  // namespace murel::client
